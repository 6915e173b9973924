// SPDX-License-Identifier: GPL-3.0-or-later
// Intake counts summed per vitamin, and the status of every vitamin row.
#include "journal/rating.h"

#include "knowledge/contributions.h"

namespace JournalRules {

// Turns food rows into per-vitamin sums, a sum into a state, and a state into its text. With the
// thresholds 2 and 4, sums 0 and 1 give Needed, 2 and 3 InProgress, 4 and up Enough.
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
    // NotRated and FromComparison break out to here, so their text is empty.
    return {};
}

ScoreVector sumIntake(const QList<FoodRow>& foods) {
    ScoreVector sums;
    for (const FoodRow& food : foods)
        Knowledge::creditIntake(sums, food.name, food.count);
    return sums;
}

} // namespace JournalRules
