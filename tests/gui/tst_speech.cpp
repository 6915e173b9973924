// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of what a screen reader hears, beyond what each control exposes: every outcome
// announced once (the test's result, a symptom's note, a start, a save, a load, the vitamins a
// mark changed), the result boxes read line by line, the row named when a list is entered by Tab,
// the focus in the page chosen from the menu, and the names of the pages' holder and the menu.
#include "accessibility/accessibility.h"
#include "accessibility/announcer.h"
#include "accessibility/outcomes.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

using namespace Fixtures;

namespace {

constexpr int FirstSymptom = 0;
// "Язвенная болезнь желудка и двенадцатиперстной кишки *": alone it detects B12.
constexpr int Ulcer = 95;

const QString Fish = QStringLiteral("рыба");

// A focus event of a list: the list, and the item of it named (-1 for the list itself).
struct ToldFocus {
    QObject* object;
    int child;
};

// The times a widget was hidden while its parent showed: the announcer shows itself anew that way.
class HideCounter : public QObject {
public:
    explicit HideCounter(QWidget* watched) : m_watched(watched) {
        watched->installEventFilter(this);
    }
    int hiddenInSight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_watched && event->type() == QEvent::Hide &&
            m_watched->parentWidget()->isVisible())
            ++hiddenInSight;
        return false;
    }

private:
    QWidget* m_watched;
};

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theResultIsAnnouncedWhole();
    void resultBoxesReadEveryLine();
    void aStarredSymptomsNoteIsAnnounced();
    void startAndSaveOfTheTestAreAnnounced();
    void aLoadAnnouncesTheFileAndTheDay();
    void aMarkAddsTheVitaminsItChanged_data();
    void aMarkAddsTheVitaminsItChanged();
    void statusChangesTable_data();
    void statusChangesTable();
    void noAnnouncementComesBackWithItsPage();
    void anAnnouncementMadeOffPageIsSaidWhenItShows();
    void enteringAListByTabNamesItsRow_data();
    void enteringAListByTabNamesItsRow();
    void aPageFromTheMenuTakesTheFocus_data();
    void aPageFromTheMenuTakesTheFocus();
    void thePagesHolderIsNoLayeredPane();
    void menuItemsAreNamedWithoutPadding();

private:
    StatusAnnouncer* announcerOf(QWidget* page) const;
    void runTestTo(int symptom);
    bool loadJournal(const QStringList& lines = exampleResult());

    std::unique_ptr<WindowDriver> m_w;
    QList<ToldFocus> m_focus;
};

void TestSpeech::init() {
    m_w = std::make_unique<WindowDriver>();
    QVERIFY(m_w->complete());
    Accessibility::setEventObserver([this](QAccessibleEvent* event) {
        if (event->type() == QAccessible::Focus)
            m_focus.append({event->object(), event->child()});
    });
}

void TestSpeech::cleanup() {
    Accessibility::setEventObserver({});
    m_focus.clear();
    m_w.reset();
}

StatusAnnouncer* TestSpeech::announcerOf(QWidget* page) const {
    return page->findChild<StatusAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
}

// "Начать тест", the symptom ticked, "Продолжить", "Подтвердить".
void TestSpeech::runTestTo(int symptom) {
    m_w->click(m_w->startButton);
    m_w->clickCheckBox(symptom);
    m_w->click(m_w->reviewButton);
    m_w->click(m_w->confirmButton);
}

bool TestSpeech::loadJournal(const QStringList& lines) {
    const QString path = m_w->platform.path(QStringLiteral("журнал.doc"));
    if (!writeLines(path, lines) || !m_w->showDietPage())
        return false;
    m_w->load(path);
    return m_w->foodList->rowCount() > 0;
}

// The boxes take no focus by Tab, so the result is said as one announcement: the vitamins, then
// every food.
void TestSpeech::theResultIsAnnouncedWhole() {
    QVERIFY(m_w->showActive());
    StatusAnnouncer* status = announcerOf(m_w->questionnairePage);
    QVERIFY(status);
    QSignalSpy said(status, &StatusAnnouncer::announced);
    runTestTo(Ulcer);

    const QStringList foods = m_w->noteAndSources->toPlainText().split(u'\n');
    QVERIFY(foods.contains(Fish));
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.last().first().toString(),
             QStringLiteral("Выявлен авитаминоз: В12 (цианокобаламин). Продукты: ") +
                 foods.join(QStringLiteral(", ")) + u'.');
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(status);
    QCOMPARE(told->role(), QAccessible::Notification);
    QVERIFY(!told->state().invisible);
    // The focus stays on "Сохранить в файл", and the Tab order is as before.
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("b3"));
    m_w->pressKey(Qt::Key_Tab);
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("Button5"));
    m_w->pressKey(Qt::Key_Tab);
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("b3"));
}

// A screen reader's review reads each box line by line, every line of it.
void TestSpeech::resultBoxesReadEveryLine() {
    QVERIFY(m_w->show());
    runTestTo(Ulcer);
    for (QPlainTextEdit* box : {m_w->introAndResult, m_w->noteAndSources}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        const QString whole = box->toPlainText();
        QCOMPARE(text->text(0, text->characterCount()), whole);
        const QStringList lines = whole.split(u'\n');
        QVERIFY2(lines.size() > (box == m_w->introAndResult ? 0 : 1), qPrintable(whole));
        int offset = 0;
        for (const QString& line : lines) {
            int start = -1;
            int end = -1;
            const QString read =
                text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(read.trimmed(), line);
            QCOMPARE(start, offset);
            offset += int(line.size()) + 1;
        }
        QVERIFY(!face->state().focusable || box->focusPolicy() == Qt::ClickFocus);
    }
}

void TestSpeech::aStarredSymptomsNoteIsAnnounced() {
    QVERIFY(m_w->showActive());
    m_w->click(m_w->startButton);
    StatusAnnouncer* status = announcerOf(m_w->questionnairePage);
    QSignalSpy said(status, &StatusAnnouncer::announced);
    m_w->symptomList->setFocus(Qt::TabFocusReason);

    // A symptom without a note leaves the box empty and says nothing.
    m_w->symptomList->setCurrentRow(FirstSymptom);
    m_w->pressKey(Qt::Key_Return);
    QVERIFY(said.isEmpty());

    m_w->symptomList->setCurrentRow(Ulcer);
    m_w->pressKey(Qt::Key_Return);
    const QString note = m_w->noteAndSources->toPlainText();
    QVERIFY(!note.isEmpty());
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toString(),
             QStringLiteral("Справка: ") + note.split(u'\n').join(u' '));
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("cb"));
}

void TestSpeech::startAndSaveOfTheTestAreAnnounced() {
    QVERIFY(m_w->showActive());
    StatusAnnouncer* status = announcerOf(m_w->questionnairePage);
    QSignalSpy said(status, &StatusAnnouncer::announced);
    m_w->click(m_w->startButton);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toString(),
             QStringLiteral("Начат новый тест: отметьте симптомы в списке"));

    m_w->clickCheckBox(Ulcer);
    m_w->click(m_w->reviewButton);
    m_w->click(m_w->confirmButton);
    said.clear();
    m_w->platform.dialogs.savePaths.enqueue(m_w->platform.path(QStringLiteral("итог.doc")));
    m_w->click(m_w->saveResultButton);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toString(), QStringLiteral("Результат сохранён: итог.doc"));

    // A save cancelled says nothing.
    said.clear();
    m_w->platform.dialogs.savePaths.enqueue(QString());
    m_w->click(m_w->saveResultButton);
    QVERIFY(said.isEmpty());
    QVERIFY(m_w->platform.allAnswersUsed());
}

// The load says which file and which day, once; an unreadable file only has its message.
void TestSpeech::aLoadAnnouncesTheFileAndTheDay() {
    m_w->platform.clock.date = QDate(2012, 3, 8);
    QVERIFY(m_w->showDietPage());
    StatusAnnouncer* status = announcerOf(m_w->dietPage);
    QSignalSpy said(status, &StatusAnnouncer::announced);
    const QString path = m_w->platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    m_w->load(path);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toString(), QStringLiteral("журнал.doc, 4й день"));
    QVERIFY(!QAccessible::queryAccessibleInterface(status)->state().invisible);

    said.clear();
    const QString other = m_w->platform.path(QStringLiteral("не журнал.doc"));
    QVERIFY(writeBytes(other, QByteArray("\x01\x02 not a journal", 16)));
    m_w->load(other);
    QVERIFY(said.isEmpty());
}

void TestSpeech::aMarkAddsTheVitaminsItChanged_data() {
    QTest::addColumn<QString>("food");
    QTest::addColumn<bool>("takeBack");
    QTest::addColumn<QString>("announced");
    // "рыба" feeds В12, whose other source "молочные продукты" was eaten the day before.
    QTest::newRow("Отметить, В12 in progress")
        << Fish << false
        << QStringLiteral("рыба: принято 1, 05.03.2012. В12 (цианокобаламин): в процессе");
    QTest::newRow("-1, В12 needed again")
        << Fish << true << QStringLiteral("рыба: принято 0. В12 (цианокобаламин): требуется");
}

void TestSpeech::aMarkAddsTheVitaminsItChanged() {
    QFETCH(QString, food);
    QFETCH(bool, takeBack);
    QFETCH(QString, announced);
    QVERIFY(loadJournal(exampleJournal(
        {{QStringLiteral("молочные продукты"), {QStringLiteral("1"), "04.03.2012"}}})));
    StatusAnnouncer* status = announcerOf(m_w->dietPage);
    if (takeBack)
        m_w->mark(food);
    QSignalSpy said(status, &StatusAnnouncer::announced);
    m_w->pressOnFood(food, takeBack ? m_w->unmarkButton : m_w->markButton);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().first().toString(), announced);

    // A second "-1" changes no status: the count alone is said.
    if (takeBack) {
        said.clear();
        m_w->pressOnFood(food, m_w->unmarkButton);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), QStringLiteral("рыба: принято 0"));
    }
}

using Statuses = QList<Outcomes::VitaminStatus>;
Q_DECLARE_METATYPE(Outcomes::VitaminStatus)

void TestSpeech::statusChangesTable_data() {
    QTest::addColumn<Statuses>("before");
    QTest::addColumn<Statuses>("after");
    QTest::addColumn<QStringList>("said");
    const QString e = QStringLiteral("Е (токоферол)");
    const QString b12 = QStringLiteral("В12 (цианокобаламин)");
    const QString needed = QStringLiteral("требуется");
    const QString progress = QStringLiteral("в процессе");
    QTest::newRow("nothing changed") << Statuses{{e, needed}, {b12, needed}}
                                     << Statuses{{e, needed}, {b12, needed}} << QStringList();
    QTest::newRow("one changed") << Statuses{{e, needed}, {b12, needed}}
                                 << Statuses{{e, needed}, {b12, progress}}
                                 << QStringList{b12 + QStringLiteral(": в процессе")};
    QTest::newRow("both, in the list's order")
        << Statuses{{b12, needed}, {e, needed}} << Statuses{{e, progress}, {b12, progress}}
        << QStringList{e + QStringLiteral(": в процессе"), b12 + QStringLiteral(": в процессе")};
    QTest::newRow("a vitamin new") << Statuses{{e, needed}} << Statuses{{e, needed}, {b12, needed}}
                                   << QStringList{b12 + QStringLiteral(": требуется")};
}

void TestSpeech::statusChangesTable() {
    QFETCH(Statuses, before);
    QFETCH(Statuses, after);
    QFETCH(QStringList, said);
    QCOMPARE(Outcomes::statusChanges(before, after), said);
}

// Qt 6.4 announces by showing the notification element: a page shown again must not show it again.
void TestSpeech::noAnnouncementComesBackWithItsPage() {
    QVERIFY(loadJournal());
    QVERIFY(m_w->showActive());
    StatusAnnouncer* status = announcerOf(m_w->dietPage);
    QVERIFY(status->isVisible());
    QSignalSpy said(status, &StatusAnnouncer::announced);

    QTest::keySequence(&m_w->window, QKeySequence(Qt::CTRL | Qt::Key_1));
    QVERIFY(m_w->dietPage->isHidden());
    QTest::keySequence(&m_w->window, QKeySequence(Qt::CTRL | Qt::Key_2));
    QVERIFY(m_w->dietPage->isVisible());
    QVERIFY(!status->isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(status)->state().invisible);
    QVERIFY(said.isEmpty());

    // The next outcome is said as before.
    m_w->click(m_w->sortButton);
    QCOMPARE(said.size(), 1);
    QVERIFY(status->isVisible());
}

// A journal loaded before its page shows (from the menu or the command line) is said as the
// page appears: Qt tells of the page shown, not of the element within it, so it shows itself anew.
void TestSpeech::anAnnouncementMadeOffPageIsSaidWhenItShows() {
    QVERIFY(m_w->showActive());
    StatusAnnouncer* status = announcerOf(m_w->dietPage);
    const HideCounter counter(status);
    const QString path = m_w->platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    m_w->window.openJournalFile(path);
    QVERIFY(m_w->dietPage->isVisible());
    QTRY_COMPARE(counter.hiddenInSight, 1);
    QVERIFY(status->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name),
             QStringLiteral("журнал.doc, 1й день"));

    // Shown where it is in sight, it is not shown once more.
    m_w->click(m_w->sortButton);
    QTest::qWait(20);
    QCOMPARE(counter.hiddenInSight, 2);
}

void TestSpeech::enteringAListByTabNamesItsRow_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("neighbour");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("row");
    QTest::newRow("symptoms") << "cb"
                              << "b1" << true << -1 << 0;
    QTest::newRow("symptoms, one selected") << "cb"
                                            << "b1" << true << 3 << 3;
    QTest::newRow("foods") << "LV"
                           << "b4" << true << -1 << 0;
    QTest::newRow("foods, one selected") << "LV"
                                         << "b4" << true << 2 << 2;
    QTest::newRow("vitamins") << "LV1"
                              << "b6" << false << -1 << 0;
}

void TestSpeech::enteringAListByTabNamesItsRow() {
    QFETCH(QString, list);
    QFETCH(QString, neighbour);
    QFETCH(bool, backwards);
    QFETCH(int, selected);
    QFETCH(int, row);
    const bool symptoms = list == u"cb";
    if (symptoms) {
        QVERIFY(m_w->showActive());
        m_w->click(m_w->startButton);
    } else {
        QVERIFY(loadJournal());
        QVERIFY(m_w->showActive());
        m_w->mark(Fish);
    }
    auto* view = m_w->control<QAbstractItemView>(list);
    if (selected >= 0)
        view->selectionModel()->select(view->model()->index(selected, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
    m_w->control(neighbour)->setFocus(Qt::OtherFocusReason);
    m_focus.clear();

    m_w->pressKey(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(WindowDriver::focusName(), list);
    QCOMPARE(view->currentIndex().row(), row);
    // The row is named after the list, once Qt has told of the list.
    QTRY_VERIFY(!m_focus.isEmpty());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* current = face->focusChild();
    QVERIFY(current);
    QCOMPARE(m_focus.last().object, view);
    QCOMPARE(m_focus.last().child, face->indexOfChild(current));
    const QString caption = view->model()->index(row, 0).data().toString();
    QCOMPARE(current->text(QAccessible::Name), caption);

    // Down goes on to the next row.
    m_w->pressKey(Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), row + 1);
}

void TestSpeech::aPageFromTheMenuTakesTheFocus_data() {
    QTest::addColumn<bool>("byMenuClick");
    QTest::newRow("keys") << false;
    QTest::newRow("menu click") << true;
}

// The control that had the focus is hidden with its page: the page chosen takes it, at its first
// control.
void TestSpeech::aPageFromTheMenuTakesTheFocus() {
    QFETCH(bool, byMenuClick);
    QVERIFY(loadJournal());
    QVERIFY(m_w->showActive());
    m_w->sortButton->setFocus(Qt::OtherFocusReason);
    const auto choose = [&](QAction* command, int key) {
        if (byMenuClick)
            QVERIFY(m_w->chooseMenu(command));
        else
            QTest::keySequence(&m_w->window, QKeySequence(Qt::CTRL | key));
        QTest::qWait(0);
        QCoreApplication::processEvents();
    };
    choose(m_w->testCommand, Qt::Key_1);
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("Button5"));
    choose(m_w->dietCommand, Qt::Key_2);
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("LV"));
    QVERIFY(m_w->platform.allAnswersUsed());
}

void TestSpeech::thePagesHolderIsNoLayeredPane() {
    QVERIFY(m_w->show());
    auto* pages = m_w->window.findChild<QStackedWidget*>(QStringLiteral("pages"));
    QVERIFY(pages);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pages);
    QVERIFY(face->role() != QAccessible::LayeredPane);
    QVERIFY(face->text(QAccessible::Name).isEmpty());
    // The page shown is reached through it.
    bool found = false;
    for (int i = 0; i < face->childCount(); ++i)
        found |= face->child(i)->object() == m_w->questionnairePage;
    QVERIFY(found);
}

void TestSpeech::menuItemsAreNamedWithoutPadding() {
    QVERIFY(m_w->show());
    QMenuBar* bar = m_w->window.menuBar();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(face->role(), QAccessible::MenuBar);
    QCOMPARE(face->childCount(), 3);
    const QStringList names{QStringLiteral("Тест"), QStringLiteral("Рацион питания"),
                            QStringLiteral("о программе")};
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), names.at(i));
        QCOMPARE(item->parent(), face);
        QCOMPARE(face->indexOfChild(item), i);
        QVERIFY(!item->rect().isEmpty());
    }
    // The caption on screen keeps its spaces.
    QCOMPARE(m_w->testCommand->text(), QStringLiteral("Тест   "));
    QCOMPARE(face->child(0)->text(QAccessible::Accelerator),
             QKeySequence(Qt::CTRL | Qt::Key_1).toString(QKeySequence::NativeText));

    // Its press action runs the command.
    QVERIFY(loadJournal());
    QVERIFY(!m_w->dietPage->isHidden());
    face->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(m_w->dietPage->isHidden());
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
