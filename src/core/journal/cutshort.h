// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a journal that was cut short on disk (a copy stopped midway, a full disk, a crash of
// another program) from one that reads whole.
#pragma once

#include "journal/markevents.h"

#include <QByteArray>

namespace JournalRules {

// True for a journal that reads but lost its end: the last line has no end, a food line stops
// before its ")", or the food section is gone.
bool isCutShort(const QByteArray& bytes);

// True when the journal's rows lack foods its events name: it lost rows at its end. A renamed food
// keeps its row, so only fewer rows than the events' foods count.
bool rowsMissing(const MarkEventLog& events, const QList<FoodEntry>& rows);

} // namespace JournalRules
