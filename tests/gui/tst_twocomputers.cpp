// SPDX-License-Identifier: GPL-3.0-or-later
// One journal on two computers: two real Syncthing devices on this machine (127.0.0.1 only), each
// with a journal session of its own, its own data folder and a real watch on its copy of the
// sync folder. Marks made online meet; marks saved on both sides while apart all end up on both
// devices, with no conflict copy left, while the sessions run and after a fresh start.
#include "fixtures.h"
#include "scripted.h"
#include "session/filewatch.h"
#include "session/journalsession.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Fixtures;

namespace {

// Marks of a journal: food → {count, date}.
using Marks = QHash<QString, QStringList>;

const QString JournalName = QStringLiteral("журнал.doc");
const QString Almond = QStringLiteral("миндаль");
const QString Oats = QStringLiteral("овес");
const QString Kelp = QStringLiteral("капуста морская");
const QString Peanuts = QStringLiteral("арахис");
const QString Dairy = QStringLiteral("молочные продукты");
// How long Syncthing may take to carry a change across, with room for a slow machine.
constexpr int SyncTimeoutMs = 120000;

// The two devices through scripts/syncthing-pair; they are stopped however the test ends.
class SyncthingPair {
public:
    explicit SyncthingPair(const QString& dir) : m_dir(dir) {
        // Ports of their own, so that runs in other build trees do not meet this one.
        const QByteArray chosen = qgetenv("BASE_PORT");
        m_basePort = chosen.isEmpty() ? 24000 + int(QCoreApplication::applicationPid() % 500) * 20
                                      : chosen.toInt();
    }
    ~SyncthingPair() { run(QStringLiteral("stop")); }
    SyncthingPair(const SyncthingPair&) = delete;
    SyncthingPair& operator=(const SyncthingPair&) = delete;

    // Empty on success, otherwise what the script said.
    QString run(const QString& command) {
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BASE_PORT"), QString::number(m_basePort));
        script.setProcessEnvironment(environment);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"),
                     {QStringLiteral(VELUNAR_SYNCTHING_PAIR), command, m_dir});
        if (!script.waitForFinished(SyncTimeoutMs + 30000)) {
            script.kill();
            script.waitForFinished();
            return command + QStringLiteral(": timed out");
        }
        if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
            return command + QStringLiteral(": ") + QString::fromLocal8Bit(script.readAll());
        return {};
    }
    QString folder(const QString& device) const {
        return QDir(m_dir).filePath(device + QStringLiteral("/sync"));
    }

private:
    QString m_dir;
    int m_basePort = 0;
};

// One computer: its sync folder, its data folder and the session on its journal.
struct Computer {
    Computer(const QString& syncFolder) : path(QDir(syncFolder).filePath(JournalName)) { start(); }
    void start() {
        session = std::make_unique<JournalSession>(
            Platform{platform.messages, platform.dialogs, platform.clock, *platform.setting,
                     platform.files, platform.web, platform.pause, watch, platform.recovery});
        session->keepCopiesIn(platform.path(QStringLiteral("data")));
    }
    int rowOf(const QString& food) const {
        const Journal& journal = session->journal();
        for (int row = 0; row < journal.foods().size(); ++row)
            if (journal.foods().at(row).name == food)
                return row;
        return -1;
    }
    bool mark(const QString& food) {
        const int row = rowOf(food);
        return row >= 0 && session->markEaten(row) == Journal::MarkOutcome::Marked;
    }
    bool takeBack(const QString& food) {
        const int row = rowOf(food);
        return row >= 0 && session->takeBack(row);
    }
    // The marked foods the session shows, as "name count".
    QStringList shownMarks() const {
        QStringList marks;
        for (const FoodRow& food : session->journal().foods())
            if (food.count > 0)
                marks.append(food.name + u' ' + QString::number(food.count));
        marks.sort();
        return marks;
    }
    QStringList conflictCopies() const {
        return QDir(QFileInfo(path).path(), QStringLiteral("*conflict*")).entryList(QDir::Files);
    }

    TestPlatform platform;
    DiskFileWatch watch;
    const QString path;
    std::unique_ptr<JournalSession> session;
};

QStringList marksOf(const QStringList& foods) {
    QStringList marks;
    for (const QString& food : foods)
        marks.append(food + QStringLiteral(" 1"));
    marks.sort();
    return marks;
}

} // namespace

class TestTwoComputers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onlineAndOfflineMarksMeet();
    void offlineSavesMeet_data();
    void offlineSavesMeet();
};

void TestTwoComputers::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("syncthing")).isEmpty())
        QSKIP("syncthing is not installed: the test with two Syncthing devices is skipped");
}

void TestTwoComputers::onlineAndOfflineMarksMeet() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SyncthingPair pair(dir.path());
    const QString started = pair.run(QStringLiteral("start"));
    QVERIFY2(started.isEmpty(), qPrintable(started));
    Computer a(pair.folder(QStringLiteral("a")));
    Computer b(pair.folder(QStringLiteral("b")));
    QVERIFY(writeLines(a.path, exampleJournal()));
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(b.path) == readBytes(a.path), SyncTimeoutMs);
    QCOMPARE(a.session->load(a.path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(b.session->load(b.path).kind, JournalSession::LoadOutcome::Loaded);

    // Online: each side takes in the other's save by itself.
    QVERIFY(a.mark(Almond));
    QCOMPARE(a.session->save().kind, JournalSession::SaveOutcome::Saved);
    QTRY_COMPARE_WITH_TIMEOUT(b.shownMarks(), marksOf({Almond}), SyncTimeoutMs);
    QVERIFY(b.mark(Oats));
    QCOMPARE(b.session->save().kind, JournalSession::SaveOutcome::Saved);
    QTRY_COMPARE_WITH_TIMEOUT(a.shownMarks(), marksOf({Almond, Oats}), SyncTimeoutMs);
    QString waited = pair.run(QStringLiteral("wait"));
    QVERIFY2(waited.isEmpty(), qPrintable(waited));

    // Offline: both save; капуста морская is marked on both sides the same day.
    const QString cut = pair.run(QStringLiteral("offline"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QVERIFY(a.mark(Kelp) && a.mark(Peanuts));
    QCOMPARE(a.session->save().kind, JournalSession::SaveOutcome::Saved);
    QVERIFY(b.mark(Kelp) && b.mark(Dairy));
    QCOMPARE(b.session->save().kind, JournalSession::SaveOutcome::Saved);
    QSignalSpy takenBackByA(a.session.get(), &JournalSession::ownCopyMerged);
    QSignalSpy takenBackByB(b.session.get(), &JournalSession::ownCopyMerged);
    const QString joined = pair.run(QStringLiteral("online"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));

    // Syncthing keeps one save and sets the other aside as a copy; the computer that made it
    // takes it back, and its save carries every mark to the other side.
    const QStringList everyMark = marksOf({Almond, Oats, Kelp, Peanuts, Dairy});
    const QByteArray expected = fileBytes(exampleJournal({{Almond, {"1", "05.03.2012"}},
                                                          {Oats, {"1", "05.03.2012"}},
                                                          {Kelp, {"1", "05.03.2012"}},
                                                          {Peanuts, {"1", "05.03.2012"}},
                                                          {Dairy, {"1", "05.03.2012"}}}));
    const auto met = [&] {
        return readBytes(a.path) == expected && readBytes(b.path) == expected &&
               a.conflictCopies().isEmpty() && b.conflictCopies().isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(met(), SyncTimeoutMs);
    waited = pair.run(QStringLiteral("wait"));
    QVERIFY2(waited.isEmpty(), qPrintable(waited));
    // Once both devices are idle: a conflict that Syncthing found late is taken in, too.
    QTRY_VERIFY_WITH_TIMEOUT(met(), SyncTimeoutMs);
    QCOMPARE(readBytes(a.path), expected);
    QCOMPARE(readBytes(b.path), expected);
    QCOMPARE(a.conflictCopies(), QStringList());
    QCOMPARE(b.conflictCopies(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(a.shownMarks(), everyMark, SyncTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.shownMarks(), everyMark, SyncTimeoutMs);
    QVERIFY(!a.session->hasUnsavedMarks() && !b.session->hasUnsavedMarks());
    // Exactly one save was set aside, and the computer that made it took it back.
    QCOMPARE(takenBackByA.size() + takenBackByB.size(), 1);
    qInfo("The conflict copy was %s's save", takenBackByA.isEmpty() ? "b" : "a");

    // A fresh start on both computers finds the same journal and nothing left to take in.
    for (Computer* computer : {&a, &b}) {
        computer->start();
        QCOMPARE(computer->session->load(computer->path).kind, JournalSession::LoadOutcome::Loaded);
        QCOMPARE(computer->shownMarks(), everyMark);
        QVERIFY(computer->session->foreignCopies().isEmpty());
        QCOMPARE(readBytes(computer->path), expected);
    }
}

void TestTwoComputers::offlineSavesMeet_data() {
    QTest::addColumn<Marks>("journalMarks");
    // Each step: "offline", "online", or "<computer> <action> [argument]", where the action is
    // day (dd.MM.yyyy), mark, takeback or save.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("marksAtEnd");

    QTest::newRow("a laptop apart for days saves twice, the other once, last")
        << Marks{}
        << QStringList{"offline",          "a day 14.12.2026", "a mark арахис", "a save",
                       "a day 15.12.2026", "a mark овес",      "a save",        "b day 16.12.2026",
                       "b mark рыба",      "b save",           "online"}
        << QStringList{"арахис 1", "овес 1", "рыба 1"};
    QTest::newRow("the same food on two days, one on each computer")
        << Marks{{Almond, {"2", "02.12.2026"}}}
        << QStringList{"offline",          "a day 15.12.2026", "a mark миндаль", "a save",
                       "b day 16.12.2026", "b mark миндаль",   "b save",         "online"}
        << QStringList{"миндаль 4"};
    QTest::newRow("a take-back on one computer, a mark saved later on the other")
        << Marks{{"рыба", {"3", "16.12.2026"}}}
        << QStringList{"offline",          "b day 16.12.2026", "b takeback рыба", "b save",
                       "a day 16.12.2026", "a mark овес",      "a save",          "online"}
        << QStringList{"овес 1", "рыба 2"};
}

// Marks saved on both computers while they are apart, as Syncthing brings them together: every
// intake on both, counted once, with no conflict copy left. The journal at the end is printed, so
// that a run shows what each computer holds.
void TestTwoComputers::offlineSavesMeet() {
    QFETCH(const Marks, journalMarks);
    QFETCH(const QStringList, steps);
    QFETCH(const QStringList, marksAtEnd);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SyncthingPair pair(dir.path());
    const QString started = pair.run(QStringLiteral("start"));
    QVERIFY2(started.isEmpty(), qPrintable(started));
    Computer a(pair.folder(QStringLiteral("a")));
    Computer b(pair.folder(QStringLiteral("b")));
    QVERIFY(writeLines(a.path, exampleJournal(journalMarks)));
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(b.path) == readBytes(a.path), SyncTimeoutMs);
    QCOMPARE(a.session->load(a.path).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(b.session->load(b.path).kind, JournalSession::LoadOutcome::Loaded);

    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        if (words.size() == 1) {
            const QString said = pair.run(step);
            QVERIFY2(said.isEmpty(), qPrintable(said));
            continue;
        }
        Computer& computer = words.at(0) == u'a' ? a : b;
        const QString& action = words.at(1);
        const QString argument = words.mid(2).join(u' ');
        if (action == QStringLiteral("day"))
            computer.platform.clock.date =
                QDate::fromString(argument, QStringLiteral("dd.MM.yyyy"));
        else if (action == QStringLiteral("mark"))
            QVERIFY2(computer.mark(argument), qPrintable(step));
        else if (action == QStringLiteral("takeback"))
            QVERIFY2(computer.takeBack(argument), qPrintable(step));
        else
            QCOMPARE(computer.session->save().kind, JournalSession::SaveOutcome::Saved);
    }

    const auto metAndSettled = [&] {
        return readBytes(a.path) == readBytes(b.path) && a.conflictCopies().isEmpty() &&
               b.conflictCopies().isEmpty() && a.shownMarks() == marksAtEnd &&
               b.shownMarks() == marksAtEnd && !a.session->hasUnsavedMarks() &&
               !b.session->hasUnsavedMarks();
    };
    QTRY_VERIFY_WITH_TIMEOUT(metAndSettled(), SyncTimeoutMs);
    // Once both devices are idle: a conflict that Syncthing found late is taken back, too.
    const QString waited = pair.run(QStringLiteral("wait"));
    QVERIFY2(waited.isEmpty(), qPrintable(waited));
    QTRY_VERIFY_WITH_TIMEOUT(metAndSettled(), SyncTimeoutMs);
    QCOMPARE(a.shownMarks(), marksAtEnd);
    QCOMPARE(b.shownMarks(), marksAtEnd);
    for (const QString& line : ResultsFile::decodeLines(readBytes(a.path)))
        if (line.contains(u'(') && !line.contains(QStringLiteral("(0,)")))
            qInfo("both computers hold: %s", qPrintable(line));
}

QTEST_MAIN(TestTwoComputers)
#include "tst_twocomputers.moc"
