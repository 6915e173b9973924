// SPDX-License-Identifier: GPL-3.0-or-later
// The daily copies' names, which of them are kept, and which bytes may become one.
#include "journal/dailycopies.h"
#include "journalfiles.h"
#include "resultsfile/textlines.h"

#include <QTest>

class TestDailyCopies : public QObject {
    Q_OBJECT
private slots:
    void namesAreDays_data();
    void namesAreDays();
    void keepsTheNewestAndTheFirst_data();
    void keepsTheNewestAndTheFirst();
    void copiesOnlyJournals_data();
    void copiesOnlyJournals();
};

void TestDailyCopies::namesAreDays_data() {
    QTest::addColumn<QString>("name");
    // An invalid QDate in this column means that the name does not belong to a daily copy.
    QTest::addColumn<QDate>("day");

    QTest::newRow("a copy") << "2026-12-17.doc" << QDate(2026, 12, 17);
    QTest::newRow("a leap day") << "2024-02-29.doc" << QDate(2024, 2, 29);
    // The shape of the name is right, but February has no 30th, so the digits have to form a real
    // date as well.
    QTest::newRow("no such day") << "2026-02-30.doc" << QDate();
    QTest::newRow("another extension") << "2026-12-17.txt" << QDate();
    QTest::newRow("the day as the journal writes it") << "17.12.2026.doc" << QDate();
    // The whole name must match, so a duplicate made by a file manager is not taken for a copy.
    QTest::newRow("something after the day") << "2026-12-17 (1).doc" << QDate();
    QTest::newRow("a temporary file of the save") << ".velunar-0a1b2c3d.tmp" << QDate();
}

void TestDailyCopies::namesAreDays() {
    QFETCH(QString, name);
    QFETCH(QDate, day);

    // An empty result becomes an invalid QDate here, which lets one column describe both accepted
    // and refused names.
    QCOMPARE(DailyCopies::dayOf(name).value_or(QDate()), day);
    // For accepted names the way back is checked too: the day must produce exactly the name it was
    // read from. An invalid day has no name to compare.
    if (day.isValid())
        QCOMPARE(DailyCopies::fileName(day), name);
}

namespace {

// The days come out in ascending order, step days apart: a count of 3 with a step of 7 gives
// first, first + 7 and first + 14.
QList<QDate> daysFrom(const QDate& first, int count, int step = 1) {
    QList<QDate> days;
    for (int i = 0; i < count; ++i)
        days.append(first.addDays(qint64(i) * step));
    return days;
}

} // namespace

void TestDailyCopies::keepsTheNewestAndTheFirst_data() {
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QList<QDate>>("removed");

    const QDate start(2025, 11, 1);
    QTest::newRow("none yet") << QList<QDate>() << QList<QDate>();
    QTest::newRow("a year of days") << daysFrom(start, 365) << QList<QDate>();
    // 401 days is the most that stays whole: the newest 400 and the very first.
    QTest::newRow("the first and four hundred more") << daysFrom(start, 401) << QList<QDate>();
    // With offsets 0 to 401, the newest 400 are 2 to 401 and the first is 0, which leaves offset 1
    // to be removed.
    QTest::newRow("one day more: the second goes")
        << daysFrom(start, 402) << QList<QDate>{start.addDays(1)};
    // The newest 400 of 730 are offsets 330 to 729, and offset 0 stays as the first. Offsets 1 to
    // 329 go, listed oldest first although the input runs backwards.
    QTest::newRow("two years of days, in any order") << [&] {
        QList<QDate> days = daysFrom(start, 730);
        std::reverse(days.begin(), days.end());
        return days;
    }() << daysFrom(start.addDays(1), 329);
    // The limit counts copies, not elapsed time. Of 403 weekly copies the newest 400 and the first
    // stay, so the second and third go, at 7 and 14 days after the start.
    QTest::newRow("days far apart keep the newest four hundred, not four hundred days")
        << daysFrom(start, 403, 7) << daysFrom(start.addDays(7), 2, 7);
}

void TestDailyCopies::keepsTheNewestAndTheFirst() {
    QFETCH(QList<QDate>, days);
    QFETCH(QList<QDate>, removed);

    QCOMPARE(DailyCopies::daysToRemove(days), removed);
}

void TestDailyCopies::copiesOnlyJournals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("marked"); // a new result must not replace it unasked

    const QStringList journal = JournalFiles::exampleJournal(
        {{QStringLiteral("арахис"), {QStringLiteral("3"), QStringLiteral("16.12.2026")}}});
    QTest::newRow("the test's result")
        << ResultsFile::encodeLines(JournalFiles::exampleResult()) << true << false;
    QTest::newRow("a marked journal") << ResultsFile::encodeLines(journal) << true << true;
    // The row for the food is still there, but its count is 0. The file is worth copying yet has
    // no marks that a new result could destroy.
    QTest::newRow("a journal whose marks were all taken back")
        << ResultsFile::encodeLines(JournalFiles::exampleJournal(
               {{QStringLiteral("арахис"), {QStringLiteral("0"), QString()}}}))
        << true << false;
    // A count above zero is a mark even when its date is missing, so the count decides and not the
    // date.
    QTest::newRow("a count without a date")
        << ResultsFile::encodeLines(JournalFiles::exampleJournal(
               {{QStringLiteral("арахис"), {QStringLiteral("2"), QString()}}}))
        << true << true;
    QTest::newRow("an empty file") << QByteArray() << false << false;
    // Five lines look like the start of a journal but stop before it is complete, so these bytes
    // must not become a copy.
    QTest::newRow("cut short inside the vitamins")
        << ResultsFile::encodeLines(journal.mid(0, 5)) << false << false;
    QTest::newRow("another program's document")
        << QByteArray("{\\rtf1\\ansi hello}") << false << false;
}

void TestDailyCopies::copiesOnlyJournals() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, copied);
    QFETCH(bool, marked);

    // Both questions are asked of the same bytes. In these rows whatever is marked is also copied,
    // while the reverse does not hold.
    QCOMPARE(DailyCopies::readsAsJournal(bytes), copied);
    QCOMPARE(DailyCopies::readsAsMarkedJournal(bytes), marked);
}

QTEST_GUILESS_MAIN(TestDailyCopies)
#include "tst_dailycopies.moc"
