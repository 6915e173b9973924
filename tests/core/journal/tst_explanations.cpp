// SPDX-License-Identifier: GPL-3.0-or-later
// The tooltips that explain a vitamin's status and what a food brings to the journal.
#include "journal/explanations.h"
#include "journalfixtures.h"

#include <QTest>

using namespace JournalFixtures;

namespace {

const QString K = QStringLiteral("К (филлохинон)");

// The entries follow the order of ExampleFoods, so a position in that list is also the position of
// the food's entry here.
QList<FoodEntry> exampleEntries() {
    QList<FoodEntry> foods;
    for (const QString& name : ExampleFoods)
        foods.append(food(name));
    return foods;
}

// The example foods with some counts changed: {"миндаль", 2}...
QList<FoodEntry> exampleFoodsWith(const QList<QPair<QString, std::uint64_t>>& counts) {
    QList<FoodEntry> foods = exampleEntries();
    // The name has to be spelled as in ExampleFoods. For an unknown name indexOf gives -1, which
    // is no valid position in the list.
    for (const auto& [name, count] : counts)
        foods[ExampleFoods.indexOf(name)].count = count;
    return foods;
}

// Captions are compared exactly and the first match wins. Rows added by a comparison are found as
// well, since they are listed among the journal's vitamins. A result of -1 is a row outside the
// journal.
int rowOf(const Journal& journal, const QString& caption) {
    for (int i = 0; i < journal.vitamins().size(); ++i)
        if (journal.vitamins().at(i).caption == caption)
            return i;
    return -1;
}

// The position is valid for the current order of the rows, so it has to be looked up again after
// sorting.
int foodRowOf(const Journal& journal, const QString& name) {
    for (int i = 0; i < journal.foods().size(); ++i)
        if (journal.foods().at(i).name == name)
            return i;
    return -1;
}

} // namespace

// Most cases build a file's bytes, load them into a Journal and ask Explanations about a row. The
// texts are therefore checked together with the reading of the file and with the journal's own
// scoring.
class TestExplanations : public QObject {
    Q_OBJECT

private slots:
    void vitamin_data();
    void vitamin();
    void comparisonRow();
    void foodTooltip_data();
    void foodTooltip();
    void textsFollowMarksAndTakeBack();
    void rowsOutsideTheJournal();
};

void TestExplanations::vitamin_data() {
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    const QStringList vitamins{E, K};
    // The distance is measured to the next status: with nothing counted, 2 are left until «в
    // процессе». With no shares to list, the text suggests foods instead and stops after three.
    QTest::newRow("fresh journal names three foods that would help")
        << vitamins << exampleEntries() << E
        << QStringLiteral("Набрано: 0. До «в процессе» осталось 2.\nПока ничего не засчитано. "
                          "Помогут: арахис, зеленые овощи, миндаль.");
    QTest::newRow("one mark")
        << vitamins << exampleFoodsWith({{QStringLiteral("миндаль"), 1}}) << E
        << QStringLiteral("Набрано: 1. До «в процессе» осталось 1.\nЗасчитано: миндаль — 1.");
    // The second point reaches «в процессе», so the target becomes «не нужно» at 4 and the
    // remainder is 4 - 2 = 2.
    QTest::newRow("from 1 to 2 the status moves on")
        << vitamins << exampleFoodsWith({{QStringLiteral("миндаль"), 2}}) << E
        << QStringLiteral("Набрано: 2. До «не нужно» осталось 2.\nЗасчитано: миндаль — 2.");
    // "миндаль" with 2 is listed before "растительные масла" with 1, although the counts are given
    // the other way round. The sum is 3, so 1 is left.
    QTest::newRow("shares largest first")
        << vitamins
        << exampleFoodsWith(
               {{QStringLiteral("растительные масла"), 1}, {QStringLiteral("миндаль"), 2}})
        << E
        << QStringLiteral("Набрано: 3. До «не нужно» осталось 1.\nЗасчитано: миндаль — 2, "
                          "растительные масла — 1.");
    // 2 + 1 + 1 makes 4, the first sum at which the remainder is replaced by the statement that no
    // more is required.
    QTest::newRow("from 3 to 4 it is enough")
        << vitamins
        << exampleFoodsWith({{QStringLiteral("миндаль"), 2},
                             {QStringLiteral("растительные масла"), 1},
                             {QStringLiteral("шиповник"), 1}})
        << E
        << QStringLiteral("Набрано: 4. Статус «не нужно»: больше не требуется.\nЗасчитано: "
                          "миндаль — 2, растительные масла — 1, шиповник — 1.");
    // The journal does hold three marks, but they belong to К. For Е the total stays at 0 and the
    // suggestions appear as in a fresh journal.
    QTest::newRow("a food eaten only for another vitamin is not counted")
        << vitamins << exampleFoodsWith({{QStringLiteral("капуста морская"), 3}}) << E
        << QStringLiteral("Набрано: 0. До «в процессе» осталось 2.\nПока ничего не засчитано. "
                          "Помогут: арахис, зеленые овощи, миндаль.");
    // The same two marks on "шиповник" also count for Е; each vitamin gets the full number and not
    // a part of it.
    QTest::newRow("one food credits several vitamins")
        << vitamins << exampleFoodsWith({{QStringLiteral("шиповник"), 2}}) << K
        << QStringLiteral("Набрано: 2. До «не нужно» осталось 2.\nЗасчитано: шиповник — 2.");
    // 200 + 100 would be 300, and the total shown is capped at 255. The shares below it are not
    // scaled down and still read 200 and 100.
    QTest::newRow("the sum stops at 255")
        << vitamins
        << exampleFoodsWith({{QStringLiteral("миндаль"), 200}, {QStringLiteral("арахис"), 100}})
        << E
        << QStringLiteral("Набрано: 255. Статус «не нужно»: больше не требуется.\nЗасчитано: "
                          "миндаль — 200, арахис — 100.");
    // The journal has one food and it is no source of D, so there is nothing to suggest and the
    // second sentence says so.
    QTest::newRow("no food of the journal supplies it")
        << QStringList{E, D} << QList<FoodEntry>{food(QStringLiteral("арахис"))} << D
        << QStringLiteral("Набрано: 0. До «в процессе» осталось 2.\nПока ничего не засчитано; в "
                          "журнале нет продуктов с этим витамином.");
    // The Latin letter looks the same as the Cyrillic one, but captions are compared by character,
    // so this row gets neither a total nor a status.
    QTest::newRow("a caption with a Latin E is not a vitamin the program knows")
        << QStringList{QStringLiteral("E (токоферол)")} << exampleEntries()
        << QStringLiteral("E (токоферол)")
        << QStringLiteral("Программа не знает такого витамина и не оценивает его.");
}

void TestExplanations::vitamin() {
    QFETCH(QStringList, vitamins);
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    Journal journal;
    // Loading comes first because the row number in the next check is taken from the loaded
    // journal.
    QCOMPARE(journal.load(journalBytes(vitamins, foods), TestDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(Explanations::vitamin(journal, rowOf(journal, caption)), text);
}

void TestExplanations::comparisonRow() {
    Journal journal;
    QCOMPARE(journal.load(journalBytes({E}, exampleEntries()), TestDay),
             Journal::LoadOutcome::Loaded);
    // D is in the other file and not in this journal, so the comparison adds a row for it. That is
    // what makes the following search for D succeed.
    QVERIFY(journal.compareWith(journalBytes({E, D}, {})));
    QCOMPARE(Explanations::vitamin(journal, rowOf(journal, D)),
             QStringLiteral("Этот витамин нашёл другой файл результатов, а в этом журнале его "
                            "нет. Он не оценивается."));
    // A comparison row is no vitamin of this journal, so no food tooltip names it.
    QCOMPARE(Explanations::food(journal, foodRowOf(journal, QStringLiteral("рыба"))),
             QStringLiteral("Не содержит витаминов этого журнала."));
}

void TestExplanations::foodTooltip_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // Both vitamins have the same status, so their order falls back to that of the journal, Е
    // before К.
    QTest::newRow("fresh journal, journal order")
        << exampleEntries() << QStringLiteral("шиповник")
        << QStringLiteral("Содержит: Е (токоферол) — требуется, К (филлохинон) — требуется");
    // Two almonds move Е to «в процессе» and leave К lacking, which puts К first against the
    // journal's order.
    QTest::newRow("needed ones first")
        << exampleFoodsWith({{QStringLiteral("миндаль"), 2}}) << QStringLiteral("шиповник")
        << QStringLiteral("Содержит: К (филлохинон) — требуется, Е (токоферол) — в процессе");
    // Four almonds make Е «не нужно», and two of the seaweed bring К to «в процессе». The order is
    // then by how much the vitamin is still wanted, so the satisfied one closes the list.
    QTest::newRow("enough comes last")
        << exampleFoodsWith(
               {{QStringLiteral("миндаль"), 4}, {QStringLiteral("капуста морская"), 2}})
        << QStringLiteral("шиповник")
        << QStringLiteral("Содержит: К (филлохинон) — в процессе, Е (токоферол) — не нужно");
    QTest::newRow("a food that supplies none of them")
        << exampleEntries() << QStringLiteral("рыба")
        << QStringLiteral("Не содержит витаминов этого журнала.");
    // The capital letter makes the name differ from "миндаль", so the food is treated as supplying
    // nothing.
    QTest::newRow("a name the program does not know")
        << QList<FoodEntry>{food(QStringLiteral("Миндаль"))} << QStringLiteral("Миндаль")
        << QStringLiteral("Не содержит витаминов этого журнала.");
}

void TestExplanations::foodTooltip() {
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(QString, name);
    QFETCH(QString, text);
    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, K}, foods), TestDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(Explanations::food(journal, foodRowOf(journal, name)), text);
}

void TestExplanations::textsFollowMarksAndTakeBack() {
    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, K}, exampleEntries()), TestDay),
             Journal::LoadOutcome::Loaded);
    // The row number is kept for the marks and the take-back below; it stays good until the foods
    // are sorted.
    const int almonds = foodRowOf(journal, QStringLiteral("миндаль"));
    QCOMPARE(journal.markEaten(almonds, TestDay), Journal::MarkOutcome::Marked);
    // The second mark falls on the next day, and both count, so Е stands at 2 in the texts that
    // follow.
    QCOMPARE(journal.markEaten(almonds, TestDay.addDays(1)), Journal::MarkOutcome::Marked);
    QCOMPARE(Explanations::vitamin(journal, rowOf(journal, E)),
             QStringLiteral("Набрано: 2. До «не нужно» осталось 2.\nЗасчитано: миндаль — 2."));
    QCOMPARE(Explanations::food(journal, foodRowOf(journal, QStringLiteral("шиповник"))),
             QStringLiteral("Содержит: К (филлохинон) — требуется, Е (токоферол) — в процессе"));
    // One take-back undoes one mark: the total falls from 2 to 1, and the text again counts
    // towards «в процессе».
    QVERIFY(journal.takeBack(almonds));
    QCOMPARE(Explanations::vitamin(journal, rowOf(journal, E)),
             QStringLiteral("Набрано: 1. До «в процессе» осталось 1.\nЗасчитано: миндаль — 1."));
    // Sorting may move the almonds to another row, so the check after it looks the food up by name
    // and does not reuse the earlier number.
    journal.sortFoodsByCount();
    QCOMPARE(Explanations::food(journal, foodRowOf(journal, QStringLiteral("миндаль"))),
             QStringLiteral("Содержит: Е (токоферол) — требуется"));
}

void TestExplanations::rowsOutsideTheJournal() {
    Journal journal;
    // Before anything is loaded there are no rows, so even row 0 is outside and gives an empty
    // text.
    QCOMPARE(Explanations::vitamin(journal, 0), QString());
    QCOMPARE(Explanations::food(journal, 0), QString());
    QCOMPARE(journal.load(journalBytes({E}, exampleEntries()), TestDay),
             Journal::LoadOutcome::Loaded);
    // -1 lies just before the first row, and it is also what the search helpers return when they
    // find nothing.
    QCOMPARE(Explanations::vitamin(journal, -1), QString());
    // Every example food was loaded, so the size of the list is the first position past the last
    // food.
    QCOMPARE(Explanations::food(journal, ExampleFoods.size()), QString());
}

QTEST_GUILESS_MAIN(TestExplanations)
#include "tst_explanations.moc"
