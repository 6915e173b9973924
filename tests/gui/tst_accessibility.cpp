// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of what a screen reader and a keyboard user get: the role, name, value and state
// of every control as assistive technology reads them, the events that tell of changes, the
// outcomes announced without moving the focus, the About window's link, keys for the menu
// commands, and the focus back where it was after a dialog.
#include "accessibility/accessibility.h"
#include "accessibility/announcer.h"
#include "journal/explanations.h"
#include "platform/dialogfocus.h"
#include "windowsuite.h"

#include <QAccessible>
#include <QSignalSpy>

#include <memory>

using namespace Fixtures;

namespace {

// Must differ from Ulcer: several tests tick Ulcer and rely on this row staying unticked, and so
// being greyed out after the review.
constexpr int FirstSymptom = 0;
// "Язвенная болезнь желудка и двенадцатиперстной кишки *": alone it detects B12.
constexpr int Ulcer = 95;

const QString Peanuts = QStringLiteral("арахис");
const QString Almonds = QStringLiteral("миндаль");

// What a screen reader is told when a state changes: the object, the item of it and the states.
struct ToldChange {
    // Kept only to compare its address; the record does not own the object.
    QObject* object;
    int child;
    // Tells which states changed, not their new values: checked is set both when a symptom is
    // ticked and when it is unticked. The new value has to be read from the item's interface.
    QAccessible::State states;
};

// The states a test looks at, as a bridge reads them.
struct Read {
    bool showing;
    bool enabled;
    bool focusable;
};

// The interface must not be null, as it is used at once. Showing requires that the control is
// neither invisible nor offscreen, so either flag alone makes it false.
Read readStates(QAccessibleInterface* face) {
    const QAccessible::State state = face->state();
    return {!state.invisible && !state.offscreen, !state.disabled, bool(state.focusable)};
}

} // namespace

class TestAccessibility : public WindowSuite {
    Q_OBJECT
private slots:

    void everyControlHasAName_data();
    void everyControlHasAName();
    void controlsAsAScreenReaderReadsThem_data();
    void controlsAsAScreenReaderReadsThem();
    void statusBoxesReadTheirText();
    void coveredIntroBoxIsNotShowing();
    void symptomsSayTheyCanBeTicked();
    void tickingASymptomIsTold_data();
    void tickingASymptomIsTold();
    void greyedOutSymptomsAreTold();
    void aSymptomTicksByItsAction();
    void aboutWindowIsADialogWithALink();
    void theLinkOpensByKeyAndByItsAction_data();
    void theLinkOpensByKeyAndByItsAction();
    void foodRowsDescribeTheirHighlightAndExplanation();
    void commandsAnnounceTheirOutcome_data();
    void commandsAnnounceTheirOutcome();
    void focusReturnsAfterADialog();
    void menuCommandsHaveKeys_data();
    void menuCommandsHaveKeys();

private:
    // Finds a control by object name and returns null if there is none. Where a name occurs on
    // both the main window and the About window, the main window's control wins.
    QAccessibleInterface* face(const QString& name) const;
    QAccessibleInterface* symptom(int row) const;
    // The example journal, loaded on the diet page; its file is named журнал.doc.
    bool loadJournal();
    // Returns the path of the file it writes, or an empty string if writing fails.
    QString comparisonFile(const QStringList& vitamins);

    void beforeEach() override;
    void afterEach() override;

    // Borrowed from the suite and set only between beforeEach() and afterEach(); the helpers use
    // it without checking.
    WindowDriver* m_w = nullptr;
    // Grows with each state change the observer hears, also those caused by set-up. A test that
    // counts changes clears it just before the step it looks at.
    QList<ToldChange> m_told;
};

void TestAccessibility::beforeEach() {
    m_w = &window();
    // The observer captures this, so afterEach() has to take it away again. It copies the values
    // it needs out of the event instead of keeping the event pointer.
    Accessibility::setEventObserver([this](QAccessibleEvent* event) {
        // The cast in this branch is valid only because of this type check; other kinds of event
        // are passed over.
        if (event->type() == QAccessible::StateChanged)
            m_told.append({event->object(), event->child(),
                           static_cast<QAccessibleStateChangeEvent*>(event)->changedStates()});
    });
}

void TestAccessibility::afterEach() {
    // The observer goes first, so nothing can be added to the list after it has been cleared.
    Accessibility::setEventObserver({});
    m_told.clear();
    m_w = nullptr;
}

QAccessibleInterface* TestAccessibility::face(const QString& name) const {
    // Form2 is the About window itself, which needs its own case because findChild() searches only
    // the descendants of an object, not the object.
    QObject* control = name == u"Form2" ? m_w->aboutWindow
                                        : m_w->window.centralWidget()->findChild<QWidget*>(name);
    // The About window is searched only after the main window's central widget. Button1 exists in
    // both, so this helper always yields the diet page's button and never "ok".
    if (!control)
        control = m_w->aboutWindow->findChild<QWidget*>(name);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
}

QAccessibleInterface* TestAccessibility::symptom(int row) const {
    // Uses the list row directly as the child index, which relies on the list having one
    // accessible child per row in the same order. symptomsSayTheyCanBeTicked() checks that.
    return QAccessible::queryAccessibleInterface(m_w->symptomList)->child(row);
}

bool TestAccessibility::loadJournal() {
    const QString path = m_w->platform.path(QStringLiteral("журнал.doc"));
    // If the file cannot be written, the diet page is not opened at all and the caller's check
    // fails here.
    if (!writeLines(path, exampleResult()) || !m_w->showDietPage())
        return false;
    m_w->load(path);
    // Loading counts as successful when the table has as many rows as the example has foods.
    return m_w->foodList->rowCount() == exampleFoods().size();
}

QString TestAccessibility::comparisonFile(const QStringList& vitamins) {
    const QString path = m_w->platform.path(QStringLiteral("другой.doc"));
    // The foods are the same as in the example journal, so the vitamins are all that a caller
    // varies.
    const QStringList lines = journalLines(vitamins, exampleFoods());
    return writeLines(path, lines) ? path : QString();
}

void TestAccessibility::everyControlHasAName_data() {
    QTest::addColumn<QString>("name");
    // The boxes of the file name and the day say what they hold; their labels read what they show.
    for (const char* name :
         {"Label1", "Label2",  "Memo1",   "Memo2",   "cb",     "b1",      "b2",
          "b3",     "Button5", "LV",      "b4",      "b5",     "Button1", "Button2",
          "b6",     "LV1",     "Button4", "Button3", "Panel3", "Panel4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::everyControlHasAName() {
    QFETCH(QString, name);
    QAccessibleInterface* control = face(name);
    QVERIFY(control);
    // The window is not shown in this test, so a name has to be there before its control appears.
    // A name of blanks alone counts as missing.
    QVERIFY2(!control->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
}

void TestAccessibility::controlsAsAScreenReaderReadsThem_data() {
    // This column holds the object name used for the search, while "name" holds what the screen
    // reader must read out.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("focusable");

    // Right after start: the test page in front, the diet page behind it, About not yet shown.
    QTest::newRow("test page") << "Panel1" << QAccessible::Pane << "Тест" << true << true << false;
    QTest::newRow("diet page") << "Panel2" << QAccessible::Pane << "Рацион питания" << false << true
                               << false;
    QTest::newRow("file box") << "Panel3" << QAccessible::Grouping << "Файл журнала" << false
                              << true << false;
    QTest::newRow("day box") << "Panel4" << QAccessible::Grouping << "День диеты" << false << true
                             << false;
    QTest::newRow("symptoms") << "cb" << QAccessible::List << "Симптомы" << false << true << true;
    QTest::newRow("Продолжить") << "b1" << QAccessible::PushButton << "Продолжить" << true << false
                                << true;
    QTest::newRow("Начать тест") << "Button5" << QAccessible::PushButton << "Начать тест" << true
                                 << true << true;
    QTest::newRow("Отметить") << "b5" << QAccessible::PushButton << "Отметить" << false << true
                              << true;
    QTest::newRow("-1") << "b6" << QAccessible::PushButton << "Отменить отметку" << false << true
                        << true;
    QTest::newRow("Сохранить") << "Button1" << QAccessible::PushButton << "Сохранить" << false
                               << false << true;
    QTest::newRow("foods") << "LV" << QAccessible::Tree << "Питание" << false << true << true;
    QTest::newRow("About") << "Form2" << QAccessible::Dialog << "О программе" << false << true
                           << false;
    QTest::newRow("Сайт") << "St4" << QAccessible::Link << "Сайт программы" << false << true
                          << true;
    // Shares the object name Button1 with the diet page's button, so the test recognises this row
    // by its tag.
    QTest::newRow("ok") << "Button1" << QAccessible::PushButton << "ok" << false << true << true;
}

void TestAccessibility::controlsAsAScreenReaderReadsThem() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, showing);
    QFETCH(bool, enabled);
    QFETCH(bool, focusable);
    // Only the main window is shown, which is why the About window's rows expect showing to be
    // false although the controls are enabled.
    QVERIFY(m_w->show());

    // "ok" shares its object name with the diet page's "Сохранить".
    QWidget* widget = QString::fromLatin1(QTest::currentDataTag()) == u"ok"
                          ? static_cast<QWidget*>(m_w->aboutOkButton)
                          : nullptr;
    // Every row but "ok" leaves widget null and goes through face(), which for Button1 would
    // return the diet page's button.
    QAccessibleInterface* read =
        widget ? QAccessible::queryAccessibleInterface(widget) : face(control);
    QVERIFY(read);
    QCOMPARE(read->role(), role);
    QCOMPARE(read->text(QAccessible::Name), name);
    const Read states = readStates(read);
    QCOMPARE(states.showing, showing);
    QCOMPARE(states.enabled, enabled);
    QCOMPARE(states.focusable, focusable);
}

// The boxes say what they hold, and their labels read what they show: the open journal's file
// name and the day of the diet.
void TestAccessibility::statusBoxesReadTheirText() {
    // The date is fixed before the journal is loaded, so that the day label has a known text: for
    // 8 March 2012 the example journal must show "4й день".
    m_w->platform.clock.date = QDate(2012, 3, 8);
    QVERIFY(loadJournal());
    QAccessibleInterface* fileName = face(QStringLiteral("st2"));
    QAccessibleInterface* day = face(QStringLiteral("st1"));
    QCOMPARE(fileName->text(QAccessible::Name), QStringLiteral("журнал.doc"));
    QCOMPARE(day->text(QAccessible::Name), QStringLiteral("4й день"));
    // The box is the label's accessible parent, so a screen reader can give both what the value is
    // and the value itself.
    QCOMPARE(fileName->parent()->text(QAccessible::Name), QStringLiteral("Файл журнала"));
    QCOMPARE(day->parent()->text(QAccessible::Name), QStringLiteral("День диеты"));
    QVERIFY(readStates(fileName).showing);
    QVERIFY(readStates(day).showing);
}

void TestAccessibility::coveredIntroBoxIsNotShowing() {
    QVERIFY(m_w->show());
    QAccessibleInterface* intro = face(QStringLiteral("Memo1"));
    QVERIFY(readStates(intro).showing);
    // Without a text interface a screen reader could not read the box's contents, whatever its
    // name says.
    QVERIFY(intro->textInterface());
    QCOMPARE(intro->textInterface()->text(0, intro->textInterface()->characterCount()),
             Shown::IntroText);

    m_w->click(m_w->startButton);
    QVERIFY(readStates(face(QStringLiteral("cb"))).showing);
    // The interface obtained before the click is asked again, so its state must be worked out at
    // the time of asking and not remembered.
    QVERIFY(!readStates(intro).showing);

    // Ticks one symptom, reviews and confirms, which ends the test: the symptom list goes out of
    // view and the intro box returns.
    m_w->clickCheckBox(Ulcer);
    m_w->click(m_w->reviewButton);
    m_w->click(m_w->confirmButton);
    QVERIFY(!readStates(face(QStringLiteral("cb"))).showing);
    QVERIFY(readStates(intro).showing);
}

// Every symptom is a check box: unticked ones say they can be ticked.
void TestAccessibility::symptomsSayTheyCanBeTicked() {
    QVERIFY(m_w->show());
    m_w->click(m_w->startButton);
    QAccessibleInterface* list = face(QStringLiteral("cb"));
    QCOMPARE(list->childCount(), m_w->symptomList->count());
    QAccessibleInterface* first = symptom(FirstSymptom);
    QCOMPARE(first->role(), QAccessible::CheckBox);
    QCOMPARE(first->text(QAccessible::Name), m_w->symptomList->item(FirstSymptom)->text());
    QVERIFY(first->state().checkable);
    QVERIFY(!first->state().checked);
    QVERIFY(!first->state().disabled);
    // Checks the way back from item to row, the reverse of what symptom() does with child().
    QCOMPARE(list->indexOfChild(first), FirstSymptom);
    QCOMPARE(first->parent(), list);
    // The same object each time, so that events name what the screen reader already knows.
    QCOMPARE(symptom(FirstSymptom), first);
}

void TestAccessibility::tickingASymptomIsTold_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("Space") << true;
    QTest::newRow("click in the check box") << false;
}

void TestAccessibility::tickingASymptomIsTold() {
    QFETCH(bool, byKeyboard);
    QVERIFY(m_w->showActive());
    m_w->click(m_w->startButton);
    // Starting the test can change the states of symptoms too, so what it told is dropped before
    // counting.
    m_told.clear();

    // Each call toggles the same symptom, so the first call ticks it and the second unticks it.
    // The keyboard way needs the list focused and the row current, because Space acts on the
    // current row.
    const auto tick = [&] {
        if (byKeyboard) {
            m_w->symptomList->setFocus();
            m_w->symptomList->setCurrentRow(FirstSymptom);
            m_w->pressKey(Qt::Key_Space);
        } else {
            m_w->clickCheckBox(FirstSymptom);
        }
    };
    tick();
    QVERIFY(m_w->symptomList->isTicked(FirstSymptom));
    // One toggle must be told exactly once; a repeated event would make a screen reader speak
    // twice.
    QCOMPARE(m_told.size(), 1);
    QCOMPARE(m_told.first().object, m_w->symptomList);
    QCOMPARE(m_told.first().child, FirstSymptom);
    QVERIFY(m_told.first().states.checked);
    QVERIFY(symptom(FirstSymptom)->state().checked);

    m_told.clear();
    tick();
    QVERIFY(!m_w->symptomList->isTicked(FirstSymptom));
    QCOMPARE(m_told.size(), 1);
    // The symptom has just been unticked, yet checked is set here, because the event names the
    // state that changed. The next line reads the new value.
    QVERIFY(m_told.first().states.checked);
    QVERIFY(!symptom(FirstSymptom)->state().checked);
}

// "Продолжить" greys out every symptom left unticked, and each is told; "Начать тест" brings them
// back and that is told too.
void TestAccessibility::greyedOutSymptomsAreTold() {
    QVERIFY(m_w->show());
    m_w->click(m_w->startButton);
    m_w->clickCheckBox(Ulcer);
    m_told.clear();

    m_w->click(m_w->reviewButton);
    // Collects distinct rows, so a symptom that is told more than once still counts as one.
    QSet<int> greyed;
    for (const ToldChange& change : std::as_const(m_told)) {
        QCOMPARE(change.object, m_w->symptomList);
        QVERIFY(change.states.disabled);
        greyed.insert(change.child);
    }
    // Only Ulcer is ticked, so every other row must have been told: the row count less one.
    QCOMPARE(greyed.size(), m_w->symptomList->count() - 1);
    QVERIFY(!greyed.contains(Ulcer));
    QVERIFY(symptom(FirstSymptom)->state().disabled);
    QVERIFY(!symptom(Ulcer)->state().disabled);
    QVERIFY(symptom(Ulcer)->state().checked);

    m_told.clear();
    m_w->click(m_w->startButton);
    QVERIFY(!symptom(FirstSymptom)->state().disabled);
    QVERIFY(!symptom(Ulcer)->state().checked);
    bool enabledTold = false;
    bool untickTold = false;
    for (const ToldChange& change : std::as_const(m_told)) {
        // Starting again tells of several kinds of change in no fixed order, so the loop collects
        // whether the two expected ones occur among them. Here disabled means that the greyed
        // state changed, and the state read above shows that it is now off.
        enabledTold |= change.child == FirstSymptom && change.states.disabled;
        untickTold |= change.child == Ulcer && change.states.checked;
    }
    QVERIFY(enabledTold);
    QVERIFY(untickTold);
}

// A screen reader can tick a symptom by its action, but not one that is greyed out.
void TestAccessibility::aSymptomTicksByItsAction() {
    QVERIFY(m_w->show());
    m_w->click(m_w->startButton);
    QAccessibleActionInterface* actions = symptom(Ulcer)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Goes through the accessible action alone, without focus, key or mouse, as assistive
    // technology does.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(m_w->symptomList->isTicked(Ulcer));

    m_w->click(m_w->reviewButton);
    // After the review the unticked first symptom is greyed out and must no longer offer the
    // action.
    QAccessibleActionInterface* greyed = symptom(FirstSymptom)->actionInterface();
    QVERIFY(!greyed->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // The action is invoked although it is not offered, since a caller need not ask for the names
    // first; the symptom must still stay unticked.
    greyed->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!m_w->symptomList->isTicked(FirstSymptom));
}

// The About window is a dialog whose link Tab reaches; "ok" is no Tab stop, Esc hides the window.
void TestAccessibility::aboutWindowIsADialogWithALink() {
    QVERIFY(m_w->showActive());
    m_w->showAbout();
    // A window becomes active some time after it is shown. Waiting for it matters because the
    // focus and the keys below depend on the active window.
    QTRY_COMPARE(QApplication::activeWindow(), m_w->aboutWindow);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(m_w->websiteLink);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Value), QStringLiteral(VELUNAR_WEBSITE));
    QVERIFY(readStates(link).showing);

    // Tab never reaches "ok", so the focus is put there by code, as a mouse click might leave it.
    m_w->aboutOkButton->setFocus(Qt::MouseFocusReason);
    m_w->pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_w->websiteLink);
    QVERIFY(link->state().focused);
    // The link is the only Tab stop, so a further Tab comes round to it again.
    m_w->pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_w->websiteLink);
    // Merely reaching the link with the keyboard must not open the site.
    QVERIFY(m_w->platform.web.opened.isEmpty());
    m_w->pressKey(Qt::Key_Escape);
    QVERIFY(m_w->aboutWindow->isHidden());
}

void TestAccessibility::theLinkOpensByKeyAndByItsAction_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    // Key 0 stands for no key and makes the test use the accessible press action instead.
    QTest::newRow("the press action") << 0;
}

void TestAccessibility::theLinkOpensByKeyAndByItsAction() {
    QFETCH(int, key);
    QVERIFY(m_w->showActive());
    m_w->showAbout();
    QTRY_COMPARE(QApplication::activeWindow(), m_w->aboutWindow);
    m_w->websiteLink->setFocus(Qt::TabFocusReason);
    if (key)
        m_w->pressKey(Qt::Key(key));
    else
        QAccessible::queryAccessibleInterface(m_w->websiteLink)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    // Comparing the whole list also catches an address that is opened twice by a single key press.
    QCOMPARE(m_w->platform.web.opened, QList<QUrl>{QUrl(QStringLiteral(VELUNAR_WEBSITE))});
    // The link leaves the window open, and the focus where it was.
    QVERIFY(m_w->aboutWindow->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_w->websiteLink);
}

// A food row tells whether it supplies the chosen vitamin, and every row explains itself as its
// tooltip does.
void TestAccessibility::foodRowsDescribeTheirHighlightAndExplanation() {
    QVERIFY(loadJournal());
    // Choosing vitamin E highlights the foods that supply it. The next two checks make sure that
    // almonds are among them and fish is not, as the descriptions below rely on one food of each
    // kind.
    m_w->clickRow(m_w->vitaminList, WindowDriver::rowOf(m_w->vitaminList, VitaminE));
    QVERIFY(m_w->foodsIn(Shown::Lime).contains(Almonds));
    QVERIFY(!m_w->foodsIn(Shown::Lime).contains(QStringLiteral("рыба")));

    // The lists lay out their rows when first shown or scrolled; a screen reader comes later.
    for (ReportList* list : {m_w->foodList, m_w->vitaminList})
        list->scrollToItem(list->row(0));
    QAccessibleInterface* foods = face(QStringLiteral("LV"));
    const Journal& journal = m_w->window.dietPage()->journal();
    // Finds a food's description by the name of its cell, passing over column headers. A missing
    // row gives "<no row>", so it cannot be mistaken for an empty description.
    const auto described = [&](const QString& caption) -> QString {
        for (int i = 0; i < foods->childCount(); ++i) {
            QAccessibleInterface* cell = foods->child(i);
            if (cell && cell->role() != QAccessible::ColumnHeader &&
                cell->text(QAccessible::Name) == caption)
                return cell->text(QAccessible::Description);
        }
        return QStringLiteral("<no row>");
    };
    const int almondRow = WindowDriver::rowOf(m_w->foodList, Almonds);
    const int fishRow = WindowDriver::rowOf(m_w->foodList, QStringLiteral("рыба"));
    // A highlighted food has the extra sentence and a line break before its explanation. The
    // expected text comes from the same Explanations function, so the wording is not repeated
    // here.
    QCOMPARE(described(Almonds), QStringLiteral("Источник выбранного витамина.\n") +
                                     Explanations::food(journal, almondRow));
    QCOMPARE(described(QStringLiteral("рыба")), Explanations::food(journal, fishRow));
    // Two empty strings would pass the comparison above, so the description must also hold some
    // text.
    QVERIFY(!described(QStringLiteral("рыба")).isEmpty());

    // A header click takes the highlight away, and the description says so.
    m_w->clickHeader(m_w->foodList, 0);
    QCOMPARE(described(Almonds), Explanations::food(journal, almondRow));

    QAccessibleInterface* vitamins = face(QStringLiteral("LV1"));
    // Without this flag the test would pass if no cell were named after the vitamin, since the
    // comparison in the loop would never run.
    bool found = false;
    for (int i = 0; i < vitamins->childCount(); ++i) {
        QAccessibleInterface* cell = vitamins->child(i);
        if (cell && cell->role() != QAccessible::ColumnHeader &&
            cell->text(QAccessible::Name) == VitaminE) {
            QCOMPARE(
                cell->text(QAccessible::Description),
                Explanations::vitamin(journal, WindowDriver::rowOf(m_w->vitaminList, VitaminE)));
            found = true;
        }
    }
    QVERIFY(found);
}

namespace {
// One value for each situation, not for each button: the four comparison cases all use Button4 and
// differ in the file they read or in what was done before.
enum class Command {
    Mark,
    TakeBack,
    TakeBackNothing,
    Save,
    Sort,
    Compare,
    CompareAll,
    CompareNoHeading,
    EndComparison
};
}
// The macro specialises a template in the global namespace, so it stands outside the unnamed one.
// It makes the enum usable as a test data column.
Q_DECLARE_METATYPE(Command)

void TestAccessibility::commandsAnnounceTheirOutcome_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("announced");
    QTest::newRow("Отметить") << Command::Mark << "b5"
                              << QStringLiteral("арахис: принято 1, 05.03.2012");
    QTest::newRow("-1") << Command::TakeBack << "b6" << QStringLiteral("арахис: принято 0");
    QTest::newRow("-1 on nothing eaten")
        << Command::TakeBackNothing << "b6" << QStringLiteral("арахис: принято 0");
    QTest::newRow("Сохранить") << Command::Save << "Button1"
                               << QStringLiteral("Изменения внесены: журнал.doc");
    QTest::newRow("Сортировать") << Command::Sort << "Button2"
                                 << QStringLiteral("Продукты отсортированы по числу приёмов");
    QTest::newRow("Сравнить") << Command::Compare << "Button4"
                              << QStringLiteral("Сравнение, нет в этом журнале: D (кальциферол)");
    QTest::newRow("Сравнить, nothing new")
        << Command::CompareAll << "Button4"
        << QStringLiteral("Сравнение: других витаминов в файле нет");
    QTest::newRow("Сравнить, no vitamins in the file")
        << Command::CompareNoHeading << "Button4"
        << QStringLiteral("Сравнение: в файле нет раздела «Выявлен авитаминоз:»");
    QTest::newRow("ok") << Command::EndComparison << "Button4" << QStringLiteral("Сравнение снято");
}

void TestAccessibility::commandsAnnounceTheirOutcome() {
    // Prepares in one switch and acts in a second, so that announcements from the preparation can
    // be discarded in between.
    QFETCH(Command, command);
    QFETCH(QString, button);
    QFETCH(QString, announced);
    QVERIFY(loadJournal());
    QVERIFY(m_w->showActive());
    auto* status = m_w->dietPage->findChild<StatusAnnouncer*>();
    QVERIFY(status);
    QSignalSpy said(status, &StatusAnnouncer::announced);

    switch (command) {
    case Command::Mark:
        break;
    case Command::TakeBack:
    case Command::Save:
        // Taking back and saving both need something to work on. One mark brings the peanuts to 1,
        // from which taking back must announce 0.
        m_w->mark(Peanuts);
        break;
    case Command::TakeBackNothing:
    case Command::Sort:
    case Command::Compare:
    case Command::CompareAll:
        break;
    case Command::CompareNoHeading:
        QVERIFY(writeLines(m_w->platform.path(QStringLiteral("другой.doc")),
                           {QStringLiteral("просто текст")}));
        break;
    case Command::EndComparison:
        // A comparison has to be open already, because it is then that a click on Button4 ends it.
        m_w->compare(comparisonFile({VitaminE, VitaminD}));
        break;
    }
    // Drops what the preparation announced, so the count below covers the tested command alone.
    said.clear();

    auto* pressed = m_w->control<QPushButton>(button);
    switch (command) {
    case Command::Mark:
    case Command::TakeBack:
    case Command::TakeBackNothing:
        // These three commands act on a chosen food, hence the helper that takes the food along
        // with the button.
        m_w->pressOnFood(Peanuts, pressed);
        break;
    case Command::Save:
    case Command::Sort:
    case Command::EndComparison:
        QTest::mouseClick(pressed, Qt::LeftButton);
        break;
    case Command::Compare:
        // The file names vitamins E and D, but only D is announced, as E is already in the open
        // journal.
        m_w->compare(comparisonFile({VitaminE, VitaminD}));
        break;
    case Command::CompareAll:
        m_w->compare(comparisonFile({VitaminE}));
        break;
    case Command::CompareNoHeading:
        m_w->compare(m_w->platform.path(QStringLiteral("другой.doc")));
        break;
    }

    QCOMPARE(said.size(), 1);
    // Each entry of the spy is one emission with its arguments; this takes the first argument of
    // the only one.
    QCOMPARE(said.first().first().toString(), announced);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(status);
    QCOMPARE(told->role(), QAccessible::Notification);
    // The text must also remain as the accessible name, so that it can be read after the event has
    // passed.
    QCOMPARE(told->text(QAccessible::Name), announced);
    QVERIFY(readStates(told).showing);
    // An announcement that could take the focus might draw the user away from the control in use.
    QVERIFY(!readStates(told).focusable);
    // The focus stays where the user left it; "Сохранить" gives it on as it becomes disabled.
    if (command != Command::Save)
        QCOMPARE(WindowDriver::focusName(), button);
    QVERIFY(m_w->platform.messages.informed.isEmpty());
    QVERIFY(m_w->platform.messages.errors.isEmpty());
}

// A dialog that closes without the window manager activating the window again: the window is
// active again and the control that opened the dialog has the focus.
void TestAccessibility::focusReturnsAfterADialog() {
    QVERIFY(loadJournal());
    QVERIFY(m_w->showActive());
    m_w->sortButton->setFocus(Qt::MouseFocusReason);
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("Button2"));
    {
        // Declared before the dialog while the sort button still has the focus. Locals are
        // destroyed in reverse order, so this object goes last, when the dialog is already gone.
        const DialogFocusReturn focusReturn;
        QWidget dialog;
        dialog.setObjectName(QStringLiteral("dialog"));
        auto* answer = new QPushButton(QStringLiteral("ok"), &dialog);
        answer->setObjectName(QStringLiteral("answer"));
        dialog.show();
        dialog.activateWindow();
        // The focus must really have moved to the dialog, otherwise the final check would pass
        // without anything having been returned.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        answer->setFocus();
        QCOMPARE(WindowDriver::focusName(), QStringLiteral("answer"));
        dialog.hide();
    }
    // Activation arrives through the event loop, so the test waits for it before asking which
    // control has the focus.
    QTRY_VERIFY(m_w->window.isActiveWindow());
    QCOMPARE(WindowDriver::focusName(), QStringLiteral("Button2"));
}

void TestAccessibility::menuCommandsHaveKeys_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("dietPageShown");
    QTest::addColumn<bool>("aboutShown");
    QTest::newRow("Рацион питания") << QKeySequence(Qt::CTRL | Qt::Key_2) << true << false;
    // HelpContents stands for the platform's own help key, so the test names no particular key.
    QTest::newRow("о программе") << QKeySequence(QKeySequence::HelpContents) << false << true;
}

void TestAccessibility::menuCommandsHaveKeys() {
    QFETCH(QKeySequence, keys);
    QFETCH(bool, dietPageShown);
    QFETCH(bool, aboutShown);
    m_w->window.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_w->window));

    QTest::keySequence(&m_w->window, keys);
    // Both results are checked in each row, so a key that brought up the other window or page as
    // well would fail.
    QCOMPARE(!m_w->dietPage->isHidden(), dietPageShown);
    QCOMPARE(m_w->aboutWindow->isVisible(), aboutShown);

    // "Тест   " takes the diet page away again by its own keys.
    QTest::keySequence(&m_w->window, QKeySequence(Qt::CTRL | Qt::Key_1));
    // In the row of the About window the diet page was never opened, so there this only shows that
    // the keys do not bring it up.
    QVERIFY(m_w->dietPage->isHidden());
    QVERIFY(m_w->platform.messages.informed.isEmpty());
    QVERIFY(m_w->platform.messages.errors.isEmpty());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
