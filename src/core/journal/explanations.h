// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltips of the diet page: why a vitamin has its status, and what a food brings.
#pragma once

#include "journal/journal.h"

#include <QString>

namespace Explanations {

// A vitamin row: its sum, how far it is from the next status and the foods that made the sum; for
// a sum of 0, a few foods of the journal that would raise it.
QString vitamin(const Journal& journal, int vitaminRow);

// A food row: the journal's vitamins it feeds with their statuses, the ones still needed first.
QString food(const Journal& journal, int foodRow);

} // namespace Explanations
