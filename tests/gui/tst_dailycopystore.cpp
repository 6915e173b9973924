// SPDX-License-Identifier: GPL-3.0-or-later
// The daily copies of journals on disk: made once a day, private, pruned, never from damaged bytes.
#include "journalfiles.h"
#include "resultsfile/textlines.h"
#include "session/dailycopystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Different counts give different bytes, so a test can tell which save a copy came from. The date
// in the mark is fixed and has no link to the day passed to the store.
QByteArray journalWithPeanuts(int count) {
    return ResultsFile::encodeLines(JournalFiles::exampleJournal(
        {{QStringLiteral("арахис"), {QString::number(count), QStringLiteral("16.12.2026")}}}));
}

// The owner's, group's and others' bits, without those Qt adds for the user running the test.
constexpr int OwnerGroupOther = 0x7077;

// The explicit length is needed because the text starts with a zero byte: without it the array
// would be empty.
const QByteArray Damaged("\x00\x01 not a journal", 16);

} // namespace

// Each test builds its own store on the "data" folder of a fresh temporary home, passes journal
// bytes and a fixed date to keepBeforeSave, then checks the copies through the store's readers or
// directly on disk. Dates are always passed in, so results don't depend on the clock.
class TestDailyCopyStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstSaveOfTheDayIsKept();
    void damagedBytesMakeNoCopy();
    void keepsTheFirstAndTheNewest();
    void anEarlierCopyOfTodayMayBeReplaced();
    void newestGoodCopyPassesOverADamagedOne();
    void copiesArePrivate();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    // No test creates this file: the path only tells the store which journal the bytes belong to.
    QString journalPath() const { return m_home->filePath(QStringLiteral("журнал.doc")); }
    // Year, month and day in this order make sorting by name the same as sorting by date, which
    // the pruning test relies on.
    QString copyPath(const DailyCopyStore& store, const QDate& day) const {
        return QDir(store.folderOf(journalPath())).filePath(day.toString(u"yyyy-MM-dd") + ".doc");
    }
};

void TestDailyCopyStore::init() {
    // Qt Test calls init before each test function. Replacing the pointer deletes the previous
    // home with its copies, so no test sees another's.
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

void TestDailyCopyStore::firstSaveOfTheDayIsKept() {
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate today(2026, 12, 17);

    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(1), today), QString());
    // The second save of the day also returns an empty message: keeping the earlier copy is not an
    // error.
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(2), today), QString());

    QFile copy(copyPath(store, today));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), journalWithPeanuts(1));
    const std::optional<DailyCopyStore::Copy> newest = store.newestGoodCopy(journalPath());
    QVERIFY(newest);
    QCOMPARE(newest->day, today);
    QCOMPARE(newest->bytes, journalWithPeanuts(1));
}

void TestDailyCopyStore::damagedBytesMakeNoCopy() {
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate today(2026, 12, 17);

    QCOMPARE(store.keepBeforeSave(journalPath(), Damaged, today), QString());
    // Refused bytes must not use up the day, or the good save that follows would be left without a
    // copy.
    QVERIFY(!QFileInfo::exists(copyPath(store, today)));
    // The good bytes of a later save of the day are still kept.
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(4), today), QString());
    QVERIFY(QFileInfo::exists(copyPath(store, today)));
    // Copies belong to one journal path, so a journal never saved has none.
    QVERIFY(!store.newestGoodCopy(m_home->filePath(QStringLiteral("другой.doc"))));
}

void TestDailyCopyStore::keepsTheFirstAndTheNewest() {
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate first(2026, 11, 1);
    // Fourteen months of saves, one a day.
    for (int day = 0; day < 425; ++day)
        QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(day), first.addDays(day)),
                 QString());

    const QStringList names =
        QDir(store.folderOf(journalPath())).entryList(QDir::Files, QDir::Name);
    // The first copy plus the newest 400 remain. Of days 0 to 424 these are day 0 and days 25 to
    // 424, so days 1 to 24 are gone and the second name is 1 November plus 25 days, 26 November.
    QCOMPARE(names.size(), 401);
    QCOMPARE(names.first(), QStringLiteral("2026-11-01.doc"));
    QCOMPARE(names.at(1), QStringLiteral("2026-11-26.doc"));
    QCOMPARE(names.last(), QStringLiteral("2027-12-30.doc"));
    // The history reads them all, oldest first.
    const QList<DailyCopyStore::Copy> copies = store.readableCopies(journalPath());
    QCOMPARE(copies.size(), 401);
    QCOMPARE(copies.first().day, first);
    QCOMPARE(copies.first().bytes, journalWithPeanuts(0));
    QCOMPARE(copies.at(1).day, QDate(2026, 11, 26));
    QCOMPARE(copies.last().bytes, journalWithPeanuts(424));
}

void TestDailyCopyStore::anEarlierCopyOfTodayMayBeReplaced() {
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate today(2026, 12, 17);
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(1), today), QString());
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(2), today,
                                  DailyCopyStore::Today::Replaced),
             QString());
    QCOMPARE(store.newestGoodCopy(journalPath())->bytes, journalWithPeanuts(2));
    // Damaged bytes never push a good copy out, also then.
    QCOMPARE(store.keepBeforeSave(journalPath(), Damaged, today, DailyCopyStore::Today::Replaced),
             QString());
    QCOMPARE(store.newestGoodCopy(journalPath())->bytes, journalWithPeanuts(2));
}

void TestDailyCopyStore::newestGoodCopyPassesOverADamagedOne() {
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate yesterday(2026, 12, 16);
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(5), yesterday), QString());
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(6), yesterday.addDays(1)),
             QString());
    QFile newest(copyPath(store, yesterday.addDays(1)));
    QVERIFY(newest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    newest.write(Damaged);
    // Closing flushes the damaged bytes to disk before the store reads the file.
    newest.close();

    const std::optional<DailyCopyStore::Copy> good = store.newestGoodCopy(journalPath());
    QVERIFY(good);
    QCOMPARE(good->day, yesterday);
    QCOMPARE(good->bytes, journalWithPeanuts(5));
    // Read as they are: the history tells which of them is the journal.
    const QList<DailyCopyStore::Copy> copies = store.readableCopies(journalPath());
    // Unlike newestGoodCopy, readableCopies doesn't filter by content, so the damaged copy stays
    // in the list.
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.first().bytes, journalWithPeanuts(5));
    QCOMPARE(copies.last().bytes, Damaged);
}

void TestDailyCopyStore::copiesArePrivate() {
#ifdef Q_OS_WIN
    QSKIP("The per-user data folder of Windows is private already.");
#else
    DailyCopyStore store(m_home->filePath(QStringLiteral("data")));
    const QDate today(2026, 12, 17);
    QCOMPARE(store.keepBeforeSave(journalPath(), journalWithPeanuts(1), today), QString());

    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QCOMPARE(QFileInfo(copyPath(store, today)).permissions() & OwnerGroupOther, ownerOnly);
    // The test creates neither folder, so both get their permissions from the store. Folders also
    // need the owner's execute bit, without which they can't be entered.
    for (const QString& folder : {store.folderOf(journalPath()), m_home->filePath("data")})
        QCOMPARE(QFileInfo(folder).permissions() & OwnerGroupOther,
                 ownerOnly | QFileDevice::ExeOwner);
#endif
}

QTEST_GUILESS_MAIN(TestDailyCopyStore)
#include "tst_dailycopystore.moc"
