// The 49 foods, in catalogue (alphabetical) order.
#pragma once

#include <QStringList>

#include <optional>

inline constexpr int FoodCount = 49;

// The catalogue names in catalogue order.
const QStringList& FoodCatalogue();

// The catalogue position of the food whose name equals text exactly, without case folding or
// trimming.
std::optional<int> FindFood(const QString& text);
