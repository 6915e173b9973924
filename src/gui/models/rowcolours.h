// SPDX-License-Identifier: GPL-3.0-or-later
// What the diet lists' models answer for a row's colours.
#pragma once

#include "look.h"

#include <QVariant>

namespace RowColours {

// The role under which a row's Look::Rgb is kept, for whatever needs the colour as a number.
constexpr int RgbRole = Qt::UserRole + 1;

// The answer for the background, foreground and colour roles; an invalid variant otherwise.
// Only a dark row has a text colour of its own; the others keep the list's.
QVariant data(Look::Rgb colour, int role);

} // namespace RowColours
