// SPDX-License-Identifier: GPL-3.0-or-later
// Taking in a copy of the journal whose history is unknown.
#include "journal/copymerging.h"

#include "resultsfile/dates.h"

#include <QHash>

#include <algorithm>

namespace JournalRules {

bool isCopyOfSameTest(const QStringList& journalLines, const QStringList& copyLines) {
    return isCopyOfSameTest(journalLines, ResultsFile::readJournal(journalLines), copyLines,
                            ResultsFile::readJournal(copyLines));
}

bool isCopyOfSameTest(const QStringList& journalLines, const JournalRead& journal,
                      const QStringList& copyLines, const JournalRead& copy) {
    // The ok flags are tested before first(), which must not be called on an empty list. The
    // vitamins have to match in order and in case too.
    return journal.ok && copy.ok && journalLines.first() == copyLines.first() &&
           journal.vitamins == copy.vitamins;
}

// The result has exactly the journal's rows in the journal's order; only counts and dates can
// change.
QList<FoodEntry> mergeCopyAlone(const QList<FoodEntry>& journal, const QList<FoodEntry>& copy) {
    QHash<QString, QList<const FoodEntry*>> copyRows;
    for (const FoodEntry& food : copy)
        copyRows[food.name].append(&food);
    QHash<QString, int> seen;
    QList<FoodEntry> merged = journal;
    for (FoodEntry& food : merged) {
        const QList<const FoodEntry*>& sameName = copyRows.value(food.name);
        // Numbers the rows of one name from 0. If the journal has a name twice and the copy once,
        // the first row is merged with it and the second, with ordinal 1, stays as it is.
        const int ordinal = seen[food.name]++;
        if (ordinal >= sameName.size())
            continue;
        const FoodEntry& other = *sameName.at(ordinal);
        // The larger count, not the sum: 3 here and 5 in the copy give 5, since the marks behind
        // the 3 may be among the 5. Count and date are chosen separately and may come from
        // different sides.
        food.count = std::max(food.count, other.count);
        // A date that does not read is older than any that does.
        if (ResultsFile::parseDate(other.date) > ResultsFile::parseDate(food.date))
            food.date = other.date;
    }
    return merged;
}

namespace {

// Each food with the n-th row of its name, as the merges match rows.
QHash<QString, QList<const FoodEntry*>> rowsByName(const QList<FoodEntry>& foods) {
    // The pointers lead into foods, so that list must outlive the result and stay unchanged.
    QHash<QString, QList<const FoodEntry*>> rows;
    for (const FoodEntry& food : foods)
        rows[food.name].append(&food);
    return rows;
}

const FoodEntry* nthRow(const QHash<QString, QList<const FoodEntry*>>& rows, const QString& name,
                        int ordinal) {
    const QList<const FoodEntry*> sameName = rows.value(name);
    return ordinal < sameName.size() ? sameName.at(ordinal) : nullptr;
}

} // namespace

bool holdsSave(const QList<FoodEntry>& base, const QList<FoodEntry>& saved,
               const QList<FoodEntry>& journal) {
    const auto baseRows = rowsByName(base);
    const auto journalRows = rowsByName(journal);
    QHash<QString, int> seen;
    for (const FoodEntry& food : saved) {
        const int ordinal = seen[food.name]++;
        // Null for a row the base lacks, which then counts as changed by the save.
        const FoodEntry* before = nthRow(baseRows, food.name, ordinal);
        if (before && before->count == food.count && before->date == food.date)
            continue;
        const FoodEntry* now = nthRow(journalRows, food.name, ordinal);
        // With base 2 and saved 3, a journal count of 4 holds the save if its date is no older,
        // while a count of 2 does not. Rows found only in the journal or the base are not looked
        // at.
        if (!now || now->count < food.count ||
            ResultsFile::parseDate(now->date) < ResultsFile::parseDate(food.date))
            return false;
    }
    return true;
}

} // namespace JournalRules
