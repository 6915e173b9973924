// Window tests of the diet page's source highlighting, header clicks, sorting and comparison.
#include "tst_dietpage.h"

#include <QDir>

using namespace DietPage;

namespace {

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

QStringList highlightJournal() {
    return journalLines({VitaminH, VitaminB6, VitaminC, VitaminD, VitaminK, UnknownVitamin},
                        HighlightFoods);
}

// The foods of the list that are not in lit, in list order.
QStringList allBut(const QStringList& lit) {
    QStringList rest;
    for (const QString& food : HighlightFoods)
        if (!lit.contains(food))
            rest.append(food);
    return rest;
}

} // namespace

class TestHighlight : public QObject {
    Q_OBJECT

private slots:
    void highlight_data();
    void highlight();
    void highlightSurvivesMarking();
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
    QTest::newRow("an unknown caption changes no colour")
        << UnknownVitamin << QStringList{QStringLiteral("томаты"), QStringLiteral("шпинат")};
}

void TestHighlight::highlight() {
    QFETCH(QString, vitamin);
    QFETCH(QStringList, lime);
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    const QList<RowColour> vitaminColours = Window::colours(w.LV1);
    // К lights a set of its own first, so that a vitamin that changes nothing shows.
    Window::clickRow(w.LV1, Window::rowOf(w.LV1, VitaminK));
    QCOMPARE(w.foodsIn(Lime), QStringList({QStringLiteral("томаты"), QStringLiteral("шпинат")}));
    Window::clickRow(w.LV, 0);
    QCOMPARE(w.LV->selectedRow(), w.LV->row(0));

    const int row = Window::rowOf(w.LV1, vitamin);
    Window::clickRow(w.LV1, row);

    QCOMPARE(w.LV1->selectedRow(), w.LV1->row(row));
    QCOMPARE(w.foodsIn(Lime), lime);
    QCOMPARE(w.foodsIn(White), allBut(lime));
    for (int i = 0; i < w.LV->rowCount(); ++i)
        QVERIFY(Window::paintedInRowColour(w.LV, i));
    QVERIFY(w.LV->selectedItems().isEmpty());
    QCOMPARE(Window::colours(w.LV1), vitaminColours);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::highlightSurvivesMarking() {
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    Window::clickRow(w.LV1, Window::rowOf(w.LV1, VitaminC));
    const QStringList lime = w.foodsIn(Lime);
    QCOMPARE(lime.size(), 3);

    w.mark(QStringLiteral("яблоки"));
    w.mark(QStringLiteral("томаты"));

    QCOMPARE(w.LV1->row(Window::rowOf(w.LV1, VitaminC))->text(1), InProgress);
    QCOMPARE(w.foodsIn(Lime), lime);
    QCOMPARE(w.foodsIn(White), allBut(lime));
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::headerClickClearsHighlightAndSelections_data() {
    QTest::addColumn<bool>("vitaminList");
    QTest::addColumn<int>("section");
    QTest::newRow("Питание") << false << 0;
    QTest::newRow("Принято") << false << 1;
    QTest::newRow("Последний прием") << false << 2;
    QTest::newRow("Авитаминоз") << true << 0;
    QTest::newRow("Лечение") << true << 1;
}

void TestHighlight::headerClickClearsHighlightAndSelections() {
    QFETCH(bool, vitaminList);
    QFETCH(int, section);
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, highlightJournal()));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    const QList<RowColour> vitaminColours = Window::colours(w.LV1);
    Window::clickRow(w.LV1, Window::rowOf(w.LV1, VitaminH));
    Window::clickRow(w.LV, Window::rowOf(w.LV, QStringLiteral("рыба")));
    QCOMPARE(w.foodsIn(Lime).size(), 4);
    QVERIFY(w.LV->selectedRow());
    QVERIFY(w.LV1->selectedRow());

    Window::clickHeader(vitaminList ? w.LV1 : w.LV, section);

    QCOMPARE(w.foodsIn(White), HighlightFoods);
    for (int i = 0; i < w.LV->rowCount(); ++i)
        QVERIFY(Window::paintedInRowColour(w.LV, i));
    QVERIFY(w.LV->selectedItems().isEmpty());
    QVERIFY(w.LV1->selectedItems().isEmpty());
    QCOMPARE(Window::texts(w.LV1, 0),
             QStringList({VitaminH, VitaminB6, VitaminC, VitaminD, VitaminK, UnknownVitamin}));
    QCOMPARE(Window::colours(w.LV1), vitaminColours);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::sortOrdersByCount_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("counts as numbers, not texts")
        << QStringList{"9", "10", "2", "0"} << QList<int>{3, 2, 0, 1};
    QTest::newRow("equal counts keep their order")
        << QStringList{"2", "1", "2", "1", "0"} << QList<int>{4, 1, 3, 0, 2};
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
    for (int i = 0; i < counts.size(); ++i)
        foodLines.append(intakeLine(HighlightFoods.at(i), counts.at(i), QString()));
    for (int i : order) {
        expectedFoods.append(HighlightFoods.at(i));
        expectedCounts.append(counts.at(i));
    }
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminH}, foodLines)));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    Window::clickRow(w.LV, 0);

    Window::click(w.Button2);

    QCOMPARE(Window::texts(w.LV, 0), expectedFoods);
    QCOMPARE(Window::texts(w.LV, 1), expectedCounts);
    QVERIFY(w.LV->selectedItems().isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::sortMovesHighlightsAndSaveKeepsTheOrder() {
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    const QString tomatoes = QStringLiteral("томаты");
    const QString fish = QStringLiteral("рыба");
    const QString apples = QStringLiteral("яблоки");
    const QString bananas = QStringLiteral("бананы");
    QVERIFY(Fixtures::writeLines(
        path,
        journalLines({VitaminH},
                     {intakeLine(tomatoes, "9", "01.03.2012"), intakeLine(fish, "10", "02.03.2012"),
                      intakeLine(apples, "2", ""), intakeLine(bananas, "0", "")})));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    Window::clickRow(w.LV1, 0);
    QCOMPARE(w.foodsIn(Lime), QStringList{tomatoes});

    Window::click(w.Button2);

    QCOMPARE(Window::texts(w.LV, 0), QStringList({bananas, apples, tomatoes, fish}));
    QCOMPARE(Window::texts(w.LV, 2),
             QStringList({QString(), QString(), QStringLiteral("01.03.2012"), "02.03.2012"}));
    QCOMPARE(Window::colours(w.LV), QList<RowColour>({White, White, Lime, White}));
    QVERIFY(Window::paintedInRowColour(w.LV, 2));

    // A mark does not move its row, and the save writes the rows as they stand.
    w.mark(bananas);
    w.mark(apples);
    QCOMPARE(Window::texts(w.LV, 0), QStringList({bananas, apples, tomatoes, fish}));
    Window::click(w.Button1);

    QCOMPARE(Fixtures::readBytes(path),
             fileBytes(journalLines({VitaminH}, {intakeLine(bananas, "1", "05.03.2012"),
                                                 intakeLine(apples, "3", "05.03.2012"),
                                                 intakeLine(tomatoes, "9", "01.03.2012"),
                                                 intakeLine(fish, "10", "02.03.2012")})));
    QCOMPARE(w.Button1->text(), SavedCaption);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::compare_data() {
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("caption");

    const QString header = QStringLiteral("Результаты тестирования 01.03.2012");
    const QString heading = QStringLiteral("Выявлен авитаминоз:");
    const QStringList food{QStringLiteral("рыба")};
    QTest::newRow("one vitamin more in the other file")
        << journalLines({VitaminD, VitaminE}, food) << QStringList{VitaminD} << OkCaption;
    QTest::newRow("every vitamin already listed")
        << journalLines({VitaminE}, food) << QStringList{} << OkCaption;
    QTest::newRow("a lower-case first letter counts as present")
        << journalLines({QStringLiteral("е (токоферол)")}, food) << QStringList{} << OkCaption;
    QTest::newRow("two missing, in file order")
        << journalLines({VitaminK, VitaminE, VitaminD}, food) << QStringList{VitaminK, VitaminD}
        << OkCaption;
    QTest::newRow("a heading in capitals is found")
        << QStringList{header, QString(), heading.toUpper(), QString(), VitaminD, QString()}
        << QStringList{VitaminD} << OkCaption;
    QTest::newRow("a vitamin section up to the end of the file")
        << QStringList{header, QString(), heading, QString(), VitaminD} << QStringList{VitaminD}
        << OkCaption;
    QTest::newRow("no heading") << QStringList{header, QString(), VitaminD, VitaminK}
                                << QStringList{} << CompareCaption;
    QTest::newRow("a heading on the first line only")
        << QStringList{heading, QString(), VitaminD} << QStringList{} << CompareCaption;
}

void TestHighlight::compare() {
    QFETCH(QStringList, other);
    QFETCH(QStringList, added);
    QFETCH(QString, caption);
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(Fixtures::writeLines(
        path, journalLines({VitaminE}, {QStringLiteral("рыба"), QStringLiteral("овес")})));
    QVERIFY(Fixtures::writeLines(otherPath, other));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    QCOMPARE(w.Button4->text(), CompareCaption);

    platform.dialogs.openPaths.enqueue(otherPath);
    Window::click(w.Button4);

    QCOMPARE(w.Button4->text(), caption);
    QCOMPARE(Window::texts(w.LV1, 0), QStringList{VitaminE} + added);
    QCOMPARE(Window::colours(w.LV1),
             QList<RowColour>{LightRed} + QList<RowColour>(added.size(), Silver));
    QCOMPARE(Window::texts(w.LV1, 1), QStringList{Needed} + QStringList(added.size(), QString()));
    for (int i = 0; i < w.LV1->rowCount(); ++i)
        QVERIFY(Window::paintedInRowColour(w.LV1, i));
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.allAnswersUsed());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());

    if (caption == OkCaption) {
        Window::click(w.Button4);
        QCOMPARE(w.Button4->text(), CompareCaption);
        QCOMPARE(Window::texts(w.LV1, 0), QStringList{VitaminE});
        QCOMPARE(Window::colours(w.LV1), QList<RowColour>{LightRed});
        QCOMPARE(platform.dialogs.openRuns, 2);
    }
}

void TestHighlight::compareWithEmptyVitaminListOpensNoDialog() {
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    const QString brokenPath = platform.path(QStringLiteral("сломанный.doc"));
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminE}, {QStringLiteral("рыба")})));
    QVERIFY(Fixtures::writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("рыба")})));
    QVERIFY(Fixtures::writeLines(brokenPath, {QStringLiteral("не журнал")}));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());

    Window::click(w.Button4);
    QCOMPARE(platform.dialogs.openRuns, 0);
    QCOMPARE(w.Button4->text(), CompareCaption);

    // A failed load empties the list but leaves the caption, which then waits for a journal.
    w.load(path);
    platform.dialogs.openPaths.enqueue(otherPath);
    Window::click(w.Button4);
    QCOMPARE(w.Button4->text(), OkCaption);
    w.load(brokenPath);
    QCOMPARE(platform.messages.informed, QStringList{LoadFailed});
    QCOMPARE(w.LV1->rowCount(), 0);
    const int runs = platform.dialogs.openRuns;

    Window::click(w.Button4);

    QCOMPARE(platform.dialogs.openRuns, runs);
    QCOMPARE(w.Button4->text(), OkCaption);
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::unreadableCompareFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder") << QStringLiteral("папка") << true;
    QTest::newRow("a file that does not exist") << QStringLiteral("нет такого.doc") << false;
    QTest::newRow("the dialog cancelled") << QString() << false;
}

void TestHighlight::unreadableCompareFile() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    const QString otherPath = name.isEmpty() ? QString() : platform.path(name);
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminE}, {QStringLiteral("рыба")})));
    if (folder)
        QVERIFY(QDir(platform.dir.path()).mkdir(name));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);

    platform.dialogs.openPaths.enqueue(otherPath);
    Window::click(w.Button4);

    QCOMPARE(platform.messages.errors.size(), otherPath.isEmpty() ? 0 : 1);
    if (!otherPath.isEmpty())
        QVERIFY(platform.messages.errors.constFirst().contains(otherPath));
    QCOMPARE(w.Button4->text(), CompareCaption);
    QCOMPARE(Window::texts(w.LV1, 0), QStringList{VitaminE});
    QCOMPARE(Window::colours(w.LV1), QList<RowColour>{LightRed});
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.allAnswersUsed());
}

void TestHighlight::comparisonRowsStaySilverThroughMarking() {
    TestPlatform platform;
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(Fixtures::writeLines(
        path, exampleJournal({{QStringLiteral("рыба"), {QStringLiteral("3"), "04.03.2012"}}})));
    QVERIFY(
        Fixtures::writeLines(otherPath, journalLines({VitaminD, VitaminB12, VitaminK}, {"рыба"})));
    Window w(platform);
    QVERIFY(w.complete());
    QVERIFY(w.showDietPage());
    w.load(path);
    platform.dialogs.openPaths.enqueue(otherPath);
    Window::click(w.Button4);
    QCOMPARE(Window::texts(w.LV1, 0), QStringList({VitaminE, VitaminB12, VitaminD, VitaminK}));

    // A comparison row lights its vitamin's foods like any other row.
    Window::clickRow(w.LV1, 2);
    QCOMPARE(w.foodsIn(Lime),
             QStringList({QStringLiteral("молочные продукты"), QStringLiteral("рыба")}));

    // "рыба" feeds D up to 4, which would rate the row if it were not a comparison row.
    w.mark(QStringLiteral("рыба"));

    QCOMPARE(Window::texts(w.LV1, 1), QStringList({Needed, NotNeeded, QString(), QString()}));
    QCOMPARE(Window::colours(w.LV1), QList<RowColour>({LightRed, MoneyGreen, Silver, Silver}));
    QCOMPARE(w.Button4->text(), OkCaption);

    Window::click(w.Button4);

    QCOMPARE(Window::texts(w.LV1, 0), QStringList({VitaminE, VitaminB12}));
    QCOMPARE(Window::colours(w.LV1), QList<RowColour>({LightRed, MoneyGreen}));
    QCOMPARE(w.Button4->text(), CompareCaption);
    QVERIFY(w.Button1->isEnabled());
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.allAnswersUsed());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

QTEST_MAIN(TestHighlight)
#include "tst_highlight.moc"
