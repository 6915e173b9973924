// Counting a food as eaten today, and taking one intake back.
#include "journal/marking.h"

#include "journal/rating.h"
#include "test/dates.h"

#include <limits>

MarkOutcome MarkEaten(FoodEntry& food, const QDate& today) {
    const QString todayText = FormatDate(today);
    if (food.date == todayText)
        return MarkOutcome::AlreadyToday;
    // A row already dated today returns before this, even when its count is unreadable.
    const std::optional<std::uint64_t> count = ParseCount(food.count);
    if (!count)
        return MarkOutcome::BadCount;
    // At the 64-bit maximum the count stays instead of wrapping to 0; the date still changes.
    const bool atMax = *count == std::numeric_limits<std::uint64_t>::max();
    food.count = QString::number(atMax ? *count : *count + 1);
    food.date = todayText;
    return MarkOutcome::Marked;
}

bool TakeBack(FoodEntry& food) {
    const std::optional<std::uint64_t> count = ParseCount(food.count);
    if (!count || *count == 0)
        return false;
    food.count = QString::number(*count - 1);
    // With the date gone, MarkEaten can count again the same day: 3 becomes 2, then 3.
    food.date.clear();
    return true;
}
