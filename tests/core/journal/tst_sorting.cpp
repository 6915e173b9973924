// SPDX-License-Identifier: GPL-3.0-or-later
// Ordering the food rows by their intake counts as numbers.
#include "journal/sorting.h"

#include <QTest>

// Checks a function that returns an order instead of moving rows: entry i of the result is the old
// position of the row that belongs at place i. Rows with equal counts must keep their old order.
class TestSorting : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void TestSorting::order_data() {
    QTest::addColumn<QList<std::uint64_t>>("counts");
    QTest::addColumn<QList<int>>("positions");

    using Counts = QList<std::uint64_t>;
    QTest::newRow("no rows") << Counts{} << QList<int>{};
    QTest::newRow("one row") << Counts{5} << QList<int>{0};
    // The 0 at position 3 comes first, then 2 at position 2, 9 at position 0 and 10 at position 1.
    // As texts, "10" would come before "2".
    QTest::newRow("numbers, not texts") << Counts{9, 10, 2, 0} << QList<int>{3, 2, 0, 1};
    QTest::newRow("hundred after two") << Counts{100, 2} << QList<int>{1, 0};
    QTest::newRow("already in order") << Counts{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("equal counts keep their order")
        << Counts{1, 0, 1, 0, 1} << QList<int>{1, 3, 0, 2, 4};
    Counts many;
    QList<int> manyOrder;
    // Expects positions 0, 3 up to 57 for count 0, then 1, 4 up to 58 for count 1, then 2, 5 up to
    // 59 for count 2. Common sort routines treat short lists with a stable method, so an unstable
    // sort may show only in a list this long.
    for (int count = 0; count < 3; ++count) {
        for (int at = count; at < 60; at += 3)
            manyOrder.append(at);
    }
    for (int at = 0; at < 60; ++at)
        many.append(at % 3);
    QTest::newRow("equal counts keep their order in a long list") << many << manyOrder;
    // Cut to 8 bits, 256 would become 0 and come first, and the largest 64-bit value would equal
    // 255.
    QTest::newRow("above 8 bits") << Counts{256, 18446744073709551615u, 255} << QList<int>{2, 0, 1};
}

void TestSorting::order() {
    QFETCH(QList<std::uint64_t>, counts);
    QFETCH(QList<int>, positions);
    QCOMPARE(JournalRules::sortByCount(counts), positions);
}

QTEST_GUILESS_MAIN(TestSorting)
#include "tst_sorting.moc"
