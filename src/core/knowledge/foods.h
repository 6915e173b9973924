// SPDX-License-Identifier: GPL-3.0-or-later
// The 49 foods, in catalogue (alphabetical) order, each with the vitamins its intake credits.
#pragma once

#include "knowledge/vitamins.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Knowledge {

// One food of the catalogue: its name and the vitamins, in VitaminId order, whose counters its
// intake count feeds when the diet journal is rated.
struct Food {
    QString name;
    QList<VitaminId> credits;
};

inline constexpr int FoodCount = 49;

// The food records in catalogue order.
const QList<Food>& foods();

// The catalogue names in catalogue order.
const QStringList& foodCatalogue();

// The catalogue position of the food whose name equals text exactly, without case folding or
// trimming.
std::optional<int> findFood(const QString& text);

} // namespace Knowledge
