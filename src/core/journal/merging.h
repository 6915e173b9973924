// SPDX-License-Identifier: GPL-3.0-or-later
// Adding the marks one window made to a journal that changed on disk meanwhile.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace JournalRules {

struct MergedFoods {
    QList<FoodEntry> foods;
    // Foods this window changed that have no row of their name on disk any more.
    QStringList unplaced;
};

// The foods as they are on disk, each with this window's change since the load added: the count
// on disk plus (mine - loaded), never below 0 and never past the largest count a file holds, and
// the later of the two last dates. A mark of today does not count again on a row the disk already
// marked today. Foods are matched by name (the n-th row of a name with the n-th row of the same
// name); a take-back that emptied the date keeps the date on disk, and foods the disk added are
// taken as they are.
MergedFoods mergeFoods(const QList<FoodEntry>& loaded, const QList<FoodEntry>& mine,
                       const QList<FoodEntry>& disk, const QDate& today);

} // namespace JournalRules
