// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the diet page as the journal holds them; the window chooses how each state looks.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QList>

// A vitamin row: rated from the intake counts, not rated (a caption that names no vitamin), or
// added from another results file by a comparison.
enum class VitaminState { NotRated, Needed, InProgress, Enough, FromComparison };

// A food row: plain, or one of the sources of the chosen vitamin.
enum class FoodState { Plain, Highlighted };

// A food of the open journal: what its line in the file says, and whether it is lit as a source of
// the chosen vitamin. Only the entry goes back to the file.
struct FoodRow : FoodEntry {
    FoodState state = FoodState::Plain;

    bool operator==(const FoodRow&) const = default;
};

namespace JournalRules {

// Plain rows of the entries, in their order.
QList<FoodRow> rowsOf(const QList<FoodEntry>& entries);
// What the rows say in the file, in their order.
QList<FoodEntry> entriesOf(const QList<FoodRow>& rows);

} // namespace JournalRules
