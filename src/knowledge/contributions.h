// Which vitamins a food's intake count feeds when the diet journal is rated.
#pragma once

#include "knowledge/scorevector.h"

#include <QList>

#include <cstdint>

// The vitamins credited by the food at a catalogue position, in VitaminId order.
const QList<VitaminId>& FoodContributions(int foodIndex);

// Adds amount to every vitamin credited to the food named exactly text; an unknown name changes
// nothing.
void CreditIntake(ScoreVector& scores, const QString& text, std::uint64_t amount);
