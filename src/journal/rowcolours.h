// The colours kept with the rows of the two diet-page lists, as 0xRRGGBB.
#pragma once

#include <QtGlobal>

using RowColour = quint32;

namespace RowColours {
inline constexpr RowColour White = 0xFFFFFF;
inline constexpr RowColour Lime = 0x00FF00;
inline constexpr RowColour LightRed = 0xFF6666;
inline constexpr RowColour SkyBlue = 0xA6CAF0;
inline constexpr RowColour MoneyGreen = 0xC0DCC0;
inline constexpr RowColour Silver = 0xC0C0C0;
inline constexpr RowColour Black = 0x000000;
} // namespace RowColours
