// SPDX-License-Identifier: GPL-3.0-or-later
// The food rows painted lime for a chosen vitamin row.
#include "journal/highlight.h"

#include <QTest>

namespace {

QStringList names(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

} // namespace

class TestHighlight : public QObject {
    Q_OBJECT

private slots:
    void highlights_data();
    void highlights();
};

void TestHighlight::highlights_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("foods");
    QTest::addColumn<bool>("vitamin");
    QTest::addColumn<QList<bool>>("lime");

    // "Рыба" and "рыба " are near misses of the known "рыба": one differs in case, the other by a
    // trailing space. Neither may light up when "рыба" does.
    const QStringList mixed = names({"рыба", "шпинат", "бананы", "Рыба", "рыба ", "бобовые"});

    QTest::newRow("B9 with Latin B") << QStringLiteral("B9 (фолиевая кислота)") << mixed << true
                                     << QList<bool>{true, false, true, false, false, true};
    // This row pins the source table from both ends: four foods that must light up and one,
    // "бананы", that must not.
    QTest::newRow("H: its sources, legumes included, bananas not")
        << QStringLiteral("Н (биотин)")
        << names({"пивные дрожжи", "томаты", "шпинат", "бобовые", "бананы"}) << true
        << QList<bool>{true, true, true, true, false};
    // The caption is valid, so the result is true although no row stays lit. The parentheses make
    // a list of four false values; braces would list the elements themselves.
    QTest::newRow("D with none of its sources")
        << QStringLiteral("D (кальциферол)") << names({"шпинат", "бананы", "Рыба", "рыба "}) << true
        << QList<bool>(4, false);
    // Names are compared whole. "картофель" is contained in the longer name, so a substring search
    // would light both rows here.
    QTest::newRow("B6 names potatoes, not baked potatoes")
        << QStringLiteral("В6 (пиридоксин)") << names({"картофель", "печеный картофель в мундире"})
        << true << QList<bool>{true, false};
    QTest::newRow("C names baked potatoes, not potatoes")
        << QStringLiteral("С (аскорбиновая кислота)")
        << names({"картофель", "печеный картофель в мундире"}) << true << QList<bool>{false, true};
    // The result tells whether the caption is known, not whether a row was lit, so an empty food
    // list still gives true.
    QTest::newRow("no food rows") << QStringLiteral("А (ретинол)") << QStringList{} << true
                                  << QList<bool>{};
    // From here on the captions are refused. The last column stays empty because the check ignores
    // it when the caption is no vitamin.
    QTest::newRow("B12 with Latin B is no vitamin")
        << QStringLiteral("B12 (цианокобаламин)") << mixed << false << QList<bool>{};
    QTest::newRow("B9 with Cyrillic В is no vitamin")
        << QStringLiteral("В9 (фолиевая кислота)") << mixed << false << QList<bool>{};
    // Captions get no trimming, and the next row shows that they get no case folding either.
    QTest::newRow("trailing space is no vitamin")
        << QStringLiteral("Е (токоферол) ") << mixed << false << QList<bool>{};
    QTest::newRow("capitals are no vitamin")
        << QStringLiteral("Е (ТОКОФЕРОЛ)") << mixed << false << QList<bool>{};
    QTest::newRow("empty caption") << QString() << mixed << false << QList<bool>{};
}

void TestHighlight::highlights() {
    QFETCH(QString, caption);
    QFETCH(QStringList, foods);
    QFETCH(bool, vitamin);
    QFETCH(QList<bool>, lime);
    // Every row starts lit, as by an earlier choice: the sources stay lit and the rest go out.
    QList<FoodRow> rows;
    for (const QString& name : foods)
        rows.append({{name, 0, QString()}, FoodState::Highlighted});
    // The rows are changed in place, so their states are collected after this call.
    QCOMPARE(JournalRules::highlightSources(rows, caption), vitamin);
    QList<bool> lit;
    for (const FoodRow& row : rows)
        lit.append(row.state == FoodState::Highlighted);
    // For an unknown caption every row must still be lit, as it began. This shows that the call
    // left the rows alone and did not clear them.
    QCOMPARE(lit, vitamin ? lime : QList<bool>(foods.size(), true));
}

QTEST_GUILESS_MAIN(TestHighlight)
#include "tst_highlight.moc"
