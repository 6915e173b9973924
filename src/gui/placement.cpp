// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a window wholly on its screen.
#include "placement.h"

#include <algorithm>

namespace Placement {

namespace {

// Fits a window into an area one axis at a time, with the area's start winning: start 50 and
// length 1200 in 0 to 1000 give latest -200 and result 0.
int clampStart(int start, int length, int areaStart, int areaLength) {
    const int latest = areaStart + areaLength - length;
    return std::max(areaStart, std::min(start, latest));
}

} // namespace

QPoint within(const QRect& frame, const QRect& available) {
    if (available.isEmpty())
        return frame.topLeft();
    return {clampStart(frame.x(), frame.width(), available.x(), available.width()),
            clampStart(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace Placement
