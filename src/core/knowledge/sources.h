// SPDX-License-Identifier: GPL-3.0-or-later
// Which foods supply each vitamin: the lists the test recommends and the diet page highlights.
#pragma once

#include "knowledge/vitamins.h"

#include <QStringList>

namespace Knowledge {

// The food sources of a vitamin, in table order.
const QStringList& vitaminSources(VitaminId id);

// True when text is exactly one of the vitamin's sources.
bool isSourceOf(const QString& text, VitaminId id);

} // namespace Knowledge
