// SPDX-License-Identifier: GPL-3.0-or-later
// Merging a window's marks into the journal on disk, food by food.
#include "journal/merging.h"

#include "resultsfile/dates.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace JournalRules {

namespace {

constexpr qint64 MaxCount = 255;

// Each row keyed by its name and how many rows of that name came before it.
using FoodKey = QPair<QString, int>;

QHash<FoodKey, const FoodEntry*> byKey(const QList<FoodEntry>& foods) {
    QHash<FoodKey, const FoodEntry*> keyed;
    QHash<QString, int> seen;
    for (const FoodEntry& food : foods)
        keyed.insert({food.name, seen[food.name]++}, &food);
    return keyed;
}

// Counts from a file may be as large as 64 bits hold; the change is worked out on the largest
// counts that cannot overflow it, and a row beyond them is left as the disk has it.
std::optional<qint64> countOf(const FoodEntry& food) {
    if (food.count > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    return static_cast<qint64>(food.count);
}

// The later date; an empty date gives way to the other, and a date that does not read gives way
// to one that does. On a tie the disk's text stays.
QString laterDate(const QString& disk, const QString& mine) {
    if (mine.isEmpty() || mine == disk)
        return disk;
    if (disk.isEmpty())
        return mine;
    const QDate diskDate = ResultsFile::parseDate(disk);
    const QDate myDate = ResultsFile::parseDate(mine);
    if (!myDate.isValid())
        return disk;
    if (!diskDate.isValid())
        return mine;
    return myDate > diskDate ? mine : disk;
}

// The disk's row with the change this window made to its own copy of it.
FoodEntry withChange(const FoodEntry& disk, const FoodEntry& loaded, const FoodEntry& mine) {
    if (mine == loaded)
        return disk;
    const std::optional<qint64> diskCount = countOf(disk);
    const std::optional<qint64> loadedCount = countOf(loaded);
    const std::optional<qint64> myCount = countOf(mine);
    if (!diskCount || !loadedCount || !myCount)
        return disk;
    FoodEntry merged = disk;
    const qint64 count = std::clamp(*diskCount + (*myCount - *loadedCount), qint64(0), MaxCount);
    merged.count = static_cast<std::uint64_t>(count);
    merged.date = laterDate(disk.date, mine.date);
    return merged;
}

} // namespace

QList<FoodEntry> mergeFoods(const QList<FoodEntry>& loaded, const QList<FoodEntry>& mine,
                            const QList<FoodEntry>& disk) {
    const QHash<FoodKey, const FoodEntry*> loadedRows = byKey(loaded);
    const QHash<FoodKey, const FoodEntry*> myRows = byKey(mine);
    QList<FoodEntry> merged;
    merged.reserve(disk.size());
    QHash<QString, int> seen;
    for (const FoodEntry& food : disk) {
        const FoodKey key{food.name, seen[food.name]++};
        const FoodEntry* before = loadedRows.value(key);
        const FoodEntry* after = myRows.value(key);
        merged.append(before && after ? withChange(food, *before, *after) : food);
    }
    return merged;
}

} // namespace JournalRules
