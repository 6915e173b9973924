// Marking a food as eaten today and taking a mark back.
#pragma once

#include "test/resultsfile.h"

#include <QDate>

#include <optional>

enum class MarkOutcome { Marked, AlreadyToday, BadCount };

// Counts one intake today unless the row's last date is already today's text.
MarkOutcome MarkEaten(FoodEntry& food, const QDate& today);

// Takes one intake back and empties the date; false, leaving the row as it was, when the count
// is 0 or no number.
bool TakeBack(FoodEntry& food);
