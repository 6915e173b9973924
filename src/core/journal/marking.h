// SPDX-License-Identifier: GPL-3.0-or-later
// Marking a food as eaten today and taking a mark back.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QDate>

#include <optional>

namespace JournalRules {

enum class MarkResult { Marked, AlreadyToday, BadCount };

// Counts one intake today unless the row's last date is already today's text.
MarkResult markEaten(FoodEntry& food, const QDate& today);

// Takes one intake back and empties the date; false, leaving the row as it was, when the count
// is 0 or no number.
bool takeBack(FoodEntry& food);

} // namespace JournalRules
