// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of how the window meets the desktop: readable text under a dark desktop palette,
// keeping the window on a screen smaller than it expects, and the window icon.
#include "appsetup.h"
#include "placement.h"
#include "windowsuite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>

using namespace Fixtures;

namespace {

// A desktop theme's dark palette: dark surfaces, near-white text.
QPalette darkPalette() {
    QPalette palette;
    const QColor surface(0x2d, 0x2d, 0x30);
    const QColor text(0xf0, 0xf0, 0xf0);
    palette.setColor(QPalette::Window, surface);
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, surface);
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3f));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x26, 0x4f, 0x78));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text in one colour drawn on another, named for the message of a failure.
struct Ink {
    QString what;
    QColor text;
    QColor background;
};

// What a widget without a background of its own shows through: the first ancestor that fills
// its background, or the window, which always does.
QColor paintedBehind(const QWidget* widget, QPalette::ColorGroup group) {
    const QWidget* filler = widget;
    while (!filler->autoFillBackground() && !filler->isWindow())
        filler = filler->parentWidget();
    return filler->palette().color(group, filler->backgroundRole());
}

// The rows of a diet list as painted: the row's colour, with the row's own text colour where it
// has one and the list's otherwise.
void addRows(QList<Ink>& inks, const ReportList* list, QPalette::ColorGroup group) {
    for (int i = 0; i < list->rowCount(); ++i) {
        const ReportList::Row row = list->row(i);
        for (int column = 0; column < list->columnCount(); ++column) {
            if (row->text(column).isEmpty())
                continue;
            const QVariant foreground = row->data(column, Qt::ForegroundRole);
            const QColor text = foreground.isValid() ? foreground.value<QBrush>().color()
                                                     : list->palette().color(group, QPalette::Text);
            inks.append({QStringLiteral("%1 row %2 column %3 «%4»")
                             .arg(list->objectName())
                             .arg(i)
                             .arg(column)
                             .arg(row->text(column)),
                         text, QColor::fromRgb(ReportList::rowColour(row))});
        }
    }
}

// The colours of every control that shows text, as its enabled state draws them: a disabled
// control is exempt from the contrast rule, but shows these colours once enabled.
QList<Ink> inksOf(const QWidget* root, const QStringList& exempt, QPalette::ColorGroup group) {
    QList<Ink> inks;
    QList<const QWidget*> widgets{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        const QString name = widget->objectName();
        const QPalette& palette = widget->palette();
        if (exempt.contains(name))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty())
                inks.append({name, palette.color(group, label->foregroundRole()),
                             paintedBehind(label, group)});
        } else if (qobject_cast<const QAbstractButton*>(widget) ||
                   qobject_cast<const QHeaderView*>(widget)) {
            inks.append(
                {name.isEmpty()
                     ? QStringLiteral("header of %1").arg(widget->parentWidget()->objectName())
                     : name,
                 palette.color(group, QPalette::ButtonText),
                 palette.color(group, QPalette::Button)});
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
            inks.append({name, palette.color(group, QPalette::Text),
                         memo->viewport()->palette().color(group, QPalette::Base)});
        } else if (const auto* list = qobject_cast<const SymptomList*>(widget)) {
            inks.append({name + QStringLiteral(" rows"), palette.color(group, QPalette::Text),
                         list->viewport()->palette().color(group, QPalette::Base)});
        } else if (const auto* list = qobject_cast<const ReportList*>(widget)) {
            addRows(inks, list, group);
        } else if (qobject_cast<const QMenuBar*>(widget)) {
            // The style writes the menu captions in the button text colour on the window colour.
            inks.append({QStringLiteral("menu bar"), palette.color(group, QPalette::ButtonText),
                         palette.color(group, QPalette::Window)});
        }
    }
    return inks;
}

// The lime captions on cream and the grey headings on sky blue are the program's chosen colours
// since its first version, read at a glance rather than as body text; they are exempt from the
// contrast rule by design and only have to stay those colours whatever the desktop's palette.
const QStringList ChosenColours = {QStringLiteral("st1"), QStringLiteral("st2"),
                                   QStringLiteral("Label1"), QStringLiteral("Label2")};

// A journal whose vitamins are needed (E: 1), in progress (B12: 2), not needed (D: 4) and not
// rated (a caption with a Latin B), with one food lit later as a source of E.
QStringList everyStateJournal() {
    return journalLines({VitaminE, VitaminB12, VitaminD, QStringLiteral("B12 (цианокобаламин)")},
                        {intakeLine(QStringLiteral("растительные масла"), "1", "04.03.2012"),
                         intakeLine(QStringLiteral("капуста морская"), "2", "04.03.2012"),
                         intakeLine(QStringLiteral("крапива"), "4", "04.03.2012"),
                         QStringLiteral("рыба")});
}

// The diet page of that journal compared with another results file, which adds H, and with E
// chosen so that its source is lit.
bool showEveryState(WindowDriver& w) {
    const QString path = w.platform.path(QStringLiteral("журнал.doc"));
    const QString other = w.platform.path(QStringLiteral("другой.doc"));
    if (!writeLines(path, everyStateJournal()) ||
        !writeLines(other, journalLines({VitaminH}, {QStringLiteral("шпинат")})) ||
        !w.showDietPage())
        return false;
    w.load(path);
    w.compare(other);
    w.clickRow(w.vitaminList, 0);
    return true;
}

QStringList chosenColoursOf(const WindowDriver& w) {
    QStringList colours;
    for (const QString& name : ChosenColours) {
        const QWidget* label = w.control(name);
        colours.append(QStringLiteral("%1 %2 on %3")
                           .arg(name, label->palette().color(QPalette::WindowText).name(),
                                paintedBehind(label, QPalette::Active).name()));
    }
    return colours;
}

} // namespace

class TestDesktop : public WindowSuite {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lightLookReplacesAnyPalette_data();
    void lightLookReplacesAnyPalette();
    void textReadsOnADarkDesktop();
    void placementWithin_data();
    void placementWithin();
    void keepWithinMovesTheWindow_data();
    void keepWithinMovesTheWindow();
    void iconIsItsPicture();

private:
    QPalette m_palette;
    QString m_style;
};

// The tests below change the application's palette and style; the others of this run get theirs
// back.
void TestDesktop::init() {
    m_palette = QApplication::palette();
    m_style = QApplication::style()->name();
}

void TestDesktop::cleanup() {
    if (QApplication::style()->name() != m_style)
        QApplication::setStyle(QStyleFactory::create(m_style));
    QApplication::setPalette(m_palette);
}

void TestDesktop::lightLookReplacesAnyPalette_data() {
    QTest::addColumn<QPalette>("desktop");
    QPalette accents = Look::lightPalette();
    accents.setColor(QPalette::Highlight, Qt::darkRed);
    accents.setColor(QPalette::Window, QColor(0xe0, 0xe8, 0xf0));
    QTest::newRow("a dark theme") << darkPalette();
    QTest::newRow("a light theme with accents of its own") << accents;
    QTest::newRow("no theme") << QPalette();
}

void TestDesktop::lightLookReplacesAnyPalette() {
    QFETCH(QPalette, desktop);
    QApplication::setPalette(desktop);
    Look::useLightLook();
    QCOMPARE(QApplication::palette(), Look::lightPalette());
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0xef, 0xef, 0xef));
    QCOMPARE(QApplication::palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
}

void TestDesktop::textReadsOnADarkDesktop() {
    // The colours of the light look, as a desktop without a theme gets them.
    QApplication::setPalette(Look::lightPalette());
    QStringList lightColours;
    {
        WindowDriver light;
        QVERIFY(light.complete());
        QVERIFY(showEveryState(light));
        lightColours = chosenColoursOf(light);
    }
    // The chosen colours do not follow the desktop's palette at all.
    QApplication::setPalette(darkPalette());
    {
        WindowDriver dark;
        QVERIFY(dark.complete());
        QCOMPARE(chosenColoursOf(dark), lightColours);
    }

    // As at start-up on a dark desktop.
    Look::useLightLook();
    WindowDriver& w = window();
    QVERIFY(showEveryState(w));
    QCOMPARE(chosenColoursOf(w), lightColours);
    QCOMPARE(lightColours, (QStringList{QStringLiteral("st1 #00ff00 on #fffbf0"),
                                        QStringLiteral("st2 #00ff00 on #fffbf0"),
                                        QStringLiteral("Label1 #808080 on #a6caf0"),
                                        QStringLiteral("Label2 #808080 on #a6caf0")}));

    // Every state of both lists is on the page.
    QCOMPARE(w.colours(w.vitaminList),
             (QList<Look::Rgb>{Shown::LightRed, Shown::SkyBlue, Shown::MoneyGreen, Shown::Unrated,
                               Shown::Silver}));
    QCOMPARE(w.foodsIn(Shown::Lime), QStringList{QStringLiteral("растительные масла")});
    QCOMPARE(w.foodsIn(Shown::White).size(), 3);
    QCOMPARE(w.dayLabel->text(), QStringLiteral("1й день"));
    QCOMPARE(w.fileNameLabel->text(), QStringLiteral("журнал.doc"));

    w.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(w.aboutWindow));
    QStringList checked;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QWidget* root :
             {static_cast<const QWidget*>(&w.window), static_cast<const QWidget*>(w.aboutWindow)}) {
            for (const Ink& ink : inksOf(root, ChosenColours, group)) {
                const double ratio = contrast(ink.text, ink.background);
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                        .arg(ink.what, ink.text.name(), ink.background.name())
                                        .arg(ratio, 0, 'f', 2)));
                if (group == QPalette::Active)
                    checked.append(ink.what.section(QLatin1Char(' '), 0, 0));
            }
        }
    }
    // Every kind of text was looked at.
    for (const char* name :
         {"Memo1",   "Memo2",   "cb", "b1",      "b2", "b3",  "Button5", "b4",   "b5",  "Button1",
          "Button2", "Button3", "b6", "Button4", "LV", "LV1", "header",  "menu", "St1", "St4"})
        QVERIFY2(checked.contains(QString::fromLatin1(name)), name);
}

void TestDesktop::placementWithin_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");

    const QRect screen(0, 0, 800, 600);
    QTest::newRow("fits: unchanged") << QRect(100, 80, 300, 200) << screen << QPoint(100, 80);
    QTest::newRow("touching every edge: unchanged")
        << QRect(0, 0, 800, 600) << screen << QPoint(0, 0);
    QTest::newRow("off the right") << QRect(700, 80, 300, 200) << screen << QPoint(500, 80);
    QTest::newRow("off the bottom") << QRect(100, 500, 300, 200) << screen << QPoint(100, 400);
    QTest::newRow("off the right and the bottom")
        << QRect(650, 550, 300, 200) << screen << QPoint(500, 400);
    QTest::newRow("off the left") << QRect(-120, 80, 300, 200) << screen << QPoint(0, 80);
    QTest::newRow("off the top") << QRect(100, -40, 300, 200) << screen << QPoint(100, 0);
    QTest::newRow("on a second screen, off its left")
        << QRect(1700, 100, 300, 200) << QRect(1920, 24, 1280, 1000) << QPoint(1920, 100);
    QTest::newRow("below a top panel")
        << QRect(100, 0, 300, 200) << QRect(0, 32, 800, 568) << QPoint(100, 32);
    QTest::newRow("larger than the screen: top left at its corner")
        << QRect(300, 200, 1000, 800) << screen << QPoint(0, 0);
    QTest::newRow("larger than a screen with an offset")
        << QRect(-50, -50, 1000, 800) << QRect(10, 20, 800, 600) << QPoint(10, 20);
    QTest::newRow("only wider: kept on in height")
        << QRect(300, 500, 1000, 200) << screen << QPoint(0, 400);
    QTest::newRow("only taller: kept on in width")
        << QRect(650, 100, 300, 700) << screen << QPoint(500, 0);
    QTest::newRow("no screen: unchanged")
        << QRect(-300, 5000, 300, 200) << QRect() << QPoint(-300, 5000);
    QTest::newRow("a screen of no width: unchanged")
        << QRect(900, 50, 300, 200) << QRect(0, 0, 0, 600) << QPoint(900, 50);
}

void TestDesktop::placementWithin() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(Placement::within(frame, available), place);
}

void TestDesktop::keepWithinMovesTheWindow_data() {
    QTest::addColumn<QRect>("available");
    QTest::newRow("a screen smaller than the window") << QRect(0, 0, 640, 480);
    QTest::newRow("a screen to the right") << QRect(1000, 0, 800, 700);
    QTest::newRow("a screen that holds it") << QRect(-2000, -2000, 6000, 6000);
}

void TestDesktop::keepWithinMovesTheWindow() {
    QFETCH(QRect, available);
    WindowDriver& w = window();
    QVERIFY(w.show());
    const QRect before = w.window.frameGeometry();

    w.window.keepWithin(available);

    const auto placed = [&] {
        const QRect frame = w.window.frameGeometry();
        const bool wide = frame.width() > available.width();
        const bool tall = frame.height() > available.height();
        const bool across =
            wide ? frame.left() == available.left()
                 : frame.left() >= available.left() && frame.right() <= available.right();
        const bool down =
            tall ? frame.top() == available.top()
                 : frame.top() >= available.top() && frame.bottom() <= available.bottom();
        return across && down && frame.size() == before.size();
    };
    QTRY_VERIFY2(placed(), qPrintable(QStringLiteral("at %1,%2")
                                          .arg(w.window.frameGeometry().x())
                                          .arg(w.window.frameGeometry().y())));
    if (available.contains(before))
        QCOMPARE(w.window.frameGeometry(), before);
    else
        QVERIFY(w.window.frameGeometry() != before);
}

// The icon is read at start-up from raw pixels; they must be those of the PNG that the desktop
// entry and the package show.
void TestDesktop::iconIsItsPicture() {
    const QImage picture(QStringLiteral(VELUNAR_ICON_PNG));
    QVERIFY(!picture.isNull());
    const QImage icon = windowIconPicture().toImage();
    QCOMPARE(icon.size(), picture.size());
    QVERIFY2(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                 picture.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             "src/gui/resources/velunar48.rgba is out of date: run make icon-pixels");
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
