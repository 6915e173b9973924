// SPDX-License-Identifier: GPL-3.0-or-later
// Counting a food as eaten today, and taking one intake back.
#include "journal/marking.h"

#include "resultsfile/dates.h"

#include <limits>

namespace JournalRules {

MarkResult markEaten(FoodEntry& food, const QDate& today) {
    const QString todayText = ResultsFile::formatDate(today);
    if (food.date == todayText)
        return MarkResult::AlreadyToday;
    // The largest count stays: a file could hold it, one more does not fit.
    if (food.count < std::numeric_limits<std::uint64_t>::max())
        ++food.count;
    food.date = todayText;
    return MarkResult::Marked;
}

bool takeBack(FoodEntry& food) {
    if (food.count == 0)
        return false;
    --food.count;
    food.date.clear();
    return true;
}

} // namespace JournalRules
