// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences the drawn runs once lost, doubled or left something in, as they were shrunk. Each now
// ends with every intake the user kept in both journals, no question about marks the journal
// holds, and both journals whole after every step; those named "open: " are faults not yet
// mended, expected to fail until they are.
#include "simulation.h"

#include <QTest>

#include <functional>

using SimStep = std::function<void(Simulation&)>;
Q_DECLARE_METATYPE(QList<SimStep>)

namespace {

int food(const char* name) {
    const int index = int(Simulation::foods().indexOf(QString::fromUtf8(name)));
    Q_ASSERT(index >= 0);
    return index;
}

constexpr int A = 0;
constexpr int B = 1;

} // namespace

class SequencesTest : public QObject {
    Q_OBJECT
private slots:
    void everyIntakeKept_data();
    void everyIntakeKept();
};

void SequencesTest::everyIntakeKept_data() {
    QTest::addColumn<QList<SimStep>>("steps");
    // The events were written, the journal not: the journal left on disk was taken for another
    // program's change that took both marks of арахис away.
    QTest::newRow("crash between the events and the journal of a first save") << QList<SimStep>{
        [](Simulation& s) { s.mark(B, 0, food("арахис")); },
        [](Simulation& s) { s.mark(A, 0, food("арахис")); },
        [](Simulation& s) { s.save(A, 0, SaveFault::CrashAfterWrite, Answer::Yes); },
        [](Simulation& s) { s.mark(A, 0, food("зеленые овощи")); }};
    QTest::newRow("crash after the record's removal") << QList<SimStep>{
        [](Simulation& s) { s.mark(A, 0, food("арахис")); },
        [](Simulation& s) { s.save(A, 0, SaveFault::CrashAfterRecord, Answer::Yes); }};
    // Two computers' marks of one food on one day count once, also after midnight.
    QTest::newRow("one food marked on both computers, then a day passes")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("молочные продукты")); },
                          [](Simulation& s) { s.mark(B, 0, food("молочные продукты")); },
                          [](Simulation& s) { s.passTime(1440, false); }};
    QTest::newRow("a record put off, another program's intake of the same food and day")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("шиповник")); },
                          [](Simulation& s) { s.crashAndStart(A, 0, Answer::Later); },
                          [](Simulation& s) { s.outsideRewrite(A, food("шиповник")); },
                          [](Simulation& s) { s.passTime(1440, true); }};
    // With no day's copy yet, the cut journal is neither saved over nor left cut on the other
    // computer once the other program puts it back.
    QTest::newRow("the journal cut short before any save")
        << QList<SimStep>{[](Simulation& s) { s.damageJournal(A, 0, true); }};
    // Another program's intake after midnight and an unsaved mark of the day before, made on the
    // other computer: the other program's day is the last one.
    QTest::newRow("another program's later day meets an unsaved mark elsewhere")
        << QList<SimStep>{[](Simulation& s) { s.mark(B, 0, food("миндаль")); },
                          [](Simulation& s) { s.passTime(900, false); },
                          [](Simulation& s) { s.outsideRewrite(A, food("миндаль")); },
                          [](Simulation& s) { s.mark(A, 0, food("арахис")); }};
    QTest::newRow("another program's intake on a day marked here, after the other's save")
        << QList<SimStep>{[](Simulation& s) { s.mark(B, 0, food("арахис")); },
                          [](Simulation& s) { s.passTime(900, false); },
                          [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.outsideRewrite(A, food("арахис")); }};
    QTest::newRow("offline, a save here and another program's intake there") << QList<SimStep>{
        [](Simulation& s) { s.goOffline(); }, [](Simulation& s) { s.mark(A, 0, food("арахис")); },
        [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
        [](Simulation& s) { s.outsideRewrite(B, food("зеленые овощи")); }};
    QTest::newRow("offline, another program's intake there, the same food here the next day")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("молочные продукты")); },
                          [](Simulation& s) { s.passTime(1440, false); },
                          [](Simulation& s) { s.mark(B, 0, food("молочные продукты")); }};
    // A "-1" forgets the date its window showed; a mark the other computer had not yet saved
    // keeps its day.
    QTest::newRow("a -1 here while the same food waits marked there")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("рыба")); },
                          [](Simulation& s) { s.takeBack(A, 0, food("рыба")); },
                          [](Simulation& s) { s.mark(B, 0, food("рыба")); }};
    // Two marks made apart offline, on two days: the "-1" after they met may take back either,
    // as their ids fall; the mark made again on the day taken back counts again.
    QTest::newRow("a -1 of marks made apart, then the food marked again")
        << QList<SimStep>{[](Simulation& s) { s.setClockWrong(B, 1, true); },
                          [](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.mark(B, 0, food("миндаль")); },
                          [](Simulation& s) { s.mark(A, 0, food("миндаль")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.goOnline(); },
                          [](Simulation& s) { s.takeBack(B, 0, food("миндаль")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.mark(A, 0, food("миндаль")); }};
    // The other computer's marks of two days meet one here: the "-1" here may take back its own
    // day, with the other's mark of it, though the other marked again the next day.
    QTest::newRow("a -1 of a day the other computer marked before its next day") << QList<SimStep>{
        [](Simulation& s) { s.passTime(4731, false); },
        [](Simulation& s) { s.mark(A, 0, food("арахис")); },
        [](Simulation& s) { s.mark(A, 0, food("пивные дрожжи")); },
        [](Simulation& s) { s.mark(B, 0, food("пивные дрожжи")); },
        [](Simulation& s) { s.passTime(489, false); },
        [](Simulation& s) { s.mark(B, 0, food("пивные дрожжи")); },
        [](Simulation& s) { s.save(B, 0, SaveFault::CrashAfterRecord, Answer::No); },
        [](Simulation& s) { s.mark(A, 0, food("капуста морская")); },
        [](Simulation& s) { s.takeBack(A, 0, food("пивные дрожжи")); }};
    // A "-1" takes back the mark made last, whatever day a wrong clock gave the marks before it;
    // the same food marked on the other computer that day still counts.
    QTest::newRow("a -1 after the clock was set right, the food marked there too")
        << QList<SimStep>{[](Simulation& s) { s.setClockWrong(A, 3, true); },
                          [](Simulation& s) { s.mark(A, 0, food("рыба")); },
                          [](Simulation& s) { s.setClockRight(A, true); },
                          [](Simulation& s) { s.mark(A, 0, food("рыба")); },
                          [](Simulation& s) { s.mark(B, 0, food("рыба")); },
                          [](Simulation& s) { s.takeBack(A, 0, food("рыба")); }};
    // Offline, a "-1" on each side of the same intake: the other side's take-back, saved there,
    // is not yet known here, so both take back the same one.
    QTest::newRow("offline, a -1 on both sides, one saved") << QList<SimStep>{
        [](Simulation& s) { s.goOffline(); }, [](Simulation& s) { s.takeBack(A, 0, food("рыба")); },
        [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
        [](Simulation& s) { s.takeBack(B, 0, food("рыба")); }};
    QTest::newRow("offline, a -1 on both sides, one save crashed after its write")
        << QList<SimStep>{
               [](Simulation& s) { s.goOffline(); },
               [](Simulation& s) { s.takeBack(B, 0, food("миндаль")); },
               [](Simulation& s) { s.save(B, 0, SaveFault::CrashAfterWrite, Answer::Yes); },
               [](Simulation& s) { s.takeBack(A, 0, food("миндаль")); }};
    // Another program's intake on a day the journal already counts is one intake more, whether
    // the window meets it alone or beside a mark of its own, and at its save.
    for (const bool besideMark : {false, true}) {
        QList<SimStep> steps{[](Simulation& s) { s.setClockWrong(A, 3, true); },
                             [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                             [](Simulation& s) { s.setClockRight(A, true); },
                             [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                             [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); }};
        if (besideMark)
            steps.append([](Simulation& s) { s.mark(A, 0, food("рыба")); });
        steps.append([](Simulation& s) { s.outsideRewrite(A, food("арахис")); });
        QTest::addRow("another program's intake on a day already counted%s",
                      besideMark ? ", beside an unsaved mark" : "")
            << steps;
    }
    // Another program's intake of the day of an unsaved mark counts with it, once: the "-1"
    // takes back that day, the other program's gain with it.
    QTest::newRow("a mark, another program's intake of its day, then a -1")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("шиповник")); },
                          [](Simulation& s) { s.outsideRewrite(A, food("шиповник")); },
                          [](Simulation& s) { s.takeBack(A, 0, food("шиповник")); }};
    QTest::newRow("another program's intake taken back, then the food marked again")
        << QList<SimStep>{[](Simulation& s) { s.outsideRewrite(A, food("шиповник")); },
                          [](Simulation& s) { s.takeBack(A, 0, food("шиповник")); },
                          [](Simulation& s) { s.mark(A, 0, food("шиповник")); }};
    // The newest the other computer knew is another program's intake of today, not the start's.
    QTest::newRow("a -1 there of another program's intake of the day marked here")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("миндаль")); },
                          [](Simulation& s) { s.outsideRewrite(A, food("миндаль")); },
                          [](Simulation& s) { s.takeBack(B, 0, food("миндаль")); }};
    // Offline, another program changed the file read here while the other computer saved; that
    // computer's events came later than the file they never saw.
    QTest::newRow("offline, another program's intake here, a save there") << QList<SimStep>{
        [](Simulation& s) { s.goOffline(); }, [](Simulation& s) { s.mark(A, 0, food("арахис")); },
        [](Simulation& s) { s.outsideRewrite(A, food("арахис")); },
        [](Simulation& s) { s.mark(B, 0, food("зеленые овощи")); },
        [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); }};
    // Offline, other programs change the journal on both computers before any save; marks wait
    // on one of them. The change there is kept beside the events the window began from.
    QTest::newRow("offline, other programs' intakes on both sides before any save")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("арахис")); },
                          [](Simulation& s) { s.mark(B, 0, food("арахис")); },
                          [](Simulation& s) { s.outsideRewrite(B, food("зеленые овощи")); }};
    // Marks wait while another program changes the journal twice: the second change starts from
    // the first one's file, not from the events' journal, whose last date is the later day.
    QTest::newRow("another program's two intakes while a mark waits, after a wrong clock")
        << QList<SimStep>{
               [](Simulation& s) { s.setClockWrong(A, 1, false); },
               [](Simulation& s) { s.mark(A, 0, food("овес")); },
               [](Simulation& s) { s.save(A, 0, SaveFault::CrashAfterWrite, Answer::No); },
               [](Simulation& s) { s.goOffline(); },
               [](Simulation& s) { s.setClockRight(A, false); },
               [](Simulation& s) { s.mark(A, 0, food("арахис")); },
               [](Simulation& s) { s.outsideRewrite(A, food("овес")); },
               [](Simulation& s) { s.outsideRewrite(A, food("арахис")); }};
    // A journal garbled while a mark waits, its cut copy opened and saved, and then put back by
    // another program as it was, without the mark: bytes a save wrote are that save's, which the
    // events have gone beyond.
    QTest::newRow("a journal put back as it was before a mark")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("арахис")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.passTime(1440, false); },
                          [](Simulation& s) { s.damageJournal(A, 0, true); },
                          [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                          [](Simulation& s) { s.damageJournal(A, 0, false); }};
    QTest::newRow("a journal put back as it was before a -1")
        << QList<SimStep>{[](Simulation& s) { s.mark(B, 0, food("арахис")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.passTime(900, false); },
                          [](Simulation& s) { s.damageJournal(B, 0, true); },
                          [](Simulation& s) { s.takeBack(B, 0, food("арахис")); },
                          [](Simulation& s) { s.damageJournal(B, 0, false); }};
    // Offline, other programs make the same file on both computers: the program knows another
    // program's change by its file, so the "-1" of one takes the other's too.
    QTest::newRow("the same file made by other programs on both sides, a -1 of one")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("овес")); },
                          [](Simulation& s) { s.takeBack(A, 0, food("овес")); },
                          [](Simulation& s) { s.outsideRewrite(B, food("овес")); }};
    // Another program's intake on a day a mark counts, while a "-1" of that mark waits: the file's
    // one intake more is that day's once the mark is gone.
    QTest::newRow("another program's intake on a day whose mark a waiting -1 took")
        << QList<SimStep>{[](Simulation& s) { s.setClockWrong(B, 1, true); },
                          [](Simulation& s) { s.mark(B, 0, food("миндаль")); },
                          [](Simulation& s) { s.mark(A, 0, food("миндаль")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.takeBack(A, 0, food("миндаль")); },
                          [](Simulation& s) { s.outsideRewrite(A, food("миндаль")); }};
    // Offline, another program there would make the very file this computer's save wrote: the
    // program takes such a file for that save, so the simulation's other program makes none.
    QTest::newRow("offline, another program there makes the file of a save here") << QList<SimStep>{
        [](Simulation& s) { s.mark(A, 0, food("арахис")); }, [](Simulation& s) { s.goOffline(); },
        [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
        [](Simulation& s) { s.takeBack(A, 0, food("арахис")); },
        [](Simulation& s) { s.outsideRewrite(B, food("арахис")); }};
    // The other computer's file shows a last date its events put later: a window with marks
    // waiting that saw that file takes the next change of another program from it, not from the
    // events' journal, whose later date is no change of the file.
    QTest::newRow("another program's intakes on both sides of a wrong clock, marks waiting")
        << QList<SimStep>{[](Simulation& s) { s.setClockWrong(B, 1, false); },
                          [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                          [](Simulation& s) { s.outsideRewrite(B, food("зеленые овощи")); },
                          [](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("зеленые овощи")); },
                          [](Simulation& s) { s.mark(B, 0, food("арахис")); },
                          [](Simulation& s) { s.goOnline(); },
                          [](Simulation& s) { s.outsideRewrite(B, food("арахис")); }};
    // Online again, the other computer's save lost the conflict and waits as a copy until marks
    // waiting on both sides are saved; another program's intake of that save's food and day then
    // edits a file that does not count the day, so the two are one intake.
    QTest::newRow("another program's intake of a day only a conflict copy counts")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("арахис")); },
                          [](Simulation& s) { s.mark(A, 0, food("зеленые овощи")); },
                          [](Simulation& s) { s.mark(B, 0, food("шиповник")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.mark(B, 0, food("арахис")); },
                          [](Simulation& s) { s.goOnline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("шиповник")); }};
    // Offline, another program there makes the very file a save here writes after it: the
    // program takes that file for the save's, so the "-1" of the save's mark takes both.
    QTest::newRow("offline, another program's intake there, a -1 here of a mark of its day")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("шиповник")); },
                          [](Simulation& s) { s.mark(B, 0, food("шиповник")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.takeBack(B, 0, food("шиповник")); }};
    // A save here finds on disk the very bytes the other computer's save wrote, with a day of
    // its own in them: another program's intake of that day is one more.
    QTest::newRow("a save that writes nothing, as its bytes are on disk, then another program's")
        << QList<SimStep>{[](Simulation& s) { s.setClockWrong(A, 1, false); },
                          [](Simulation& s) { s.mark(A, 0, food("рыба")); },
                          [](Simulation& s) { s.takeBack(B, 0, food("рыба")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.mark(B, 0, food("рыба")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.outsideRewrite(B, food("рыба")); }};
    QTest::newRow("offline saves on both sides, then online")
        << QList<SimStep>{[](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.mark(A, 0, food("арахис")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.mark(A, 0, food("овес")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.mark(B, 0, food("рыба")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.goOnline(); }};
    // Faults still open, each as the simulation shrank it: the row fails until it is mended, and
    // then tells so.
    QTest::newRow("open: another program's intake while the other computer's events wait as a copy")
        << QList<SimStep>{
               [](Simulation& s) { s.goOffline(); },
               [](Simulation& s) { s.mark(B, 0, food("овес")); },
               [](Simulation& s) { s.save(B, 0, SaveFault::CrashAfterWrite, Answer::No); },
               [](Simulation& s) { s.passTime(900, false); },
               [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
               [](Simulation& s) { s.mark(B, 0, food("арахис")); },
               [](Simulation& s) { s.mark(A, 0, food("арахис")); },
               [](Simulation& s) { s.goOnline(); },
               [](Simulation& s) { s.outsideRewrite(A, food("овес")); }};
    QTest::newRow("open: a -1 there of another program's intake beside a mark whose save failed")
        << QList<SimStep>{[](Simulation& s) { s.mark(A, 0, food("рыба")); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::IoError, Answer::Yes); },
                          [](Simulation& s) { s.outsideRewrite(A, food("рыба")); },
                          [](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.save(A, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.takeBack(B, 0, food("рыба")); }};
    // The known fault "outside-beside-a-mark-apart" (operations.h).
    QTest::newRow("open: offline, a -1 of another program's file that a save there made too")
        << QList<SimStep>{[](Simulation& s) { s.mark(B, 0, food("миндаль")); },
                          [](Simulation& s) { s.goOffline(); },
                          [](Simulation& s) { s.outsideRewrite(A, food("миндаль")); },
                          [](Simulation& s) { s.save(B, 0, SaveFault::None, Answer::Yes); },
                          [](Simulation& s) { s.takeBack(A, 0, food("миндаль")); }};
}

void SequencesTest::everyIntakeKept() {
    QFETCH(const QList<SimStep>, steps);
    Simulation simulation;
    for (const SimStep& step : steps) {
        step(simulation);
        simulation.afterStep();
        const QString problem = simulation.journalProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    simulation.finish();
    const QStringList problems = simulation.finalProblems();
    if (QByteArray(QTest::currentDataTag()).startsWith("open: "))
        QEXPECT_FAIL("", "a fault still open in the keeping of marks", Abort);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(SequencesTest)
#include "tst_sequences.moc"
