// SPDX-License-Identifier: GPL-3.0-or-later
// Taking in a copy of the journal whose history is unknown.
#include "journal/copymerging.h"

#include "resultsfile/dates.h"

#include <QHash>

#include <algorithm>

namespace JournalRules {

bool isCopyOfSameTest(const QStringList& journalLines, const QStringList& copyLines) {
    const JournalRead journal = ResultsFile::readJournal(journalLines);
    const JournalRead copy = ResultsFile::readJournal(copyLines);
    return journal.ok && copy.ok && journalLines.first() == copyLines.first() &&
           journal.vitamins == copy.vitamins;
}

QList<FoodEntry> mergeCopyAlone(const QList<FoodEntry>& journal, const QList<FoodEntry>& copy) {
    QHash<QString, QList<const FoodEntry*>> copyRows;
    for (const FoodEntry& food : copy)
        copyRows[food.name].append(&food);
    QHash<QString, int> seen;
    QList<FoodEntry> merged = journal;
    for (FoodEntry& food : merged) {
        const QList<const FoodEntry*>& sameName = copyRows.value(food.name);
        const int ordinal = seen[food.name]++;
        if (ordinal >= sameName.size())
            continue;
        const FoodEntry& other = *sameName.at(ordinal);
        food.count = std::max(food.count, other.count);
        // A date that does not read is older than any that does.
        if (ResultsFile::parseDate(other.date) > ResultsFile::parseDate(food.date))
            food.date = other.date;
    }
    return merged;
}

} // namespace JournalRules
