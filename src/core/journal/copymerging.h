// SPDX-License-Identifier: GPL-3.0-or-later
// Taking in a copy of the journal whose history is unknown, such as another computer's conflict
// copy: only what the copy shows can be added.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QList>
#include <QStringList>

namespace JournalRules {

// True when both read as journals of one test: the same header line and the same vitamin section.
bool isCopyOfSameTest(const QStringList& journalLines, const QStringList& copyLines);
// The same for lines read already, for whoever compares many copies with one journal.
bool isCopyOfSameTest(const QStringList& journalLines, const JournalRead& journal,
                      const QStringList& copyLines, const JournalRead& copy);

// The journal's foods, each with the larger of the two counts and the later of the two dates.
// Rows are matched by name (the n-th row of a name with the n-th of the copy); rows of the copy
// that the journal lacks are left out. Marks made on both sides since they parted count once, so
// the result may fall short of the true count.
QList<FoodEntry> mergeCopyAlone(const QList<FoodEntry>& journal, const QList<FoodEntry>& copy);

// True when the journal already holds what a save changed from base to saved: every food the save
// changed has a row in the journal with at least the saved count and a date no older than the
// saved one. A save the journal holds can no longer come back as a copy with marks of its own.
bool holdsSave(const QList<FoodEntry>& base, const QList<FoodEntry>& saved,
               const QList<FoodEntry>& journal);

} // namespace JournalRules
