// SPDX-License-Identifier: GPL-3.0-or-later
// The detected vitamins of a test and the alphabetical union of their food sources.
#include "questionnaire/questionnaire.h"

#include "example.h"
#include "knowledge/sources.h"
#include "knowledge/symptoms.h"

#include <QTest>

namespace {

// Builds scores that detect exactly the given vitamins. Threshold plus 1 is the lowest score that
// counts, for example 5 for B12 with its threshold of 4; the others stay at the initial score.
ScoreVector detecting(const QList<VitaminId>& vitamins) {
    ScoreVector scores;
    for (VitaminId id : vitamins)
        scores.add(id, Knowledge::detectionThreshold(id) + 1);
    return scores;
}

} // namespace

// Needed so that both types can be columns of test data, which are stored by meta type.
Q_DECLARE_METATYPE(ScoreVector)
Q_DECLARE_METATYPE(QList<VitaminId>)

class TestTestResult : public QObject {
    Q_OBJECT

private slots:
    void result_data();
    void result();
    void foodsAreTheSortedUnionOfSources_data();
    void foodsAreTheSortedUnionOfSources();
};

void TestTestResult::result_data() {
    QTest::addColumn<ScoreVector>("scores");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QStringList>("foods");

    // Untouched scores must detect nothing, not even E, whose threshold of 0 is the easiest to
    // pass.
    QTest::newRow("nothing detected") << ScoreVector() << QStringList{} << QStringList{};
    QTest::newRow("E and B12 of the example")
        << detecting({VitaminId::B12, VitaminId::E}) << Example::Vitamins << Example::Foods;
    // The vitamins go in as D, B9, B12 and come out as B12, B9, D: the report order is fixed and
    // does not follow the input.
    QTest::newRow("B12, B9 and D share fish and dairy once")
        << detecting({VitaminId::D, VitaminId::B9, VitaminId::B12})
        << QStringList{QStringLiteral("В12 (цианокобаламин)"),
                       QStringLiteral("B9 (фолиевая кислота)"), QStringLiteral("D (кальциферол)")}
        << Example::B12B9DFoods;
    QTest::newRow("H reported after E")
        << detecting({VitaminId::H, VitaminId::E})
        << QStringList{QStringLiteral("Е (токоферол)"), QStringLiteral("Н (биотин)")}
        << Example::EHFoods;
}

void TestTestResult::result() {
    QFETCH(ScoreVector, scores);
    QFETCH(QStringList, vitamins);
    QFETCH(QStringList, foods);
    // buildResult is called without a Questionnaire object, so stages and ticks play no part here.
    const TestResult result = Questionnaire::buildResult(scores);
    QCOMPARE(result.vitamins, vitamins);
    QCOMPARE(result.foods, foods);
}

void TestTestResult::foodsAreTheSortedUnionOfSources_data() {
    QTest::addColumn<QList<VitaminId>>("detected");

    QTest::newRow("every vitamin")
        << QList<VitaminId>(Knowledge::AllVitamins.begin(), Knowledge::AllVitamins.end());
    QTest::newRow("C and K") << QList<VitaminId>{VitaminId::C, VitaminId::K};
    QTest::newRow("B1 alone") << QList<VitaminId>{VitaminId::B1};
}

void TestTestResult::foodsAreTheSortedUnionOfSources() {
    QFETCH(QList<VitaminId>, detected);
    const TestResult result = Questionnaire::buildResult(detecting(detected));

    // The union is built plainly, in the order the foods are met and unsorted, so it does not
    // repeat the sorting under test.
    QStringList expected;
    for (VitaminId id : detected) {
        for (const QString& food : Knowledge::vitaminSources(id)) {
            if (!expected.contains(food))
                expected.append(food);
        }
    }
    // Equal size, membership and the strict order below together prove that both lists hold the
    // same foods.
    QCOMPARE(result.foods.size(), expected.size());
    for (qsizetype at = 0; at < result.foods.size(); ++at) {
        QVERIFY2(expected.contains(result.foods.at(at)), qPrintable(result.foods.at(at)));
        // Strictly less than zero rejects a wrong order and also a repeated food, even one that
        // differs just in upper or lower case. The first food has no predecessor to compare with.
        if (at > 0)
            QVERIFY(QString::compare(result.foods.at(at - 1), result.foods.at(at),
                                     Qt::CaseInsensitive) < 0);
    }
}

QTEST_GUILESS_MAIN(TestTestResult)
#include "tst_testresult.moc"
