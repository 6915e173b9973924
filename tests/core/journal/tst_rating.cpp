// SPDX-License-Identifier: GPL-3.0-or-later
// Reading intake counts, rating a vitamin from its sum and the status texts of the rows.
#include "journal/rating.h"

#include "journalfixtures.h"

#include <QTest>

using namespace JournalFixtures;

class TestRating : public QObject {
    Q_OBJECT

private slots:
    void parseCount_data();
    void parseCount();
    void rateVitamin_data();
    void rateVitamin();
    void unratedRowsHaveNoStatus_data();
    void unratedRowsHaveNoStatus();
    void badCountMakesTheJournalUnreadable_data();
    void badCountMakesTheJournalUnreadable();
};

void TestRating::parseCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("value");

    QTest::newRow("zero") << "0" << true << quint64(0);
    QTest::newRow("one digit") << "7" << true << quint64(7);
    QTest::newRow("leading zeros") << "007" << true << quint64(7);
    QTest::newRow("255") << "255" << true << quint64(255);
    QTest::newRow("above 8 bits kept whole") << "256" << true << quint64(256);
    QTest::newRow("64-bit maximum")
        << "18446744073709551615" << true << quint64(18446744073709551615ULL);
    QTest::newRow("one above the 64-bit maximum") << "18446744073709551616" << false << quint64(0);
    QTest::newRow("far too big") << "99999999999999999999999" << false << quint64(0);
    QTest::newRow("empty") << "" << false << quint64(0);
    QTest::newRow("negative") << "-1" << false << quint64(0);
    QTest::newRow("plus sign") << "+1" << false << quint64(0);
    QTest::newRow("leading space") << " 1" << false << quint64(0);
    QTest::newRow("trailing space") << "1 " << false << quint64(0);
    QTest::newRow("letters") << "abc" << false << quint64(0);
    QTest::newRow("digits then letters") << "12a" << false << quint64(0);
    QTest::newRow("hexadecimal") << "0x10" << false << quint64(0);
    QTest::newRow("decimal point") << "1.0" << false << quint64(0);
    QTest::newRow("non-ASCII digit") << QStringLiteral("٣") << false << quint64(0);
}

void TestRating::parseCount() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint64, value);
    const std::optional<std::uint64_t> count = JournalRules::parseCount(text);
    QCOMPARE(count.has_value(), valid);
    if (valid)
        QCOMPARE(quint64(*count), value);
}

void TestRating::rateVitamin_data() {
    QTest::addColumn<int>("sum");
    QTest::addColumn<VitaminState>("state");
    QTest::addColumn<QString>("status");

    const QString needed = QStringLiteral("требуется");
    const QString inProgress = QStringLiteral("в процессе");
    const QString enough = QStringLiteral("не нужно");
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
    QTest::addColumn<QList<FoodEntry>>("foods");

    const QString fish = QStringLiteral("рыба");
    QTest::newRow("letters") << QList<FoodEntry>{food(fish, "abc")};
    QTest::newRow("empty count") << QList<FoodEntry>{food(fish, "")};
    QTest::newRow("negative count") << QList<FoodEntry>{food(fish, "-1")};
    QTest::newRow("count too big for 64 bits")
        << QList<FoodEntry>{food(fish, "18446744073709551616")};
    QTest::newRow("unknown food with a bad count")
        << QList<FoodEntry>{food(fish, "4"), food(QStringLiteral("Рыба"), "x")};
    QTest::newRow("bad count after good rows") << QList<FoodEntry>{
        food(fish, "4"), food(QStringLiteral("овес"), "4"), food(QStringLiteral("рис"), " 1")};
}

void TestRating::badCountMakesTheJournalUnreadable() {
    QFETCH(QList<FoodEntry>, foods);
    QVERIFY(!JournalRules::sumIntake(foods));

    // The rows of the journal open before are gone too, not left half replaced.
    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.load(journalBytes({B12, E, D}, foods), NextDay),
             Journal::LoadOutcome::Unreadable);
    QVERIFY(journal.vitamins().isEmpty());
    QVERIFY(journal.foods().isEmpty());
    QVERIFY(journal.lines().isEmpty());
}

QTEST_GUILESS_MAIN(TestRating)
#include "tst_rating.moc"
