// SPDX-License-Identifier: GPL-3.0-or-later
// What the diet lists' models answer for a row's colours.
#include "models/rowcolours.h"

#include <QBrush>

namespace RowColours {

QVariant data(Look::Rgb colour, int role) {
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(Look::colour(colour));
    case Qt::ForegroundRole:
        if (Look::textOn(colour) == Look::Black)
            return {};
        return QBrush(Look::colour(Look::textOn(colour)));
    case RgbRole:
        return colour;
    default:
        return {};
    }
}

} // namespace RowColours
