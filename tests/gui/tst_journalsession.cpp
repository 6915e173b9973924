// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's session without a window: what loading, watching, marking and saving do to the
// file, its record of unsaved marks and the session's own state.
#include "fixtures.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"
#include "scripted.h"
#include "session/journalsession.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Fixtures;

namespace {

// Checks the session directly, with files written to a temporary platform and its scripted watch
// fired by hand. Loading reads the file and sets the watch on it, a mark adds a record in the
// recovery folder, and a save puts the marks into the file and removes the record. A change made
// by another program arrives either through the watch or when the save finds the file different.
// The outcome kinds returned by load and save are compared together with the bytes on disk, so
// that a result can't be reported without being true.
const QString Fish = QStringLiteral("рыба");
const QString Peanuts = QStringLiteral("арахис");

// Gives -1 for a food the journal lacks. Callers pass the row straight on to foods().at() or
// markEaten(), so the food has to be in the journal; the name must match exactly, case included.
int rowOf(const Journal& journal, const QString& food) {
    for (int row = 0; row < journal.foods().size(); ++row)
        if (journal.foods().at(row).name == food)
            return row;
    return -1;
}

// Names of the records of unsaved marks. A recovery folder that does not exist yet gives an empty
// list, the same as one without records.
QStringList records(const TestPlatform& platform) {
    return QDir(platform.recoveryFolder(), QStringLiteral("*.marks")).entryList();
}

} // namespace

// Each test makes a platform and a session of its own, so no file, record or watch passes from one
// test to the next.
class TestJournalSession : public QObject {
    Q_OBJECT
private slots:
    void failedLoadChangesNothing();
    void relativePathMadeFull();
    void outsideChangeFollowedBesideMarks();
    void saveTellsWhetherMarksWereMerged();
    void journalInOtherEncodingSavedInOwn_data();
    void journalInOtherEncodingSavedInOwn();
    void eventsOpenToThoseOfTheJournal_data();
    void eventsOpenToThoseOfTheJournal();
};

// A load that fails must leave the session as it was in every part: path, lines, marks, record and
// watch. The window relies on this when a chosen file cannot be read.
void TestJournalSession::failedLoadChangesNothing() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    JournalSession session(platform.platform());
    QCOMPARE(session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(session.markEaten(rowOf(session.journal(), Fish)), Journal::MarkOutcome::Marked);
    const QStringList lines = session.journal().lines();
    // The bytes a save would write now, with the mark in them. Comparing them afterwards shows
    // that the mark is kept for saving and not just for display.
    const std::optional<QByteArray> marked = session.journal().bytesToSave();
    QCOMPARE(records(platform).size(), 1);
    // Made after the first load, whose change of path must not be counted.
    QSignalSpy pathChanges(&session, &JournalSession::pathChanged);

    const JournalSession::LoadOutcome outcome = session.load(platform.path(QStringLiteral("нет")));

    QCOMPARE(outcome.kind, JournalSession::LoadOutcome::Failed);
    QVERIFY(outcome.failure.contains(platform.path(QStringLiteral("нет"))));
    QCOMPARE(session.path(), path);
    QCOMPARE(session.fileName(), QStringLiteral("журнал.doc"));
    QCOMPARE(session.journal().lines(), lines);
    QCOMPARE(session.journal().bytesToSave(), marked);
    QVERIFY(session.hasUnsavedMarks());
    QCOMPARE(records(platform).size(), 1);
    // The watch must still follow the open journal, or later changes by other programs would go
    // unseen.
    QCOMPARE(platform.watch.path, path);
    QCOMPARE(pathChanges.size(), 0);
}

void TestJournalSession::relativePathMadeFull() {
    TestPlatform platform;
    QVERIFY(writeLines(platform.path(QStringLiteral("журнал.doc")), exampleResult()));
    JournalSession session(platform.platform());
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(platform.dir.path()));
    const JournalSession::LoadOutcome outcome = session.load(QStringLiteral("журнал.doc"));
    // Asked while the current folder is still the journal's. The results are compared only after
    // the folder is restored, because a failed QCOMPARE leaves the function at once and would skip
    // the restoring.
    const bool open = session.isOpen(QStringLiteral("./журнал.doc"));
    QVERIFY(QDir::setCurrent(cwd));

    QCOMPARE(outcome.kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(open);
    QCOMPARE(session.path(), QDir::toNativeSeparators(platform.path(QStringLiteral("журнал.doc"))));
    QCOMPARE(platform.watch.path, session.path());
    QVERIFY(session.isOpen(session.path()));
    // The same short name now points into another folder, so it no longer means the open journal.
    // The session kept the full path and was not affected by the move.
    QVERIFY(!session.isOpen(QStringLiteral("журнал.doc")));
}

// The watch tells of an outside change: without marks the journal follows the file; with marks
// the change is shown beside them, and the file keeps the other program's bytes until the save.
void TestJournalSession::outsideChangeFollowedBesideMarks() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    JournalSession session(platform.platform());
    QCOMPARE(session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(writeLines(path, exampleJournal({{Peanuts, {"2", "04.03.2012"}}})));
    // The scripted watch does not notice the write by itself; this call plays its signal.
    platform.watch.fileChanged();
    QCOMPARE(session.journal().foods().at(rowOf(session.journal(), Peanuts)).count, 2u);

    QCOMPARE(session.markEaten(rowOf(session.journal(), Fish)), Journal::MarkOutcome::Marked);
    // The other program raises its count from 2 to 3 while the mark on рыба is unsaved, so the two
    // changes touch different foods and both must survive.
    QVERIFY(writeLines(path, exampleJournal({{Peanuts, {"3", "04.03.2012"}}})));
    platform.watch.fileChanged();
    QCOMPARE(session.journal().foods().at(rowOf(session.journal(), Peanuts)).count, 3u);
    QCOMPARE(session.journal().foods().at(rowOf(session.journal(), Fish)).count, 1u);
    QVERIFY(session.hasUnsavedMarks());
    // Following the change happened in memory only: the mark has not reached the file yet.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Peanuts, {"3", "04.03.2012"}}})));
    QCOMPARE(session.save().kind, JournalSession::SaveOutcome::Merged);
    // Reads the file back with the program's own reader, so the counts are those a later load
    // would find.
    const QList<FoodEntry> saved =
        ResultsFile::readJournal(ResultsFile::decodeLines(readBytes(path))).foods;
    const auto countOf = [&](const QString& name) {
        return std::find_if(saved.cbegin(), saved.cend(),
                            [&](const FoodEntry& food) { return food.name == name; })
            ->count;
    };
    QCOMPARE(countOf(Peanuts), 3u);
    QCOMPARE(countOf(Fish), 1u);
}

// "Merged" only when marks of this session went into a file changed outside; a journal loaded
// after marks were declined has none, whatever its save button shows.
void TestJournalSession::saveTellsWhetherMarksWereMerged() {
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    const QString other = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(writeLines(other, exampleResult()));
    JournalSession session(platform.platform());
    QCOMPARE(session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(session.markEaten(rowOf(session.journal(), Fish)), Journal::MarkOutcome::Marked);
    // No watch signal follows this write, so the save has to find out by itself that the file has
    // changed.
    QVERIFY(writeLines(path, exampleJournal({{Peanuts, {"2", "04.03.2012"}}})));
    QCOMPARE(session.save().kind, JournalSession::SaveOutcome::Merged);
    QVERIFY(records(platform).isEmpty());

    QCOMPARE(session.markEaten(rowOf(session.journal(), Peanuts)), Journal::MarkOutcome::Marked);
    // The session asks nothing: loading another journal drops the unsaved mark and its record.
    // Asking the user beforehand is left to the window.
    QCOMPARE(session.load(other).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(records(platform).isEmpty());
    // Two states that differ here on purpose: the journal still counts as modified, which keeps
    // Save enabled, yet there are no marks to write.
    QCOMPARE(session.journal().saveState(), Journal::SaveState::Modified);
    QVERIFY(!session.hasUnsavedMarks());
    QVERIFY(writeLines(other, exampleJournal({{Peanuts, {"5", "04.03.2012"}}})));
    // The file was changed outside, but with no marks nothing is merged, so the outcome is Saved
    // and the other program's count of 5 stays in place.
    QCOMPARE(session.save().kind, JournalSession::SaveOutcome::Saved);
    QCOMPARE(readBytes(other), fileBytes(exampleJournal({{Peanuts, {"5", "04.03.2012"}}})));
}

// "prefix" is the byte order mark put before the text, "codec" picks the encoder, and "named" is
// the name that the notice to the user must contain.
void TestJournalSession::journalInOtherEncodingSavedInOwn_data() {
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("named");
    QTest::newRow("UTF-8 without a mark")
        << QByteArray() << QStringLiteral("UTF-8") << QStringLiteral("UTF-8");
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF") << QStringLiteral("UTF-8") << QStringLiteral("UTF-8");
    QTest::newRow("UTF-16 as Notepad writes it")
        << QByteArray("\xFF\xFE") << QStringLiteral("UTF-16LE") << QStringLiteral("UTF-16");
}

// Notepad saved the journal again in its own default: it is read, the user is told once, and the
// next save writes the marks in Windows-1251 with CR LF, as the program always writes.
void TestJournalSession::journalInOtherEncodingSavedInOwn() {
    QFETCH(const QByteArray, prefix);
    QFETCH(const QString, codec);
    QFETCH(const QString, named);
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    // Decoding the program's own bytes gives the text with its usual line ends, so that only the
    // encoding differs from a normal journal.
    const QString text =
        ResultsFile::decodeText(fileBytes(exampleJournal({{Peanuts, {"2", "04.03.2012"}}})));
    // Any codec other than UTF-8 is taken as UTF-16LE, so a row with a third one needs its own
    // branch here. The encoder writes no byte order mark by default; it comes from the prefix.
    QStringEncoder encoder(codec == QLatin1String("UTF-8") ? QStringConverter::Utf8
                                                           : QStringConverter::Utf16LE);
    QVERIFY(writeBytes(path, prefix + QByteArray(encoder.encode(text))));

    JournalSession session(platform.platform());
    const JournalSession::LoadOutcome loaded = session.load(path);
    QCOMPARE(loaded.kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY2(loaded.notice.contains(named) && loaded.notice.contains(u"Windows-1251"),
             qPrintable(loaded.notice));
    QCOMPARE(session.journal().foods().at(rowOf(session.journal(), Peanuts)).count, 2u);
    QCOMPARE(session.markEaten(rowOf(session.journal(), Fish)), Journal::MarkOutcome::Marked);
    // Saved and not Merged, as nobody touched the file after it was loaded; a change of encoding
    // alone is no merge.
    QCOMPARE(session.save().kind, JournalSession::SaveOutcome::Saved);
    // Compares the whole file: the earlier intake of арахис came through the other encoding
    // intact, and the new mark stands beside it.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Peanuts, {"2", "04.03.2012"}}, {Fish, {"1", "05.03.2012"}}})));
    // The file is now in the program's own encoding, so there is nothing left to tell.
    QVERIFY(session.load(path).notice.isEmpty());
}

// In octal the rows are 0666, 0660 and 0600. Owner reading and writing is common to all, since the
// session must be able to load and save.
void TestJournalSession::eventsOpenToThoseOfTheJournal_data() {
    QTest::addColumn<QFile::Permissions>("journalPermissions");
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    QTest::newRow("shared with every user")
        << (owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    QTest::newRow("shared with the group") << (owner | QFile::ReadGroup | QFile::WriteGroup);
    QTest::newRow("private") << owner;
}

// The events file is made beside a journal others may share (a family's folder): it is opened to
// the same people, so that whoever may save the journal may save its events, and a private
// journal's intakes stay private.
void TestJournalSession::eventsOpenToThoseOfTheJournal() {
#ifndef Q_OS_UNIX
    QSKIP("permission bits are a Unix matter; Windows gives a new file its folder's access");
#else
    QFETCH(const QFile::Permissions, journalPermissions);
    // With this mask a file asked for as 0666 comes out as 0644, which fits none of the rows. The
    // wider rights of the shared journals can therefore not come from a lenient mask of the
    // machine running the test.
    const mode_t usualMask = ::umask(022);
    // The mask holds for the whole process, and a failed QCOMPARE returns early, so a guard
    // restores it on every way out.
    const auto restoreMask = qScopeGuard([usualMask] { ::umask(usualMask); });
    TestPlatform platform;
    const QString path = platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    // Set explicitly after the file is written, because the mask cuts the rights of new files but
    // not those given by this call.
    QVERIFY(QFile::setPermissions(path, journalPermissions));
    JournalSession session(platform.platform());
    QCOMPARE(session.load(path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(session.markEaten(rowOf(session.journal(), Fish)), Journal::MarkOutcome::Marked);

    QCOMPARE(session.save().kind, JournalSession::SaveOutcome::Saved);

    const QString events = JournalSession::eventsPathOf(path);
    QVERIFY(QFileInfo::exists(events));
    QCOMPARE(QFile::permissions(events), QFile::permissions(path));
    // Equal group bits help only if they apply to the same group, so the group is compared as
    // well.
    QCOMPARE(QFileInfo(events).groupId(), QFileInfo(path).groupId());
#endif
}

QTEST_MAIN(TestJournalSession)
#include "tst_journalsession.moc"
