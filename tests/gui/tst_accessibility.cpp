// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of what a screen reader and a keyboard user get: names for every control and keys
// for the menu commands.
#include "windowdriver.h"

#include <QAccessible>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void menuCommandsHaveKeys_data();
    void menuCommandsHaveKeys();
};

void TestAccessibility::everyControlHasAName_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Label1", "Label2",  "Memo1",   "Memo2",   "cb",  "b1",      "b2",
                             "b3",     "Button5", "LV",      "b4",      "b5",  "Button1", "Button2",
                             "b6",     "LV1",     "Button4", "Button3", "st1", "st2"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::everyControlHasAName() {
    QFETCH(QString, name);
    WindowDriver w;
    // The day and file labels are empty until a journal is loaded; they must be named anyway.
    QWidget* control = w.window.findChild<QWidget*>(name);
    QVERIFY(control);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
}

void TestAccessibility::menuCommandsHaveKeys_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("dietPageShown");
    QTest::addColumn<bool>("aboutShown");
    QTest::newRow("Рацион питания") << QKeySequence(Qt::CTRL | Qt::Key_2) << true << false;
    QTest::newRow("о программе") << QKeySequence(QKeySequence::HelpContents) << false << true;
}

void TestAccessibility::menuCommandsHaveKeys() {
    QFETCH(QKeySequence, keys);
    QFETCH(bool, dietPageShown);
    QFETCH(bool, aboutShown);
    WindowDriver w;
    QVERIFY(w.complete());
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    QTest::keySequence(&w.window, keys);
    QCOMPARE(!w.dietPage->isHidden(), dietPageShown);
    QCOMPARE(w.aboutWindow->isVisible(), aboutShown);

    // "Тест   " takes the diet page away again by its own keys.
    QTest::keySequence(&w.window, QKeySequence(Qt::CTRL | Qt::Key_1));
    QVERIFY(w.dietPage->isHidden());
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
