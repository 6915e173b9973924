// SPDX-License-Identifier: GPL-3.0-or-later
// Merging a window's marks into the journal on disk, food by food.
#include "journal/merging.h"

#include "resultsfile/dates.h"

#include <QHash>

#include <limits>

namespace JournalRules {

namespace {

constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();

// Each row keyed by its name and how many rows of that name came before it.
using FoodKey = QPair<QString, int>;

QHash<FoodKey, const FoodEntry*> byKey(const QList<FoodEntry>& foods) {
    QHash<FoodKey, const FoodEntry*> keyed;
    QHash<QString, int> seen;
    for (const FoodEntry& food : foods)
        keyed.insert({food.name, seen[food.name]++}, &food);
    return keyed;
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

// A count moved by a change, held between 0 and the largest count without wrapping.
struct Change {
    std::uint64_t added = 0;
    std::uint64_t taken = 0;
};

std::uint64_t applied(std::uint64_t count, const Change& change) {
    const std::uint64_t raised = count > MaxCount - change.added ? MaxCount : count + change.added;
    return raised > change.taken ? raised - change.taken : 0;
}

// The disk's row with the change this window made to its own copy of it.
FoodEntry withChange(const FoodEntry& disk, const FoodEntry& loaded, const FoodEntry& mine,
                     const QString& today) {
    if (mine == loaded)
        return disk;
    Change change;
    if (mine.count >= loaded.count)
        change.added = mine.count - loaded.count;
    else
        change.taken = loaded.count - mine.count;
    // This window's mark of today meets the disk's: once a day holds.
    if (mine.date == today && disk.date == today && loaded.date != today) {
        if (change.added > 0)
            --change.added;
        else if (change.taken < MaxCount)
            ++change.taken;
    }
    FoodEntry merged = disk;
    merged.count = applied(disk.count, change);
    merged.date = laterDate(disk.date, mine.date);
    return merged;
}

} // namespace

MergedFoods mergeFoods(const QList<FoodEntry>& loaded, const QList<FoodEntry>& mine,
                       const QList<FoodEntry>& disk, const QDate& today) {
    const QString todayText = ResultsFile::formatDate(today);
    const QHash<FoodKey, const FoodEntry*> loadedRows = byKey(loaded);
    const QHash<FoodKey, const FoodEntry*> myRows = byKey(mine);
    MergedFoods merged;
    merged.foods.reserve(disk.size());
    QHash<QString, int> seen;
    for (const FoodEntry& food : disk) {
        const FoodKey key{food.name, seen[food.name]++};
        const FoodEntry* before = loadedRows.value(key);
        const FoodEntry* after = myRows.value(key);
        merged.foods.append(before && after ? withChange(food, *before, *after, todayText) : food);
    }
    const QHash<FoodKey, const FoodEntry*> diskRows = byKey(disk);
    QHash<QString, int> mineSeen;
    for (const FoodEntry& food : mine) {
        const FoodKey key{food.name, mineSeen[food.name]++};
        const FoodEntry* before = loadedRows.value(key);
        if (before && *before != food && !diskRows.contains(key) &&
            !merged.unplaced.contains(food.name))
            merged.unplaced.append(food.name);
    }
    return merged;
}

} // namespace JournalRules
