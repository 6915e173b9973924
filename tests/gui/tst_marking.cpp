// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of marking intake, taking it back, the vitamin rating and saving the journal.
#include "windowsuite.h"

#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Fixtures;
using namespace Shown;

namespace {

// File name of the journal each test writes and opens under platform.path(). Its Cyrillic letters
// and the space take every load and save here through a non-ASCII path.
const QString ExampleName = QStringLiteral("Тест Велунар.doc");
// Has to equal the day platform.clock gives when a test starts, in the journal's dd.MM.yyyy form.
// Tests that need a later day set the clock to 6 March 2012 themselves.
const QString Today = QStringLiteral("05.03.2012");

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data only fills the table
// of rows for the test of the same name. Every test writes its journal to disk before it asks for
// window() and loads it, then drives the buttons through WindowDriver and reads results from the
// lists, the recorded messages or the file's bytes. Faults, answers and the date are set on
// platform before the press they are meant for.
class TestMarking : public WindowSuite {
    Q_OBJECT

private slots:
    void mark_data();
    void mark();
    void secondMarkOnTheSameDayIsRefused();
    void markRatesTheVitaminsAgain();
    void takeBack_data();
    void takeBack();
    void saveWritesTheJournalForm();
    void saveAfterTakingEveryMarkBackWritesZeroCounts();
    void rating_data();
    void rating();
    void saveFault_data();
    void saveFault();
    void anotherFileThatIsTheJournalMerges_data();
    void anotherFileThatIsTheJournalMerges();
};

// Count and date are what the journal holds for "рыба" before the press; the new values are what
// the row shows after it. The status is that of В12 afterwards, which here rests on "рыба" alone:
// a count of 1 is still needed, 2 or 3 is in progress, 4 or more is not needed.
void TestMarking::mark_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("newCount");
    QTest::addColumn<QString>("newDate");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("status");

    QTest::newRow("never eaten") << "0"
                                 << ""
                                 << "1" << Today << false << Needed;
    QTest::newRow("eaten yesterday") << "1"
                                     << "04.03.2012"
                                     << "2" << Today << false << InProgress;
    // The stored date equals today's, so count and date stay as they were and the status is that
    // of the unchanged 3.
    QTest::newRow("already eaten today") << "3" << Today << "3" << Today << true << InProgress;
    // The same day as Today written with slashes does not count as already marked: 3 becomes 4,
    // and the date is rewritten in the dotted form.
    QTest::newRow("last date in another form") << "3"
                                               << "05/03/2012"
                                               << "4" << Today << false << NotNeeded;
    // Guards against a count held in one byte, where 255 plus 1 would wrap to 0 and turn the
    // status back to needed.
    QTest::newRow("count 255 goes on") << "255"
                                       << "01.03.2012"
                                       << "256" << Today << false << NotNeeded;
    // A byte would read 300 as 44, and a cap would cut it to 255; the count has to come through
    // loading whole and go on to 301.
    QTest::newRow("count above 255 from the file is kept") << "300"
                                                           << "01.03.2012"
                                                           << "301" << Today << false << NotNeeded;
}

void TestMarking::mark() {
    QFETCH(QString, count);
    QFETCH(QString, date);
    QFETCH(QString, newCount);
    QFETCH(QString, newDate);
    QFETCH(bool, refused);
    QFETCH(QString, status);
    const QString path = platform.path(ExampleName);
    // "овес" stands first without an intake, so the marked food is at row 1. A press that acted on
    // the first row instead of the selected one would show up in the checks below.
    QVERIFY(Fixtures::writeLines(
        path, journalLines({VitaminB12}, {QStringLiteral("овес"),
                                          intakeLine(QStringLiteral("рыба"), count, date)})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    // Both buttons stay hidden until a food row is selected, so there is no press without a row to
    // act on.
    QVERIFY(!w.markButton->isVisible());
    QVERIFY(!w.unmarkButton->isVisible());

    w.clickRow(w.foodList, 1);
    QCOMPARE(w.foodList->selectedRow(), w.foodList->row(1));
    QVERIFY(w.markButton->isVisible());
    QVERIFY(w.unmarkButton->isVisible());
    w.click(w.markButton);

    QCOMPARE(w.foodList->row(1)->text(1), newCount);
    QCOMPARE(w.foodList->row(1)->text(2), newDate);
    // The food left alone keeps its count; a line without an intake is shown as 0.
    QCOMPARE(w.foodList->row(0)->text(1), QStringLiteral("0"));
    // The selection is dropped after an accepted and a refused mark alike, so a further mark needs
    // the row clicked again.
    QVERIFY(!w.foodList->selectedPosition());
    QCOMPARE(platform.messages.informed, refused ? QStringList{AlreadyMarked} : QStringList{});
    QVERIFY(platform.messages.errors.isEmpty());
    // A refused mark leaves nothing to save, so the button becomes enabled only when the count has
    // changed.
    QCOMPARE(w.saveButton->isEnabled(), !refused);
    QCOMPARE(w.saveButton->text(), SaveCaption);
    QCOMPARE(w.vitaminList->row(0)->text(1), status);
}

void TestMarking::secondMarkOnTheSameDayIsRefused() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    // The index is kept for the whole test, which relies on marking not reordering the food rows.
    const int fish = w.rowOf(w.foodList, QStringLiteral("рыба"));
    w.mark(QStringLiteral("рыба"));
    QVERIFY(platform.messages.informed.isEmpty());

    // The first mark cleared the selection, so the row is selected anew before the second press.
    w.clickRow(w.foodList, fish);
    QCOMPARE(w.foodList->selectedRow(), w.foodList->row(fish));
    w.click(w.markButton);

    QCOMPARE(platform.messages.informed, QStringList{AlreadyMarked});
    QCOMPARE(w.foodList->row(fish)->text(1), QStringLiteral("1"));
    QCOMPARE(w.foodList->row(fish)->text(2), Today);
    QVERIFY(!w.foodList->selectedPosition());
    // The refusal must not undo the unsaved state left by the first, accepted mark.
    QVERIFY(w.saveButton->isEnabled());

    // The next day the same food counts again.
    platform.clock.date = QDate(2012, 3, 6);
    w.mark(QStringLiteral("рыба"));
    QCOMPARE(w.foodList->row(fish)->text(1), QStringLiteral("2"));
    QCOMPARE(w.foodList->row(fish)->text(2), QStringLiteral("06.03.2012"));
    // The list still holds only the refusal from the day before, so the mark on the new day raised
    // no message.
    QCOMPARE(platform.messages.informed, QStringList{AlreadyMarked});
    QVERIFY(platform.messages.errors.isEmpty());
}

// Follows one sum for В12 through its steps: 1 from the file is needed, 2 and 3 are in progress, 4
// is not needed, and taking one back returns it to 3. Е, the first row, is fed by neither food and
// must stay needed throughout.
void TestMarking::markRatesTheVitaminsAgain() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, exampleJournal({{QStringLiteral("молочные продукты"),
                                                        {QStringLiteral("1"), "04.03.2012"}}})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, Needed}));

    // "рыба" and "молочные продукты" feed В12 but not Е.
    w.mark(QStringLiteral("рыба"));
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, InProgress}));
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, SkyBlue}));
    QVERIFY(w.paintedInRowColour(w.vitaminList, 1));

    // The sum goes from 2 to 3, which is still inside the middle step, so the status must not
    // move.
    w.mark(QStringLiteral("молочные продукты"));
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, InProgress}));

    // "рыба" already carries the date of 5 March; without the new day its second mark would be
    // refused and the sum would stay at 3.
    platform.clock.date = QDate(2012, 3, 6);
    w.mark(QStringLiteral("рыба"));
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, NotNeeded}));
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, MoneyGreen}));
    QVERIFY(w.paintedInRowColour(w.vitaminList, 1));

    // Taking a mark back rates again as well.
    w.pressOnFood(QStringLiteral("рыба"), w.unmarkButton);
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, InProgress}));
    // Only vitamin rows change colour with the rating; all ten food rows stay white.
    QCOMPARE(w.colours(w.foodList), QList<Look::Rgb>(10, White));
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// countAfter is the count once one mark is taken back, and countMarkedAgain the count after a
// fresh mark on the same day. In the row with three the steps are 3, 2, 3.
void TestMarking::takeBack_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("countAfter");
    QTest::addColumn<QString>("statusAfter");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("countMarkedAgain");

    QTest::newRow("three, the last today: marking again the same day is accepted")
        << "3" << Today << "2" << InProgress << true << "3";
    // The last mark need not be from today to be taken back. The sum falls from 4 to 3, so the
    // status steps down from not needed to in progress.
    QTest::newRow("four, the last yesterday") << "4"
                                              << "04.03.2012"
                                              << "3" << InProgress << true << "4";
    // A count of 0 must not go negative; the press leaves the row as it was, gives no message and
    // leaves nothing to save.
    QTest::newRow("none: nothing changes") << "0"
                                           << ""
                                           << "0" << Needed << false << "1";
}

void TestMarking::takeBack() {
    QFETCH(QString, count);
    QFETCH(QString, date);
    QFETCH(QString, countAfter);
    QFETCH(QString, statusAfter);
    QFETCH(bool, changed);
    QFETCH(QString, countMarkedAgain);
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(
        path, journalLines({VitaminB12}, {intakeLine(QStringLiteral("рыба"), count, date)})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);

    w.pressOnFood(QStringLiteral("рыба"), w.unmarkButton);

    QCOMPARE(w.foodList->row(0)->text(1), countAfter);
    // Taking back clears the date even when marks remain, since the day of the mark before is not
    // stored. The empty date is also what lets the food be marked again the same day.
    QCOMPARE(w.foodList->row(0)->text(2), changed ? QString() : date);
    QCOMPARE(w.vitaminList->row(0)->text(1), statusAfter);
    QCOMPARE(w.saveButton->isEnabled(), changed);
    QVERIFY(!w.foodList->selectedPosition());
    QVERIFY(platform.messages.informed.isEmpty());

    // Marking must be accepted even where the loaded date was today, because the date is gone by
    // now.
    w.mark(QStringLiteral("рыба"));

    QCOMPARE(w.foodList->row(0)->text(1), countMarkedAgain);
    QCOMPARE(w.foodList->row(0)->text(2), Today);
    QVERIFY(w.saveButton->isEnabled());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Two sessions on one file: the first saves a mark on 5 March, the second loads that save on 6
// March, adds to it and saves again. The final comparison is by bytes, so spacing, order and
// encoding all count.
void TestMarking::saveWritesTheJournalForm() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("арахис"));
    QCOMPARE(w.saveButton->text(), SaveCaption);
    w.click(w.saveButton);
    // A successful save disables the button and changes its caption; the next mark has to bring
    // both back, as checked before the second save.
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SavedCaption);
    QVERIFY(w.loadButton->isEnabled());

    platform.clock.date = QDate(2012, 3, 6);
    // Nothing is unsaved at this point, so loading must not ask a question; the empty list of
    // questions at the end covers it.
    w.load(path);
    QCOMPARE(w.dayLabel->text(), QStringLiteral("2й день"));
    QCOMPARE(w.foodList->row(0)->text(0), QStringLiteral("арахис"));
    QCOMPARE(w.foodList->row(0)->text(1), QStringLiteral("1"));
    QCOMPARE(w.foodList->row(0)->text(2), Today);
    w.mark(QStringLiteral("арахис"));
    w.mark(QStringLiteral("рыба"));
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SaveCaption);
    w.click(w.saveButton);

    // The number of spaces brings each name to 30 characters, counted in characters and not in
    // UTF-8 bytes: "арахис" has 6 and takes 24, "растительные масла" has 18 and takes 12.
    const auto line = [](const char* name, int spaces, const char* rest) {
        return QString::fromUtf8(name) + QString(spaces, QLatin1Char(' ')) +
               QString::fromUtf8(rest);
    };
    // The ten lines ahead of the foods must come back from both saves unchanged.
    QStringList expected = Fixtures::exampleResult().mid(0, 10);
    // "арахис" has one mark from each day, hence 2 with the later date; "рыба" has one. Foods
    // never marked are written with a zero count and an empty date.
    expected += {line("арахис", 24, "(2,06.03.2012)"),  line("зеленые овощи", 17, "(0,)"),
                 line("капуста морская", 15, "(0,)"),   line("миндаль", 23, "(0,)"),
                 line("молочные продукты", 13, "(0,)"), line("овес", 26, "(0,)"),
                 line("пивные дрожжи", 17, "(0,)"),     line("растительные масла", 12, "(0,)"),
                 line("рыба", 26, "(1,06.03.2012)"),    line("шиповник", 22, "(0,)")};
    QCOMPARE(Fixtures::readBytes(path), fileBytes(expected));
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SavedCaption);
    QVERIFY(w.loadButton->isEnabled());
    QVERIFY(platform.messages.questions.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Marking and taking back returns the counts to zero, yet the file must still be written and load
// back with the same ten foods, zero counts and empty dates.
void TestMarking::saveAfterTakingEveryMarkBackWritesZeroCounts() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("овес"));
    w.pressOnFood(QStringLiteral("овес"), w.unmarkButton);

    w.click(w.saveButton);

    QCOMPARE(Fixtures::readBytes(path), fileBytes(exampleJournal()));
    w.load(path);
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    QCOMPARE(w.texts(w.foodList, 1), QStringList(10, QStringLiteral("0")));
    QCOMPARE(w.texts(w.foodList, 2), QStringList(10, QString()));
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Each row gives the foods of a journal and one vitamin caption. The counts of the foods that feed
// the vitamin are added up: below 2 is needed, 2 and 3 are under way, 4 and more is enough. Rows
// expecting no effect mostly use a count of 4, so a food wrongly counted would change the result.
void TestMarking::rating_data() {
    QTest::addColumn<QStringList>("foods");
    QTest::addColumn<QString>("vitamin");
    QTest::addColumn<QString>("status");
    QTest::addColumn<Look::Rgb>("colour");

    const QString c = QStringLiteral("С (аскорбиновая кислота)");
    // The names are Cyrillic literals in UTF-8, so they go through fromUtf8. Each intake gets the
    // same date, which leaves the count as the only thing that varies.
    const auto food = [](const char* name, const char* count) {
        return intakeLine(QString::fromUtf8(name), QString::fromUtf8(count), Today);
    };
    QTest::newRow("count 1: needed") << QStringList{food("яблоки", "1")} << c << Needed << LightRed;
    QTest::newRow("count 2: under way")
        << QStringList{food("яблоки", "2")} << c << InProgress << SkyBlue;
    QTest::newRow("count 3: under way")
        << QStringList{food("яблоки", "3")} << c << InProgress << SkyBlue;
    QTest::newRow("count 4: enough")
        << QStringList{food("яблоки", "4")} << c << NotNeeded << MoneyGreen;
    QTest::newRow("count 0 adds nothing")
        << QStringList{food("яблоки", "0")} << c << Needed << LightRed;
    QTest::newRow("counts of two foods add up")
        << QStringList{food("яблоки", "1"), food("хурма", "1")} << c << InProgress << SkyBlue;
    // Both rows must be added, 2 and 2 making 4. If one replaced the other, the sum would be 2 and
    // the status only under way.
    QTest::newRow("two rows of one food both add")
        << QStringList{food("яблоки", "2"), food("яблоки", "2")} << c << NotNeeded << MoneyGreen;
    // Pins the feeding table as the program applies it, which differs here from the list of
    // sources; the next two rows fix the opposite case, sources that do not feed.
    QTest::newRow("бобовые feed С, of which they are no source")
        << QStringList{food("бобовые", "2")} << c << InProgress << SkyBlue;
    QTest::newRow("бобовые leave Н alone, though a source of it")
        << QStringList{food("бобовые", "4")} << VitaminH << Needed << LightRed;
    QTest::newRow("бобовые leave В6 alone")
        << QStringList{food("бобовые", "4")} << QStringLiteral("В6 (пиридоксин)") << Needed
        << LightRed;
    QTest::newRow("бананы feed Н")
        << QStringList{food("бананы", "2")} << VitaminH << InProgress << SkyBlue;
    QTest::newRow("бананы feed РР")
        << QStringList{food("бананы", "4")} << QStringLiteral("РР (никотиновая кислота)")
        << NotNeeded << MoneyGreen;
    QTest::newRow("облепиха feeds В2")
        << QStringList{food("облепиха", "3")} << QStringLiteral("В2 (рибофлавин)") << InProgress
        << SkyBlue;
    QTest::newRow("облепиха feeds А") << QStringList{food("облепиха", "4")}
                                      << QStringLiteral("А (ретинол)") << NotNeeded << MoneyGreen;
    QTest::newRow("рыба does not feed Е")
        << QStringList{food("рыба", "4")} << VitaminE << Needed << LightRed;
    // Food names are matched with their case: a match here would give 4 and the status enough.
    QTest::newRow("a capitalised food name adds nothing")
        << QStringList{food("Яблоки", "4")} << c << Needed << LightRed;
    // Held in one byte, 256 would turn into 0 and the vitamin would be shown as needed.
    QTest::newRow("a count above 255 is taken whole")
        << QStringList{food("яблоки", "256")} << c << NotNeeded << MoneyGreen;
    // 255 and 1 make 256, which must not wrap to 0 on the way; the rating has to stay at enough.
    QTest::newRow("a sum stops at 255")
        << QStringList{food("яблоки", "255"), food("хурма", "1")} << c << NotNeeded << MoneyGreen;
    // Captions are matched letter by letter, so a look-alike letter from the other alphabet finds
    // no vitamin. The row then has an empty status and the unrated colour, which is not the same
    // as needed.
    QTest::newRow("a caption with a Latin B is not rated")
        << QStringList{food("рыба", "4")} << QStringLiteral("B12 (цианокобаламин)") << QString()
        << Unrated;
    QTest::newRow("a caption with a trailing space is not rated")
        << QStringList{food("яблоки", "4")} << c + QLatin1Char(' ') << QString() << Unrated;
}

// Nothing is marked here: loading alone has to work out the rating from the counts in the file.
void TestMarking::rating() {
    QFETCH(QStringList, foods);
    QFETCH(QString, vitamin);
    QFETCH(QString, status);
    QFETCH(Look::Rgb, colour);
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, journalLines({vitamin}, foods)));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    w.load(path);

    // The caption is shown exactly as the journal has it, including a trailing space that keeps it
    // from being rated.
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList{vitamin});
    QCOMPARE(w.vitaminList->row(0)->text(1), status);
    // Checks the colour held by the row, while the next line checks what is really painted in the
    // window.
    QCOMPARE(ReportList::rowColour(w.vitaminList->row(0)), colour);
    QVERIFY(w.paintedInRowColour(w.vitaminList, 0));
    QCOMPARE(w.colours(w.foodList), QList<Look::Rgb>(foods.size(), White));
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestMarking::saveFault_data() {
    QTest::addColumn<bool>("removeFolder");
    QTest::newRow("the write fails") << false;
    QTest::newRow("the journal's folder was removed after loading") << true;
}

// A failed save must keep the marks in memory, leave an existing journal untouched and allow
// another try. One row makes a single write fail, the other removes the folder from the disk.
void TestMarking::saveFault() {
    QFETCH(bool, removeFolder);
    const QString folder = platform.path(QStringLiteral("журналы"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/") + ExampleName;
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    // Kept to show later that the failed write left the old content whole, not cut short or half
    // replaced.
    const QByteArray before = Fixtures::readBytes(path);
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    if (removeFolder)
        QVERIFY(QDir(folder).removeRecursively());
    else
        platform.files.failingWrites = 1;

    // The failure offers another file; here the user declines.
    platform.messages.answers.enqueue(false);
    // The answer is queued before the press because the question comes up while the click is still
    // being handled.
    w.click(w.saveButton);

    QCOMPARE(platform.messages.errors.size(), 1);
    const QString error = platform.messages.errors.constFirst();
    QVERIFY(error.contains(path));
    QVERIFY(error.endsWith(SaveElsewhere));
    // Cuts the reason out of the message: the text after the path, less the closing offer to save
    // elsewhere, trimmed. It fails if the message names the file but gives no cause.
    const QString reason =
        error.mid(error.indexOf(path) + path.size()).chopped(SaveElsewhere.size()).trimmed();
    QVERIFY2(!reason.isEmpty(), qPrintable(error));
    // The exact wording is known only for the simulated fault; for the removed folder the test
    // asks just for some reason.
    if (!removeFolder)
        QCOMPARE(reason, QStringLiteral("Нет места на устройстве"));
    QCOMPARE(QFile::exists(path), !removeFolder);
    if (!removeFolder)
        QCOMPARE(Fixtures::readBytes(path), before);
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SaveCaption);
    QVERIFY(w.loadButton->isEnabled());
    QCOMPARE(w.foodList->row(w.rowOf(w.foodList, QStringLiteral("рыба")))->text(1),
             QStringLiteral("1"));

    // Once the fault is gone the same press saves.
    if (removeFolder)
        QVERIFY(QDir().mkdir(folder));
    w.click(w.saveButton);

    // Still the one error from the first press; the simulated fault was set for a single write, so
    // this one goes through.
    QCOMPARE(platform.messages.errors.size(), 1);
    QCOMPARE(Fixtures::readBytes(path),
             fileBytes(exampleJournal({{QStringLiteral("рыба"), {QStringLiteral("1"), Today}}})));
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SavedCaption);
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestMarking::anotherFileThatIsTheJournalMerges_data() {
    QTest::addColumn<bool>("byLink");
    QTest::newRow("its own name") << false;
#ifndef Q_OS_WIN
    // Uses the POSIX link() call, so the row exists only where unistd.h is included.
    QTest::newRow("a hard link of it") << true;
#endif
}

// The failed save's other file is the journal itself: what another program wrote there meanwhile
// is kept, the marks made here are added, and the journal stays the one open.
void TestMarking::anotherFileThatIsTheJournalMerges() {
    QFETCH(bool, byLink);
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    // Another program marks a food in the journal, unseen by the watch.
    const QStringList theirs = exampleJournal(
        {{QStringLiteral("овес"), {QStringLiteral("2"), QStringLiteral("04.03.2012")}}});
    QVERIFY(Fixtures::writeLines(path, theirs));
    // The other name is made once that program is done: its write may replace the file.
    QString chosen = path;
    if (byLink) {
#ifndef Q_OS_WIN
        // The second name leads to the same file, so comparing paths as text would take it for a
        // different one; the journal has to be recognised by the file itself.
        chosen = platform.path(QStringLiteral("ссылка.doc"));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(chosen).constData()),
                 0);
#endif
    }

    // Sets up the whole course of one press: the first write fails, the offer of another file is
    // accepted, the dialog returns the chosen path, and the write after that succeeds.
    platform.files.failingWrites = 1;
    platform.messages.answers.enqueue(true);
    platform.dialogs.savePaths.enqueue(chosen);
    w.click(w.saveButton);

    // Shows that the question and the dialog both really came up; otherwise the checks below could
    // pass by another route.
    QVERIFY(platform.allAnswersUsed());
    // The dialog offered a name of its own beside the journal, never the journal's.
    QCOMPARE(platform.dialogs.offeredSavePaths,
             QStringList{QDir::toNativeSeparators(
                 platform.path(QFileInfo(ExampleName).completeBaseName() + QStringLiteral(" (2).") +
                               QFileInfo(ExampleName).suffix()))});
    // Only the first write was reported as failed; saving to the chosen file raised no second
    // error.
    QCOMPARE(platform.messages.errors.size(), 1);
    // "овес" with 2 comes from the other program, "рыба" with 1 from this window. Writing the
    // window's own state over the file would lose the first, and reloading the file would lose the
    // second.
    QCOMPARE(Fixtures::readBytes(path),
             fileBytes(exampleJournal(
                 {{QStringLiteral("овес"), {QStringLiteral("2"), QStringLiteral("04.03.2012")}},
                  {QStringLiteral("рыба"), {QStringLiteral("1"), Today}}})));
    // Even when the link's name was chosen, the open journal keeps its original path.
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.saveButton->text(), SavedCaption);
}

// The class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included here, after the declaration.
QTEST_MAIN(TestMarking)
#include "tst_marking.moc"
