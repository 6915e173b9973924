// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's session and the copies kept of it: a sync program's conflict copies of this
// computer's saves taken back in, those of other computers left, a copy of every day, and the
// copy that stands in for a damaged journal.
#include "fixtures.h"
#include "journal/dailycopies.h"
#include "scripted.h"
#include "session/dailycopystore.h"
#include "session/journalsession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Fixtures;

namespace {

const QString Almond = QStringLiteral("миндаль");
const QString Kelp = QStringLiteral("капуста морская");
const QString Oats = QStringLiteral("овес");
const QString Peanuts = QStringLiteral("арахис");
const QString ConflictName = QStringLiteral("журнал.sync-conflict-20120305-093100-MRSZI3K.doc");

int rowOf(const Journal& journal, const QString& food) {
    for (int row = 0; row < journal.foods().size(); ++row)
        if (journal.foods().at(row).name == food)
            return row;
    return -1;
}

// A session whose copies live in the test's folder.
struct Side {
    explicit Side(TestPlatform& platform, const QString& data = QStringLiteral("data"))
        : session(platform.platform()) {
        session.keepCopiesIn(platform.path(data));
    }
    bool mark(const QString& food) {
        return session.markEaten(rowOf(session.journal(), food)) == Journal::MarkOutcome::Marked;
    }
    JournalSession session;
};

// As Syncthing settles a conflict in favour of the other computer: this computer's file is
// renamed to the conflict copy and the other's takes its place.
bool setAsideFor(const QString& journal, const QString& copy, const QStringList& othersLines) {
    return QFile::rename(journal, copy) && writeLines(journal, othersLines);
}

QStringList conflictCopies(const QString& folder) {
    return QDir(folder, QStringLiteral("*conflict*")).entryList(QDir::Files);
}

} // namespace

class TestSyncCopies : public QObject {
    Q_OBJECT
private slots:
    void ownConflictCopyMergedAndRemoved_data();
    void ownConflictCopyMergedAndRemoved();
    void ownConflictCopyFoundWhenOpened();
    void otherComputersCopiesLeft();
    void otherComputersCopyMergedFromItsBytes();
    void copyOfEveryDayKept();
    void damagedJournalOpensItsCopy();
    void damagedOnSaveOffersTheCopyWithTheMarks();
};

// The offline case: both computers marked, the other's file won, this one's became the copy.
void TestSyncCopies::ownConflictCopyMergedAndRemoved_data() {
    QTest::addColumn<int>("daysLater");
    QTest::addColumn<QString>("copyName");
    QTest::newRow("Syncthing, the same day") << 0 << ConflictName;
    QTest::newRow("Nextcloud, seen the next day")
        << 1 << QStringLiteral("журнал (conflicted copy 2012-03-05 093100).doc");
    QTest::newRow("Dropbox") << 0
                             << QStringLiteral("журнал (Ноутбук's conflicted copy 2012-03-05).doc");
    QTest::newRow("OneDrive, named for this computer")
        << 0 << QStringLiteral("журнал-DESKTOP-7K3M2QF.doc");
}

void TestSyncCopies::ownConflictCopyMergedAndRemoved() {
    QFETCH(int, daysLater);
    QFETCH(QString, copyName);
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    const QString copy = platform.path(copyName);
    QVERIFY(writeLines(path, exampleJournal({{Oats, {"1", "01.03.2012"}}})));
    Side side(platform);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(side.mark(Almond));
    QVERIFY(side.mark(Kelp));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    const QByteArray saved = readBytes(path);
    QSignalSpy merged(&side.session, &JournalSession::ownCopyMerged);

    // A copy while the journal is still this very save adds nothing: the marks are there, and the
    // copy goes.
    QVERIFY(QFile::copy(path, copy));
    platform.watch.fileChanged();
    QCOMPARE(readBytes(path), saved);
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(merged.size(), 0);

    platform.clock.date = platform.clock.date.addDays(daysLater);
    QVERIFY(setAsideFor(
        path, copy, exampleJournal({{Oats, {"2", "05.03.2012"}}, {Kelp, {"1", "05.03.2012"}}})));
    platform.watch.fileChanged();

    // Капуста, marked on both computers that day, counts once.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Oats, {"2", "05.03.2012"}},
                                                        {Kelp, {"1", "05.03.2012"}},
                                                        {Almond, {"1", "05.03.2012"}}})));
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(merged.size(), 1);
    QCOMPARE(merged.at(0).at(0).toDateTime(), QDateTime(QDate(2012, 3, 5), QTime(9, 30)));
    QVERIFY(!side.session.hasUnsavedMarks());
    QVERIFY(side.session.foreignCopies().isEmpty());

    // Seen again, nothing is merged twice.
    platform.watch.fileChanged();
    QCOMPARE(merged.size(), 1);
}

// A copy made while the program was closed is taken in when the journal is opened.
void TestSyncCopies::ownConflictCopyFoundWhenOpened() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleJournal()));
    {
        Side side(platform);
        QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
        QVERIFY(side.mark(Almond));
        QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    }
    QVERIFY(setAsideFor(path, platform.path(ConflictName),
                        exampleJournal({{Oats, {"1", "05.03.2012"}}})));

    Side side(platform);
    QSignalSpy merged(&side.session, &JournalSession::ownCopyMerged);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);

    QCOMPARE(merged.size(), 1);
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Oats, {"1", "05.03.2012"}}, {Almond, {"1", "05.03.2012"}}})));
    QVERIFY(conflictCopies(platform.dir.path()).isEmpty());
    // Another computer, with a data folder of its own, would have left it.
}

// Copies this computer did not save are the other computer's to take in, and copies of another
// test or names that only look alike are no journal's copies at all.
void TestSyncCopies::otherComputersCopiesLeft() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    const QStringList journal = exampleJournal({{Oats, {"1", "05.03.2012"}}});
    QVERIFY(writeLines(path, journal));
    Side side(platform);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(side.mark(Kelp));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    const QByteArray saved = readBytes(path);
    QSignalSpy merged(&side.session, &JournalSession::ownCopyMerged);

    const QString others = platform.path(ConflictName);
    QVERIFY(writeLines(others, exampleJournal({{Almond, {"1", "05.03.2012"}}})));
    QStringList otherTest = exampleJournal({{Almond, {"1", "05.03.2012"}}});
    otherTest[0] = QStringLiteral("Результаты тестирования 06.03.2012");
    const QString ofOtherTest =
        platform.path(QStringLiteral("журнал.sync-conflict-20120305-093200-ABCDEFG.doc"));
    QVERIFY(writeLines(ofOtherTest, otherTest));
    const QString lookAlike =
        platform.path(QStringLiteral("журнал2.sync-conflict-20120305-093200-ABCDEFG.doc"));
    QVERIFY(writeLines(lookAlike, exampleJournal({{Almond, {"1", "05.03.2012"}}})));
    platform.watch.fileChanged();

    QCOMPARE(merged.size(), 0);
    QCOMPARE(readBytes(path), saved);
    QVERIFY(QFile::exists(others) && QFile::exists(ofOtherTest) && QFile::exists(lookAlike));
    QCOMPARE(side.session.foreignCopies().size(), 1);
    QCOMPARE(side.session.foreignCopies().at(0).path, others);
    QCOMPARE(side.session.foreignCopies().at(0).madeOn, QDate(2012, 3, 5));
}

// What a copy alone shows: the larger count and the later date of each food, nothing counted
// twice, the copy gone once it is saved.
void TestSyncCopies::otherComputersCopyMergedFromItsBytes() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path,
                       exampleJournal({{Oats, {"3", "05.03.2012"}}, {Kelp, {"1", "01.03.2012"}}})));
    const QString others = platform.path(ConflictName);
    QVERIFY(writeLines(others, exampleJournal({{Oats, {"2", "04.03.2012"}},
                                               {Kelp, {"2", "04.03.2012"}},
                                               {Almond, {"1", "04.03.2012"}}})));
    Side side(platform);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(side.session.foreignCopies().size(), 1);

    QCOMPARE(side.session.mergeForeignCopy(others).kind, JournalSession::SaveOutcome::Saved);

    QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Oats, {"3", "05.03.2012"}},
                                                        {Kelp, {"2", "04.03.2012"}},
                                                        {Almond, {"1", "04.03.2012"}}})));
    QVERIFY(!QFile::exists(others));
    QVERIFY(side.session.foreignCopies().isEmpty());
    QVERIFY(!side.session.hasUnsavedMarks());
}

// The first save of each day keeps the file it replaces; three weeks of them all stay (the store
// prunes only past the newest 400).
void TestSyncCopies::copyOfEveryDayKept() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    const QByteArray firstBytes = readBytes(path);
    Side side(platform);
    const QDir copies(
        DailyCopyStore(platform.path(QStringLiteral("data/daily-copies"))).folderOf(path));
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(!copies.exists());

    QVERIFY(side.mark(Almond));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    QVERIFY(side.mark(Oats));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    QCOMPARE(copies.entryList(QDir::Files), QStringList{QStringLiteral("2012-03-05.doc")});
    QCOMPARE(readBytes(copies.filePath(QStringLiteral("2012-03-05.doc"))), firstBytes);

    for (int day = 1; day <= 20; ++day) {
        platform.clock.date = QDate(2012, 3, 5).addDays(day);
        const QByteArray before = readBytes(path);
        QVERIFY(side.mark(Almond));
        QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
        QCOMPARE(readBytes(copies.filePath(DailyCopies::fileName(platform.clock.date))), before);
    }
    QStringList kept{QStringLiteral("2012-03-05.doc")};
    for (int day = 1; day <= 20; ++day)
        kept.append(DailyCopies::fileName(QDate(2012, 3, 5).addDays(day)));
    QCOMPARE(copies.entryList(QDir::Files, QDir::Name), kept);
#ifdef Q_OS_UNIX
    QCOMPARE(QFileInfo(copies.path()).permissions() & 0x0077, QFileDevice::Permissions());
#endif
}

// Another program damaged the journal: the newest good copy opens in its place, unsaved, and
// "Сохранить" writes it where the journal was. The damaged bytes never become a copy.
void TestSyncCopies::damagedJournalOpensItsCopy() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleJournal({{Oats, {"1", "04.03.2012"}}})));
    Side side(platform);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(side.mark(Almond));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);

    platform.clock.date = QDate(2012, 3, 6);
    QVERIFY(writeBytes(path, QByteArray("PK\x03\x04 not a journal any more")));
    Side reopened(platform);
    QCOMPARE(reopened.session.load(path).kind, JournalSession::LoadOutcome::NotAJournal);
    QCOMPARE(reopened.session.dailyCopyDay(), QDate(2012, 3, 5));

    QVERIFY(reopened.session.openDailyCopy());
    QCOMPARE(reopened.session.path(), path);
    QVERIFY(reopened.session.hasUnsavedMarks());
    QCOMPARE(reopened.session.journal().saveState(), Journal::SaveState::Modified);
    QCOMPARE(reopened.session.journal().foods().at(rowOf(reopened.session.journal(), Oats)).count,
             1u);
    QCOMPARE(reopened.session.save().kind, JournalSession::SaveOutcome::Saved);
    // The copy's header and foods, with the intake saved after the copy was made.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Oats, {"1", "04.03.2012"}}, {Almond, {"1", "05.03.2012"}}})));
    const QDir copies(
        DailyCopyStore(platform.path(QStringLiteral("data/daily-copies"))).folderOf(path));
    QCOMPARE(copies.entryList(QDir::Files), QStringList{QStringLiteral("2012-03-05.doc")});
}

// Damaged while marks waited here: the save says so and names the copy, and the marks go onto it.
void TestSyncCopies::damagedOnSaveOffersTheCopyWithTheMarks() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleJournal()));
    Side side(platform);
    QCOMPARE(side.session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(side.mark(Oats));
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);
    platform.clock.date = QDate(2012, 3, 6);
    QVERIFY(side.mark(Almond));
    QVERIFY(writeBytes(path, QByteArray("\0\0\0damaged", 10)));

    const JournalSession::SaveOutcome failed = side.session.save();
    QCOMPARE(failed.kind, JournalSession::SaveOutcome::Failed);
    QCOMPARE(failed.dailyCopyDay, QDate(2012, 3, 5));
    QVERIFY(side.session.openDailyCopy());
    QCOMPARE(side.session.save().kind, JournalSession::SaveOutcome::Saved);

    // The save made before the damage is not lost with it.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Oats, {"1", "05.03.2012"}}, {Almond, {"1", "06.03.2012"}}})));
}

QTEST_MAIN(TestSyncCopies)
#include "tst_synccopies.moc"
