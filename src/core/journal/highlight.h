// SPDX-License-Identifier: GPL-3.0-or-later
// Which food rows supply the chosen vitamin.
#pragma once

#include "journal/rows.h"

#include <QList>
#include <QString>

namespace JournalRules {

// Lights the rows that are sources of the vitamin the caption names and puts out the others;
// false, with every row left as it was, when the caption names no vitamin.
bool highlightSources(QList<FoodRow>& foods, const QString& vitaminCaption);

} // namespace JournalRules
