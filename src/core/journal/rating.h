// SPDX-License-Identifier: GPL-3.0-or-later
// Rating the vitamins of a journal from the intake counts of its foods.
#pragma once

#include "journal/rows.h"
#include "knowledge/scorevector.h"

#include <QList>
#include <QString>

namespace JournalRules {

inline const QString StatusNeeded = QStringLiteral("требуется");
inline const QString StatusInProgress = QStringLiteral("в процессе");
inline const QString StatusNotNeeded = QStringLiteral("не нужно");

// The sums at which a vitamin moves on to "в процессе" and to "не нужно".
inline constexpr int InProgressFrom = 2;
inline constexpr int EnoughFrom = 4;

// Below InProgressFrom is lacking, from EnoughFrom on is enough.
VitaminState rateVitamin(quint8 sum);

// The "Лечение" text of a row in that state; empty for rows the rating leaves alone.
QString statusText(VitaminState state);

// Per-vitamin sums of the intake counts.
ScoreVector sumIntake(const QList<FoodRow>& foods);

} // namespace JournalRules
