// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the journal taken in from its bytes alone: which copies qualify, and what they add.
#include "journal/copymerging.h"
#include "journalfiles.h"

#include <QTest>

using namespace JournalFiles;

class TestCopyMerging : public QObject {
    Q_OBJECT
private slots:
    void takesTheLargerCountAndTheLaterDate_data();
    void takesTheLargerCountAndTheLaterDate();
    void takesOnlyCopiesOfTheSameTest_data();
    void takesOnlyCopiesOfTheSameTest();
    void tellsWhetherTheJournalHoldsASave_data();
    void tellsWhetherTheJournalHoldsASave();
};

namespace {

// The count is 64 bits wide so that rows can go beyond 255, and the default empty date stands for
// a food with no recorded day.
FoodEntry food(const char* name, std::uint64_t count, const char* date = "") {
    return {QString::fromUtf8(name), count, QString::fromUtf8(date)};
}

} // namespace

void TestCopyMerging::takesTheLargerCountAndTheLaterDate_data() {
    QTest::addColumn<QList<FoodEntry>>("journal");
    QTest::addColumn<QList<FoodEntry>>("copy");
    QTest::addColumn<QList<FoodEntry>>("merged");

    QTest::newRow("the copy is ahead")
        << QList{food("арахис", 1, "14.12.2026")} << QList{food("арахис", 2, "16.12.2026")}
        << QList{food("арахис", 2, "16.12.2026")};
    QTest::newRow("the journal is ahead")
        << QList{food("арахис", 3, "16.12.2026")} << QList{food("арахис", 2, "15.12.2026")}
        << QList{food("арахис", 3, "16.12.2026")};
    // The merge takes the larger count and not the sum: 3 and 3 give 3, so taking in the same copy
    // twice adds nothing.
    QTest::newRow("marked on both sides counts once")
        << QList{food("арахис", 3, "16.12.2026")} << QList{food("арахис", 3, "16.12.2026")}
        << QList{food("арахис", 3, "16.12.2026")};
    // Count and date are chosen separately. The journal gives 5 over 4, the copy gives the 16th
    // over the 10th, and the merged row matches neither side as a whole.
    QTest::newRow("count and date from different sides")
        << QList{food("рыба", 5, "10.12.2026")} << QList{food("рыба", 4, "16.12.2026")}
        << QList{food("рыба", 5, "16.12.2026")};
    QTest::newRow("never eaten here, eaten there")
        << QList{food("рыба", 0)} << QList{food("рыба", 1, "16.12.2026")}
        << QList{food("рыба", 1, "16.12.2026")};
    // Text that does not parse as a date loses to a real date, however old that date is.
    QTest::newRow("a date that does not read gives way")
        << QList{food("рыба", 1, "вчера")} << QList{food("рыба", 1, "01.01.2020")}
        << QList{food("рыба", 1, "01.01.2020")};
    // The thirteenth month makes this text unreadable as a date, so its later year does not help
    // it against 01.01.2020.
    QTest::newRow("nor does it win")
        << QList{food("рыба", 1, "01.01.2020")} << QList{food("рыба", 1, "31.13.2026")}
        << QList{food("рыба", 1, "01.01.2020")};
    QTest::newRow("counts beyond a byte are kept")
        << QList{food("миндаль", 300, "16.12.2026")} << QList{food("миндаль", 256, "15.12.2026")}
        << QList{food("миндаль", 300, "16.12.2026")};
    // The first "овес" meets the first and the second meets the second: 1 and 2 give 2, 5 and 4
    // give 5. Matching by name alone would pair both journal rows with the same copy row.
    QTest::newRow("rows of one name matched in turn")
        << QList{food("овес", 1), food("овес", 5)} << QList{food("овес", 2), food("овес", 4)}
        << QList{food("овес", 2), food("овес", 5)};
    // The journal decides which rows exist. "арахис" stays although the copy lacks it, "рыба"
    // keeps its 2 over the copy's 1, and "томаты" with 7 is not added.
    QTest::newRow("foods of one side only: the journal's rows stay, the copy's are left out")
        << QList{food("арахис", 1), food("рыба", 2)} << QList{food("рыба", 1), food("томаты", 7)}
        << QList{food("арахис", 1), food("рыба", 2)};
    // Letter case matters for food names, so the 9 of "рыба" does not reach "Рыба".
    QTest::newRow("names match exactly")
        << QList{food("Рыба", 1)} << QList{food("рыба", 9)} << QList{food("Рыба", 1)};
}

// Comparing the whole lists checks the order and number of rows along with each name, count and
// date.
void TestCopyMerging::takesTheLargerCountAndTheLaterDate() {
    QFETCH(QList<FoodEntry>, journal);
    QFETCH(QList<FoodEntry>, copy);
    QFETCH(QList<FoodEntry>, merged);

    QCOMPARE(JournalRules::mergeCopyAlone(journal, copy), merged);
}

void TestCopyMerging::takesOnlyCopiesOfTheSameTest_data() {
    QTest::addColumn<QStringList>("copy");
    QTest::addColumn<bool>("same");

    // These copies carry a mark on "арахис", while the journal they are checked against has one on
    // "рыба". A match therefore cannot come from equal marks.
    const QStringList foods{intakeLine(QStringLiteral("арахис"), "2", "16.12.2026")};
    QTest::newRow("other marks of the same test")
        << journalLines({VitaminE, VitaminB12}, foods) << true;
    QTest::newRow("the test's result as it was written") << exampleResult() << true;
    // The vitamins and foods are those of the matching row above; the test's date alone makes the
    // copy foreign.
    QTest::newRow("another day's test")
        << journalLines({VitaminE, VitaminB12}, foods, QStringLiteral("06.03.2012")) << false;
    QTest::newRow("other vitamins") << journalLines({VitaminE, VitaminK}, foods) << false;
    // The vitamins have to be the same set. A copy whose vitamins are all in the journal is still
    // refused when one is absent.
    QTest::newRow("one vitamin fewer") << journalLines({VitaminE}, foods) << false;
    // Keeping the first five lines cuts the text off early, and a copy that is not a complete
    // journal does not qualify even though its beginning agrees.
    QTest::newRow("damaged") << journalLines({VitaminE, VitaminB12}, foods).mid(0, 5) << false;
    QTest::newRow("empty") << QStringList() << false;
}

void TestCopyMerging::takesOnlyCopiesOfTheSameTest() {
    QFETCH(QStringList, copy);
    QFETCH(bool, same);

    const QStringList journal = exampleJournal(
        {{QStringLiteral("рыба"), {QStringLiteral("1"), QStringLiteral("15.12.2026")}}});
    QCOMPARE(JournalRules::isCopyOfSameTest(journal, copy), same);
}

void TestCopyMerging::tellsWhetherTheJournalHoldsASave_data() {
    QTest::addColumn<QList<FoodEntry>>("base");
    QTest::addColumn<QList<FoodEntry>>("saved");
    QTest::addColumn<QList<FoodEntry>>("journal");
    QTest::addColumn<bool>("holds");

    // Going from base to saved changes "миндаль" alone, from 1 to 2 with a new date. "овес" is
    // equal in both, so the save makes no claim about it.
    const QList base{food("миндаль", 1, "14.12.2026"), food("овес", 0)};
    const QList saved{food("миндаль", 2, "16.12.2026"), food("овес", 0)};
    QTest::newRow("the saved bytes themselves") << base << saved << saved << true;
    QTest::newRow("another computer marked on top")
        << base << saved << QList{food("миндаль", 2, "16.12.2026"), food("овес", 1, "16.12.2026")}
        << true;
    QTest::newRow("the other computer's journal without the save")
        << base << saved << QList{food("миндаль", 1, "14.12.2026"), food("овес", 1, "16.12.2026")}
        << false;
    // The count of 2 is reached, but the 15th is earlier than the saved 16th, so this journal
    // cannot contain the save.
    QTest::newRow("the count but an older date")
        << base << saved << QList{food("миндаль", 2, "15.12.2026"), food("овес", 0)} << false;
    QTest::newRow("the changed food gone") << base << saved << QList{food("овес", 0)} << false;
    // "миндаль" has passed the saved state with 3 and the 17th. "овес" is missing altogether,
    // which does not matter because the save did not touch it.
    QTest::newRow("a food the save left alone may change freely")
        << base << saved << QList{food("миндаль", 3, "17.12.2026")} << true;
    // The direction of the change turns the test round. The save lowered the count from 2 to 1, so
    // the journal holds it when its count is at most 1, and the date that remained does not count
    // against it.
    QTest::newRow("a take-back is held once the count is no higher")
        << QList{food("рыба", 2, "16.12.2026")} << QList{food("рыба", 1, "")}
        << QList{food("рыба", 1, "16.12.2026")} << true;
}

void TestCopyMerging::tellsWhetherTheJournalHoldsASave() {
    QFETCH(QList<FoodEntry>, base);
    QFETCH(QList<FoodEntry>, saved);
    QFETCH(QList<FoodEntry>, journal);
    QFETCH(bool, holds);
    // The base is needed to tell what the save changed and in which direction; the saved foods
    // alone would not show that.
    QCOMPARE(JournalRules::holdsSave(base, saved, journal), holds);
}

QTEST_GUILESS_MAIN(TestCopyMerging)
#include "tst_copymerging.moc"
