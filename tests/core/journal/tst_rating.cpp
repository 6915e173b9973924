// SPDX-License-Identifier: GPL-3.0-or-later
// Rating a vitamin from its sum, the status texts of the rows, and journals whose counts do not
// read.
#include "journal/rating.h"

#include "journalfixtures.h"

#include <QTest>

using namespace JournalFixtures;

// Runs table-driven tests: Qt Test calls a slot ending in _data first, then runs the slot of the
// same name once for each row it added. Rating and status texts are checked by direct calls with
// plain values, while the bad counts go through Journal::load, because there the question is what
// remains of a whole journal.
class TestRating : public QObject {
    Q_OBJECT

private slots:
    void rateVitamin_data();
    void rateVitamin();
    void unratedRowsHaveNoStatus_data();
    void unratedRowsHaveNoStatus();
    void badCountMakesTheJournalUnreadable_data();
    void badCountMakesTheJournalUnreadable();
};

void TestRating::rateVitamin_data() {
    QTest::addColumn<int>("sum");
    QTest::addColumn<VitaminState>("state");
    QTest::addColumn<QString>("status");

    const QString needed = QStringLiteral("требуется");
    const QString inProgress = QStringLiteral("в процессе");
    const QString enough = QStringLiteral("не нужно");
    // The rows stand on both sides of the two borders: 1 is still Needed and 2 is InProgress, 3 is
    // still InProgress and 4 is Enough. 255 is the largest sum a quint8 holds.
    QTest::newRow("0") << 0 << VitaminState::Needed << needed;
    QTest::newRow("1") << 1 << VitaminState::Needed << needed;
    QTest::newRow("2") << 2 << VitaminState::InProgress << inProgress;
    QTest::newRow("3") << 3 << VitaminState::InProgress << inProgress;
    QTest::newRow("4") << 4 << VitaminState::Enough << enough;
    QTest::newRow("5") << 5 << VitaminState::Enough << enough;
    QTest::newRow("255") << 255 << VitaminState::Enough << enough;
}

void TestRating::rateVitamin() {
    QFETCH(int, sum);
    QFETCH(VitaminState, state);
    QFETCH(QString, status);
    // The column is an int, so a row above 255 would wrap in this cast: 256 would become 0 and
    // rate as Needed.
    QCOMPARE(JournalRules::rateVitamin(quint8(sum)), state);
    QCOMPARE(JournalRules::statusText(state), status);
}

void TestRating::unratedRowsHaveNoStatus_data() {
    QTest::addColumn<VitaminState>("state");

    QTest::newRow("not rated") << VitaminState::NotRated;
    QTest::newRow("from a comparison") << VitaminState::FromComparison;
}

void TestRating::unratedRowsHaveNoStatus() {
    QFETCH(VitaminState, state);
    QCOMPARE(JournalRules::statusText(state), QString());
}

void TestRating::badCountMakesTheJournalUnreadable_data() {
    QTest::addColumn<QStringList>("foodLines");

    const QString fish = QStringLiteral("рыба");
    QTest::newRow("letters") << QStringList{intakeLine(fish, "abc", "")};
    QTest::newRow("empty count") << QStringList{intakeLine(fish, "", "")};
    QTest::newRow("negative count") << QStringList{intakeLine(fish, "-1", "")};
    // This is 2 to the power of 64, one more than an unsigned 64-bit count can hold.
    QTest::newRow("count too big for 64 bits")
        << QStringList{intakeLine(fish, "18446744073709551616", "")};
    // The look-up of foods is case-sensitive, so the second row names an unknown food, yet its
    // count must still read.
    QTest::newRow("unknown food with a bad count")
        << QStringList{intakeLine(fish, "4", ""), intakeLine(QStringLiteral("Рыба"), "x", "")};
    // The count with a leading space comes last, when two rows have already been read without
    // trouble.
    QTest::newRow("bad count after good rows")
        << QStringList{intakeLine(fish, "4", ""), intakeLine(QStringLiteral("овес"), "4", ""),
                       intakeLine(QStringLiteral("рис"), " 1", "")};
}

void TestRating::badCountMakesTheJournalUnreadable() {
    QFETCH(QStringList, foodLines);

    // The rows of the journal open before are gone too, not left half replaced.
    Journal journal;
    // This load must succeed first, otherwise the empty lists below would prove nothing about
    // clearing.
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.load(ResultsFile::encodeLines(journalLines({B12, E, D}, foodLines)), NextDay),
             Journal::LoadOutcome::Unreadable);
    QVERIFY(journal.vitamins().isEmpty());
    QVERIFY(journal.foods().isEmpty());
    QVERIFY(journal.lines().isEmpty());
}

QTEST_GUILESS_MAIN(TestRating)
#include "tst_rating.moc"
