// SPDX-License-Identifier: GPL-3.0-or-later
// Adding the marks one window made to a journal that changed on disk meanwhile.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QList>

namespace JournalRules {

// The foods as they are on disk, each with this window's change since the load added: the count
// on disk plus (mine - loaded), kept within 0..255, and the later of the two last dates. Foods
// are matched by name (the n-th row of a name with the n-th row of the same name); a take-back
// that emptied the date keeps the date on disk, and foods that exist only on one side are taken
// from the disk as they are.
QList<FoodEntry> mergeFoods(const QList<FoodEntry>& loaded, const QList<FoodEntry>& mine,
                            const QList<FoodEntry>& disk);

} // namespace JournalRules
