// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the program's faces where only the fonts it depends on are installed (CTest
// points fontconfig at those alone): every face, the desktop's and a message box's included, is a
// proportional one, never the monospaced face fontconfig would otherwise serve for a sans.
#include "appsetup.h"
#include "look.h"
#include "windowsuite.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>

namespace {

// Why a face would not do, or empty: a fixed pitch, as fontconfig reports it or as it draws.
QString notProportional(const QFont& font) {
    const QFontInfo info(font);
    if (info.fixedPitch())
        return info.family() + QStringLiteral(" has a fixed pitch");
    const QFontMetricsF metrics(font);
    if (qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("iiiiii")),
                      metrics.horizontalAdvance(QStringLiteral("ШШШШШШ"))))
        return info.family() + QStringLiteral(" draws i as wide as Ш");
    return {};
}

} // namespace

class TestFonts : public WindowSuite {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyTheProgramsFonts();
    void faces_data();
    void faces();
    void everyControl();
    void messageBox();

private:
    QTranslator m_qtTranslator;
};

void TestFonts::initTestCase() {
    setUpApplication(m_qtTranslator);
}

// The test means something only where no other sans is installed.
void TestFonts::onlyTheProgramsFonts() {
    const QStringList families = QFontDatabase::families();
    QVERIFY2(families.contains(QStringLiteral("Liberation Sans")),
             "fonts-liberation2 is not installed");
    // Qt lists fontconfig's generic names beside the installed families.
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"),
                              QStringLiteral("Serif")};
    for (const QString& family : families)
        QVERIFY2(family.startsWith(QStringLiteral("Liberation ")) || generic.contains(family),
                 qPrintable(family));
}

void TestFonts::faces_data() {
    QTest::addColumn<QFont>("font");
    QTest::newRow("Times New Roman, the windows") << Look::timesNewRoman(13);
    QTest::newRow("Times New Roman, the pages' lists") << Look::timesNewRoman(16);
    QTest::newRow("MS Sans Serif, Отметить") << Look::msSansSerif(11);
    QTest::newRow("MS Sans Serif bold, -1") << Look::msSansSerif(11, true);
    QTest::newRow("the desktop's font") << QGuiApplication::font();
    QTest::newRow("the desktop's general font")
        << QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QTest::newRow("a message box") << QApplication::font("QMessageBox");
    QTest::newRow("a button") << QApplication::font("QPushButton");
    QTest::newRow("the menu bar") << QApplication::font("QMenuBar");
}

void TestFonts::faces() {
    QFETCH(QFont, font);
    const QString fault = notProportional(font);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestFonts::everyControl() {
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.showAbout();
    QList<QWidget*> widgets = w.window.findChildren<QWidget*>();
    widgets += w.aboutWindow->findChildren<QWidget*>();
    QVERIFY(widgets.size() > 20);
    for (QWidget* widget : std::as_const(widgets)) {
        const QString fault = notProportional(widget->font());
        QVERIFY2(fault.isEmpty(), qPrintable(widget->objectName() + QStringLiteral(": ") + fault));
    }
}

void TestFonts::messageBox() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Велунар"),
                    QStringLiteral("Сегодня уже был отмечен данный элемент!"), QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(text);
    QString fault = notProportional(text->font());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    fault = notProportional(box.button(QMessageBox::Ok)->font());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
