// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the food rows by their intake counts.
#include "journal/sorting.h"

#include <algorithm>
#include <numeric>

namespace JournalRules {

QList<int> sortByCount(const QList<std::uint64_t>& counts) {
    QList<int> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&counts](int a, int b) { return counts.at(a) < counts.at(b); });
    return order;
}

} // namespace JournalRules
