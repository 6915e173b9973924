// Intake counts summed per vitamin, and the status and colour of every vitamin row.
#include "journal/rating.h"

#include "knowledge/contributions.h"

#include <limits>

std::optional<std::uint64_t> ParseCount(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const std::uint64_t digit = c.unicode() - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

VitaminRating RateVitamin(quint8 sum) {
    if (sum < 2)
        return {StatusNeeded, RowColours::LightRed};
    if (sum > 3)
        return {StatusNotNeeded, RowColours::MoneyGreen};
    return {StatusInProgress, RowColours::SkyBlue};
}

std::optional<ScoreVector> SumIntake(const QList<FoodEntry>& foods) {
    ScoreVector sums;
    for (const FoodEntry& food : foods) {
        // The count must be a number even when the name credits nothing.
        const std::optional<std::uint64_t> count = ParseCount(food.count);
        if (!count)
            return std::nullopt;
        CreditIntake(sums, food.name, *count);
    }
    return sums;
}

bool EvaluateIntake(const QList<FoodEntry>& foods, QList<VitaminRow>& vitamins) {
    const std::optional<ScoreVector> sums = SumIntake(foods);
    if (!sums)
        return false;
    for (VitaminRow& row : vitamins) {
        // Comparison rows must stay silver so that the comparison can take them away again.
        if (row.colour == RowColours::Silver)
            continue;
        const std::optional<VitaminId> id = FindVitamin(row.caption);
        if (!id)
            continue;
        const VitaminRating rating = RateVitamin((*sums)[*id]);
        row.status = rating.status;
        row.colour = rating.colour;
    }
    return true;
}
