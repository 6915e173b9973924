// SPDX-License-Identifier: GPL-3.0-or-later
// Whole journal cycles: load, mark, rate, save and load again.
#include "journal/journal.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include "journalfixtures.h"

#include <QTest>

#include <memory>

using namespace JournalFixtures;

namespace {

// A journal as the diet page holds it after the file's bytes were loaded.
std::unique_ptr<Journal> loaded(const QByteArray& bytes, const QDate& today) {
    // The outcome of load is dropped here, so a failed load shows only in what the caller compares
    // afterwards.
    auto journal = std::make_unique<Journal>();
    journal->load(bytes, today);
    return journal;
}

// Turns a name into the row position that markEaten expects. The first match wins, and an absent
// name gives -1, which the caller in this file passes on unchecked.
int indexOfFood(const Journal& journal, const QString& name) {
    for (int at = 0; at < journal.foods().size(); ++at) {
        if (journal.foods().at(at).name == name)
            return at;
    }
    return -1;
}

} // namespace

// Each test feeds the bytes of one save into a later load, so writer and reader are checked
// against each other as well as against fixed texts.
class TestRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void exampleOverTwoDays();
    void markTakenBackSavesZeros();
    void savedSortedOrderReadsBack();
    void largeJournal();
};

// One Journal object lives through both days: mark on the first, save, load those bytes on the
// second, mark again and save. The second load must therefore replace the state of the first day.
void TestRoundTrip::exampleOverTwoDays() {
    const QByteArray written = exampleBytes();

    Journal journal;
    QCOMPARE(journal.load(written, TestDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.dayLabel(), QStringLiteral("1й день"));
    QCOMPARE(journal.foods().size(), ExampleFoods.size());
    QCOMPARE(journal.markEaten(indexOfFood(journal, ExampleFoods[0]), TestDay),
             Journal::MarkOutcome::Marked);
    const std::optional<QByteArray> firstSave = journal.bytesToSave();
    // QVERIFY leaves the test on failure, so the optional is not dereferenced below when there is
    // nothing to save.
    QVERIFY(firstSave);

    QCOMPARE(journal.load(*firstSave, NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.dayLabel(), QStringLiteral("2й день"));
    QCOMPARE(entries(journal).first(),
             (FoodEntry{ExampleFoods[0], 1, QStringLiteral("05.03.2012")}));
    // The first food goes from 1 to 2 and the ninth from 0 to 1. Both then carry the date of the
    // second day, which the saved lines below show.
    for (const QString& name : {ExampleFoods[0], ExampleFoods[8]}) {
        QCOMPARE(journal.markEaten(indexOfFood(journal, name), NextDay),
                 Journal::MarkOutcome::Marked);
    }
    // No rating call stands between the marks and these checks, so the statuses have to follow the
    // marks by themselves. By the borders of rateVitamin, the first vitamin has a sum of 2 or 3
    // and the second 0 or 1.
    QCOMPARE(journal.status(0), QStringLiteral("в процессе"));
    QCOMPARE(journal.status(1), QStringLiteral("требуется"));
    const std::optional<QByteArray> secondSave = journal.bytesToSave();
    QVERIFY(secondSave);

    const QStringList lines = ResultsFile::decodeLines(*secondSave);
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.mid(0, 10), exampleResult().mid(0, 10));
    QCOMPARE(lines.at(10), ExampleFoods[0] + QString(24, u' ') + "(2,06.03.2012)");
    // A food without marks is written with a zero and an empty date, but the comma stays.
    QCOMPARE(lines.at(15), ExampleFoods[5] + QString(26, u' ') + "(0,)");
    QCOMPARE(lines.at(18), ExampleFoods[8] + QString(26, u' ') + "(1,06.03.2012)");
    QCOMPARE(lines.at(19), ExampleFoods[9] + QString(22, u' ') + "(0,)");
    // The last row ends with one line break, and no blank line follows it.
    QVERIFY(secondSave->endsWith(")\r\n"));
}

// Taking back the day's only mark must restore the date as well as the count, and the journal must
// still offer bytes to save.
void TestRoundTrip::markTakenBackSavesZeros() {
    const QByteArray written = exampleBytes();
    const auto loadedJournal = loaded(written, TestDay);
    // The reference points into the object loadedJournal owns, so it is valid until the end of the
    // test.
    Journal& journal = *loadedJournal;
    const QList<FoodEntry> before = entries(journal);
    QCOMPARE(journal.markEaten(3, TestDay), Journal::MarkOutcome::Marked);
    QVERIFY(journal.takeBack(3));

    const std::optional<QByteArray> saved = journal.bytesToSave();
    QVERIFY(saved);
    const QStringList lines = ResultsFile::decodeLines(*saved);
    QCOMPARE(lines.size(), 20);
    for (const QString& line : lines.mid(10))
        QVERIFY2(line.endsWith(QStringLiteral("(0,)")), qPrintable(line));
    QVERIFY(!saved->endsWith("\r\n\r\n"));
    QCOMPARE(entries(*loaded(*saved, TestDay)), before);
}

void TestRoundTrip::savedSortedOrderReadsBack() {
    // Ten lines of head plus three food rows. The empty line added at the end must not be read as
    // a fourth food.
    QStringList lines = exampleResult().mid(0, 13);
    lines.append(QString());
    const auto loadedJournal = loaded(ResultsFile::encodeLines(lines), NextDay);
    Journal& journal = *loadedJournal;
    QCOMPARE(journal.foods().size(), 3);
    // Ten marks on ten days for the first food, nine for the second.
    for (int day = 0; day < 10; ++day) {
        QCOMPARE(journal.markEaten(0, TestDay.addDays(day)), Journal::MarkOutcome::Marked);
        if (day < 9)
            QCOMPARE(journal.markEaten(1, TestDay.addDays(day)), Journal::MarkOutcome::Marked);
    }
    const QList<FoodEntry> marked = entries(journal);
    QCOMPARE(marked.at(0).count, 10u);
    QCOMPARE(marked.at(1).count, 9u);

    journal.sortFoodsByCount();
    // The counts are 10, 9 and 0 before sorting, so ascending order reverses the rows. Compared as
    // texts, "10" would come before "9" and the last two would change places.
    const QList<FoodEntry> sorted{marked[2], marked[1], marked[0]};
    QCOMPARE(entries(journal), sorted);
    const std::optional<QByteArray> saved = journal.bytesToSave();
    QVERIFY(saved);
    QCOMPARE(entries(*loaded(*saved, NextDay)), sorted);
}

void TestRoundTrip::largeJournal() {
    // Far more lines and longer lines than the program itself ever writes.
    const int foodLines = 1000;
    const int lineLength = 1000;
    QStringList lines{ResultsFile::ResultHeaderPrefix + QStringLiteral("05.03.2012") +
                          QString(lineLength - 34, u'!'),
                      QString(),
                      ResultsFile::VitaminHeading,
                      QString(),
                      E,
                      B12,
                      QString(lineLength, u'в'),
                      QString(),
                      QString(),
                      ResultsFile::FoodHeading,
                      QString()};
    // The rows take turns: a bare name without a count, a known food whose count is its own row
    // number, and a line of one repeated letter that names no known food. Known names repeat,
    // since there are far fewer of them than rows.
    for (int at = 0; at < foodLines; ++at) {
        const QString name = ExampleFoods.at(at % ExampleFoods.size());
        // In the counted rows the name and its padding take 984 characters and the brackets, comma
        // and date another 13. A three-digit count therefore brings the line to exactly 1000, and
        // row 1 comes to 998.
        if (at % 3 == 0)
            lines.append(name);
        else if (at % 3 == 1)
            lines.append(name + QString(lineLength - name.size() - 16, u' ') + "(" +
                         QString::number(at) + ",06.03.2012)");
        else
            lines.append(QString(lineLength, u'ж'));
    }
    const QByteArray bytes = ResultsFile::encodeLines(lines);

    Journal first;
    QCOMPARE(first.load(bytes, NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(first.vitamins().size(), 3);
    QCOMPARE(first.foods().size(), foodLines);
    QCOMPARE(first.foods().at(1).count, 1u);
    // The line of repeated letters is longer than the name field, so its name is cut to the width
    // of that field.
    QCOMPARE(first.foods().at(2).name, QString(ResultsFile::IntakeNameField, u'ж'));
    // Position 997 leaves a remainder of 1 when divided by 3, so it is the last row that was given
    // a count.
    QCOMPARE(first.foods().at(foodLines - 3).count, std::uint64_t(foodLines - 3));
    QCOMPARE(first.status(0), QStringLiteral("не нужно"));
    QCOMPARE(first.status(1), QStringLiteral("не нужно"));
    // The third vitamin row is a line of repeated letters that names no vitamin, so it has no
    // status.
    QCOMPARE(first.status(2), QString());

    const std::optional<QByteArray> saved = first.bytesToSave();
    QVERIFY(saved);
    // The 11 are the lines put in before the food loop. Every food row must come back as one line,
    // even the bare names and the cut ones.
    QCOMPARE(ResultsFile::decodeLines(*saved).size(), 11 + foodLines);
    Journal second;
    QCOMPARE(second.load(*saved, NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(second.dayLabel(), first.dayLabel());
    // The second journal is compared with the first and not with the input, because the first load
    // has already shortened the overlong names.
    QCOMPARE(second.foods(), first.foods());
    QCOMPARE(second.vitamins(), first.vitamins());
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
