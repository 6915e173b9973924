// SPDX-License-Identifier: GPL-3.0-or-later
// The food rows to paint lime for a chosen vitamin row.
#include "journal/highlight.h"

#include "knowledge/sources.h"
#include "knowledge/vitamins.h"

namespace JournalRules {

bool highlightSources(QList<FoodRow>& foods, const QString& vitaminCaption) {
    const std::optional<VitaminId> id = Knowledge::findVitamin(vitaminCaption);
    if (!id)
        return false;
    for (FoodRow& food : foods)
        food.state =
            Knowledge::isSourceOf(food.name, *id) ? FoodState::Highlighted : FoodState::Plain;
    return true;
}

} // namespace JournalRules
