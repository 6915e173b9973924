// SPDX-License-Identifier: GPL-3.0-or-later
// Marking a food as eaten today and taking a mark back.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QDate>

namespace JournalRules {

enum class MarkResult { Marked, AlreadyToday };

// Counts one intake today unless the row's last date is already today's text.
MarkResult markEaten(FoodEntry& food, const QDate& today);

// Takes one intake back and empties the date; false, leaving the row as it was, when the count
// is 0.
bool takeBack(FoodEntry& food);

} // namespace JournalRules
