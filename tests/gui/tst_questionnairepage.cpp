// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the questionnaire page: a whole symptom test through the real widgets, notes
// and saving.
#include "example.h"
#include "journal/dailycopies.h"
#include "knowledge/foods.h"
#include "session/dailycopystore.h"
#include "windowsuite.h"

#include <QDir>
#include <QScrollBar>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Indices of symptoms in the list.
constexpr int Depression = 16;
// Each index is zero-based and must stay below 96, because flagsAt() uses it to index a list of
// exactly 96 flags. The positions follow the order of the symptom list, so a symptom inserted
// before one of these shifts it.
constexpr int Anaemia = 34;
// Ticked alone this is enough for a detection, and double-clicking it gives no note. Tests use it
// both to get past "Продолжить" and to see the note box emptied.
constexpr int MuscularDystrophy = 35;
constexpr int Stomatitis = 81;
// Ticked alone it yields B12. Together with MuscularDystrophy it gives the vitamins and foods of
// the shared example.
constexpr int Ulcer = 95;

// Each element is one whole line of the note box, since linesOf() splits at line breaks. The
// adjacent literals inside an element join without a break, so this note must show as exactly
// three lines.
const QStringList AnaemiaNote = {
    QStringLiteral("При лёгких формах это может быть слабость, быстрая утомляемость, общее "
                   "недомогание, а также снижение концентрации внимания."),
    QStringLiteral("Люди с более выраженной анемией могут жаловаться на отдышку при незначительной "
                   "или умеренной нагрузке, сердцебиения, головную боль, шум в ушах."),
    QStringLiteral("Часто встречаемым диагностически важным симптомом анемии является бледность.")};
const QStringList UlcerNote = {
    QStringLiteral("Боль в эпигастральной области является основным симптомом язвы."),
    QStringLiteral("При локализации язвы в желудке боли, как правило, возникают после еды, при "
                   "локализации язвы в двенадцатиперстной кишке, напротив, возникают так "
                   "называемые «голодные боли» при которых боль возникает натощак, а принятие "
                   "пищи приносит облегчение боли."),
    QStringLiteral("Другими симптомами язвенной болезни могут быть: кислая отрыжка или изжога, "
                   "похудание, рвота и тошнота после еды.")};
// One element although the source spans several literals: the box must show this note as a single
// unbroken line, however the widget wraps it on screen.
const QStringList StomatitisNote = {QStringLiteral(
    "Основными симптомами стоматита являются: воспаление слизистой оболочки полости рта, "
    "появление на ней болезненных язв или пузырей, повышенное слюноотделение, боль во рту во "
    "время еды, незначительное повышение температуры тела и др.")};

// An empty box has to give an empty list. QString::split() on an empty string would return one
// empty string, which does not equal the QStringList() that tests expect for a symptom without a
// note.
QStringList linesOf(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Gathers the flags in list order, so the result compares directly with flagsAt(). The length
// comes from count(), so such a comparison also fails when the list does not hold 96 items.
QList<bool> enabledFlags(const SymptomList* list) {
    QList<bool> flags;
    for (int i = 0; i < list->count(); ++i)
        flags.append(list->isItemEnabled(i));
    return flags;
}

// Builds the expected state from the indices that should be true: flagsAt({35, 95}) is 96 flags
// with true at 35 and 95, and flagsAt({}) is all false. Order and repeats in the argument make no
// difference; an index outside 0 to 95 is out of range.
QList<bool> flagsAt(const QList<int>& indices) {
    QList<bool> flags(96, false);
    for (int index : indices)
        flags[index] = true;
    return flags;
}

// Everything a user can see or change of the test page, one control a line.
QStringList pageState(const WindowDriver& w) {
    // Tests take this list before and after an action and compare the two. One line a control
    // makes a failed comparison point at the control that changed.
    QStringList state;
    for (const QString& name : Names::QuestionnairePageControls) {
        const QWidget* widget = w.control(name);
        // Stays empty for a control that is no label, push button or text box; its line then
        // records just whether it is hidden and enabled.
        QString caption;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            caption = label->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            caption = button->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            caption = memo->toPlainText() +
                      QStringLiteral(" scrollbar=%1").arg(memo->verticalScrollBarPolicy());
        // The caption is filled in last, so that a "%1" inside a shown text cannot be taken for a
        // place marker. isHidden() is used rather than isVisible(), as it reports the control's
        // own state even when a parent is not on screen.
        state.append(QStringLiteral("%1 hidden=%2 enabled=%3 [%4]")
                         .arg(name)
                         .arg(widget->isHidden())
                         .arg(widget->isEnabled())
                         .arg(caption));
    }
    const SymptomList* list = w.symptomList;
    for (int i = 0; i < list->count(); ++i)
        state.append(QStringLiteral("cb %1 ticked=%2 enabled=%3")
                         .arg(i)
                         .arg(list->isTicked(i))
                         .arg(list->isItemEnabled(i)));
    // -1 stands for no selection; it cannot be mistaken for an item, whose indices start at 0.
    state.append(QStringLiteral("cb selected=%1").arg(list->selectedIndex().value_or(-1)));
    return state;
}

// Hidden entries and folders are listed too, so a temporary or backup file left by a save shows up
// as a difference. Only the top level is read, not what lies inside the folders.
QStringList entriesOf(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in "_data" supplies the
// rows for the slot it is named after. The two helpers sit in a plain private section so that they
// are not run as tests themselves.
class TestQuestionnairePage : public WindowSuite {
    Q_OBJECT
private slots:
    void startShowsTheList();
    void wholeTest_data();
    void wholeTest();
    void saveWritesTheResultsFile_data();
    void saveWritesTheResultsFile();
    void cancelledSaveWritesNothing();
    void failedSaveKeepsTheOldFile();
    void resultAsksBeforeReplacingAJournal_data();
    void resultAsksBeforeReplacingAJournal();
    void nothingDetectedAtContinue_data();
    void nothingDetectedAtContinue();
    void nothingDetectedAtConfirm();
    void confirmCountsTheTicksAgain();
    void doubleClickShowsNote_data();
    void doubleClickShowsNote();
    void doubleClickSelectsFirst();
    void doubleClickWithoutSelectionChangesNothing();
    void restartAfterResult();
    void restartTwiceEqualsOnce();

private:
    // "Начать тест", then ticks by clicking the check boxes.
    static bool startAndTick(WindowDriver& w, const QList<int>& ticks);
    // A whole test up to its result.
    static bool runToResult(WindowDriver& w, const QList<int>& ticks);
};

// Returns false instead of using QVERIFY, which on failure would only leave this function and let
// the calling test go on. Callers wrap the call in QVERIFY so that the test itself stops.
bool TestQuestionnairePage::startAndTick(WindowDriver& w, const QList<int>& ticks) {
    if (!w.complete() || !w.show())
        return false;
    w.click(w.startButton);
    for (int index : ticks)
        w.clickCheckBox(index);
    // Checks that each click reached its own box and ticked no other. A second click on a box
    // unticks it, so an index given twice would end unticked while flagsAt() expects it ticked,
    // and the result would be false.
    return w.symptomList->tickedFlags() == flagsAt(ticks);
}

// The ticks must lead to a detection. Without one the page refuses to go on, the list stays in
// view and the save button stays off, so the last line returns false and the caller stops before
// it tests a result that is not there.
bool TestQuestionnairePage::runToResult(WindowDriver& w, const QList<int>& ticks) {
    if (!startAndTick(w, ticks))
        return false;
    w.click(w.reviewButton);
    w.click(w.confirmButton);
    return w.symptomList->isHidden() && w.saveResultButton->isEnabled();
}

// Pins the first stage of the page: "Продолжить" is on, while confirming and saving stay off until
// the earlier steps are done. The start button also stays on, since a test may be started afresh
// at any stage.
void TestQuestionnairePage::startShowsTheList() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);

    QVERIFY(w.symptomList->isVisible());
    QVERIFY(w.listCaption->isVisible());
    QVERIFY(w.noteCaption->isVisible());
    QCOMPARE(w.listCaption->text(), QStringLiteral("Симптомы:"));
    QCOMPARE(w.noteCaption->text(), QStringLiteral("Справка"));
    QVERIFY(w.noteAndSources->isVisible());
    // This 96 counts characters of the hint, not symptoms. It checks the expected constant itself,
    // which the comparison on the next line takes as given.
    QCOMPARE(Shown::HintText.size(), 96);
    QCOMPARE(linesOf(w.noteAndSources), QStringList{Shown::HintText});
    // The upper box keeps its text under the list.
    QCOMPARE(w.introAndResult->toPlainText(), Shown::IntroText);
    QVERIFY(w.reviewButton->isEnabled());
    QVERIFY(!w.confirmButton->isEnabled());
    QVERIFY(!w.saveResultButton->isEnabled());
    QVERIFY(w.startButton->isEnabled());
    QCOMPARE(w.symptomList->tickedFlags(), flagsAt({}));
    QCOMPARE(enabledFlags(w.symptomList), QList<bool>(96, true));
    QVERIFY(w.platform.messages.informed.isEmpty());
}

// Each row streams its values in the order in which the columns are added: the ticks, the vitamins
// reported, then the foods. Both lists are compared line by line with the page, so their order is
// part of the expectation, not just their content.
void TestQuestionnairePage::wholeTest_data() {
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QStringList>("foods");

    QTest::newRow("E and B12") << QList<int>{MuscularDystrophy, Ulcer} << Example::Vitamins
                               << Example::Foods;
    // The four foods here are the same ones that confirmCountsTheTicksAgain() counts after the
    // other tick has been taken back.
    QTest::newRow("ulcer alone gives B12")
        << QList<int>{Ulcer} << QStringList{QStringLiteral("В12 (цианокобаламин)")}
        << QStringList{QStringLiteral("капуста морская"), QStringLiteral("молочные продукты"),
                       QStringLiteral("пивные дрожжи"), QStringLiteral("рыба")};
    // K stands between E and H in the vitamins' own order, yet H is reported last.
    QTest::newRow("E, K and H: H last, shared foods once")
        << QList<int>{3, 5, 6, MuscularDystrophy}
        << QStringList{QStringLiteral("Е (токоферол)"), QStringLiteral("К (филлохинон)"),
                       QStringLiteral("Н (биотин)")}
        << QStringList{QStringLiteral("арахис"),
                       QStringLiteral("бобовые"),
                       QStringLiteral("зеленые овощи"),
                       QStringLiteral("зеленый чай"),
                       QStringLiteral("капуста брюссельская"),
                       QStringLiteral("капуста морская"),
                       QStringLiteral("капуста цветная"),
                       QStringLiteral("крапива"),
                       QStringLiteral("миндаль"),
                       QStringLiteral("овес"),
                       QStringLiteral("пивные дрожжи"),
                       QStringLiteral("растительные масла"),
                       QStringLiteral("томаты"),
                       QStringLiteral("шиповник"),
                       QStringLiteral("шпинат")};
    // Foods that several of the vitamins have in common must appear once in the merged list, not
    // once for each vitamin.
    QTest::newRow("B12, B9 and D share fish and dairy")
        << QList<int>{0, 21, 31, 45, 62, 69, Ulcer}
        << QStringList{QStringLiteral("В12 (цианокобаламин)"),
                       QStringLiteral("B9 (фолиевая кислота)"), QStringLiteral("D (кальциферол)")}
        << Example::B12B9DFoods;
    // Ticks 0 to 95, the whole list. Nothing is left to grey out in this row, so it shows the
    // result with all items still enabled after "Продолжить".
    QList<int> all;
    for (int i = 0; i < 96; ++i)
        all.append(i);
    // The vitamins stand in the order of the report, which is not alphabetical: E comes first and
    // H last. The foods are compared with the whole catalogue, so a food that no vitamin leads to,
    // or one out of the catalogue's order, fails this row.
    QTest::newRow("every symptom: all thirteen, every food")
        << all
        << QStringList{QStringLiteral("Е (токоферол)"),
                       QStringLiteral("В12 (цианокобаламин)"),
                       QStringLiteral("B9 (фолиевая кислота)"),
                       QStringLiteral("В6 (пиридоксин)"),
                       QStringLiteral("B5 (пантотеновая кислота)"),
                       QStringLiteral("В1 (тиамин)"),
                       QStringLiteral("С (аскорбиновая кислота)"),
                       QStringLiteral("РР (никотиновая кислота)"),
                       QStringLiteral("В2 (рибофлавин)"),
                       QStringLiteral("D (кальциферол)"),
                       QStringLiteral("К (филлохинон)"),
                       QStringLiteral("А (ретинол)"),
                       QStringLiteral("Н (биотин)")}
        << Knowledge::foodCatalogue();
}

// Follows one test through its three stages, checking after each click which buttons are on.
// "Продолжить" is on at the first stage, confirming at the second and saving at the third, so a
// step can be neither skipped nor repeated.
void TestQuestionnairePage::wholeTest() {
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, vitamins);
    QFETCH(QStringList, foods);

    WindowDriver& w = window();
    QVERIFY(startAndTick(w, ticks));
    SymptomList* list = w.symptomList;

    w.click(w.reviewButton);
    QVERIFY(w.platform.messages.informed.isEmpty());
    // Narrowing leaves just the ticked items enabled, so the enabled flags and the ticks become
    // the same list: for ticks 35 and 95, the other 94 items turn grey.
    QCOMPARE(enabledFlags(list), flagsAt(ticks));
    QCOMPARE(list->tickedFlags(), flagsAt(ticks));
    QVERIFY(list->isVisible());
    QVERIFY(!w.reviewButton->isEnabled());
    QVERIFY(w.confirmButton->isEnabled());
    QVERIFY(!w.saveResultButton->isEnabled());
    // Going on to the second stage must not touch the right-hand texts: the hint and the caption
    // stay until the result replaces them.
    QCOMPARE(linesOf(w.noteAndSources), QStringList{Shown::HintText});
    QCOMPARE(w.listCaption->text(), QStringLiteral("Симптомы:"));

    w.click(w.confirmButton);
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(list->isHidden());
    QVERIFY(w.introAndResult->isVisible());
    QVERIFY(w.noteAndSources->isVisible());
    // The same captions and text boxes serve both stages. Only their texts change, which is why a
    // restart has to put the captions back.
    QCOMPARE(w.listCaption->text(), QStringLiteral("Выявлен авитаминоз:"));
    QCOMPARE(w.noteCaption->text(), QStringLiteral("Источники:"));
    QCOMPARE(linesOf(w.introAndResult), vitamins);
    QCOMPARE(linesOf(w.noteAndSources), foods);
    // The policy alone would also hold for a box that is not on screen, so the scroll bar's own
    // visibility is checked as well.
    QCOMPARE(w.introAndResult->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(w.introAndResult->verticalScrollBar()->isVisible());
    QVERIFY(!w.reviewButton->isEnabled());
    QVERIFY(!w.confirmButton->isEnabled());
    QVERIFY(w.saveResultButton->isEnabled());
    QVERIFY(w.startButton->isEnabled());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

void TestQuestionnairePage::saveWritesTheResultsFile_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("header");

    // Day and month are written with two digits: 5 March 2012 becomes 05.03.2012.
    QTest::newRow("the day of the example")
        << QDate(2012, 3, 5) << QStringLiteral("Результаты тестирования 05.03.2012");
    QTest::newRow("leap day, two-digit day and month")
        << QDate(2012, 2, 29) << QStringLiteral("Результаты тестирования 29.02.2012");
}

// Drives the save through the test platform: the clock gives the date in the header and a queue of
// paths answers the save dialog. Each path must be queued before the click that opens the dialog.
void TestQuestionnairePage::saveWritesTheResultsFile() {
    QFETCH(QDate, today);
    QFETCH(QString, header);

    WindowDriver& w = window();
    // Set before the test is run, so the header shows this day whether the date is read at the
    // result or at the save.
    w.platform.clock.date = today;
    const QString path = w.platform.path(QStringLiteral("Тест Велунар.doc"));
    // A longer file of the same name is replaced as a whole.
    QVERIFY(Fixtures::writeBytes(path, QByteArray(4000, 'x')));
    w.platform.dialogs.savePaths.enqueue(path);
    QVERIFY(runToResult(w, {MuscularDystrophy, Ulcer}));

    w.click(w.saveResultButton);
    // The example result carries the date in its first line alone, so replacing that line gives
    // the whole expected file for any day.
    QStringList expected = Fixtures::exampleResult();
    expected.first() = header;
    const QByteArray bytes = Fixtures::readBytes(path);
    QCOMPARE(bytes, Fixtures::fileBytes(expected));
    // The comparison above builds its expectation with a helper. These two checks state the ending
    // and the number of line breaks literally, so that a mistake in the helper cannot pass unseen.
    QVERIFY(bytes.endsWith("\r\n\r\n"));
    QCOMPARE(bytes.count("\r\n"), 21);
    QCOMPARE(w.platform.dialogs.saveRuns, 1);
    QVERIFY(w.platform.allAnswersUsed());
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
    QVERIFY(w.saveResultButton->isEnabled());
    // The saved file is no journal: nothing remembers it.
    QVERIFY(w.journalPath().isEmpty());
    // The path in the settings is the one reopened at the next start, and a results file saved
    // here must not take that place.
    QVERIFY(w.platform.setting->read().path.isEmpty());

    // Saving again, under another name, writes the same result.
    const QString second = w.platform.path(QStringLiteral("again.txt"));
    w.platform.dialogs.savePaths.enqueue(second);
    w.click(w.saveResultButton);
    QCOMPARE(Fixtures::readBytes(second), Fixtures::fileBytes(expected));
    QCOMPARE(w.platform.dialogs.saveRuns, 2);
    QVERIFY(w.platform.allAnswersUsed());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

// An empty path is how the test dialog reports that the user cancelled.
void TestQuestionnairePage::cancelledSaveWritesNothing() {
    WindowDriver& w = window();
    QVERIFY(runToResult(w, {MuscularDystrophy, Ulcer}));
    // Both snapshots are taken after the result is on the page, so a difference can come only from
    // the save that follows.
    const QStringList before = entriesOf(w.platform.dir);
    const QStringList page = pageState(w);

    w.platform.dialogs.savePaths.enqueue(QString());
    w.click(w.saveResultButton);
    // Shows that the dialog did open. Without this check a save button that did nothing would pass
    // the test too.
    QCOMPARE(w.platform.dialogs.saveRuns, 1);
    QVERIFY(w.platform.allAnswersUsed());
    QCOMPARE(entriesOf(w.platform.dir), before);
    QCOMPARE(pageState(w), page);
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

// The old file has to survive a failed write byte for byte, so the save must not empty the target
// before the new content is safely written.
void TestQuestionnairePage::failedSaveKeepsTheOldFile() {
    WindowDriver& w = window();
    const QString path = w.platform.path(QStringLiteral("result.doc"));
    const QByteArray old =
        Fixtures::fileBytes({QStringLiteral("Результаты тестирования 01.01.2012"), QString(),
                             QStringLiteral("Выявлен авитаминоз:")});
    QVERIFY(Fixtures::writeBytes(path, old));
    QVERIFY(runToResult(w, {MuscularDystrophy, Ulcer}));

    // One write fails and the next goes through, which lets the second attempt below succeed
    // without resetting anything.
    w.platform.files.failingWrites = 1;
    w.platform.dialogs.savePaths.enqueue(path);
    w.click(w.saveResultButton);
    QVERIFY(w.platform.allAnswersUsed());
    QCOMPARE(w.platform.messages.errors.size(), 1);
    // The message must give both the cause and the path, so that the user knows what went wrong
    // and with which file.
    QVERIFY2(w.platform.messages.errors.first().contains(QStringLiteral("Нет места на устройстве")),
             qPrintable(w.platform.messages.errors.first()));
    QVERIFY2(w.platform.messages.errors.first().contains(path),
             qPrintable(w.platform.messages.errors.first()));
    QVERIFY(w.platform.messages.informed.isEmpty());
    QCOMPARE(Fixtures::readBytes(path), old);
    QVERIFY(w.saveResultButton->isEnabled());

    // The user can try again once the cause is gone.
    w.platform.dialogs.savePaths.enqueue(path);
    w.click(w.saveResultButton);
    QVERIFY(w.platform.allAnswersUsed());
    // The messages pile up over the test, so a count that is still 1 means the second attempt
    // reported no error.
    QCOMPARE(w.platform.messages.errors.size(), 1);
    QCOMPARE(Fixtures::readBytes(path), Fixtures::fileBytes(Fixtures::exampleResult()));
}

// The rows differ in three ways: whether the target is the open journal, whether it has marks, and
// what the user answers. An open journal is asked about even without marks; a closed one is asked
// about only when it has some.
void TestQuestionnairePage::resultAsksBeforeReplacingAJournal_data() {
    QTest::addColumn<QString>("target"); // the open journal, a link to it, or another journal
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // its first words; none asked when empty

    // These pieces are looked for anywhere inside the question, so the path, which is checked
    // separately, may stand in front of them.
    const QString open = QStringLiteral("— это открытый сейчас журнал. Заменить его результатом");
    const QString marked = QStringLiteral("— это журнал с отметками. Заменить его результатом");
    // The first value is a plain character literal; Qt Test turns it into the QString that the
    // column needs. It is the kind of target, not the question text held by the variable of the
    // same name.
    QTest::newRow("the open journal, kept") << "open" << true << false << open;
    QTest::newRow("the open journal, replaced") << "open" << true << true << open;
    QTest::newRow("the open journal without marks, kept") << "open" << false << false << open;
#ifndef Q_OS_WIN
    // A hard link is a second name for the same file, so comparing path texts would miss that it
    // is the open journal. The row is left out on Windows because the link is made with the POSIX
    // call link().
    QTest::newRow("the open journal by a hard link, kept") << "link" << true << false << open;
#endif
    QTest::newRow("a journal with marks, kept") << "closed" << true << false << marked;
    QTest::newRow("a journal with marks, replaced") << "closed" << true << true << marked;
    // No question is expected here, so the answer column says just what becomes of the file: true
    // means that it is replaced.
    QTest::newRow("a journal without marks, replaced unasked")
        << "closed" << false << true << QString();
}

// A new test's result put where a journal is would take its marks: the user is asked first, in
// words that say what the file is, and a journal replaced stays as the day's copy.
void TestQuestionnairePage::resultAsksBeforeReplacingAJournal() {
    QFETCH(QString, target);
    QFETCH(bool, marked);
    QFETCH(bool, answer);
    QFETCH(QString, question);

    WindowDriver& w = window();
    const QString journal = w.platform.path(QStringLiteral("журнал.doc"));
    // A marked journal has the count 3 and a date in the row of one food; an unmarked one has 0
    // and no date. The bytes are kept to tell later whether the file was left alone or copied
    // exactly.
    const QByteArray before = Fixtures::fileBytes(
        Fixtures::exampleJournal({{QStringLiteral("арахис"),
                                   {marked ? QStringLiteral("3") : QStringLiteral("0"),
                                    marked ? QStringLiteral("04.03.2012") : QString()}}}));
    QVERIFY(Fixtures::writeBytes(journal, before));
    QString chosen = journal;
    // For "open" and "link" the journal is loaded on the diet page first, then the window goes
    // back to the questionnaire. For "closed" the window has never loaded it, so the file's own
    // content must show that it is a journal with marks.
    if (target != QLatin1String("closed")) {
        QVERIFY(w.showDietPage());
        w.load(journal);
        QCOMPARE(w.journalPath(), journal);
        w.window.showQuestionnairePage();
    }
    if (target == QLatin1String("link")) {
#ifndef Q_OS_WIN
        chosen = w.platform.path(QStringLiteral("ссылка.doc"));
        QCOMPARE(
            ::link(QFile::encodeName(journal).constData(), QFile::encodeName(chosen).constData()),
            0);
#endif
    }
    QVERIFY(runToResult(w, {MuscularDystrophy, Ulcer}));
    // An answer is queued only where a question is due. One left over would fail allAnswersUsed()
    // below, which thus also catches a question that was never asked.
    if (!question.isEmpty())
        w.platform.messages.answers.enqueue(answer);
    w.platform.dialogs.savePaths.enqueue(chosen);

    w.click(w.saveResultButton);
    QVERIFY(w.platform.allAnswersUsed());
    if (question.isEmpty()) {
        QVERIFY(w.platform.messages.questions.isEmpty());
    } else {
        QCOMPARE(w.platform.messages.questions.size(), 1);
        QVERIFY2(w.platform.messages.questions.first().contains(question),
                 qPrintable(w.platform.messages.questions.first()));
        // The question must name the path the user chose. In the link row that is the link's name,
        // not the journal's.
        QVERIFY2(w.platform.messages.questions.first().contains(chosen),
                 qPrintable(w.platform.messages.questions.first()));
    }
    QVERIFY(w.platform.messages.errors.isEmpty());
    // Reads the journal under its first name even when the link was chosen, since a write through
    // either name could change the marks.
    QCOMPARE(Fixtures::readBytes(journal),
             answer ? Fixtures::fileBytes(Fixtures::exampleResult()) : before);
    // The copy is named after the test clock's day, not the computer's, so the expected name does
    // not depend on when the test runs.
    const QString dayCopy = QDir(DailyCopyStore().folderOf(journal))
                                .filePath(DailyCopies::fileName(w.platform.clock.today()));
    // A copy is kept only when a file that called for a question was replaced. Keeping the file
    // makes none, and neither does replacing a journal without marks.
    if (answer && !question.isEmpty())
        QCOMPARE(Fixtures::readBytes(dayCopy), before);
    else
        QVERIFY(!QFile::exists(dayCopy));
}

void TestQuestionnairePage::nothingDetectedAtContinue_data() {
    QTest::addColumn<QList<int>>("ticks");

    QTest::newRow("nothing ticked") << QList<int>{};
    QTest::newRow("only depression") << QList<int>{Depression};
    // Four ticks together detect nothing here although Ulcer alone gives B12, so the number of
    // ticks by itself does not decide.
    QTest::newRow("B12 at four, one short") << QList<int>{13, 25, 28, 38};
}

// A refusal has to be a message and nothing else: the page before and after the click is compared
// as a whole, so the ticks and the first stage remain.
void TestQuestionnairePage::nothingDetectedAtContinue() {
    QFETCH(QList<int>, ticks);

    WindowDriver& w = window();
    QVERIFY(startAndTick(w, ticks));
    const QStringList page = pageState(w);

    w.click(w.reviewButton);
    QCOMPARE(w.platform.messages.informed, QStringList{Shown::NothingDetected});
    QCOMPARE(pageState(w), page);
    QVERIFY(w.reviewButton->isEnabled());
    QVERIFY(!w.confirmButton->isEnabled());

    // The user can go on ticking; a detection then narrows the list.
    w.clickCheckBox(MuscularDystrophy);
    w.click(w.reviewButton);
    // Still the one message from the refusal; the successful click added none.
    QCOMPARE(w.platform.messages.informed.size(), 1);
    QVERIFY(w.confirmButton->isEnabled());
    QVERIFY(w.symptomList->isItemEnabled(MuscularDystrophy));
    QVERIFY(w.platform.messages.errors.isEmpty());
}

// Takes back all ticks after the list is narrowed. Confirming then finds nothing, and the page
// must stay at the second stage instead of showing an empty result or going back to the first.
void TestQuestionnairePage::nothingDetectedAtConfirm() {
    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {MuscularDystrophy, Ulcer}));
    w.click(w.reviewButton);
    SymptomList* list = w.symptomList;
    // A click on a ticked box unticks it. Both items can still be clicked because narrowing left
    // them enabled.
    w.clickCheckBox(MuscularDystrophy);
    w.clickCheckBox(Ulcer);
    QCOMPARE(list->tickedFlags(), flagsAt({}));
    const QStringList page = pageState(w);

    w.click(w.confirmButton);
    QCOMPARE(w.platform.messages.informed, QStringList{Shown::NothingDetected});
    QCOMPARE(pageState(w), page);
    QVERIFY(!w.reviewButton->isEnabled());
    QVERIFY(w.confirmButton->isEnabled());
    QVERIFY(!w.saveResultButton->isEnabled());
    // The two items stay enabled although they are no longer ticked: the list is narrowed once, at
    // "Продолжить", and does not follow later clicks.
    QCOMPARE(enabledFlags(list), flagsAt({MuscularDystrophy, Ulcer}));

    // Items greyed out at "Продолжить" stay out of reach; only a new test frees them.
    w.clickCheckBox(Anaemia);
    QVERIFY(!list->isTicked(Anaemia));
    w.click(w.startButton);
    QCOMPARE(enabledFlags(list), QList<bool>(96, true));
    QVERIFY(w.reviewButton->isEnabled());
    QVERIFY(!w.confirmButton->isEnabled());
    QCOMPARE(w.platform.messages.informed.size(), 1);
}

// Confirming must use the ticks as they are now, not what "Продолжить" found. With 35 taken back
// only 95 is left, so E goes from the result and B12 remains with its four foods.
void TestQuestionnairePage::confirmCountsTheTicksAgain() {
    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {MuscularDystrophy, Ulcer}));
    w.click(w.reviewButton);
    w.clickCheckBox(MuscularDystrophy);

    w.click(w.confirmButton);
    QVERIFY(w.platform.messages.informed.isEmpty());
    QCOMPARE(linesOf(w.introAndResult), QStringList{QStringLiteral("В12 (цианокобаламин)")});
    QCOMPARE(linesOf(w.noteAndSources).size(), 4);
}

// The "narrowed" column decides whether "Продолжить" is clicked before the double click. The rows
// show that notes can be read at both stages, also for an item greyed out by then.
void TestQuestionnairePage::doubleClickShowsNote_data() {
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("note");

    QTest::newRow("anaemia: three lines") << false << Anaemia << AnaemiaNote;
    QTest::newRow("stomatitis: one line") << false << Stomatitis << StomatitisNote;
    QTest::newRow("no note: the hint goes") << false << MuscularDystrophy << QStringList();
    QTest::newRow("greyed starred item, narrowed") << true << Ulcer << UlcerNote;
    QTest::newRow("ticked item without note, narrowed")
        << true << MuscularDystrophy << QStringList();
}

void TestQuestionnairePage::doubleClickShowsNote() {
    QFETCH(bool, narrowed);
    QFETCH(int, index);
    QFETCH(QStringList, note);

    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {MuscularDystrophy}));
    if (narrowed)
        w.click(w.reviewButton);
    SymptomList* list = w.symptomList;
    // Before narrowing all items are enabled. Afterwards only the ticked one is, so for Ulcer in a
    // narrowed list the expected value is false.
    QCOMPARE(list->isItemEnabled(index), !narrowed || index == MuscularDystrophy);
    const QList<bool> ticks = list->tickedFlags();
    const QList<bool> enabled = enabledFlags(list);
    const QStringList buttons = {QString::number(w.reviewButton->isEnabled()),
                                 QString::number(w.confirmButton->isEnabled()),
                                 QString::number(w.saveResultButton->isEnabled())};

    w.doubleClickSymptom(index);
    QCOMPARE(list->selectedIndex().value_or(-1), index);
    // An empty expected note means that the box is emptied: the hint must not stay as if it were
    // the note of the symptom clicked.
    QCOMPARE(linesOf(w.noteAndSources), note);
    // Reading a note must change no tick and free no greyed item, since either would alter the
    // result of the test under way.
    QCOMPARE(list->tickedFlags(), ticks);
    QCOMPARE(enabledFlags(list), enabled);
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the QCOMPARE macro.
    QCOMPARE((QStringList{QString::number(w.reviewButton->isEnabled()),
                          QString::number(w.confirmButton->isEnabled()),
                          QString::number(w.saveResultButton->isEnabled())}),
             buttons);
    QVERIFY(w.noteAndSources->isVisible());
    QVERIFY(w.platform.messages.informed.isEmpty());
}

void TestQuestionnairePage::doubleClickSelectsFirst() {
    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {}));
    SymptomList* list = w.symptomList;
    w.doubleClickSymptom(MuscularDystrophy);
    QCOMPARE(list->selectedIndex().value_or(-1), MuscularDystrophy);

    // A double click that arrives alone still reads the item under the pointer.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, w.symptomTextPoint(Anaemia));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, w.symptomTextPoint(Anaemia));
    // The selection has to move from 35 to 34. As the earlier symptom has no note, the text
    // checked next can come only from the second double click.
    QCOMPARE(list->selectedIndex().value_or(-1), Anaemia);
    QCOMPARE(linesOf(w.noteAndSources), AnaemiaNote);
}

void TestQuestionnairePage::doubleClickWithoutSelectionChangesNothing() {
    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {Anaemia}));
    SymptomList* list = w.symptomList;
    // Selection and ticks are separate: the symptom stays ticked while no item is selected, which
    // is the state the note request must cope with.
    list->clearSelection();
    QCOMPARE(list->selectedIndex().value_or(-1), -1);
    const QStringList page = pageState(w);

    // Every point of the list lies on an item, so only the list's own event can come without one.
    emit list->noteRequested();
    QCOMPARE(pageState(w), page);
    QCOMPARE(linesOf(w.noteAndSources), QStringList{Shown::HintText});
}

void TestQuestionnairePage::restartAfterResult() {
    WindowDriver& w = window();
    QVERIFY(runToResult(w, {MuscularDystrophy, Ulcer}));
    // Kept to compare after the restart, which resets the list, the captions and the buttons but
    // leaves this box alone.
    const QString result = w.introAndResult->toPlainText();

    w.click(w.startButton);
    SymptomList* list = w.symptomList;
    QVERIFY(list->isVisible());
    QCOMPARE(list->tickedFlags(), flagsAt({}));
    QCOMPARE(enabledFlags(list), QList<bool>(96, true));
    QCOMPARE(w.listCaption->text(), QStringLiteral("Симптомы:"));
    QCOMPARE(w.noteCaption->text(), QStringLiteral("Справка"));
    QCOMPARE(linesOf(w.noteAndSources), QStringList{Shown::HintText});
    QVERIFY(w.reviewButton->isEnabled());
    QVERIFY(!w.confirmButton->isEnabled());
    QVERIFY(!w.saveResultButton->isEnabled());
    // The old result stays under the list, and its scroll bar stays on.
    QCOMPARE(w.introAndResult->toPlainText(), result);
    QCOMPARE(w.introAndResult->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // A new test runs as the first did.
    w.clickCheckBox(Anaemia);
    w.click(w.reviewButton);
    w.click(w.confirmButton);
    // Anaemia alone gives E, so the new result replaces the old one of E and B12 instead of being
    // added to it.
    QCOMPARE(linesOf(w.introAndResult), QStringList{QStringLiteral("Е (токоферол)")});
    QVERIFY(w.platform.messages.informed.isEmpty());
}

// Starts from a page with much to undo: a narrowed list, a note in place of the hint and a
// selected item. The first restart must clear all it is going to clear, leaving the second nothing
// to change.
void TestQuestionnairePage::restartTwiceEqualsOnce() {
    WindowDriver& w = window();
    QVERIFY(startAndTick(w, {MuscularDystrophy, Ulcer}));
    w.click(w.reviewButton);
    w.doubleClickSymptom(Ulcer);

    w.click(w.startButton);
    const QStringList once = pageState(w);
    w.click(w.startButton);
    QCOMPARE(pageState(w), once);
    QCOMPARE(w.symptomList->tickedFlags(), flagsAt({}));
    // A restart clears the ticks but keeps the selection, so Ulcer is still selected after both.
    QCOMPARE(w.symptomList->selectedIndex().value_or(-1), Ulcer);
    QVERIFY(w.platform.messages.informed.isEmpty());
}

// Provides main() with the application object that the widgets need. The .moc file is included
// after it because a class with Q_OBJECT is declared in this source file instead of a header.
QTEST_MAIN(TestQuestionnairePage)
#include "tst_questionnairepage.moc"
