// SPDX-License-Identifier: GPL-3.0-or-later
// Ordering the food rows by how often they were eaten.
#pragma once

#include <QList>
#include <QStringList>

namespace JournalRules {

// The row positions in ascending order of their counts, compared as numbers; equal counts keep
// their order, and texts that are no number come after all numbers.
QList<int> sortByCount(const QStringList& counts);

} // namespace JournalRules
