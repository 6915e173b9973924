// SPDX-License-Identifier: GPL-3.0-or-later
// The 49 foods, in catalogue (alphabetical) order.
#pragma once

#include <QStringList>

#include <optional>

namespace Knowledge {

inline constexpr int FoodCount = 49;

// The catalogue names in catalogue order.
const QStringList& foodCatalogue();

// The catalogue position of the food whose name equals text exactly, without case folding or
// trimming.
std::optional<int> findFood(const QString& text);

} // namespace Knowledge
