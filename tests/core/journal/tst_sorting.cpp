// SPDX-License-Identifier: GPL-3.0-or-later
// Ordering the food rows by their intake counts as numbers.
#include "journal/sorting.h"

#include <QTest>

class TestSorting : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void TestSorting::order_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QList<int>>("positions");

    QTest::newRow("no rows") << QStringList{} << QList<int>{};
    QTest::newRow("one row") << QStringList{"5"} << QList<int>{0};
    QTest::newRow("numbers, not texts")
        << QStringList{"9", "10", "2", "0"} << QList<int>{3, 2, 0, 1};
    QTest::newRow("hundred after two") << QStringList{"100", "2"} << QList<int>{1, 0};
    QTest::newRow("already in order") << QStringList{"0", "1", "2"} << QList<int>{0, 1, 2};
    QTest::newRow("equal counts keep their order")
        << QStringList{"1", "0", "1", "0", "1"} << QList<int>{1, 3, 0, 2, 4};
    QStringList many;
    QList<int> manyOrder;
    for (int count = 0; count < 3; ++count) {
        for (int at = count; at < 60; at += 3)
            manyOrder.append(at);
    }
    for (int at = 0; at < 60; ++at)
        many.append(QString::number(at % 3));
    QTest::newRow("equal counts keep their order in a long list") << many << manyOrder;
    QTest::newRow("leading zeros") << QStringList{"010", "9", "09"} << QList<int>{1, 2, 0};
    QTest::newRow("above 8 bits") << QStringList{"256", "18446744073709551615", "255"}
                                  << QList<int>{2, 0, 1};
    QTest::newRow("no numbers last, in their order")
        << QStringList{"x", "5", "", "1", "-1"} << QList<int>{3, 1, 0, 2, 4};
    QTest::newRow("too big for 64 bits counts as no number")
        << QStringList{"18446744073709551616", "1"} << QList<int>{1, 0};
}

void TestSorting::order() {
    QFETCH(QStringList, counts);
    QFETCH(QList<int>, positions);
    QCOMPARE(JournalRules::sortByCount(counts), positions);
}

QTEST_GUILESS_MAIN(TestSorting)
#include "tst_sorting.moc"
