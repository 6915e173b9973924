// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the vitamin sources table and the exact membership test.
#include "knowledgetesting.h"

#include "foodvitaminmarks.h"
#include "knowledge/foods.h"
#include "knowledge/sources.h"

#include <QTest>

namespace {

using V = VitaminId;

} // namespace

// A slot whose name ends in _data fills the rows for the slot of the same name without that
// ending, which Qt Test then runs once per row. The slot without such a partner runs once.
class TestSources : public QObject {
    Q_OBJECT

private slots:
    void sourcesPerVitamin_data();
    void sourcesPerVitamin();
    void everyFoodIsASourceOfSomething();
    void foodRow_data();
    void foodRow();
    void isSourceOf_data();
    void isSourceOf();
};

void TestSources::sourcesPerVitamin_data() {
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<int>("count");

    // Position in this array is the vitamin's Knowledge::indexOf value, so reordering the vitamins
    // means reordering these numbers. They add up to 141, the total that
    // everyFoodIsASourceOfSomething checks.
    const int counts[Knowledge::VitaminCount] = {6, 4, 4, 20, 12, 8, 19, 15, 17, 11, 4, 8, 13};
    for (VitaminId id : Knowledge::AllVitamins)
        QTest::newRow(codeOf(id)) << id << counts[Knowledge::indexOf(id)];
}

void TestSources::sourcesPerVitamin() {
    QFETCH(VitaminId, id);
    QFETCH(int, count);

    const QStringList& sources = Knowledge::vitaminSources(id);
    QCOMPARE(sources.size(), count);
    // The set drops repeats, so a food listed twice for one vitamin makes it smaller than count.
    QCOMPARE(QSet<QString>(sources.begin(), sources.end()).size(), count);
    for (const QString& food : sources) {
        QVERIFY2(Knowledge::findFood(food).has_value(), food.toUtf8().constData());
        QVERIFY(Knowledge::isSourceOf(food, id));
    }
    // The loop above proves that listed foods are accepted. Counting over the whole catalogue
    // proves the reverse: isSourceOf accepts no catalogue food that the list leaves out.
    int catalogueSources = 0;
    for (const QString& food : Knowledge::foodCatalogue())
        catalogueSources += Knowledge::isSourceOf(food, id) ? 1 : 0;
    QCOMPARE(catalogueSources, count);
}

void TestSources::everyFoodIsASourceOfSomething() {
    int pairs = 0;
    for (const QString& food : Knowledge::foodCatalogue()) {
        int vitamins = 0;
        for (VitaminId id : Knowledge::AllVitamins)
            vitamins += Knowledge::isSourceOf(food, id) ? 1 : 0;
        QVERIFY2(vitamins > 0, food.toUtf8().constData());
        pairs += vitamins;
    }
    QCOMPARE(pairs, 141);
}

void TestSources::foodRow_data() {
    QTest::addColumn<QString>("food");
    QTest::addColumn<QByteArray>("marks");

    // The expectation comes from a table kept apart from the function under test. No length is
    // passed to fromUtf16, so row.food has to end with a null character.
    for (const FoodVitaminMarks& row : FoodVitaminTable) {
        const QString food = QString::fromUtf16(row.food);
        QTest::newRow(food.toUtf8().constData()) << food << QByteArray(row.marks);
    }
}

void TestSources::foodRow() {
    QFETCH(QString, food);
    QFETCH(QByteArray, marks);

    QVERIFY(Knowledge::findFood(food).has_value());
    // The character at position indexOf(id) is the mark of that vitamin, so marks needs at least
    // VitaminCount characters. Comparing with == catches a missing source as well as a surplus
    // one.
    for (VitaminId id : Knowledge::AllVitamins)
        QVERIFY2(Knowledge::isSourceOf(food, id) == isSourceMark(marks.at(Knowledge::indexOf(id))),
                 codeOf(id));
}

void TestSources::isSourceOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<bool>("source");

    QTest::newRow("картофель for B6") << QStringLiteral(u"картофель") << V::B6 << true;
    QTest::newRow("картофель for PP") << QStringLiteral(u"картофель") << V::PP << true;
    QTest::newRow("картофель not for C") << QStringLiteral(u"картофель") << V::C << false;
    // This name contains "картофель" but has other vitamins: C yes, B6 and PP no. Matching on part
    // of the text would fail these rows.
    QTest::newRow("baked potato for C")
        << QStringLiteral(u"печеный картофель в мундире") << V::C << true;
    QTest::newRow("baked potato not for B6")
        << QStringLiteral(u"печеный картофель в мундире") << V::B6 << false;
    QTest::newRow("baked potato not for PP")
        << QStringLiteral(u"печеный картофель в мундире") << V::PP << false;
    QTest::newRow("бобовые for H though it does not credit it")
        << QStringLiteral(u"бобовые") << V::H << true;
    QTest::newRow("бананы not for H though it credits it")
        << QStringLiteral(u"бананы") << V::H << false;
    QTest::newRow("рыба for D") << QStringLiteral(u"рыба") << V::D << true;
    QTest::newRow("capital first letter") << QStringLiteral(u"Рыба") << V::D << false;
    QTest::newRow("trailing space") << QStringLiteral(u"рыба ") << V::D << false;
    // The escape spells out ё, which is easily mistaken for the е of the accepted name in the next
    // row.
    QTest::newRow("ё in зелёные овощи") << QStringLiteral(u"зел\u0451ные овощи") << V::E << false;
    QTest::newRow("зеленые овощи for E") << QStringLiteral(u"зеленые овощи") << V::E << true;
    QTest::newRow("empty text") << QString() << V::B9 << false;
    QTest::newRow("vitamin name as text") << QStringLiteral(u"\u041D (биотин)") << V::H << false;
}

void TestSources::isSourceOf() {
    QFETCH(QString, text);
    QFETCH(VitaminId, id);
    QFETCH(bool, source);

    QCOMPARE(Knowledge::isSourceOf(text, id), source);
}

QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"
