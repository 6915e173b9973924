// SPDX-License-Identifier: GPL-3.0-or-later
// A journal changed on disk while marks waited: the marks are added to it, never written over it.
#include "journal/journal.h"
#include "journal/unsavedmarks.h"
#include "resultsfile/textlines.h"

#include "journalfixtures.h"

#include <QTest>

#include <limits>

using namespace JournalFixtures;

// Needed for the outcome to be printed and carried by Qt's meta-type system; the macro must stay
// at global scope.
Q_DECLARE_METATYPE(Journal::MergeOutcome)

namespace {

const QString Oil = QStringLiteral("растительные масла");
const QString Fish = QStringLiteral("рыба");
const QString Nuts = QStringLiteral("орехи");
const QString Eggs = QStringLiteral("яйца");

// A change made in the window before the save: a mark on a day, or a take-back.
struct Step {
    // The test loops look this name up and act on the first row that bears it, so a later row with
    // the same name cannot be addressed by a step.
    QString food;
    QDate markedOn; // invalid for a take-back
};

// The day must be valid, because the loops would treat a mark with an invalid day as a take-back.
Step mark(const QString& food, const QDate& day) {
    return {food, day};
}
// A default-constructed QDate is invalid, and that alone tells the loops to call takeBack instead
// of markEaten.
Step takeBack(const QString& food) {
    return {food, QDate()};
}

} // namespace

// Both the step and its list are declared after the unnamed namespace closes, since the macro
// specialises a global template and needs the complete type.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class TestMerging : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its "_data" slot by name and runs the test once for each row. A
    // fresh Journal is built on each run, so rows cannot influence one another.
    void mergeWithDisk_data();
    void mergeWithDisk();
    void marksWithoutARow_data();
    void marksWithoutARow();
    void diskNoLongerAJournal_data();
    void diskNoLongerAJournal();
    void unsavedMarksSurviveTheProcess();
    void recordOfUnsavedMarks_data();
    void recordOfUnsavedMarks();
};

// Each row is a three-way merge: "loaded" is the common starting point, "steps" are the changes
// made in the window, "disk" is what the file has become meanwhile, and "saved" is the exact
// result expected in bytes.
void TestMerging::mergeWithDisk_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QByteArray>("disk");
    QTest::addColumn<QByteArray>("saved");

    // TestDay is 5 March 2012, so this is 7 March. The merge in the test runs on the same day,
    // which makes marks of this day count as today's.
    const QDate day3 = TestDay.addDays(2);
    // Foods given by name alone start at count 0 with no date, so one mark brings them to 1.
    const QList<FoodEntry> plain{food(Oil), food(Fish), food(Nuts)};
    const QByteArray loaded = journalBytes({E}, plain);

    QTest::newRow("disk unchanged: the marks alone")
        << loaded << QList<Step>{mark(Oil, day3)} << loaded
        << journalBytes({E}, {food(Oil, 1, "07.03.2012"), food(Fish), food(Nuts)});
    // The change is worked out row by row: Oil gains its mark from the window, and Fish, untouched
    // there, keeps the disk's count and date.
    QTest::newRow("disk with marks on other foods: both kept")
        << loaded << QList<Step>{mark(Oil, day3)}
        << journalBytes({E}, {food(Oil), food(Fish, 1, "06.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil, 1, "07.03.2012"), food(Fish, 1, "06.03.2012"), food(Nuts)});
    // The window's change is added to the disk's count, not put in its place: Fish went from 0 to
    // 1 here and stands at 1 on disk, so it becomes 2. Copying the window's value would lose one
    // intake.
    QTest::newRow("the same food marked on both sides: both counted, the later date")
        << loaded << QList<Step>{mark(Fish, day3)}
        << journalBytes({E}, {food(Oil), food(Fish, 1, "06.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil), food(Fish, 2, "07.03.2012"), food(Nuts)});
    // The mark is of 5 March and the disk already has 6 March. The count still rises from 3 to 4,
    // but the date must not move backwards.
    QTest::newRow("the disk's date is the later one: it stays")
        << journalBytes({E}, {food(Oil), food(Fish, 2, "04.03.2012"), food(Nuts)})
        << QList<Step>{mark(Fish, TestDay)}
        << journalBytes({E}, {food(Oil), food(Fish, 3, "06.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil), food(Fish, 4, "06.03.2012"), food(Nuts)});
    // In the window the take-back turned 2 into 1 and cleared the date. Only the minus one carries
    // over, giving 3 - 1 = 2; the cleared date must not wipe out the later mark on disk.
    QTest::newRow("a take-back against a disk mark: one less, the disk's date stays")
        << journalBytes({E}, {food(Oil), food(Fish, 2, "04.03.2012"), food(Nuts)})
        << QList<Step>{takeBack(Fish)}
        << journalBytes({E}, {food(Oil), food(Fish, 3, "06.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil), food(Fish, 2, "06.03.2012"), food(Nuts)});
    // The two steps cancel out, so Nuts goes back to 0 and the disk's bytes are expected
    // unchanged.
    QTest::newRow("a mark taken back again changes nothing on disk")
        << loaded << QList<Step>{mark(Nuts, day3), takeBack(Nuts)}
        << journalBytes({E}, {food(Oil, 5, "06.03.2012"), food(Fish), food(Nuts)})
        << journalBytes({E}, {food(Oil, 5, "06.03.2012"), food(Fish), food(Nuts)});
    // Eggs shifts the other foods down by one, so marks have to be matched by food name. Matching
    // by row index would put the Nuts mark on Fish.
    QTest::newRow("a food added on disk stays, in the disk's order")
        << loaded << QList<Step>{mark(Nuts, day3)}
        << journalBytes({E}, {food(Eggs, 1, "06.03.2012"), food(Oil), food(Fish), food(Nuts)})
        << journalBytes({E}, {food(Eggs, 1, "06.03.2012"), food(Oil), food(Fish),
                              food(Nuts, 1, "07.03.2012")});
    // A missing row matters only if it has a change to receive. Fish has none, so its removal is
    // accepted and the merge succeeds.
    QTest::newRow("a food removed on disk and not marked here stays removed")
        << loaded << QList<Step>{mark(Oil, day3)} << journalBytes({E}, {food(Oil), food(Nuts)})
        << journalBytes({E}, {food(Oil, 1, "07.03.2012"), food(Nuts)});
    // The result is built on the disk's text, not on the loaded text: the altered title, the extra
    // note line and the added vitamin all come through, and only the Oil row differs.
    QTest::newRow("header and vitamins edited on disk stay as they are")
        << loaded << QList<Step>{mark(Oil, day3)}
        << ResultsFile::encodeLines(
               QStringList{QStringLiteral("Результаты тестирования 04.03.2012, исправлено"),
                           QStringLiteral("заметка"), QStringLiteral("Выявлен авитаминоз:"),
                           QString(), E, B12, QString(), QString(), QStringLiteral("Источники:"),
                           QString(), intake(food(Oil)), intake(food(Fish)), intake(food(Nuts))})
        << ResultsFile::encodeLines(QStringList{
               QStringLiteral("Результаты тестирования 04.03.2012, исправлено"),
               QStringLiteral("заметка"), QStringLiteral("Выявлен авитаминоз:"), QString(), E, B12,
               QString(), QString(), QStringLiteral("Источники:"), QString(),
               intake(food(Oil, 1, "07.03.2012")), intake(food(Fish)), intake(food(Nuts))});
    // The window went from 1 to 0 while the disk already says 0. Subtracting from an unsigned 0
    // would wrap to a huge count, so the result is held at 0.
    QTest::newRow("a take-back on a count that is 0 on disk stays at 0")
        << journalBytes({E}, {food(Oil, 1, "04.03.2012"), food(Fish), food(Nuts)})
        << QList<Step>{takeBack(Oil)} << loaded << loaded;
    // 301 becomes 302: no 8-bit limit applies to counts read from disk.
    QTest::newRow("a mark on a count past 255 on disk counts on, as marking does")
        << loaded << QList<Step>{mark(Oil, day3)}
        << journalBytes({E}, {food(Oil, 301, "06.03.2012"), food(Fish), food(Nuts)})
        << journalBytes({E}, {food(Oil, 302, "07.03.2012"), food(Fish), food(Nuts)});
    // The same holds for counts that come from the window: 400 became 401, and adding that one to
    // the disk's 400 gives 401. The Fish row makes the disk differ from the loaded bytes.
    QTest::newRow("counts marked here past 255 are not lowered by a change on disk")
        << journalBytes({E}, {food(Oil, 400, "04.03.2012"), food(Fish), food(Nuts)})
        << QList<Step>{mark(Oil, day3)}
        << journalBytes({E},
                        {food(Oil, 400, "04.03.2012"), food(Fish, 1, "06.03.2012"), food(Nuts)})
        << journalBytes({E},
                        {food(Oil, 401, "07.03.2012"), food(Fish, 1, "06.03.2012"), food(Nuts)});
    // Written as a typed constant so that "largest - 1" below is computed in unsigned 64-bit
    // arithmetic.
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    // Adding one would wrap to 0. The count stays at the maximum, yet the date still moves on to 7
    // March.
    QTest::newRow("the largest count a file holds does not wrap")
        << loaded << QList<Step>{mark(Oil, day3)}
        << journalBytes({E}, {food(Oil, largest, "06.03.2012"), food(Fish), food(Nuts)})
        << journalBytes({E}, {food(Oil, largest, "07.03.2012"), food(Fish), food(Nuts)});
    // Stopping at the maximum applies to marks only. A take-back must still lower the count by
    // exactly one, even where a signed or floating-point difference could not represent these
    // values.
    QTest::newRow("a take-back from the largest count takes one")
        << journalBytes({E}, {food(Oil, largest, "04.03.2012"), food(Fish), food(Nuts)})
        << QList<Step>{takeBack(Oil)}
        << journalBytes({E},
                        {food(Oil, largest, "06.03.2012"), food(Fish, 1, "06.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil, largest - 1, "06.03.2012"), food(Fish, 1, "06.03.2012"),
                              food(Nuts)});
    // Both sides recorded a mark for 7 March, the day of the merge. The once-a-day rule holds
    // across them, so Fish stays at 1 instead of becoming 2.
    QTest::newRow("the same food marked today on both sides: once a day")
        << loaded << QList<Step>{mark(Fish, day3)}
        << journalBytes({E}, {food(Oil), food(Fish, 1, "07.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil), food(Fish, 1, "07.03.2012"), food(Nuts)});
    // The window's count goes 2, 1, 2, so a plain difference would be 0 and leave 3. The take-back
    // still counts, giving 3 - 1 = 2, while the new mark adds nothing because the disk already has
    // one for today.
    QTest::newRow("taken back and marked again today, marked today on disk: one less")
        << journalBytes({E}, {food(Oil), food(Fish, 2, "04.03.2012"), food(Nuts)})
        << QList<Step>{takeBack(Fish), mark(Fish, day3)}
        << journalBytes({E}, {food(Oil), food(Fish, 3, "07.03.2012"), food(Nuts)})
        << journalBytes({E}, {food(Oil), food(Fish, 2, "07.03.2012"), food(Nuts)});
    // Rows of the same name are paired in order of appearance. The step reaches the first Oil row,
    // so 1 becomes 2 there, and the second keeps the disk's 4.
    QTest::newRow("a food named twice: each row keeps its own change")
        << journalBytes({E}, {food(Oil), food(Oil, 3, "01.03.2012")})
        << QList<Step>{mark(Oil, day3)}
        << journalBytes({E}, {food(Oil, 1, "06.03.2012"), food(Oil, 4, "06.03.2012")})
        << journalBytes({E}, {food(Oil, 2, "07.03.2012"), food(Oil, 4, "06.03.2012")});
}

void TestMerging::mergeWithDisk() {
    QFETCH(QByteArray, loaded);
    QFETCH(QList<Step>, steps);
    QFETCH(QByteArray, disk);
    QFETCH(QByteArray, saved);
    Journal journal;
    QCOMPARE(journal.load(loaded, TestDay), Journal::LoadOutcome::Loaded);
    // The steps are replayed through the journal's own calls. Each must succeed, because a refused
    // mark would leave the row testing something other than its name says.
    for (const Step& step : steps) {
        const auto matches = [&](const FoodEntry& row) { return row.name == step.food; };
        // Each step must name a food present in the loaded bytes: a name that is not found would
        // give an index one past the last row.
        const auto at = std::find_if(journal.foods().begin(), journal.foods().end(), matches);
        const int row = int(at - journal.foods().begin());
        if (step.markedOn.isValid())
            QCOMPARE(journal.markEaten(row, step.markedOn), Journal::MarkOutcome::Marked);
        else
            QVERIFY(journal.takeBack(row));
    }
    // matchesDisk compares with the bytes the journal started from, not with its marked content.
    // Before the merge it may therefore accept the disk only in rows where the file did not
    // change.
    QVERIFY(!journal.matchesDisk(disk) || disk == loaded);

    // The date passed is the day of the merge, equal to day3 in the data, and decides which marks
    // fall under the once-a-day rule.
    QCOMPARE(journal.mergeWithDisk(disk, TestDay.addDays(2)), Journal::MergeOutcome::Merged);

    // Comparing whole files rather than entries also covers the header, the vitamins and the order
    // of rows.
    QCOMPARE(journal.bytesToSave(), std::optional<QByteArray>(saved));
    // Merging writes nothing to disk, so the journal still counts as modified, even in rows where
    // the expected bytes equal the disk's.
    QCOMPARE(journal.saveState(), Journal::SaveState::Modified);
    // The disk's bytes are now the starting point, so the same disk content no longer looks like
    // an outside change.
    QVERIFY(journal.matchesDisk(disk));
    // Saved, the merged journal is what the disk holds, and the next merge starts from there.
    journal.markSaved();
    // After markSaved the starting point moves on to the saved bytes. Otherwise the next merge
    // would add the same marks a second time.
    QVERIFY(journal.matchesDisk(saved));
}

// "unplaced" lists the foods whose changes have no row on disk to go to.
void TestMerging::marksWithoutARow_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QByteArray>("disk");
    QTest::addColumn<QStringList>("unplaced");

    // Fish starts with a count and a date, so both a mark and a take-back on it are real changes.
    const QByteArray loaded =
        journalBytes({E}, {food(Oil), food(Fish, 2, "04.03.2012"), food(Nuts)});
    QTest::newRow("a marked food removed on disk")
        << loaded << QList<Step>{mark(Fish, TestDay)} << journalBytes({E}, {food(Oil), food(Nuts)})
        << QStringList{Fish};
    // The renamed row keeps the old count and date, but names must match exactly, so it is not
    // taken for Fish. Nuts could be placed and is not named, yet one homeless mark is enough to
    // stop the entire merge.
    QTest::newRow("a marked food renamed on disk")
        << loaded << QList<Step>{mark(Fish, TestDay), mark(Nuts, TestDay)}
        << journalBytes(
               {E}, {food(Oil), food(QStringLiteral("рыба морская"), 2, "04.03.2012"), food(Nuts)})
        << QStringList{Fish};
    // A take-back is protected just like a mark: it is reported, not quietly treated as done
    // because the food is gone.
    QTest::newRow("a take-back on a food removed on disk")
        << loaded << QList<Step>{takeBack(Fish)} << journalBytes({E}, {food(Oil), food(Nuts)})
        << QStringList{Fish};
    // Only Fish still has a row, so its mark is the one change that is not reported.
    QTest::newRow("two foods gone, named in the window's order")
        << loaded << QList<Step>{mark(Oil, TestDay), mark(Nuts, TestDay), mark(Fish, TestDay)}
        << journalBytes({E}, {food(Fish, 2, "04.03.2012")}) << QStringList{Oil, Nuts};
}

// A mark is never dropped: the merge names the foods and changes nothing, and so does a restore.
void TestMerging::marksWithoutARow() {
    QFETCH(QByteArray, loaded);
    QFETCH(QList<Step>, steps);
    QFETCH(QByteArray, disk);
    QFETCH(QStringList, unplaced);
    Journal journal;
    QCOMPARE(journal.load(loaded, TestDay), Journal::LoadOutcome::Loaded);
    for (const Step& step : steps) {
        const auto matches = [&](const FoodEntry& row) { return row.name == step.food; };
        const auto at = std::find_if(journal.foods().begin(), journal.foods().end(), matches);
        const int row = int(at - journal.foods().begin());
        if (step.markedOn.isValid())
            QCOMPARE(journal.markEaten(row, step.markedOn), Journal::MarkOutcome::Marked);
        else
            QVERIFY(journal.takeBack(row));
    }
    // Taken before the merge, this serves twice: as proof that a refused merge alters nothing, and
    // as the marked half of the pair given to restoreMarks.
    const QByteArray marked = *journal.bytesToSave();

    QStringList named;
    QCOMPARE(journal.mergeWithDisk(disk, TestDay, &named), Journal::MergeOutcome::MarksUnplaced);

    QCOMPARE(named, unplaced);
    QCOMPARE(journal.bytesToSave(), std::optional<QByteArray>(marked));
    // A refused merge must not adopt the disk's bytes as its starting point, or the changed file
    // would later pass as already known.
    QVERIFY(journal.matchesDisk(loaded));
    QVERIFY(journal.hasUnsavedMarks());

    // The second journal opens the changed file, as a new run would. The marks reach it only
    // through the difference between "loaded" and "marked".
    Journal after;
    QCOMPARE(after.load(disk, TestDay), Journal::LoadOutcome::Loaded);
    // Emptied so that the names compared below can only come from the restore and not from the
    // merge before it.
    named.clear();
    QCOMPARE(after.restoreMarks(loaded, marked, TestDay, &named),
             Journal::MergeOutcome::MarksUnplaced);
    QCOMPARE(named, unplaced);
    // The refused restore leaves the freshly opened journal as it was loaded, without a partly
    // applied set of marks.
    QVERIFY(!after.hasUnsavedMarks());
    QCOMPARE(after.saveState(), Journal::SaveState::Clean);
}

// Each row spoils the file in a different way, from no bytes at all to a nearly complete journal,
// and all must end in NotAJournal.
void TestMerging::diskNoLongerAJournal_data() {
    QTest::addColumn<QByteArray>("disk");
    QTest::newRow("emptied") << QByteArray();
    QTest::newRow("text of another program") << QByteArray("Dear diary,\r\ntoday I ate.\r\n");
    // The text stops right after a vitamin, so the heading of the food section never comes.
    QTest::newRow("the vitamin section runs to the end") << ResultsFile::encodeLines(
        {QStringLiteral("Результаты тестирования 05.03.2012"), QString(),
         QStringLiteral("Выявлен авитаминоз:"), QString(), E});
    // The structure is complete and only the count of one food is a word. A single bad row is
    // enough to reject the file, so the merge never works from a guessed count.
    QTest::newRow("a count that is no number")
        << ResultsFile::encodeLines(journalLinesOf({E}, {}) << intakeLine(Oil, "много", ""));
    QTest::newRow("no food section left") << ResultsFile::encodeLines(
        {QStringLiteral("Результаты тестирования 05.03.2012"), QString()});
}

// Nothing of the window's journal changes: its marks can still go to another file.
void TestMerging::diskNoLongerAJournal() {
    QFETCH(QByteArray, disk);
    Journal journal;
    QCOMPARE(journal.load(journalBytes({E}, {food(Oil), food(Fish)}), TestDay),
             Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.markEaten(0, TestDay), Journal::MarkOutcome::Marked);
    // Kept as an optional so that the later comparison covers both the presence of bytes and their
    // content.
    const std::optional<QByteArray> marked = journal.bytesToSave();

    QCOMPARE(journal.mergeWithDisk(disk, TestDay), Journal::MergeOutcome::NotAJournal);

    QCOMPARE(journal.bytesToSave(), marked);
    QCOMPARE(journal.saveState(), Journal::SaveState::Modified);
    // The rejected bytes are not remembered as the known disk state, so the file still counts as
    // changed.
    QVERIFY(!journal.matchesDisk(disk));
}

// Marks kept by one run are merged into the file as the next run finds it.
void TestMerging::unsavedMarksSurviveTheProcess() {
    const QByteArray loaded = journalBytes({E, B12}, {food(Oil), food(Fish), food(Nuts)});
    Journal before;
    QCOMPARE(before.load(loaded, TestDay), Journal::LoadOutcome::Loaded);
    // Row 1 is Fish, marked on 6 March; the disk below has a mark on Oil instead, so the restored
    // journal must show both.
    QCOMPARE(before.markEaten(1, NextDay), Journal::MarkOutcome::Marked);
    const QByteArray marked = *before.bytesToSave();
    const QByteArray disk =
        journalBytes({E, B12}, {food(Oil, 1, "06.03.2012"), food(Fish), food(Nuts)});

    Journal after;
    QCOMPARE(after.load(disk, NextDay), Journal::LoadOutcome::Loaded);
    // The earlier run's two byte arrays stand in for its live journal: their difference is Fish
    // plus one, which is applied to the journal just loaded from disk.
    QCOMPARE(after.restoreMarks(loaded, marked, NextDay), Journal::MergeOutcome::Merged);

    QCOMPARE(entries(after), (QList<FoodEntry>{food(Oil, 1, "06.03.2012"),
                                               food(Fish, 1, "06.03.2012"), food(Nuts)}));
    // The restored marks are not in the file yet, so they must leave the journal waiting to be
    // saved.
    QCOMPARE(after.saveState(), Journal::SaveState::Modified);
    QCOMPARE(after.vitamins().size(), 2);
    // Both halves of the pair have to read as journals. Without a valid starting point no
    // difference can be computed, even though "marked" itself is fine.
    QCOMPARE(after.restoreMarks("no journal", marked, NextDay), Journal::MergeOutcome::NotAJournal);
}

void TestMerging::recordOfUnsavedMarks_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("reads");

    // The path has Cyrillic letters and a space, so the round trip also covers text outside ASCII.
    const UnsavedMarks marks{
        QStringLiteral("/home/анна/Тест Велунар.doc"),
        QDateTime(TestDay, QTime(21, 5)),
        exampleBytes(),
        journalBytes({E}, {food(Oil, 1, "05.03.2012")}),
        {QStringLiteral("+\t%1\t1\t05.03.2012\t0\tмасло").arg(QString(32, u'a'))}};
    const QByteArray record = UnsavedMarksRecord::encode(marks);
    QTest::newRow("as written") << record << true;
    // Losing three bytes at the end must make the record unreadable as a whole; no partly filled
    // result is returned.
    QTest::newRow("cut short") << record.first(record.size() - 3) << false;
    // Decoding has to consume exactly the full input, so even one extra byte is refused.
    QTest::newRow("with bytes after it") << record + "x" << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("another file") << exampleBytes() << false;
}

void TestMerging::recordOfUnsavedMarks() {
    QFETCH(QByteArray, record);
    QFETCH(bool, reads);
    const std::optional<UnsavedMarks> read = UnsavedMarksRecord::decode(record);
    // QCOMPARE leaves the function on a mismatch, so past this point a true "reads" guarantees
    // that the optional holds a value and can be dereferenced.
    QCOMPARE(read.has_value(), reads);
    if (reads) {
        QCOMPARE(read->journalPath, QStringLiteral("/home/анна/Тест Велунар.doc"));
        QCOMPARE(read->madeAt, QDateTime(TestDay, QTime(21, 5)));
        // The loaded and marked bytes must come back unaltered and unswapped, since restoring
        // marks relies on the difference between them.
        QCOMPARE(read->loadedBytes, exampleBytes());
        QCOMPARE(read->markedBytes, journalBytes({E}, {food(Oil, 1, "05.03.2012")}));
        QCOMPARE(read->eventLines.size(), 1);
    }
}

QTEST_GUILESS_MAIN(TestMerging)
#include "tst_merging.moc"
