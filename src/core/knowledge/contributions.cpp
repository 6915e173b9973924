// SPDX-License-Identifier: GPL-3.0-or-later
// Crediting a food's intake count to the vitamins the food record names.
#include "knowledge/contributions.h"

#include "knowledge/foods.h"

namespace Knowledge {

const QList<VitaminId>& foodContributions(int foodIndex) {
    static const QList<VitaminId> none;
    const QList<Food>& records = foods();
    return foodIndex >= 0 && foodIndex < records.size() ? records[foodIndex].credits : none;
}

void creditIntake(ScoreVector& scores, const QString& text, std::uint64_t amount) {
    const std::optional<int> food = findFood(text);
    if (!food)
        return;
    for (VitaminId id : foodContributions(*food))
        scores.add(id, amount);
}

} // namespace Knowledge
