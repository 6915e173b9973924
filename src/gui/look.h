// SPDX-License-Identifier: GPL-3.0-or-later
// The colours and fonts of the two windows and small builders for their controls.
#pragma once

#include "journal/rows.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace Look {

// Colours as 0xRRGGBB, each defined once: the surfaces of the windows and the diet page's rows.
using Rgb = quint32;
inline constexpr Rgb SkyBlue = 0xA6CAF0;
inline constexpr Rgb Cream = 0xFFFBF0;
inline constexpr Rgb Grey = 0x808080;
inline constexpr Rgb Lime = 0x00FF00;
inline constexpr Rgb White = 0xFFFFFF;
inline constexpr Rgb LightRed = 0xFF6666;
inline constexpr Rgb MoneyGreen = 0xC0DCC0;
inline constexpr Rgb Silver = 0xC0C0C0;
inline constexpr Rgb Black = 0x000000;

inline QColor colour(Rgb rgb) {
    return QColor::fromRgb(rgb);
}

// The text colour that reads on a background: black, or white on a dark one.
Rgb textOn(Rgb background);

// The background of a row in each state.
Rgb rowColour(VitaminState state);
Rgb rowColour(FoodState state);

// The program fixes its backgrounds, so it fixes what is drawn on them too: one light palette and
// style for the whole application, whatever the desktop's theme. Call once at start-up.
void useLightLook();
QPalette lightPalette();

// Where the program's faces are not installed, as on Linux, the proportional faces that stand in
// for them: Times New Roman and MS Sans Serif, and the "Sans Serif" Qt asks for as the desktop's
// font when no desktop theme names one. Fontconfig alone may serve a monospaced face for a sans
// when only the Liberation fonts are installed. Call once the application exists.
void useProportionalFaces();

// Times New Roman at a pixel height; Liberation Serif, of the same metrics, stands in on Linux.
QFont timesNewRoman(int pixelSize);
QFont msSansSerif(int pixelSize, bool bold = false);

void setBackground(QWidget* widget, Rgb colour);
void setTextColour(QWidget* widget, Rgb colour);
// A plain one-pixel box filled with colour.
void makeFramedBox(QFrame* box, const QString& name, const QRect& geometry, Rgb colour);
QFrame* makeFramedBox(QWidget* parent, const QString& name, const QRect& geometry, Rgb colour);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry);

} // namespace Look
