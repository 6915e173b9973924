// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a window wholly on its screen.
#pragma once

#include <QPoint>
#include <QRect>

namespace Placement {

// Where a window whose frame is at frame must go so that it lies inside available: unchanged when
// it fits, otherwise moved the least; a frame larger than available keeps its top left corner
// on the screen, so its title bar can still be grabbed.
QPoint within(const QRect& frame, const QRect& available);

} // namespace Placement
