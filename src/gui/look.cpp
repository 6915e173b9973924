// SPDX-License-Identifier: GPL-3.0-or-later
// The colours and fonts of the two windows and small builders for their controls.
#include "look.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

#include <cmath>

namespace Look {

// Grey, 0x808080, has a luminance of about 0.216, so black on it reaches (0.216 + 0.05) / 0.05,
// about 5.3 : 1, and is chosen. Of the colours named in the header only Black gets white text.
Rgb textOn(Rgb background) {
    // Relative luminance as WCAG defines it; below 0.18 black text would fall under 4.5 : 1.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        // Undoes the sRGB curve: values up to 10 of 255 lie on its straight part, the rest on the
        // power part.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor c = colour(background);
    const double luminance =
        0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    return luminance < 0.18 ? White : Black;
}

// Qt's own light palette, as it stands on a desktop without a theme; a theme's palette (dark or
// not) is never asked for.
QPalette lightPalette() {
    QPalette palette;
    // Sets the role in the active, inactive and disabled groups alike. These values are
    // 0xAARRGGBB, unlike Rgb, and fromRgba keeps the alpha, which the half-transparent placeholder
    // text needs.
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(role, QColor::fromRgba(rgb));
    };
    set(QPalette::WindowText, 0xff000000);
    set(QPalette::Button, 0xffefefef);
    set(QPalette::Light, 0xffffffff);
    set(QPalette::Midlight, 0xffcacaca);
    set(QPalette::Dark, 0xff9f9f9f);
    set(QPalette::Mid, 0xffb8b8b8);
    set(QPalette::Text, 0xff000000);
    set(QPalette::BrightText, 0xffffffff);
    set(QPalette::ButtonText, 0xff000000);
    set(QPalette::Base, 0xffffffff);
    set(QPalette::Window, 0xffefefef);
    set(QPalette::Shadow, 0xff767676);
    set(QPalette::Highlight, 0xff308cc6);
    set(QPalette::HighlightedText, 0xffffffff);
    set(QPalette::Link, 0xff0000ff);
    set(QPalette::LinkVisited, 0xffff00ff);
    set(QPalette::AlternateBase, 0xfff7f7f7);
    set(QPalette::NoRole, 0xff000000);
    set(QPalette::ToolTipBase, 0xffffffdc);
    set(QPalette::ToolTipText, 0xff000000);
    set(QPalette::PlaceholderText, 0x80000000);
    // Changes the disabled group alone, so these calls must follow those of set, which would
    // overwrite them. Text, for example, stays black in the other two groups and turns grey here.
    const auto disable = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(QPalette::Disabled, role, QColor::fromRgba(rgb));
    };
    disable(QPalette::WindowText, 0xffbebebe);
    disable(QPalette::Text, 0xffbebebe);
    disable(QPalette::ButtonText, 0xffbebebe);
    disable(QPalette::Base, 0xffefefef);
    disable(QPalette::Dark, 0xffbebebe);
    disable(QPalette::Shadow, 0xffb1b1b1);
    disable(QPalette::Highlight, 0xff919191);
    return palette;
}

void useLightLook() {
    // QApplication takes ownership of the style. The palette follows it, so that the style's own
    // standard palette does not have the last word.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(lightPalette());
}

Rgb rowColour(VitaminState state) {
    // There is no default label, so a compiler can warn when a new state is left out. NotRated
    // leaves the switch and gets Black, for which textOn gives White.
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

void useProportionalFaces() {
    // Tried in order, after the face asked for and before fontconfig's own choice. DejaVu Sans
    // first, as fontconfig picks it where it is installed; Liberation Sans is there wherever the
    // program is (fonts-liberation2).
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    // Substitutes are tried in the order listed: Liberation Serif keeps the text's widths, and
    // DejaVu Serif serves only where it is missing.
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Sans Serif"), sans);
}

QFont timesNewRoman(int pixelSize) {
    QFont font(QStringLiteral("Times New Roman"));
    // The hint matters only when neither the face nor a substitute is found.
    font.setStyleHint(QFont::Serif);
    // Pixels, not points, keep the text in step with the pixel geometry given to the controls
    // below. The size must be above zero, or Qt ignores it.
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
    // The parameter hides the function of the same name, hence the qualified call.
    palette.setColor(QPalette::Window, Look::colour(colour));
    widget->setPalette(palette);
    // Without this a plain child widget does not paint its Window colour and its parent shows
    // through.
    widget->setAutoFillBackground(true);
}

// Reaches what is drawn with WindowText, such as a label's text; a push button's caption uses
// ButtonText and keeps its colour.
void setTextColour(QWidget* widget, Rgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Look::colour(colour));
    widget->setPalette(palette);
}

void makeFramedBox(QFrame* box, const QString& name, const QRect& geometry, Rgb colour) {
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFrameShape(QFrame::Box);
    // A plain frame is drawn in the WindowText colour, so setTextColour on the box recolours its
    // line as well.
    box->setFrameShadow(QFrame::Plain);
    box->setLineWidth(1);
    box->setContentsMargins(2, 2, 2, 2);
    setBackground(box, colour);
}

// The parent owns the new box; the overload above does the rest and also serves frames that
// already exist.
QFrame* makeFramedBox(QWidget* parent, const QString& name, const QRect& geometry, Rgb colour) {
    auto* box = new QFrame(parent);
    makeFramedBox(box, name, geometry, colour);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The geometry is in the parent's coordinates, so the control belongs in a parent without a
    // layout managing it, which would move it.
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
                  const QRect& geometry) {
    // As with the other builders, a control added to a parent already on screen stays hidden until
    // it is shown.
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

} // namespace Look
