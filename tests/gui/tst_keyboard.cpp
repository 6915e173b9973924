// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of keyboard use: where the focus goes on the test page, the note keys, the Tab
// order of both pages, the About window's keys and the frame around the focused control.
#include "knowledge/symptoms.h"
#include "windowsuite.h"

#include <QApplication>
#include <QFocusFrame>
#include <QMenuBar>

namespace {

// Indices of symptoms in the list.
constexpr int Anaemia = 34;
// The catalogue text of this row ends without a star, which is why noteKeys uses it as the item
// without a note.
constexpr int MuscularDystrophy = 35;
constexpr int Stomatitis = 81;
// The last row of the list, so a click on it also depends on scrolling it into view first.
constexpr int Ulcer = 95;

// The Tab order of each page as it has always been.
const QStringList TestPageOrder = {QStringLiteral("cb"), QStringLiteral("b1"), QStringLiteral("b2"),
                                   QStringLiteral("b3"), QStringLiteral("Button5")};
// Button3 comes before b6, LV1 and Button4 although it sits in the bottom right corner: this is
// the order of the focus chain and not of the places on the page.
const QStringList DietPageOrder = {
    QStringLiteral("LV"),      QStringLiteral("b4"),      QStringLiteral("b5"),
    QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3"),
    QStringLiteral("b6"),      QStringLiteral("LV1"),     QStringLiteral("Button4")};

// Uses size() with a mapped corner because geometry() is relative to the parent. The frame and the
// control it surrounds may have different parents, and only screen coordinates let contains()
// compare them.
QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each test once for every row
// that the slot of the same name with _data has added. Those _data slots are not run as tests
// themselves.
class TestKeyboard : public WindowSuite {
    Q_OBJECT
private slots:
    void focusFollowsTheTest_data();
    void focusFollowsTheTest();
    void noteKeys_data();
    void noteKeys();
    void tabKeepsThePageOrder_data();
    void tabKeepsThePageOrder();
    void aboutKeysClose_data();
    void aboutKeysClose();
    void focusFrameFollowsTheKeyboard_data();
    void focusFrameFollowsTheKeyboard();
};

// The number serves twice: it is how many writes fail and also how many error messages are
// expected, so 1 means one failed write and one message.
void TestKeyboard::focusFollowsTheTest_data() {
    QTest::addColumn<int>("failingWrites");
    QTest::addColumn<QString>("focusAfterSave");
    QTest::newRow("a saved result: on to a new test") << 0 << QStringLiteral("Button5");
    QTest::newRow("a failed save: the user may try again") << 1 << QStringLiteral("b3");
}

// Goes through a whole test with the keyboard, except for the two ticks. Each Space is meant for
// the button that the previous step gave the focus to, so a focus that goes astray also breaks the
// steps after it.
void TestKeyboard::focusFollowsTheTest() {
    QFETCH(int, failingWrites);
    QFETCH(QString, focusAfterSave);
    WindowDriver& w = window();
    QVERIFY(w.showActive());

    w.startButton->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focusName(), QStringLiteral("Button5"));
    w.pressKey(Qt::Key_Space);
    QVERIFY(w.symptomList->isVisible());
    w.clickCheckBox(MuscularDystrophy);
    w.clickCheckBox(Ulcer);
    QCOMPARE(w.focusName(), QStringLiteral("cb"));
    // Tab passes over disabled controls, so landing on b1 also shows that starting the test has
    // enabled it.
    w.pressKey(Qt::Key_Tab);
    QCOMPARE(w.focusName(), QStringLiteral("b1"));

    w.pressKey(Qt::Key_Space);
    // b1 is disabled while it holds the focus, so the focus has to move somewhere. It must go on
    // to b2, the next step, and not back to the list.
    QVERIFY(!w.reviewButton->isEnabled());
    QCOMPARE(w.focusName(), QStringLiteral("b2"));

    w.pressKey(Qt::Key_Space);
    QVERIFY(w.symptomList->isHidden());
    QCOMPARE(w.focusName(), QStringLiteral("b3"));

    const QString path = w.platform.path(QStringLiteral("result.doc"));
    w.platform.files.failingWrites = failingWrites;
    // The answer has to be queued before the key press, because the press runs the save dialog.
    // The checks that follow then show that the dialog ran once and took this answer.
    w.platform.dialogs.savePaths.enqueue(path);
    w.pressKey(Qt::Key_Space);
    QCOMPARE(w.platform.dialogs.saveRuns, 1);
    QVERIFY(w.platform.allAnswersUsed());
    QCOMPARE(w.platform.messages.errors.size(), failingWrites);
    // With 0 failing writes the file exists and no error is shown; with 1 there is one error and
    // no file may be left behind.
    QCOMPARE(QFile::exists(path), failingWrites == 0);
    QCOMPARE(w.focusName(), focusAfterSave);
    QVERIFY(w.platform.messages.informed.isEmpty());
}

// Three keys on three starred symptoms make nine rows, and the item without a note adds a tenth.
// Return and Enter are separate keys in Qt, the second being the one on the number pad.
void TestKeyboard::noteKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("symptom");
    for (const auto& [keyName, key] :
         {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
          std::pair{"Menu", Qt::Key_Menu}}) {
        // The key is cast to int where the row is filled because the column was declared as int,
        // and Qt Test checks the type of each value against its column.
        for (const auto& [symptomName, symptom] :
             {std::pair{"anaemia", Anaemia}, std::pair{"ulcer", Ulcer},
              std::pair{"stomatitis", Stomatitis}})
            QTest::addRow("%s on %s", keyName, symptomName) << int(key) << symptom;
    }
    // An item without a star has no note: the hint goes, as with a double click.
    QTest::newRow("Return on an item without a note") << int(Qt::Key_Return) << MuscularDystrophy;
}

// The expected text is reached in two ways, from the notes in Knowledge and from a double click on
// the same item, so the key must agree with both.
void TestKeyboard::noteKeys() {
    QFETCH(int, key);
    QFETCH(int, symptom);
    WindowDriver& w = window();
    QVERIFY(w.showActive());
    w.click(w.startButton);
    // A click on the text selects the item but leaves the hint in place. The hint is checked
    // first, so a note seen later can only come from the key.
    w.clickSymptom(symptom);
    QCOMPARE(w.focusName(), QStringLiteral("cb"));
    QCOMPARE(w.noteAndSources->toPlainText(), Shown::HintText);
    const QList<bool> ticks = w.symptomList->tickedFlags();

    w.pressKey(Qt::Key(key));
    const QString byKey = w.noteAndSources->toPlainText();
    // Joining an empty list gives an empty string, so the row without a note needs no branch of
    // its own.
    QCOMPARE(byKey, Knowledge::referenceNotes(symptom).join(QLatin1Char('\n')));
    QCOMPARE(w.symptomList->selectedIndex(), symptom);
    QCOMPARE(w.symptomList->tickedFlags(), ticks);

    // The same item double-clicked after a new start shows the very same text.
    w.click(w.startButton);
    // Without the hint being back here, the comparison after the double click could pass on the
    // text that the key had left in the box.
    QCOMPARE(w.noteAndSources->toPlainText(), Shown::HintText);
    w.doubleClickSymptom(symptom);
    QCOMPARE(w.noteAndSources->toPlainText(), byKey);
    QVERIFY(w.platform.messages.informed.isEmpty());
}

void TestKeyboard::tabKeepsThePageOrder_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("test page while ticking") << QStringLiteral("ticking") << TestPageOrder;
    QTest::newRow("test page narrowed") << QStringLiteral("narrowed") << TestPageOrder;
    QTest::newRow("test page with the result") << QStringLiteral("result") << TestPageOrder;
    QTest::newRow("diet page before a row was chosen") << QStringLiteral("loaded") << DietPageOrder;
    QTest::newRow("diet page with a mark") << QStringLiteral("marked") << DietPageOrder;
}

// Tab walks the controls a user can reach, in the page's order, and comes round to the first.
void TestKeyboard::tabKeepsThePageOrder() {
    // The file is written for the rows of both pages, though only the diet page loads it.
    QFETCH(QString, stage);
    QFETCH(QStringList, order);
    WindowDriver& w = window();
    const QString path = w.platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    QVERIFY(w.showActive());
    // The order doubles as the choice of page, so a data row must pass one of the two constants.
    // The stages build on each other: "narrowed" adds one click to "ticking", and "result" adds a
    // second.
    if (order == TestPageOrder) {
        w.click(w.startButton);
        w.clickCheckBox(MuscularDystrophy);
        w.clickCheckBox(Ulcer);
        if (stage != QLatin1String("ticking"))
            w.click(w.reviewButton);
        if (stage == QLatin1String("result"))
            w.click(w.confirmButton);
    } else {
        QVERIFY(w.chooseMenu(w.dietCommand));
        w.load(path);
        if (stage == QLatin1String("marked"))
            w.mark(QStringLiteral("рыба"));
    }

    // The stops are worked out from the live controls because buttons come and go with the stage.
    // While ticking, only cb, b1 and Button5 remain of the five.
    QStringList reachable;
    for (const QString& name : order) {
        const QWidget* control = w.control(name);
        if (control->isVisible() && control->isEnabled())
            reachable.append(name);
    }
    // Also guards the calls to first() below, which need a list that is not empty.
    QVERIFY(reachable.size() >= 2);
    // With a mark in place nothing may be filtered out, so this row walks the complete order of
    // nine controls.
    if (stage == QLatin1String("marked"))
        QCOMPARE(reachable, order);
    w.control(reachable.first())->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.focusName(), reachable.first());

    QStringList forward;
    for (int i = 0; i < reachable.size(); ++i) {
        w.pressKey(Qt::Key_Tab);
        forward.append(w.focusName());
    }
    // The walk starts on the first control, so the names arrive shifted by one: cb, b1, Button5 is
    // expected as b1, Button5, cb.
    QCOMPARE(forward, reachable.mid(1) + reachable.mid(0, 1));

    QStringList backward;
    for (int i = 0; i < reachable.size(); ++i) {
        w.pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        // Prepending turns the backward walk round: from cb the presses give Button5, b1, cb,
        // which is stored as cb, b1, Button5. It relies on the forward walk having ended on the
        // first control.
        backward.prepend(w.focusName());
    }
    QCOMPARE(backward, reachable);
}

void TestKeyboard::aboutKeysClose_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// The window must still be open after the unrelated key, or its being hidden at the end would
// prove nothing about the key under test. Closing it must leave the main window open and start no
// web page.
void TestKeyboard::aboutKeysClose() {
    QFETCH(int, key);
    WindowDriver& w = window();
    QVERIFY(w.showActive());
    w.showAbout();
    QVERIFY(QTest::qWaitForWindowActive(w.aboutWindow));
    QCOMPARE(w.aboutWindow->objectName(), QStringLiteral("Form2"));

    // A key the window has no use for leaves it open.
    QTest::keyClick(w.aboutWindow, Qt::Key_A);
    QVERIFY(w.aboutWindow->isVisible());

    QTest::keyClick(w.aboutWindow, Qt::Key(key));
    QVERIFY(w.aboutWindow->isHidden());
    QVERIFY(w.window.isVisible());
    QVERIFY(w.platform.web.opened.isEmpty());
}

// Each pair holds neighbours in the diet page's order, so a single Tab leads from one to the
// other.
void TestKeyboard::focusFrameFollowsTheKeyboard_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("pressOn");
    QTest::newRow("list to button, press on the page")
        << QStringLiteral("LV") << QStringLiteral("b4") << QStringLiteral("page");
    QTest::newRow("button to button, press on a list")
        << QStringLiteral("Button2") << QStringLiteral("Button3") << QStringLiteral("list");
    QTest::newRow("button to list, press on the menu bar")
        << QStringLiteral("b6") << QStringLiteral("LV1") << QStringLiteral("menu");
}

void TestKeyboard::focusFrameFollowsTheKeyboard() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, pressOn);
    WindowDriver& w = window();
    const QString path = w.platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    QVERIFY(w.showActive());
    QVERIFY(w.chooseMenu(w.dietCommand));
    w.load(path);
    // The click makes the mouse the last thing used and also chooses a row. The data row that
    // begins on b6 needs this, since b6 is hidden at first and a hidden control cannot take the
    // focus.
    w.clickRow(w.foodList, 0);
    auto* frame = w.window.findChild<QFocusFrame*>(QStringLiteral("focusFrame"));
    QVERIFY(frame);
    // The mouse was used last: no frame.
    QVERIFY(!frame->isVisible());

    // The reason given is not a keyboard one, so the Tab after it is what has to bring up the
    // frame.
    w.control(from)->setFocus(Qt::OtherFocusReason);
    w.pressKey(Qt::Key_Tab);
    QWidget* focused = w.control(to);
    QCOMPARE(w.focusName(), to);
    QTRY_VERIFY(frame->isVisible());
    QCOMPARE(frame->widget(), focused);
    const QRect around = globalRect(frame);
    // A frame exactly as large as the control would pass too, as contains() counts shared edges.
    QVERIFY2(around.contains(globalRect(focused)),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 around %5")
                            .arg(around.x())
                            .arg(around.y())
                            .arg(around.width())
                            .arg(around.height())
                            .arg(to)));

    // Any press of the mouse in the window takes the frame away.
    if (pressOn == QLatin1String("page")) {
        // Below the bottom row of buttons, on no control.
        QTest::mouseClick(w.dietPage, Qt::LeftButton, {}, QPoint(250, 458));
    } else if (pressOn == QLatin1String("list")) {
        // Item views take mouse events on their viewport, and visualItemRect() gives its answer in
        // the viewport's coordinates.
        QTest::mouseClick(w.vitaminList->viewport(), Qt::LeftButton, {},
                          w.vitaminList->visualItemRect(w.vitaminList->row(1)).center());
    } else {
        QMenuBar* bar = w.window.menuBar();
        // Close to the right end of the bar, away from the entries that start at the left, so that
        // the press chooses no command.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 5, bar->height() / 2));
    }
    QTRY_VERIFY(!frame->isVisible());
    QVERIFY(w.platform.allAnswersUsed());
    QVERIFY(w.platform.messages.informed.isEmpty());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
