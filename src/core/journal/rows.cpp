// SPDX-License-Identifier: GPL-3.0-or-later
// Food rows to and from what the file says of them.
#include "journal/rows.h"

namespace JournalRules {

QList<FoodRow> rowsOf(const QList<FoodEntry>& entries) {
    QList<FoodRow> rows;
    rows.reserve(entries.size());
    for (const FoodEntry& entry : entries)
        rows.append({entry});
    return rows;
}

QList<FoodEntry> entriesOf(const QList<FoodRow>& rows) {
    return {rows.begin(), rows.end()};
}

} // namespace JournalRules
