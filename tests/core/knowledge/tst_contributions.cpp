// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the food contributions table and of crediting an intake count to the vitamins.
#include "knowledgetesting.h"

#include "foodvitaminmarks.h"
#include "knowledge/contributions.h"
#include "knowledge/foods.h"
#include "knowledge/sources.h"

#include <QTest>

#include <limits>

namespace {

using V = VitaminId;

// A caption and its amount, handed unchanged to creditIntake. The amount is 64 bits wide so that a
// row can hold values far above 255, where a counter stops.
struct IntakeRow {
    QString caption;
    quint64 amount;
};
using Intake = QList<IntakeRow>;

} // namespace

// QTest::addColumn and QFETCH need Intake to be a known metatype. The macro specialises a template
// at global scope, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Intake)

class TestContributions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test takes a slot ending in _data as the row source for the slot with the same base name,
    // so the two have to be renamed together.
    void creditedPerVitamin_data();
    void creditedPerVitamin();
    void everyFoodCreditsOneToNine();
    void foodRow_data();
    void foodRow();
    void onlyThreeFoodsDifferFromTheirSources();
    void creditIntake_data();
    void creditIntake();
};

void TestContributions::creditedPerVitamin_data() {
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<int>("count");

    // Number of foods that feed each vitamin, placed by indexOf. The entries add up to 144, the
    // pair total checked in everyFoodCreditsOneToNine, so adding or removing one food-vitamin pair
    // changes both numbers.
    const int counts[Knowledge::VitaminCount] = {6, 4, 4, 20, 11, 8, 19, 16, 17, 12, 4, 8, 15};
    for (VitaminId id : Knowledge::AllVitamins)
        QTest::newRow(codeOf(id)) << id << counts[Knowledge::indexOf(id)];
}

void TestContributions::creditedPerVitamin() {
    QFETCH(VitaminId, id);
    QFETCH(int, count);

    // With every catalogue food credited at amount 1, a vitamin's score equals the number of foods
    // that feed it. The largest expected count is 20, well below 255, so saturation cannot hide a
    // surplus.
    ScoreVector scores;
    for (const QString& food : Knowledge::foodCatalogue())
        Knowledge::creditIntake(scores, food, 1);
    QCOMPARE(int(scores[id]), count);
}

void TestContributions::everyFoodCreditsOneToNine() {
    int pairs = 0;
    for (int food = 0; food < Knowledge::FoodCount; ++food) {
        const QList<VitaminId>& vitamins = Knowledge::foodContributions(food);
        const QByteArray row = Knowledge::foodCatalogue().at(food).toUtf8();
        QVERIFY2(!vitamins.isEmpty() && vitamins.size() <= 9, row.constData());
        // Strictly rising indices prove two things at once: the list is in vitamin order and names
        // no vitamin twice.
        for (qsizetype i = 1; i < vitamins.size(); ++i)
            QVERIFY2(Knowledge::indexOf(vitamins[i - 1]) < Knowledge::indexOf(vitamins[i]),
                     row.constData());
        pairs += int(vitamins.size());
    }
    QCOMPARE(pairs, 144);
    // This food reaches the upper limit of nine. The lookup result is dereferenced directly, so
    // the name has to stay in the catalogue.
    QCOMPARE(Knowledge::foodContributions(*Knowledge::findFood(QStringLiteral("рыба"))).size(), 9);
    // The nearest index on either side of the valid range gives an empty list.
    QVERIFY(Knowledge::foodContributions(-1).isEmpty());
    QVERIFY(Knowledge::foodContributions(Knowledge::FoodCount).isEmpty());
}

void TestContributions::foodRow_data() {
    QTest::addColumn<QString>("food");
    QTest::addColumn<QByteArray>("marks");

    for (const FoodVitaminMarks& row : FoodVitaminTable) {
        const QString food = QString::fromUtf16(row.food);
        QTest::newRow(food.toUtf8().constData()) << food << QByteArray(row.marks);
    }
}

void TestContributions::foodRow() {
    QFETCH(QString, food);
    QFETCH(QByteArray, marks);

    ScoreVector scores;
    Knowledge::creditIntake(scores, food, 1);
    // The character at a vitamin's index decides the expected score: 1 for a credit mark,
    // otherwise 0. Checking the zeros too catches a vitamin credited without a mark.
    for (VitaminId id : Knowledge::AllVitamins)
        QCOMPARE(scores[id], quint8(isCreditMark(marks.at(Knowledge::indexOf(id))) ? 1 : 0));
}

void TestContributions::onlyThreeFoodsDifferFromTheirSources() {
    QStringList differing;
    for (int food = 0; food < Knowledge::FoodCount; ++food) {
        const QString& name = Knowledge::foodCatalogue().at(food);
        for (VitaminId id : Knowledge::AllVitamins) {
            // A mismatch counts in both directions: a vitamin credited though the food is not its
            // source, or a source that is not credited.
            if (Knowledge::foodContributions(food).contains(id) !=
                Knowledge::isSourceOf(name, id)) {
                differing.append(name);
                // One mismatch is enough, and stopping here lists a food once however many of its
                // vitamins differ.
                break;
            }
        }
    }
    // The list is filled in catalogue order, so the comparison depends on the order of the names
    // as well as on the names.
    QCOMPARE(differing, QStringList({QStringLiteral("бананы"), QStringLiteral("бобовые"),
                                     QStringLiteral("облепиха")}));
}

void TestContributions::creditIntake_data() {
    QTest::addColumn<Intake>("rows");
    QTest::addColumn<ScoreVector>("expected");

    const quint64 huge = std::numeric_limits<quint64>::max();
    // The scores are 2 rather than 1 because the amount itself is added to each vitamin the food
    // feeds.
    QTest::newRow("рыба 2 feeds nine vitamins") << Intake{{QStringLiteral("рыба"), 2}}
                                                << scoresOf({{V::B12, 2},
                                                             {V::B9, 2},
                                                             {V::B6, 2},
                                                             {V::B5, 2},
                                                             {V::B1, 2},
                                                             {V::PP, 2},
                                                             {V::B2, 2},
                                                             {V::D, 2},
                                                             {V::A, 2}});
    QTest::newRow("бобовые credits B9, C and A only")
        << Intake{{QStringLiteral("бобовые"), 1}} << scoresOf({{V::B9, 1}, {V::C, 1}, {V::A, 1}});
    QTest::newRow("бананы credits H, B9, B6 and PP")
        << Intake{{QStringLiteral("бананы"), 1}}
        << scoresOf({{V::H, 1}, {V::B9, 1}, {V::B6, 1}, {V::PP, 1}});
    QTest::newRow("облепиха 3 credits C, B2 and A")
        << Intake{{QStringLiteral("облепиха"), 3}} << scoresOf({{V::C, 3}, {V::B2, 3}, {V::A, 3}});
    // Both foods feed H and K, which therefore reach 1 + 1 = 2, while the other three vitamins
    // come from one food each.
    QTest::newRow("томаты and шпинат give H 2 and K 2")
        << Intake{{QStringLiteral("томаты"), 1}, {QStringLiteral("шпинат"), 1}}
        << scoresOf({{V::H, 2}, {V::C, 1}, {V::PP, 1}, {V::K, 2}, {V::A, 1}});
    QTest::newRow("amount 0 changes nothing")
        << Intake{{QStringLiteral("рыба"), 0}} << ScoreVector();
    // This row and the next three pin exact matching: a change of case, an extra blank, a
    // different letter or a shortened name credits nothing, even with amount 5.
    QTest::newRow("capital first letter") << Intake{{QStringLiteral("Рыба"), 5}} << ScoreVector();
    QTest::newRow("trailing space") << Intake{{QStringLiteral("рыба "), 5}} << ScoreVector();
    QTest::newRow("ё in a name") << Intake{{QStringLiteral(u"зел\u0451ные овощи"), 5}}
                                 << ScoreVector();
    QTest::newRow("part of the baked potato name")
        << Intake{{QStringLiteral("картофель в мундире"), 5}} << ScoreVector();
    QTest::newRow("картофель is not the baked potato")
        << Intake{{QStringLiteral("картофель"), 1}} << scoresOf({{V::B6, 1}, {V::PP, 1}});
    QTest::newRow("two яблоки rows add up")
        << Intake{{QStringLiteral("яблоки"), 2}, {QStringLiteral("яблоки"), 3}}
        << scoresOf({{V::C, 5}});
    // The capitalised middle row matches no food. Its 7 is dropped without stopping the row after
    // it, so C ends at 1 + 1 = 2.
    QTest::newRow("unknown row between known ones") << Intake{{QStringLiteral("хурма"), 1},
                                                              {QStringLiteral("Хурма"), 7},
                                                              {QStringLiteral("хурма"), 1}}
                                                    << scoresOf({{V::C, 2}});
    // The sum 300 would wrap to 44 in eight bits; the counter has to stop at its maximum instead.
    QTest::newRow("200 and 100 stay at 255")
        << Intake{{QStringLiteral("шпинат"), 200}, {QStringLiteral("шпинат"), 100}}
        << scoresOf({{V::H, 255}, {V::K, 255}, {V::A, 255}});
    QTest::newRow("255 and 1 stay at 255")
        << Intake{{QStringLiteral("мята"), 255}, {QStringLiteral("мята"), 1}}
        << scoresOf({{V::B1, 255}});
    // Cut to eight bits, 256 would become 0, so the limit has to apply before the amount is
    // narrowed.
    QTest::newRow("amount 256 stays at 255")
        << Intake{{QStringLiteral("изюм"), 256}} << scoresOf({{V::B1, 255}});
    // 1 plus the largest value wraps to 0 even in 64-bit arithmetic, so testing the plain sum
    // against 255 would not be enough.
    QTest::newRow("largest 64-bit amount")
        << Intake{{QStringLiteral("изюм"), 1}, {QStringLiteral("изюм"), huge}}
        << scoresOf({{V::B1, 255}});
}

void TestContributions::creditIntake() {
    QFETCH(Intake, rows);
    QFETCH(ScoreVector, expected);

    // One vector collects all rows, so repeated foods build up. Comparing the whole vector also
    // catches credits to vitamins the row does not expect.
    ScoreVector scores;
    for (const IntakeRow& row : rows)
        Knowledge::creditIntake(scores, row.caption, row.amount);
    QCOMPARE(scores, expected);
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestContributions)
#include "tst_contributions.moc"
