// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the food rows by their intake counts.
#include "journal/sorting.h"

#include "journal/rating.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace JournalRules {

QList<int> sortByCount(const QStringList& counts) {
    QList<std::optional<std::uint64_t>> values;
    values.reserve(counts.size());
    for (const QString& text : counts)
        values.append(parseCount(text));

    QList<int> order(counts.size());
    std::iota(order.begin(), order.end(), 0);
    // An empty optional is no number and goes after every number.
    std::stable_sort(order.begin(), order.end(), [&values](int a, int b) {
        const std::optional<std::uint64_t>& left = values.at(a);
        const std::optional<std::uint64_t>& right = values.at(b);
        if (!left || !right)
            return left.has_value() && !right.has_value();
        return *left < *right;
    });
    return order;
}

} // namespace JournalRules
