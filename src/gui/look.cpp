// The colours and fonts of the two windows and small builders for their controls.
#include "look.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace Look {

Rgb rowColour(VitaminState state) {
    switch (state) {
    case VitaminState::Needed:
        return LightRed;
    case VitaminState::InProgress:
        return SkyBlue;
    case VitaminState::Enough:
        return MoneyGreen;
    case VitaminState::FromComparison:
        return Silver;
    case VitaminState::NotRated:
        break;
    }
    return Black;
}

Rgb rowColour(FoodState state) {
    return state == FoodState::Highlighted ? Lime : White;
}

QFont timesNewRoman(int pixelSize) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont msSansSerif(int pixelSize, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setBackground(QWidget* widget, Rgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Look::colour(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, Rgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Look::colour(colour));
    widget->setPalette(palette);
}

void makeFramedBox(QFrame* box, const QString& name, const QRect& geometry, Rgb colour) {
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFrameShape(QFrame::Box);
    box->setFrameShadow(QFrame::Plain);
    box->setLineWidth(1);
    box->setContentsMargins(2, 2, 2, 2);
    setBackground(box, colour);
}

QFrame* makeFramedBox(QWidget* parent, const QString& name, const QRect& geometry, Rgb colour) {
    auto* box = new QFrame(parent);
    makeFramedBox(box, name, geometry, colour);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace Look
