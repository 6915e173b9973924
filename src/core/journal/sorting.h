// SPDX-License-Identifier: GPL-3.0-or-later
// Ordering the food rows by how often they were eaten.
#pragma once

#include <QList>

#include <cstdint>

namespace JournalRules {

// The row positions in ascending order of their counts; equal counts keep their order.
QList<int> sortByCount(const QList<std::uint64_t>& counts);

} // namespace JournalRules
