// SPDX-License-Identifier: GPL-3.0-or-later
// Which vitamins a food's intake count feeds when the diet journal is rated.
#pragma once

#include "knowledge/scorevector.h"

#include <QList>

#include <cstdint>

namespace Knowledge {

// The vitamins credited by the food at a catalogue position, in VitaminId order.
const QList<VitaminId>& foodContributions(int foodIndex);

// Adds amount to every vitamin credited to the food named exactly text; an unknown name changes
// nothing.
void creditIntake(ScoreVector& scores, const QString& text, std::uint64_t amount);

} // namespace Knowledge
