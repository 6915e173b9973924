// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the vitamins another results file lists that the open journal does not.
#pragma once

#include <QStringList>

struct ComparisonRead {
    bool headingFound = false; // the vitamin heading stands on line 1 or later
    QStringList missing;       // its vitamin lines absent from the journal, in file order
};

namespace JournalRules {

ComparisonRead missingVitamins(const QStringList& otherLines, const QStringList& journalLines);

} // namespace JournalRules
