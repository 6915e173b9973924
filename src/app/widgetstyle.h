// The colours and fonts of the two windows and small builders for their controls.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace Look {
inline const QColor SkyBlue{166, 202, 240};
inline const QColor Cream{255, 251, 240};
inline const QColor Grey{128, 128, 128};
inline const QColor Lime{0, 255, 0};

// Times New Roman at a pixel height; fontconfig serves Liberation Serif in its place on Linux.
QFont timesNewRoman(int pixelSize);
QFont msSansSerif(int pixelSize, bool bold = false);

void setBackground(QWidget* widget, const QColor& colour);
QFrame* makeFramedBox(QWidget* parent, const QString& name, const QRect& geometry,
                      const QColor& colour);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry);
} // namespace Look
