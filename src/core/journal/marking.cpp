// SPDX-License-Identifier: GPL-3.0-or-later
// Counting a food as eaten today, and taking one intake back.
#include "journal/marking.h"

#include "journal/rating.h"
#include "resultsfile/dates.h"

#include <limits>

namespace JournalRules {

MarkResult markEaten(FoodEntry& food, const QDate& today) {
    const QString todayText = ResultsFile::formatDate(today);
    if (food.date == todayText)
        return MarkResult::AlreadyToday;
    const std::optional<std::uint64_t> count = parseCount(food.count);
    if (!count)
        return MarkResult::BadCount;
    const bool atMax = *count == std::numeric_limits<std::uint64_t>::max();
    food.count = QString::number(atMax ? *count : *count + 1);
    food.date = todayText;
    return MarkResult::Marked;
}

bool takeBack(FoodEntry& food) {
    const std::optional<std::uint64_t> count = parseCount(food.count);
    if (!count || *count == 0)
        return false;
    food.count = QString::number(*count - 1);
    food.date.clear();
    return true;
}

} // namespace JournalRules
