// SPDX-License-Identifier: GPL-3.0-or-later
// Texts that explain the rating: sums, thresholds and the foods behind them.
#include "journal/explanations.h"

#include "journal/rating.h"
#include "knowledge/contributions.h"
#include "knowledge/foods.h"
#include "knowledge/vitamins.h"

#include <algorithm>

namespace Explanations {

namespace {

using JournalRules::EnoughFrom;
using JournalRules::InProgressFrom;

// The most foods one suggestion names.
constexpr int SuggestedFoods = 3;

// A food outside the catalogue credits no vitamin.
bool credits(std::optional<int> catalogueFood, VitaminId id) {
    return catalogueFood && Knowledge::foodContributions(*catalogueFood).contains(id);
}

bool credits(const QString& foodName, VitaminId id) {
    return credits(Knowledge::findFood(foodName), id);
}

struct Share {
    QString food;
    std::uint64_t count = 0;
};

// What each food name added to the vitamin's sum, largest share first.
QList<Share> sharesOf(const QList<FoodRow>& foods, VitaminId id) {
    // Rows with the same name are added up: apple 2, cod 3, apple 4 give apple 6, cod 3. Rows with
    // a count of 0 are left out, so an empty result means that nothing was credited.
    QList<Share> shares;
    for (const FoodRow& food : foods) {
        if (food.count == 0 || !credits(food.name, id))
            continue;
        const auto same = std::find_if(shares.begin(), shares.end(),
                                       [&food](const Share& s) { return s.food == food.name; });
        if (same != shares.end())
            same->count += food.count;
        else
            shares.append({food.name, food.count});
    }
    // Stable, so foods with equal shares keep the order in which the journal first names them.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const Share& a, const Share& b) { return a.count > b.count; });
    return shares;
}

// Up to three foods of the journal that would raise the vitamin, in the journal's order.
QStringList suggestionsFor(const QList<FoodRow>& foods, VitaminId id) {
    // Counts play no part here, as sharesLine asks for suggestions only when no food has a share.
    // A name that stands in several rows is suggested once.
    QStringList names;
    for (const FoodRow& food : foods) {
        if (names.size() == SuggestedFoods)
            break;
        if (credits(food.name, id) && !names.contains(food.name))
            names.append(food.name);
    }
    return names;
}

QString progressLine(int sum) {
    const QString reached = QStringLiteral("Набрано: %1.").arg(sum);
    // The top status goes first, so below this point the sum is under EnoughFrom and the remainder
    // is at least 1.
    if (sum >= EnoughFrom)
        return reached + QStringLiteral(" Статус «%1»: больше не требуется.")
                             .arg(JournalRules::StatusNotNeeded);
    const bool needed = sum < InProgressFrom;
    const QString next = needed ? JournalRules::StatusInProgress : JournalRules::StatusNotNeeded;
    // Measured to the next status only: a sum of InProgressFrom - 1 leaves 1, while a sum of
    // InProgressFrom already counts towards EnoughFrom.
    const int left = (needed ? InProgressFrom : EnoughFrom) - sum;
    return reached + QStringLiteral(" До «%1» осталось %2.").arg(next).arg(left);
}

// Has three outcomes: the foods that made the sum, else foods that would raise it, else a note
// that the journal has none with this vitamin.
QString sharesLine(const QList<FoodRow>& foods, VitaminId id) {
    const QList<Share> shares = sharesOf(foods, id);
    if (!shares.isEmpty()) {
        QStringList parts;
        for (const Share& share : shares)
            parts.append(QStringLiteral("%1 — %2").arg(share.food).arg(share.count));
        return QStringLiteral("Засчитано: %1.").arg(parts.join(QStringLiteral(", ")));
    }
    const QStringList suggestions = suggestionsFor(foods, id);
    if (suggestions.isEmpty())
        return QStringLiteral(
            "Пока ничего не засчитано; в журнале нет продуктов с этим витамином.");
    return QStringLiteral("Пока ничего не засчитано. Помогут: %1.")
        .arg(suggestions.join(QStringLiteral(", ")));
}

// The sort key for food(), lowest first. The default takes the remaining states; food() drops
// unrated and comparison rows before sorting.
int statusOrder(VitaminState state) {
    switch (state) {
    case VitaminState::Needed:
        return 0;
    case VitaminState::InProgress:
        return 1;
    default:
        return 2;
    }
}

} // namespace

QString vitamin(const Journal& journal, int vitaminRow) {
    // A row number out of range, such as -1 for no row, gives an empty text.
    if (vitaminRow < 0 || vitaminRow >= journal.vitamins().size())
        return {};
    const Journal::VitaminRow& row = journal.vitamins().at(vitaminRow);
    // Must come before the lookup: the catalogue may well know the caption, and the row would then
    // be explained as if it were rated.
    if (row.state == VitaminState::FromComparison)
        return QStringLiteral("Этот витамин нашёл другой файл результатов, а в этом журнале его "
                              "нет. Он не оценивается.");
    const std::optional<VitaminId> id = Knowledge::findVitamin(row.caption);
    if (!id)
        return QStringLiteral("Программа не знает такого витамина и не оценивает его.");
    // The sum is worked out afresh from the journal's foods at each call, so the text follows
    // their present counts.
    const int sum = JournalRules::sumIntake(journal.foods())[*id];
    return progressLine(sum) + u'\n' + sharesLine(journal.foods(), *id);
}

QString food(const Journal& journal, int foodRow) {
    if (foodRow < 0 || foodRow >= journal.foods().size())
        return {};
    // Looked up once and reused for every vitamin. For an unknown food it is empty, credits() is
    // false throughout, and the text says that it has none of the journal's vitamins.
    const std::optional<int> catalogueFood = Knowledge::findFood(journal.foods().at(foodRow).name);
    QList<const Journal::VitaminRow*> fed;
    for (const Journal::VitaminRow& row : journal.vitamins()) {
        // Rows without a rating have no status worth showing beside a food.
        if (row.state == VitaminState::FromComparison || row.state == VitaminState::NotRated)
            continue;
        const std::optional<VitaminId> id = Knowledge::findVitamin(row.caption);
        // The food's own count is not asked: the tooltip tells what the food can bring, eaten or
        // not.
        if (id && credits(catalogueFood, *id))
            fed.append(&row);
    }
    if (fed.isEmpty())
        return QStringLiteral("Не содержит витаминов этого журнала.");
    // Stable, so vitamins with the same status stay in the journal's order. Only the pointers
    // move; the journal's rows keep their places.
    std::stable_sort(fed.begin(), fed.end(), [](const auto* a, const auto* b) {
        return statusOrder(a->state) < statusOrder(b->state);
    });
    QStringList parts;
    for (const Journal::VitaminRow* row : fed)
        parts.append(
            QStringLiteral("%1 — %2").arg(row->caption, JournalRules::statusText(row->state)));
    return QStringLiteral("Содержит: %1").arg(parts.join(QStringLiteral(", ")));
}

} // namespace Explanations
