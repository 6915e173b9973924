// SPDX-License-Identifier: GPL-3.0-or-later
// The history window: opened by Ctrl+H and from the lists' context menus, its cells as a screen
// reader hears them and its lines, following the journal, and the journal as it was on a day.
#include "accessibility/accessibility.h"
#include "fixtures.h"
#include "historywindow.h"
#include "models/historymodel.h"
#include "models/rowcolours.h"
#include "platform/privatestate.h"
#include "session/dailycopystore.h"
#include "session/journalsession.h"
#include "windowsuite.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Fixtures;

namespace {

const QString Almond = QStringLiteral("миндаль"); // E
const QString Peanut = QStringLiteral("арахис");  // E
const QString Oats = QStringLiteral("овес");      // E
const QString HistoryCommand = QStringLiteral("История…");
const QString Title = QStringLiteral("История — журнал.doc");

const QDate Day1(2012, 3, 5); // the test's date

const QString ELine4Days =
    QStringLiteral("Е (токоферол): требуется с 05.03.2012, в процессе с 06.03.2012, не нужно с "
                   "08.03.2012");
const QString B12Line4Days = QStringLiteral("В12 (цианокобаламин): требуется с 05.03.2012");

enum class Way { CtrlH, FoodMenu, VitaminMenu };

QMenu* openContextMenu(QAbstractScrollArea* area) {
    const QPoint at = area->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->viewport()->mapToGlobal(at));
    QApplication::sendEvent(area->viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QAction* commandOf(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// What a screen reader reads for a cell of the table.
QString cellName(QTableView* table, int row, int column) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    if (face && face->tableInterface())
        if (QAccessibleInterface* found = face->tableInterface()->cellAt(row, column))
            return found->text(QAccessible::Name);
    return {};
}

// What a screen reader reads where the focus is in the table.
QString focusedCellName(QTableView* table) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(table);
    QAccessibleInterface* focused = face ? face->focusChild() : nullptr;
    return focused ? focused->text(QAccessible::Name) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Way)

class TestHistory : public WindowSuite {
    Q_OBJECT

private slots:
    void openedByKeyAndMenus_data();
    void openedByKeyAndMenus();
    void cellsAndLines();
    void openedAtTodaysCellReadFirst();
    void eventsTellTheDaysWithoutCopies();
    void copiesTellTheDaysBeforeTheEvents();
    void followsASave();
    void dayOpenedAfterTheQuestion_data();
    void dayOpenedAfterTheQuestion();
    void noAtTheQuestionsKeepsTheFile();
    void escapeCloses();

private:
    QString journalPath() const { return platform.path(QStringLiteral("журнал.doc")); }
    // The example journal used on four days, one save a day: E moves from "требуется" to "в
    // процессе" on the 2nd day and to "не нужно" on the 4th.
    void useForFourDays();
    // The example journal written, shown on the diet page of an active window.
    void openExampleJournal();
    void markAndSave(const QDate& day, const QString& food);
    HistoryWindow* openHistory(Way way);
    QTableView* table() const;
    QString lines() const;
};

void TestHistory::markAndSave(const QDate& day, const QString& food) {
    WindowDriver& w = window();
    platform.clock.date = day;
    w.mark(food);
    WindowDriver::click(w.saveButton);
    QCOMPARE(w.saveButton->text(), Shown::SavedCaption);
}

void TestHistory::openExampleJournal() {
    WindowDriver& w = window();
    QVERIFY(writeLines(journalPath(), exampleJournal()));
    QVERIFY(w.showActive());
    QVERIFY(w.showDietPage());
    w.load(journalPath());
}

void TestHistory::useForFourDays() {
    openExampleJournal();
    markAndSave(Day1, Almond);
    markAndSave(Day1.addDays(1), Peanut);
    markAndSave(Day1.addDays(2), Oats);
    markAndSave(Day1.addDays(3), Almond);
}

HistoryWindow* TestHistory::openHistory(Way way) {
    WindowDriver& w = window();
    switch (way) {
    case Way::CtrlH:
        w.foodList->setFocus();
        WindowDriver::pressKey(Qt::Key_H, Qt::ControlModifier);
        break;
    case Way::FoodMenu:
    case Way::VitaminMenu: {
        QMenu* menu = openContextMenu(way == Way::FoodMenu ? w.foodList : w.vitaminList);
        QAction* command = menu ? commandOf(menu, HistoryCommand) : nullptr;
        if (!command)
            return nullptr;
        // Beside the report's command, after it.
        const QList<QAction*> actions = menu->actions();
        if (actions.indexOf(command) !=
            actions.indexOf(commandOf(menu, QStringLiteral("Сохранить отчёт (PDF)…"))) + 1)
            return nullptr;
        menu->hide();
        command->trigger();
        break;
    }
    }
    HistoryWindow* history = w.dietPage->findChild<HistoryWindow*>(QStringLiteral("historyWindow"));
    return history && history->isVisible() ? history : nullptr;
}

QTableView* TestHistory::table() const {
    auto* history = const_cast<TestHistory*>(this)->window().dietPage->findChild<HistoryWindow*>();
    return history ? history->findChild<QTableView*>(QStringLiteral("historyTable")) : nullptr;
}

QString TestHistory::lines() const {
    auto* history = const_cast<TestHistory*>(this)->window().dietPage->findChild<HistoryWindow*>();
    auto* text =
        history ? history->findChild<QPlainTextEdit*>(QStringLiteral("historyLines")) : nullptr;
    return text ? text->toPlainText() : QString();
}

void TestHistory::openedByKeyAndMenus_data() {
    QTest::addColumn<Way>("way");
    QTest::newRow("Ctrl+H") << Way::CtrlH;
    QTest::newRow("the food list's menu") << Way::FoodMenu;
    QTest::newRow("the vitamin list's menu") << Way::VitaminMenu;
}

void TestHistory::openedByKeyAndMenus() {
    QFETCH(Way, way);
    useForFourDays();
    HistoryWindow* history = openHistory(way);
    QVERIFY(history);
    QCOMPARE(history->windowTitle(), Title);
    QVERIFY(!history->isModal());
    QCOMPARE(history->model()->rowCount(), 2);
    QCOMPARE(history->model()->columnCount(), 4);
    // Today at the right, chosen.
    QCOMPARE(table()->currentIndex().column(), 3);
    QCOMPARE(history->chosenDay(), Day1.addDays(3));
}

void TestHistory::cellsAndLines() {
    useForFourDays();
    QVERIFY(openHistory(Way::CtrlH));
    QTableView* view = table();
    QVERIFY(view);

    QCOMPARE(cellName(view, 0, 0), QStringLiteral("Е (токоферол), 05.03.2012: требуется"));
    QCOMPARE(cellName(view, 0, 1), QStringLiteral("Е (токоферол), 06.03.2012: в процессе"));
    QCOMPARE(cellName(view, 0, 3), QStringLiteral("Е (токоферол), 08.03.2012: не нужно"));
    QCOMPARE(cellName(view, 1, 2), QStringLiteral("В12 (цианокобаламин), 07.03.2012: требуется"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("06.03"));
    QCOMPARE(view->model()->headerData(1, Qt::Vertical).toString(),
             B12Line4Days.section(u':', 0, 0));
    const QList<Look::Rgb> colours{Shown::LightRed, Shown::SkyBlue, Shown::SkyBlue,
                                   Shown::MoneyGreen};
    for (int day = 0; day < 4; ++day) {
        const QModelIndex cell = view->model()->index(0, day);
        QCOMPARE(cell.data(RowColours::RgbRole).value<Look::Rgb>(), colours.at(day));
        QVERIFY(cell.data(Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), cellName(view, 0, day));
    }
    // The arrows move through the cells, each read as it is reached.
    QVERIFY(view->hasFocus());
    WindowDriver::pressKey(Qt::Key_Left);
    QCOMPARE(focusedCellName(view), QStringLiteral("Е (токоферол), 07.03.2012: в процессе"));
    WindowDriver::pressKey(Qt::Key_Down);
    QCOMPARE(focusedCellName(view), QStringLiteral("В12 (цианокобаламин), 07.03.2012: требуется"));

    QCOMPARE(lines(), ELine4Days + u'\n' + B12Line4Days);
}

// A screen reader hears the cell the table opens at, not a bare table.
void TestHistory::openedAtTodaysCellReadFirst() {
    useForFourDays();
    QString focused;
    Accessibility::setEventObserver([&focused](QAccessibleEvent* event) {
        QAccessibleInterface* face = event->accessibleInterface();
        if (event->type() == QAccessible::Focus && face)
            focused = face->text(QAccessible::Name);
    });
    const auto stopObserving = qScopeGuard([] { Accessibility::setEventObserver({}); });
    QVERIFY(openHistory(Way::CtrlH));
    QTRY_COMPARE(focused, QStringLiteral("Е (токоферол), 08.03.2012: не нужно"));
}

// The daily copies of this computer are gone (another computer, a new user account): the events
// that travel with the journal still tell each day.
void TestHistory::eventsTellTheDaysWithoutCopies() {
    useForFourDays();
    QVERIFY(QDir(PrivateState::dataFolder() + QStringLiteral("/daily-copies")).removeRecursively());
    QVERIFY(openHistory(Way::CtrlH));
    QTableView* view = table();
    QVERIFY(view);
    QCOMPARE(cellName(view, 0, 0), QStringLiteral("Е (токоферол), 05.03.2012: требуется"));
    QCOMPARE(cellName(view, 0, 1), QStringLiteral("Е (токоферол), 06.03.2012: в процессе"));
    QCOMPARE(cellName(view, 0, 3), QStringLiteral("Е (токоферол), 08.03.2012: не нужно"));
    QCOMPARE(lines(), ELine4Days + u'\n' + B12Line4Days);
}

// A journal kept before its events began: the daily copies tell its first days, the events the
// days since, and the cells and lines read as for a journal with events from the start.
void TestHistory::copiesTellTheDaysBeforeTheEvents() {
    openExampleJournal();
    markAndSave(Day1, Almond);
    markAndSave(Day1.addDays(1), Peanut);
    const QString events = JournalSession::eventsPathOf(journalPath());
    QVERIFY(QFile::remove(events));
    platform.clock.date = Day1.addDays(2);
    window().load(journalPath());
    markAndSave(Day1.addDays(2), Oats);
    markAndSave(Day1.addDays(3), Almond);
    // The events begin on the third day: the first two are the copies'.
    QCOMPARE(MarkEventLog::read(readBytes(events)).log.firstDay(), Day1.addDays(2));

    QVERIFY(openHistory(Way::CtrlH));
    QTableView* view = table();
    QVERIFY(view);
    const QStringList statuses{QStringLiteral("требуется"), QStringLiteral("в процессе"),
                               QStringLiteral("в процессе"), QStringLiteral("не нужно")};
    for (int day = 0; day < 4; ++day)
        QCOMPARE(cellName(view, 0, day),
                 QStringLiteral("Е (токоферол), %1: %2")
                     .arg(JournalHistory::dayText(Day1.addDays(day)), statuses.at(day)));
    QCOMPARE(lines(), ELine4Days + u'\n' + B12Line4Days);
}

void TestHistory::followsASave() {
    openExampleJournal();
    markAndSave(Day1, Almond);
    markAndSave(Day1.addDays(1), Peanut);
    platform.clock.date = Day1.addDays(3);
    HistoryWindow* history = openHistory(Way::CtrlH);
    QVERIFY(history);
    QCOMPARE(lines().section(u'\n', 0, 0),
             QStringLiteral("Е (токоферол): требуется с 05.03.2012, в процессе с 06.03.2012"));

    markAndSave(Day1.addDays(3), Almond);
    markAndSave(Day1.addDays(3).addDays(0), Oats);
    QCOMPARE(lines().section(u'\n', 0, 0), ELine4Days);
    QCOMPARE(cellName(table(), 0, 3), QStringLiteral("Е (токоферол), 08.03.2012: не нужно"));
}

void TestHistory::dayOpenedAfterTheQuestion_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("the button") << false;
    QTest::newRow("Enter on a cell") << true;
}

void TestHistory::dayOpenedAfterTheQuestion() {
    QFETCH(bool, byEnter);
    WindowDriver& w = window();
    useForFourDays();
    const QByteArray fourDays = readBytes(journalPath());
    HistoryWindow* history = openHistory(Way::CtrlH);
    QVERIFY(history);
    table()->setCurrentIndex(history->model()->index(0, 1));
    platform.messages.answers.enqueue(true);
    if (byEnter) {
        table()->setFocus();
        WindowDriver::pressKey(Qt::Key_Return);
    } else {
        WindowDriver::click(history->findChild<QPushButton*>(QStringLiteral("openDay")));
    }
    QCOMPARE(platform.messages.questions.size(), 1);
    QVERIFY(platform.messages.questions.first().contains(QStringLiteral("06.03.2012")));
    QVERIFY(platform.messages.questions.first().contains(QStringLiteral("«Сохранить»")));

    // The journal as the 6th left it, unsaved, where the journal is.
    const QStringList day2{Almond + QStringLiteral("|1|05.03.2012"),
                           Peanut + QStringLiteral("|1|06.03.2012")};
    for (const QString& row : day2)
        QVERIFY2(w.foodRows().contains(row), qPrintable(w.foodRows().join(u", ")));
    QVERIFY(w.foodRows().contains(Oats + QStringLiteral("|0|")));
    QCOMPARE(w.journalPath(), journalPath());
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(readBytes(journalPath()), fourDays);
    QCOMPARE(w.vitaminsIn(Shown::SkyBlue), QStringList{QStringLiteral("Е (токоферол)")});

    WindowDriver::click(w.saveButton);
    QCOMPARE(readBytes(journalPath()), fileBytes(exampleJournal({{Almond, {"1", "05.03.2012"}},
                                                                 {Peanut, {"1", "06.03.2012"}}})));
    // The journal it replaced is today's copy: the step can be taken back the same way.
    const QDir copies(DailyCopyStore().folderOf(journalPath()));
    QCOMPARE(readBytes(copies.filePath(QStringLiteral("2012-03-08.doc"))), fourDays);
    // The events tell each day as it ended: today ended as the 6th did.
    QCOMPARE(lines().section(u'\n', 0, 0),
             QStringLiteral("Е (токоферол): требуется с 05.03.2012, в процессе с 06.03.2012"));
}

void TestHistory::noAtTheQuestionsKeepsTheFile() {
    WindowDriver& w = window();
    useForFourDays();
    const QByteArray fourDays = readBytes(journalPath());
    HistoryWindow* history = openHistory(Way::CtrlH);
    QVERIFY(history);
    table()->setCurrentIndex(history->model()->index(0, 0));
    platform.messages.answers.enqueue(false);
    WindowDriver::click(history->findChild<QPushButton*>(QStringLiteral("openDay")));
    QCOMPARE(platform.messages.questions.size(), 1);
    QVERIFY(!w.saveButton->isEnabled());
    QVERIFY(w.foodRows().contains(Almond + QStringLiteral("|2|08.03.2012")));

    // "Да" opens the day; "Нет" when the window closes leaves the file as it was.
    platform.messages.answers.enqueue(true);
    WindowDriver::click(history->findChild<QPushButton*>(QStringLiteral("openDay")));
    QVERIFY(w.saveButton->isEnabled());
    platform.messages.choices.enqueue(Messages::Choice::No);
    w.window.close();
    QCOMPARE(readBytes(journalPath()), fourDays);
}

void TestHistory::escapeCloses() {
    useForFourDays();
    HistoryWindow* history = openHistory(Way::CtrlH);
    QVERIFY(history);
    QVERIFY(QTest::qWaitForWindowActive(history));
    QTest::keyClick(history, Qt::Key_Escape);
    QVERIFY(!history->isVisible());
    // Today's column is the first thing shown when it opens again.
    QVERIFY(openHistory(Way::FoodMenu));
    QCOMPARE(table()->currentIndex().column(), 3);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
