// SPDX-License-Identifier: GPL-3.0-or-later
// Intakes kept as events across computers, days and windows: two computers' folders joined as
// Syncthing joins them, saves on both sides offline, take-backs, a damaged or cut journal, and
// windows that come and go.
#include "fixtures.h"
#include "journal/markevents.h"
#include "scripted.h"
#include "session/journalsession.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Fixtures;

namespace {

const QString Almond = QStringLiteral("миндаль");
const QString Fish = QStringLiteral("рыба");
const QString Oats = QStringLiteral("овес");
const QString Peanuts = QStringLiteral("арахис");
const QString JournalName = QStringLiteral("журнал.doc");

int rowOf(const Journal& journal, const QString& food) {
    for (int row = 0; row < journal.foods().size(); ++row)
        if (journal.foods().at(row).name == food)
            return row;
    return -1;
}

// One computer: its sync folder, its own copies and records, and a window on the journal.
struct Computer {
    explicit Computer(const QDate& day) : session(platform.platform()) {
        platform.clock.date = day;
        session.keepCopiesIn(platform.path(QStringLiteral("data")));
        QDir().mkpath(folder());
    }
    QString folder() const { return platform.path(QStringLiteral("sync")); }
    QString journal() const { return QDir(folder()).filePath(JournalName); }
    bool mark(const QString& food) {
        return session.markEaten(rowOf(session.journal(), food)) == Journal::MarkOutcome::Marked;
    }
    bool takeBack(const QString& food) { return session.takeBack(rowOf(session.journal(), food)); }
    bool save() { return session.save().kind != JournalSession::SaveOutcome::Failed; }

    TestPlatform platform;
    JournalSession session;
};

QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readBytes(QDir(folder).filePath(name)));
    return files;
}

// Two folders joined as Syncthing joins them: a file changed on one side since the last exchange
// travels to the other; where both changed it, the winner's stays on both and the other's
// becomes "NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT" on both. Files of equal bytes are no
// conflict; a file removed on one side goes on the other.
class SyncPair {
public:
    SyncPair(Computer& a, Computer& b) : m_a(a), m_b(b) {}

    void exchange(const Computer& winner) {
        const QMap<QString, QByteArray> a = filesIn(m_a.folder());
        const QMap<QString, QByteArray> b = filesIn(m_b.folder());
        QStringList names = a.keys() + b.keys() + m_last.keys();
        names.removeDuplicates();
        for (const QString& name : std::as_const(names)) {
            const std::optional<QByteArray> inA =
                a.contains(name) ? std::optional(a[name]) : std::nullopt;
            const std::optional<QByteArray> inB =
                b.contains(name) ? std::optional(b[name]) : std::nullopt;
            const std::optional<QByteArray> last =
                m_last.contains(name) ? std::optional(m_last[name]) : std::nullopt;
            const bool aChanged = inA != last;
            const bool bChanged = inB != last;
            std::optional<QByteArray> result = aChanged ? inA : inB;
            if (aChanged && bChanged && inA != inB) {
                const bool aWins = &winner == &m_a;
                result = aWins ? inA : inB;
                const std::optional<QByteArray>& loser = aWins ? inB : inA;
                if (loser) {
                    put(m_a.folder(), conflictName(name), loser);
                    put(m_b.folder(), conflictName(name), loser);
                    m_last.insert(conflictName(name), *loser);
                }
            }
            put(m_a.folder(), name, result);
            put(m_b.folder(), name, result);
            if (result)
                m_last.insert(name, *result);
            else
                m_last.remove(name);
        }
    }

    // Exchanges until both folders settle, each window told of every change as its watch would.
    void settle(const Computer& winner) {
        for (int round = 0; round < 6; ++round) {
            exchange(winner);
            m_a.platform.watch.fileChanged();
            m_b.platform.watch.fileChanged();
        }
        exchange(winner);
    }

private:
    static QString conflictName(const QString& name) {
        const qsizetype dot = name.lastIndexOf(u'.');
        return name.left(dot) + QStringLiteral(".sync-conflict-20261217-120000-MRSZI3K") +
               name.mid(dot);
    }
    static void put(const QString& folder, const QString& name,
                    const std::optional<QByteArray>& bytes) {
        const QString path = QDir(folder).filePath(name);
        if (!bytes) {
            QFile::remove(path);
            return;
        }
        if (readBytes(path) != *bytes || !QFile::exists(path))
            QVERIFY(writeBytes(path, *bytes));
    }

    Computer& m_a;
    Computer& m_b;
    QMap<QString, QByteArray> m_last;
};

using Marks = QHash<QString, QStringList>;

} // namespace

class TestKeepingIntakes : public QObject {
    Q_OBJECT
private slots:
    void twoComputersOffline_data();
    void twoComputersOffline();
    void damagedJournalRebuiltWithEverySave();
    void cutJournalIsDamaged_data();
    void cutJournalIsDamaged();
    void crashAfterTheSaveAsksNothing();
};

void TestKeepingIntakes::twoComputersOffline_data() {
    QTest::addColumn<Marks>("before");
    QTest::addColumn<QString>("stepsOfA");
    QTest::addColumn<QString>("stepsOfB");
    QTest::addColumn<bool>("bSavesLast");
    QTest::addColumn<Marks>("after");

    // Steps: "+food" marks, "-food" takes back, "s" saves, "d" is the next day.
    QTest::newRow("several saves on one side, one on the other")
        << Marks{} << "+арахис s +овес s"
        << "+рыба s" << true
        << Marks{{Peanuts, {"1", "17.12.2026"}},
                 {Oats, {"1", "17.12.2026"}},
                 {Fish, {"1", "17.12.2026"}}};
    QTest::newRow("one food on two days on two computers")
        << Marks{{Almond, {"2", "02.12.2026"}}} << "+миндаль s"
        << "d +миндаль s" << true << Marks{{Almond, {"4", "18.12.2026"}}};
    QTest::newRow("a take-back on one side, a mark on the other saved later")
        << Marks{{Fish, {"3", "16.12.2026"}}} << "+овес s"
        << "-рыба s" << false << Marks{{Fish, {"2", ""}}, {Oats, {"1", "17.12.2026"}}};
    QTest::newRow("the same food the same day on both")
        << Marks{} << "+овес s"
        << "+овес s +рыба s" << true
        << Marks{{Oats, {"1", "17.12.2026"}}, {Fish, {"1", "17.12.2026"}}};
    QTest::newRow("many days on both")
        << Marks{{Fish, {"1", "01.12.2026"}}} << "+рыба s d +рыба s d +рыба s"
        << "+овес s d +рыба +овес s" << true
        << Marks{{Fish, {"4", "19.12.2026"}}, {Oats, {"2", "18.12.2026"}}};
}

void TestKeepingIntakes::twoComputersOffline() {
    QFETCH(Marks, before);
    QFETCH(QString, stepsOfA);
    QFETCH(QString, stepsOfB);
    QFETCH(bool, bSavesLast);
    QFETCH(Marks, after);

    Computer a(QDate(2026, 12, 17));
    Computer b(QDate(2026, 12, 17));
    QVERIFY(writeLines(a.journal(), exampleJournal(before)));
    SyncPair pair(a, b);
    pair.exchange(a);
    QCOMPARE(a.session.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(b.session.load(b.journal()).kind, JournalSession::LoadOutcome::Loaded);

    // Offline: each computer on its own.
    const auto run = [](Computer& computer, const QString& steps) {
        for (const QString& step : steps.split(u' ')) {
            if (step == u's')
                QVERIFY(computer.save());
            else if (step == u'd')
                computer.platform.clock.date = computer.platform.clock.date.addDays(1);
            else if (step.startsWith(u'+'))
                QVERIFY2(computer.mark(step.mid(1)), qPrintable(step));
            else if (step.startsWith(u'-'))
                QVERIFY2(computer.takeBack(step.mid(1)), qPrintable(step));
        }
    };
    run(a, stepsOfA);
    run(b, stepsOfB);

    pair.settle(bSavesLast ? b : a);
    const QByteArray expected = fileBytes(exampleJournal(after));
    QCOMPARE(readBytes(a.journal()), expected);
    QCOMPARE(readBytes(b.journal()), expected);
    const QStringList left = QDir(a.folder()).entryList({QStringLiteral("*conflict*")}) +
                             QDir(b.folder()).entryList({QStringLiteral("*conflict*")});
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u',')));
    QVERIFY(!a.session.hasUnsavedMarks());
    QVERIFY(!b.session.hasUnsavedMarks());

    // A fresh start on either computer shows the same and writes nothing.
    Computer again(QDate(2026, 12, 20));
    const QMap<QString, QByteArray> settled = filesIn(a.folder());
    QCOMPARE(again.session.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QCOMPARE(again.session.journal().bytesToSave(), std::optional(expected));
    QCOMPARE(filesIn(a.folder()), settled);
}

// Another program overwrites the journal with garbage: the newest good copy gives the header, and
// every intake saved since it, and the one waiting here, are there.
void TestKeepingIntakes::damagedJournalRebuiltWithEverySave() {
    Computer a(QDate(2026, 12, 17));
    QVERIFY(writeLines(a.journal(), exampleJournal()));
    QCOMPARE(a.session.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(a.mark(Peanuts));
    QVERIFY(a.save());
    QVERIFY(a.mark(Oats));
    QVERIFY(a.save());
    QVERIFY(a.mark(Fish));
    QVERIFY(writeBytes(a.journal(), QByteArray("\x01\x02 not a journal any more")));

    const JournalSession::SaveOutcome refused = a.session.save();
    QCOMPARE(refused.kind, JournalSession::SaveOutcome::Failed);
    QVERIFY(refused.dailyCopyDay);
    QCOMPARE(readBytes(a.journal()), QByteArray("\x01\x02 not a journal any more"));
    QVERIFY(a.session.openDailyCopy());
    QVERIFY(a.save());
    QCOMPARE(readBytes(a.journal()), fileBytes(exampleJournal({{Peanuts, {"1", "17.12.2026"}},
                                                               {Oats, {"1", "17.12.2026"}},
                                                               {Fish, {"1", "17.12.2026"}}})));
}

void TestKeepingIntakes::cutJournalIsDamaged_data() {
    QTest::addColumn<QByteArray>("cut");
    const QByteArray whole = fileBytes(exampleJournal({{Fish, {"3", "16.12.2026"}}}));
    const qsizetype lastLine = whole.lastIndexOf("\r\n", whole.size() - 3) + 2;
    QTest::newRow("right after a food's line") << whole.first(lastLine);
    QTest::newRow("in a food's line") << whole.first(whole.size() - 4) + "\r\n";
    QTest::newRow("last line without CR LF") << whole.first(whole.size() - 2);
    QTest::newRow("before the food section")
        << whole.first(whole.indexOf(ResultsFile::encodeText(ResultsFile::FoodHeading)));
}

// A journal cut short is told as damaged: never shown in part, never saved over, never kept as a
// day's copy.
void TestKeepingIntakes::cutJournalIsDamaged() {
    QFETCH(QByteArray, cut);
    Computer a(QDate(2026, 12, 17));
    QVERIFY(writeLines(a.journal(), exampleJournal({{Fish, {"3", "16.12.2026"}}})));
    QCOMPARE(a.session.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(a.mark(Oats));
    QVERIFY(a.save());
    QVERIFY(writeBytes(a.journal(), cut));
    JournalSession next(a.platform.platform());
    QCOMPARE(next.load(a.journal()).kind, JournalSession::LoadOutcome::NotAJournal);

    Computer b(QDate(2026, 12, 17));
    QVERIFY(writeLines(b.journal(), exampleJournal({{Fish, {"3", "16.12.2026"}}})));
    QCOMPARE(b.session.load(b.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(b.mark(Oats));
    QVERIFY(writeBytes(b.journal(), cut));
    b.platform.watch.fileChanged();
    QCOMPARE(rowOf(b.session.journal(), Oats) >= 0, true);
    const JournalSession::SaveOutcome outcome = b.session.save();
    QCOMPARE(outcome.kind, JournalSession::SaveOutcome::Failed);
    QCOMPARE(readBytes(b.journal()), cut);
    QVERIFY(!outcome.dailyCopyDay);
    QVERIFY(b.session.hasUnsavedMarks());
}

// A save that ended between the journal's rename and the removal of its record: the next start
// finds the record, but its marks are in the journal's events, so nothing is asked.
void TestKeepingIntakes::crashAfterTheSaveAsksNothing() {
    Computer a(QDate(2026, 12, 17));
    QVERIFY(writeLines(a.journal(), exampleJournal()));
    QCOMPARE(a.session.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(a.mark(Fish));
    const QString records = a.platform.recoveryFolder();
    const QStringList before = QDir(records, QStringLiteral("*.marks")).entryList();
    QCOMPARE(before.size(), 1);
    const QByteArray record = readBytes(QDir(records).filePath(before.first()));
    QVERIFY(a.save());
    // As if the process died before the record went: the record of a window that is gone.
    QString gone = before.first();
    gone.replace(gone.indexOf(u'-'), gone.size(), QStringLiteral("-gone.marks"));
    QVERIFY(writeBytes(QDir(records).filePath(gone), record));

    JournalSession next(a.platform.platform());
    next.keepCopiesIn(a.platform.path(QStringLiteral("data")));
    QCOMPARE(next.load(a.journal()).kind, JournalSession::LoadOutcome::Loaded);
    QVERIFY(next.findLeftMarks().records.isEmpty());
    QCOMPARE(next.journal().foods().at(rowOf(next.journal(), Fish)).count, 1u);
}

QTEST_MAIN(TestKeepingIntakes)
#include "tst_keepingintakes.moc"
