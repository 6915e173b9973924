// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the diet page's source highlighting, header clicks, sorting and comparison.
#include "windowsuite.h"

#include <QDir>

using namespace Fixtures;
using namespace Shown;

namespace {

// Drives the diet page through a real window: each test writes a journal with the fixtures, opens
// it with load, clicks lists, headers or buttons, and then reads back texts, colours, selections
// and messages. The platform object of the base class supplies the paths, queued dialog answers
// and message records that these checks read. An answer has to be queued before the click that
// asks for it. Where colours are expected to stay the same, they are read before the action and
// compared afterwards. The highlighting tests share one ten-food journal, so lit and unlit foods
// can be checked as two complementary lists.
const QString JournalName = QStringLiteral("журнал.doc");
const QString VitaminB6 = QStringLiteral("В6 (пиридоксин)");
const QString VitaminC = QStringLiteral("С (аскорбиновая кислота)");
const QString UnknownVitamin = QStringLiteral("Витамин Х");

// Foods chosen so that every vitamin of the page lights a different set of them.
const QStringList HighlightFoods{
    QStringLiteral("бананы"),        QStringLiteral("бобовые"),
    QStringLiteral("картофель"),     QStringLiteral("печеный картофель в мундире"),
    QStringLiteral("пивные дрожжи"), QStringLiteral("рыба"),
    QStringLiteral("томаты"),        QStringLiteral("Томаты"),
    QStringLiteral("шпинат"),        QStringLiteral("яблоки")};

// The foods are given as bare names, with no count or date, so the marks in a test start from an
// unused journal. The unknown vitamin is the last row and exists to be clicked without any foods
// behind it.
QStringList highlightJournal() {
    return journalLines({VitaminH, VitaminB6, VitaminC, VitaminD, VitaminK, UnknownVitamin},
                        HighlightFoods);
}

// The foods of the list that are not in lit, in list order.
QStringList allBut(const QStringList& lit) {
    // The match is case-sensitive. With "томаты" lit, "Томаты" still lands in the rest, which is
    // how the tests check that the two spellings are separate foods.
    QStringList rest;
    for (const QString& food : HighlightFoods)
        if (!lit.contains(food))
            rest.append(food);
    return rest;
}

} // namespace

// QTest runs the private slots in the order they are declared and feeds a test from the slot of
// the same name ending in _data. Renaming one of such a pair without the other leaves its QFETCH
// calls without data.
class TestHighlight : public WindowSuite {
    Q_OBJECT

private slots:
    void highlight_data();
    void highlight();
    void highlightSurvivesMarking();
    void loadingAnotherJournalLeavesNothingChosen();
    void headerClickClearsHighlightAndSelections_data();
    void headerClickClearsHighlightAndSelections();
    void sortOrdersByCount_data();
    void sortOrdersByCount();
    void sortMovesHighlightsAndSaveKeepsTheOrder();
    void compare_data();
    void compare();
    void compareWithEmptyVitaminListOpensNoDialog();
    void unreadableCompareFile_data();
    void unreadableCompareFile();
    void comparisonRowsStaySilverThroughMarking();
};

void TestHighlight::highlight_data() {
    QTest::addColumn<QString>("vitamin");
    // The expected foods have to be written in list order, because they are compared as a sequence
    // with the rows read from top to bottom.
    QTest::addColumn<QStringList>("lime");

    QTest::newRow("Н (биотин)") << VitaminH
                                << QStringList{QStringLiteral("бобовые"),
                                               QStringLiteral("пивные дрожжи"),
                                               QStringLiteral("томаты"), QStringLiteral("шпинат")};
    QTest::newRow("В6: бобовые are a source though they feed no В6")
        << VitaminB6
        << QStringList{QStringLiteral("бананы"), QStringLiteral("бобовые"),
                       QStringLiteral("картофель"), QStringLiteral("рыба")};
    QTest::newRow("С: the baked potato, not the potato")
        << VitaminC
        << QStringList{QStringLiteral("печеный картофель в мундире"), QStringLiteral("томаты"),
                       QStringLiteral("яблоки")};
    QTest::newRow("D (кальциферол)") << VitaminD << QStringList{QStringLiteral("рыба")};
    // These are the two foods of К, which highlight() lights first. Seeing them still lit shows
    // that the unknown caption left the colours alone rather than clearing them.
    QTest::newRow("an unknown caption changes no colour")
        << UnknownVitamin << QStringList{QStringLiteral("томаты"), QStringLiteral("шпинат")};
}

// Lights К, selects a food, then clicks the vitamin under test. Starting from a lit and selected
// state lets the test tell a repaint from no reaction at all.
void TestHighlight::highlight() {
    QFETCH(QString, vitamin);
    QFETCH(QStringList, lime);
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    // Read before any click, so that the later comparison shows that choosing a vitamin recolours
    // the food list and leaves the vitamin rows as they were.
    const QList<Look::Rgb> vitaminColours = w.colours(w.vitaminList);
    // К lights a set of its own first, so that a vitamin that changes nothing shows.
    w.clickRow(w.vitaminList, w.rowOf(w.vitaminList, VitaminK));
    QCOMPARE(w.foodsIn(Lime), QStringList({QStringLiteral("томаты"), QStringLiteral("шпинат")}));
    // Puts a selection in the food list and confirms it. Without this the later check that nothing
    // is selected there would hold trivially.
    w.clickRow(w.foodList, 0);
    QCOMPARE(w.foodList->selectedRow(), w.foodList->row(0));

    const int row = w.rowOf(w.vitaminList, vitamin);
    w.clickRow(w.vitaminList, row);

    QCOMPARE(w.vitaminList->selectedRow(), w.vitaminList->row(row));
    QCOMPARE(w.foodsIn(Lime), lime);
    // Together with the lime check this accounts for all ten rows. For D, one food is lime and the
    // other nine must be white, so a row left in some third colour fails.
    QCOMPARE(w.foodsIn(White), allBut(lime));
    for (int i = 0; i < w.foodList->rowCount(); ++i)
        QVERIFY(w.paintedInRowColour(w.foodList, i));
    // Choosing a vitamin drops the food selection made above, while the vitamin row itself stays
    // selected.
    QVERIFY(!w.foodList->selectedPosition());
    QCOMPARE(w.colours(w.vitaminList), vitaminColours);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// The vitamin chosen in one journal is not chosen in the next, and lights none of its foods.
void TestHighlight::loadingAnotherJournalLeavesNothingChosen() {
    const QString path = platform.path(JournalName);
    // Both journals have the same contents, so a choice remembered by name or by row number would
    // find its vitamin again in the second one and show up as lit foods.
    const QString other = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    QVERIFY(Fixtures::writeLines(other, highlightJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.clickRow(w.vitaminList, w.rowOf(w.vitaminList, VitaminK));
    QCOMPARE(w.foodsIn(Lime), QStringList({QStringLiteral("томаты"), QStringLiteral("шпинат")}));

    w.load(other);

    // The new journal starts with no selection in either list and with no lit food, although К was
    // still chosen when it was loaded.
    QVERIFY(!w.vitaminList->selectedPosition());
    QVERIFY(!w.foodList->selectedPosition());
    QCOMPARE(w.foodsIn(Lime), QStringList());
    // Chosen again, the vitamin lights its sources in the new rows.
    w.clickRow(w.vitaminList, w.rowOf(w.vitaminList, VitaminK));
    QCOMPARE(w.foodsIn(Lime), QStringList({QStringLiteral("томаты"), QStringLiteral("шпинат")}));
}

void TestHighlight::highlightSurvivesMarking() {
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.clickRow(w.vitaminList, w.rowOf(w.vitaminList, VitaminC));
    const QStringList lime = w.foodsIn(Lime);
    // Guards the comparisons below: had nothing been lit, an unchanged empty list would pass them.
    // Three is the number of foods that the С row of the highlight data lists.
    QCOMPARE(lime.size(), 3);

    // Both marked foods are lit sources of С, so the marks touch highlighted rows and also change
    // the rating of the chosen vitamin.
    w.mark(QStringLiteral("яблоки"));
    w.mark(QStringLiteral("томаты"));

    // Confirms that the marks really reached the vitamin's status, so the highlight is shown to
    // outlast a rating change and not merely an idle click.
    QCOMPARE(w.vitaminList->row(w.rowOf(w.vitaminList, VitaminC))->text(1), InProgress);
    QCOMPARE(w.foodsIn(Lime), lime);
    QCOMPARE(w.foodsIn(White), allBut(lime));
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestHighlight::headerClickClearsHighlightAndSelections_data() {
    QTest::addColumn<bool>("onVitaminList");
    // The section is the column number: 0 to 2 in the food list, 0 and 1 in the vitamin list. The
    // row names are the header captions.
    QTest::addColumn<int>("section");
    QTest::newRow("Питание") << false << 0;
    QTest::newRow("Принято") << false << 1;
    QTest::newRow("Последний прием") << false << 2;
    QTest::newRow("Авитаминоз") << true << 0;
    QTest::newRow("Лечение") << true << 1;
}

// A click on any header of either list must reset both lists, so each data row checks the list
// that was clicked and the other one too.
void TestHighlight::headerClickClearsHighlightAndSelections() {
    QFETCH(bool, onVitaminList);
    QFETCH(int, section);
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    const QList<Look::Rgb> vitaminColours = w.colours(w.vitaminList);
    w.clickRow(w.vitaminList, w.rowOf(w.vitaminList, VitaminH));
    // The food is clicked after the vitamin because choosing a vitamin clears the food selection.
    // In the other order the food list would have nothing selected to clear. "рыба" is not a
    // source of Н, so the four lit foods are all other rows.
    w.clickRow(w.foodList, w.rowOf(w.foodList, QStringLiteral("рыба")));
    QCOMPARE(w.foodsIn(Lime).size(), 4);
    QVERIFY(w.foodList->selectedRow().isValid());
    QVERIFY(w.vitaminList->selectedRow().isValid());

    w.clickHeader(onVitaminList ? w.vitaminList : w.foodList, section);

    // The full list in its original order shows two things at once: no food is lit any longer, and
    // a header click does not sort the foods.
    QCOMPARE(w.foodsIn(White), HighlightFoods);
    for (int i = 0; i < w.foodList->rowCount(); ++i)
        QVERIFY(w.paintedInRowColour(w.foodList, i));
    QVERIFY(!w.foodList->selectedPosition());
    QVERIFY(!w.vitaminList->selectedPosition());
    // The vitamin rows keep their journal order too, so clicking a header there does not sort them
    // either.
    QCOMPARE(w.texts(w.vitaminList, 0),
             QStringList({VitaminH, VitaminB6, VitaminC, VitaminD, VitaminK, UnknownVitamin}));
    QCOMPARE(w.colours(w.vitaminList), vitaminColours);
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestHighlight::sortOrdersByCount_data() {
    QTest::addColumn<QStringList>("counts");
    // Entry i of counts belongs to food i. The order lists those original indexes as they should
    // stand after sorting, from the lowest count up.
    QTest::addColumn<QList<int>>("order");

    // Sorted as numbers the counts read 0, 2, 9, 10, which are the indexes 3, 2, 0, 1. Sorted as
    // texts, "10" would come before "2".
    QTest::newRow("counts as numbers, not texts")
        << QStringList{"9", "10", "2", "0"} << QList<int>{3, 2, 0, 1};
    // The sort has to be stable: the two foods with count 1 stay as 1 then 3, and those with count
    // 2 as 0 then 2, after the single zero at index 4.
    QTest::newRow("equal counts keep their order")
        << QStringList{"2", "1", "2", "1", "0"} << QList<int>{4, 1, 3, 0, 2};
    // The expected sequence is 3, 300, 1000. Compared as texts, these counts would already be in
    // order and the rows would not move.
    QTest::newRow("counts above 255") << QStringList{"1000", "3", "300"} << QList<int>{1, 2, 0};
    QTest::newRow("already in order") << QStringList{"0", "1", "2"} << QList<int>{0, 1, 2};
    QTest::newRow("one row") << QStringList{"7"} << QList<int>{0};
}

void TestHighlight::sortOrdersByCount() {
    QFETCH(QStringList, counts);
    QFETCH(QList<int>, order);
    QStringList foodLines;
    QStringList expectedFoods;
    QStringList expectedCounts;
    // Counts are paired with foods by position, so a data row may not hold more counts than
    // HighlightFoods has entries. The longest one here has five.
    for (int i = 0; i < counts.size(); ++i)
        foodLines.append(intakeLine(HighlightFoods.at(i), counts.at(i), QString()));
    // Builds both expected columns from the same indexes, so a count that became separated from
    // its food by the sort would fail one of the two comparisons.
    for (int i : order) {
        expectedFoods.append(HighlightFoods.at(i));
        expectedCounts.append(counts.at(i));
    }
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminH}, foodLines)));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    // Selects a row so that the check after the sort can show that sorting clears the selection.
    w.clickRow(w.foodList, 0);

    w.click(w.sortButton);

    QCOMPARE(w.texts(w.foodList, 0), expectedFoods);
    QCOMPARE(w.texts(w.foodList, 1), expectedCounts);
    QVERIFY(!w.foodList->selectedPosition());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestHighlight::sortMovesHighlightsAndSaveKeepsTheOrder() {
    const QString path = platform.path(JournalName);
    const QString tomatoes = QStringLiteral("томаты");
    const QString fish = QStringLiteral("рыба");
    const QString apples = QStringLiteral("яблоки");
    const QString bananas = QStringLiteral("бананы");
    // The counts 9, 10, 2, 0 need a real reordering, and only two of the rows have dates, so a
    // date that did not travel with its row would be seen.
    QVERIFY(Fixtures::writeLines(
        path,
        journalLines({VitaminH},
                     {intakeLine(tomatoes, "9", "01.03.2012"), intakeLine(fish, "10", "02.03.2012"),
                      intakeLine(apples, "2", ""), intakeLine(bananas, "0", "")})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    // Н is the only vitamin of this journal, hence row 0. Of the four foods it lights just
    // "томаты".
    w.clickRow(w.vitaminList, 0);
    QCOMPARE(w.foodsIn(Lime), QStringList{tomatoes});

    w.click(w.sortButton);

    QCOMPARE(w.texts(w.foodList, 0), QStringList({bananas, apples, tomatoes, fish}));
    // The dates moved with their foods: the two undated rows are now first, and 01.03.2012 went
    // from row 0 to row 2 with "томаты".
    QCOMPARE(w.texts(w.foodList, 2),
             QStringList({QString(), QString(), QStringLiteral("01.03.2012"), "02.03.2012"}));
    // The lime colour belongs to the food and not to the position: it left row 0 and is now in row
    // 2.
    QCOMPARE(w.colours(w.foodList), QList<Look::Rgb>({White, White, Lime, White}));
    QVERIFY(w.paintedInRowColour(w.foodList, 2));

    // A mark does not move its row, and the save writes the rows as they stand.
    w.mark(bananas);
    w.mark(apples);
    QCOMPARE(w.texts(w.foodList, 0), QStringList({bananas, apples, tomatoes, fish}));
    w.click(w.saveButton);

    // The whole file is compared, so order, counts and dates are checked together. The two marked
    // foods went from 0 to 1 and from 2 to 3 and took the test's date, while the unmarked ones
    // kept their old dates.
    QCOMPARE(Fixtures::readBytes(path),
             fileBytes(journalLines({VitaminH}, {intakeLine(bananas, "1", "05.03.2012"),
                                                 intakeLine(apples, "3", "05.03.2012"),
                                                 intakeLine(tomatoes, "9", "01.03.2012"),
                                                 intakeLine(fish, "10", "02.03.2012")})));
    QCOMPARE(w.saveButton->text(), SavedCaption);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestHighlight::compare_data() {
    // The journal that compare() loads lists only VitaminE. These columns give the lines of the
    // other file, the vitamins it should add below that row, and the button caption afterwards.
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("caption");

    const QString header = QStringLiteral("Результаты тестирования 01.03.2012");
    const QString heading = QStringLiteral("Выявлен авитаминоз:");
    const QStringList food{QStringLiteral("рыба")};
    QTest::newRow("one vitamin more in the other file")
        << journalLines({VitaminD, VitaminE}, food) << QStringList{VitaminD} << OkCaption;
    // Nothing is added, yet the caption still changes: it reports that the other file was read,
    // not that differences were found.
    QTest::newRow("every vitamin already listed")
        << journalLines({VitaminE}, food) << QStringList{} << OkCaption;
    QTest::newRow("a lower-case first letter counts as present")
        << journalLines({QStringLiteral("е (токоферол)")}, food) << QStringList{} << OkCaption;
    // VitaminE is skipped as already listed, and К stays before D because the other file has them
    // in that order.
    QTest::newRow("two missing, in file order")
        << journalLines({VitaminK, VitaminE, VitaminD}, food) << QStringList{VitaminK, VitaminD}
        << OkCaption;
    // The lines are written out by hand here, since journalLines is not given a heading to vary.
    // The section ends at the blank line after the vitamin.
    QTest::newRow("a heading in capitals is found")
        << QStringList{header, QString(), heading.toUpper(), QString(), VitaminD, QString()}
        << QStringList{VitaminD} << OkCaption;
    // There is no blank line and no food section after the vitamin, so the end of the file has to
    // close the section.
    QTest::newRow("a vitamin section up to the end of the file")
        << QStringList{header, QString(), heading, QString(), VitaminD} << QStringList{VitaminD}
        << OkCaption;
    // Without a heading the vitamins in the file are not recognised: no row is added and the
    // caption stays as it was, unlike a comparison that finds nothing new.
    QTest::newRow("no heading") << QStringList{header, QString(), VitaminD, VitaminK}
                                << QStringList{} << CompareCaption;
    // A heading on the very first line does not count as one, so the vitamin below it is not
    // taken.
    QTest::newRow("a heading on the first line only")
        << QStringList{heading, QString(), VitaminD} << QStringList{} << CompareCaption;
}

void TestHighlight::compare() {
    QFETCH(QStringList, other);
    QFETCH(QStringList, added);
    QFETCH(QString, caption);
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(Fixtures::writeLines(
        path, journalLines({VitaminE}, {QStringLiteral("рыба"), QStringLiteral("овес")})));
    QVERIFY(Fixtures::writeLines(otherPath, other));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    QCOMPARE(w.compareButton->text(), CompareCaption);

    // Queued before the click because the file dialog takes its answer from this queue while the
    // click is being handled.
    platform.dialogs.openPaths.enqueue(otherPath);
    w.click(w.compareButton);

    QCOMPARE(w.compareButton->text(), caption);
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminE} + added);
    // The journal's own row keeps its colour and each added row is silver. With two vitamins added
    // the list reads LightRed, Silver, Silver, and the added rows have an empty status.
    QCOMPARE(w.colours(w.vitaminList),
             QList<Look::Rgb>{LightRed} + QList<Look::Rgb>(added.size(), Silver));
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList{Needed} + QStringList(added.size(), QString()));
    for (int i = 0; i < w.vitaminList->rowCount(); ++i)
        QVERIFY(w.paintedInRowColour(w.vitaminList, i));
    // One run belongs to loading the journal and one to choosing the file to compare with.
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.allAnswersUsed());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());

    // Once the caption has changed, the next click takes the added rows away again. The dialog
    // count stays at two, so this click does not ask for a file.
    if (caption == OkCaption) {
        w.click(w.compareButton);
        QCOMPARE(w.compareButton->text(), CompareCaption);
        QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminE});
        QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>{LightRed});
        QCOMPARE(platform.dialogs.openRuns, 2);
    }
}

void TestHighlight::compareWithEmptyVitaminListOpensNoDialog() {
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    const QString brokenPath = platform.path(QStringLiteral("сломанный.doc"));
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminE}, {QStringLiteral("рыба")})));
    QVERIFY(Fixtures::writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("рыба")})));
    QVERIFY(Fixtures::writeLines(brokenPath, {QStringLiteral("не журнал")}));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    // No journal has been loaded yet, so the vitamin list is empty and the click must not bring up
    // a dialog.
    w.click(w.compareButton);
    QCOMPARE(platform.dialogs.openRuns, 0);
    QCOMPARE(w.compareButton->text(), CompareCaption);

    // A failed load empties the list but leaves the caption, which then waits for a journal.
    w.load(path);
    platform.dialogs.openPaths.enqueue(otherPath);
    w.click(w.compareButton);
    QCOMPARE(w.compareButton->text(), OkCaption);
    w.load(brokenPath);
    QCOMPARE(platform.messages.informed, QStringList{LoadFailed});
    QCOMPARE(w.vitaminList->rowCount(), 0);
    // Taken after the failed load, because loading runs the dialog as well. Only the click that
    // follows is measured against it.
    const int runs = platform.dialogs.openRuns;

    w.click(w.compareButton);

    QCOMPARE(platform.dialogs.openRuns, runs);
    QCOMPARE(w.compareButton->text(), OkCaption);
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestHighlight::unreadableCompareFile_data() {
    // An empty name stands for a cancelled dialog. The folder flag tells the test to create a
    // directory under that name, so that the path exists but is not a readable file.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder") << QStringLiteral("папка") << true;
    QTest::newRow("a file that does not exist") << QStringLiteral("нет такого.doc") << false;
    QTest::newRow("the dialog cancelled") << QString() << false;
}

void TestHighlight::unreadableCompareFile() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString path = platform.path(JournalName);
    // The empty name is passed on as an empty path instead of being joined to the test folder,
    // since an empty answer is what represents cancelling.
    const QString otherPath = name.isEmpty() ? QString() : platform.path(name);
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminE}, {QStringLiteral("рыба")})));
    if (folder)
        QVERIFY(QDir(platform.dir.path()).mkdir(name));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);

    platform.dialogs.openPaths.enqueue(otherPath);
    w.click(w.compareButton);

    // Cancelling is silent, while a path that cannot be read gives exactly one error, which must
    // contain that path.
    QCOMPARE(platform.messages.errors.size(), otherPath.isEmpty() ? 0 : 1);
    if (!otherPath.isEmpty())
        QVERIFY(platform.messages.errors.constFirst().contains(otherPath));
    // After either outcome the page is as it was before the click: the same caption, the one
    // vitamin and its colour.
    QCOMPARE(w.compareButton->text(), CompareCaption);
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminE});
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>{LightRed});
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestHighlight::comparisonRowsStaySilverThroughMarking() {
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    // "рыба" starts at 3, so a single mark takes it to 4, the value at which the ratings are
    // checked below.
    QVERIFY(Fixtures::writeLines(
        path, exampleJournal({{QStringLiteral("рыба"), {QStringLiteral("3"), "04.03.2012"}}})));
    QVERIFY(
        Fixtures::writeLines(otherPath, journalLines({VitaminD, VitaminB12, VitaminK}, {"рыба"})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    platform.dialogs.openPaths.enqueue(otherPath);
    w.click(w.compareButton);
    // В12 is in both journals and is not repeated. D and К come after the journal's own two rows.
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminE, VitaminB12, VitaminD, VitaminK}));

    // A comparison row lights its vitamin's foods like any other row.
    w.clickRow(w.vitaminList, 2);
    QCOMPARE(w.foodsIn(Lime),
             QStringList({QStringLiteral("молочные продукты"), QStringLiteral("рыба")}));

    // "рыба" feeds D up to 4, which would rate the row if it were not a comparison row.
    w.mark(QStringLiteral("рыба"));

    // The mark did change the ratings, as В12 is now NotNeeded, while both comparison rows still
    // have an empty status and the silver colour.
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, NotNeeded, QString(), QString()}));
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, MoneyGreen, Silver, Silver}));
    QCOMPARE(w.compareButton->text(), OkCaption);

    w.click(w.compareButton);

    // Removing the comparison rows leaves the journal's own rows with the ratings they gained from
    // the mark, not those they had before the comparison.
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminE, VitaminB12}));
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, MoneyGreen}));
    QCOMPARE(w.compareButton->text(), CompareCaption);
    // The mark is still unsaved, and ending the comparison must not make the page look saved.
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.allAnswersUsed());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Generates main with a QApplication for the widgets. The moc output is included below it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHighlight)
#include "tst_highlight.moc"
