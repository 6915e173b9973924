// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of what a start does not build: the diet page and the controls of a test under way
// come with the first command that needs them, in their place, and the desktop's font stays the
// application's.
#include "windowsuite.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeySequence>
#include <QMenuBar>
#include <QWindow>

using namespace Fixtures;

namespace {

enum class Way { MenuCommand, MenuKey, FileAtStart, HandedOver, Dropped };

// The names, among names, of the container's child widgets, bottom to top.
QStringList childOrder(const QWidget* container, const QStringList& names) {
    QStringList order;
    for (const QObject* child : container->children())
        if (child->isWidgetType() && names.contains(child->objectName()))
            order.append(child->objectName());
    return order;
}

// The names, among names, in the order Tab reaches them from the first.
QStringList tabChain(QWidget* first, const QStringList& names) {
    QStringList chain;
    QWidget* widget = first;
    do {
        if (names.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

const QStringList TestControls = {QStringLiteral("Label1"), QStringLiteral("Label2"),
                                  QStringLiteral("Memo2"), QStringLiteral("cb")};

} // namespace

class TestBuiltWhenNeeded : public WindowSuite {
    Q_OBJECT
private slots:
    void dietPageComesWithItsFirstUse_data();
    void dietPageComesWithItsFirstUse();
    void closingBeforeTheDietPageAsksAndForgetsNothing();
    void testControlsComeWithTheFirstTest();
    void desktopFontStaysTheApplications();
    void desktopFontFollowedAfterwards();
};

void TestBuiltWhenNeeded::dietPageComesWithItsFirstUse_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("menu command") << Way::MenuCommand;
    QTest::newRow("Ctrl+2") << Way::MenuKey;
    QTest::newRow("file on the command line") << Way::FileAtStart;
    QTest::newRow("file handed over") << Way::HandedOver;
    QTest::newRow("file dropped") << Way::Dropped;
}

void TestBuiltWhenNeeded::dietPageComesWithItsFirstUse() {
    QFETCH(Way, way);
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    platform.setting->write(path);

    MainWindow window(platform.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("Panel2")));
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("LV")));

    switch (way) {
    case Way::MenuCommand: {
        QAction* command = window.findChild<QAction*>(QStringLiteral("N3"));
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                          window.menuBar()->actionGeometry(command).center());
        break;
    }
    case Way::MenuKey:
        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_2));
        break;
    case Way::FileAtStart:
        window.openJournalFile(path);
        break;
    case Way::HandedOver:
        window.openHandedOverFile(path);
        break;
    case Way::Dropped:
        QVERIFY(WindowDriver::dropUrlsOn(window, {QUrl::fromLocalFile(path)}));
        break;
    }

    auto* page = window.findChild<QWidget*>(QStringLiteral("Panel2"));
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
    QCOMPARE(page->geometry(), window.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry());
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("st2"))->text(), QStringLiteral("журнал.doc"));
    QCOMPARE(page->findChild<ReportList*>(QStringLiteral("LV"))->rowCount(), exampleFoods().size());
    QCOMPARE(page->font(), Look::timesNewRoman(13));
    QVERIFY(platform.messages.errors.isEmpty());
}

// With no diet page built no journal was opened: closing asks nothing and keeps the journal
// remembered from the last run.
void TestBuiltWhenNeeded::closingBeforeTheDietPageAsksAndForgetsNothing() {
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    platform.setting->write(path);

    MainWindow window(platform.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.close());
    QCOMPARE(platform.setting->read().path, path);
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("Panel2")));
    QVERIFY(platform.messages.questions.isEmpty());
}

// Built after the diet page, as a user who opens the journal first builds them, the controls of
// the test still lie in the stacking order and Tab order they were given.
void TestBuiltWhenNeeded::testControlsComeWithTheFirstTest() {
    MainWindow window(platform.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QString& name : TestControls)
        QVERIFY2(!window.findChild<QWidget*>(name), qPrintable(name));

    window.dietPage();
    window.showQuestionnairePage();
    auto* start = window.findChild<QPushButton*>(QStringLiteral("Button5"));
    QTest::mouseClick(start, Qt::LeftButton);

    const QWidget* page = window.findChild<QWidget*>(QStringLiteral("Panel1"));
    QCOMPARE(childOrder(page, Names::QuestionnairePageControls), Names::QuestionnairePageControls);
    auto* list = window.findChild<SymptomList*>(QStringLiteral("cb"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->geometry(), QRect(8, 48, 489, 156));
    QCOMPARE(list->font(), Look::timesNewRoman(16));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("Memo2"))->isVisible());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Симптомы:"));

    const QStringList order = {QStringLiteral("cb"), QStringLiteral("b1"), QStringLiteral("b2"),
                               QStringLiteral("b3"), QStringLiteral("Button5")};
    QCOMPARE(tabChain(list, order), order);
    list->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QStringList walk;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walk,
             (QStringList{QStringLiteral("b1"), QStringLiteral("Button5"), QStringLiteral("cb")}));

    // A second test reuses them.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(page->findChildren<SymptomList*>().size(), 1);
}

// The boxes are built with the program's font as the application's for a moment; the message
// boxes and dialogs shown later take the desktop's font, as before.
void TestBuiltWhenNeeded::desktopFontStaysTheApplications() {
    const QFont desktop = QGuiApplication::font();
    MainWindow window(platform.platform());
    QCOMPARE(QGuiApplication::font(), desktop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button5")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::font(), desktop);
    QCOMPARE(QWidget().font(), desktop);
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Memo1"))->font(), Look::timesNewRoman(16));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Memo2"))->font(), Look::timesNewRoman(13));
}

// Once a program has set the application's font, Qt leaves it alone when the desktop's theme
// changes; the program takes the desktop's font of the moment itself.
void TestBuiltWhenNeeded::desktopFontFollowedAfterwards() {
    MainWindow window(platform.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QFont stale(QStringLiteral("Liberation Mono"));
    stale.setPixelSize(31);
    QGuiApplication::setFont(stale);

    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(window.windowHandle(), &themeChange);
    QCOMPARE(QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

QTEST_MAIN(TestBuiltWhenNeeded)
#include "tst_builtwhenneeded.moc"
