// SPDX-License-Identifier: GPL-3.0-or-later
// Marking a food as eaten today and taking one intake back.
#include "journal/marking.h"

#include "journalfiles.h"

#include <QTest>

// Makes the enum known to QMetaType, so that addColumn and QFETCH can carry it. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(JournalRules::MarkResult)

using JournalRules::MarkResult;

namespace {

// The rows spell this day as "06.03.2012", so the constant and those strings must change together.
const QDate Today(2012, 3, 6);

// The date goes in as plain text, which lets rows hold forms that a QDate could not express.
FoodEntry fish(std::uint64_t count, const char* date) {
    return {QStringLiteral("рыба"), count, QString::fromUtf8(date)};
}

} // namespace

class TestMarking : public QObject {
    Q_OBJECT

private slots:
    void mark_data();
    void mark();
    void takeBack_data();
    void takeBack();
    void takenBackMarkCanBeMadeAgainToday();
};

void TestMarking::mark_data() {
    QTest::addColumn<FoodEntry>("before");
    QTest::addColumn<JournalRules::MarkResult>("outcome");
    QTest::addColumn<FoodEntry>("after");

    QTest::newRow("never eaten") << fish(0, "") << MarkResult::Marked << fish(1, "06.03.2012");
    QTest::newRow("eaten yesterday")
        << fish(3, "05.03.2012") << MarkResult::Marked << fish(4, "06.03.2012");
    QTest::newRow("already today")
        << fish(3, "06.03.2012") << MarkResult::AlreadyToday << fish(3, "06.03.2012");
    // The stored date is compared as exact text: "6.3.2012" names the same day, yet the count goes
    // from 3 to 4 and the date is rewritten with two-digit day and month.
    QTest::newRow("date in another form is not today")
        << fish(3, "6.3.2012") << MarkResult::Marked << fish(4, "06.03.2012");
    QTest::newRow("date with a trailing space is not today")
        << fish(3, "06.03.2012 ") << MarkResult::Marked << fish(4, "06.03.2012");
    QTest::newRow("nine becomes ten")
        << fish(9, "01.03.2012") << MarkResult::Marked << fish(10, "06.03.2012");
    QTest::newRow("255 goes on to 256")
        << fish(255, "") << MarkResult::Marked << fish(256, "06.03.2012");
    // The count saturates instead of wrapping to 0, while the date is still set and the result is
    // still Marked.
    QTest::newRow("64-bit maximum stays") << fish(18446744073709551615u, "") << MarkResult::Marked
                                          << fish(18446744073709551615u, "06.03.2012");
}

void TestMarking::mark() {
    QFETCH(FoodEntry, before);
    QFETCH(JournalRules::MarkResult, outcome);
    QFETCH(FoodEntry, after);
    // markEaten changes its argument in place. Comparing the whole entry afterwards also proves
    // that AlreadyToday leaves both count and date alone.
    FoodEntry food = before;
    QCOMPARE(JournalRules::markEaten(food, Today), outcome);
    QCOMPARE(food, after);
}

void TestMarking::takeBack_data() {
    QTest::addColumn<FoodEntry>("before");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<FoodEntry>("after");

    // A successful take-back empties the date as well as lowering the count.
    QTest::newRow("three with a date") << fish(3, "06.03.2012") << true << fish(2, "");
    QTest::newRow("one") << fish(1, "05.03.2012") << true << fish(0, "");
    QTest::newRow("ten") << fish(10, "") << true << fish(9, "");
    QTest::newRow("above 255") << fish(256, "") << true << fish(255, "");
    // With nothing to take back the call returns false and even the date stays.
    QTest::newRow("zero with a date") << fish(0, "06.03.2012") << false << fish(0, "06.03.2012");
}

void TestMarking::takeBack() {
    QFETCH(FoodEntry, before);
    QFETCH(bool, changed);
    QFETCH(FoodEntry, after);
    FoodEntry food = before;
    QCOMPARE(JournalRules::takeBack(food), changed);
    QCOMPARE(food, after);
}

// This depends on takeBack clearing the date: 3 eaten today is refused, taking back gives 2 with
// no date, and marking then gives 3 again.
void TestMarking::takenBackMarkCanBeMadeAgainToday() {
    FoodEntry food = fish(3, "06.03.2012");
    QCOMPARE(JournalRules::markEaten(food, Today), MarkResult::AlreadyToday);
    QVERIFY(JournalRules::takeBack(food));
    QCOMPARE(JournalRules::markEaten(food, Today), MarkResult::Marked);
    QCOMPARE(food, fish(3, "06.03.2012"));
}

QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
