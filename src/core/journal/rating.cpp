// SPDX-License-Identifier: GPL-3.0-or-later
// Intake counts summed per vitamin, and the status of every vitamin row.
#include "journal/rating.h"

#include "knowledge/contributions.h"

#include <limits>

namespace JournalRules {

std::optional<std::uint64_t> parseCount(const QString& text) {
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

VitaminState rateVitamin(quint8 sum) {
    if (sum < InProgressFrom)
        return VitaminState::Needed;
    if (sum >= EnoughFrom)
        return VitaminState::Enough;
    return VitaminState::InProgress;
}

QString statusText(VitaminState state) {
    switch (state) {
    case VitaminState::Needed:
        return StatusNeeded;
    case VitaminState::InProgress:
        return StatusInProgress;
    case VitaminState::Enough:
        return StatusNotNeeded;
    case VitaminState::NotRated:
    case VitaminState::FromComparison:
        break;
    }
    return {};
}

std::optional<ScoreVector> sumIntake(const QList<FoodEntry>& foods) {
    ScoreVector sums;
    for (const FoodEntry& food : foods) {
        // The count must be a number even when the name credits nothing.
        const std::optional<std::uint64_t> count = parseCount(food.count);
        if (!count)
            return std::nullopt;
        Knowledge::creditIntake(sums, food.name, *count);
    }
    return sums;
}

} // namespace JournalRules
