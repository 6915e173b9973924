// SPDX-License-Identifier: GPL-3.0-or-later
// Intakes as events: their lines, their union in any order and their projection onto the rows.
#include "journal/markevents.h"
#include "resultsfile/textlines.h"

#include <QCryptographicHash>
#include <QTest>

#include <algorithm>
#include <limits>

// Checks an event log of food intakes by building small logs in code and comparing their
// projection with the food rows expected. The helpers make events whose ids come from short
// labels, so one event can name another, and a table of cases feeds most of the tests. The cases
// run from projecting a single log, through uniting two logs and writing and reading their lines,
// to the changes that explain a file edited by another program. Events hold a day, a seq and often
// a digest, and the cases vary these one against another to fix which of them decides a count or a
// date.
Q_DECLARE_METATYPE(QList<MarkEvent>)
Q_DECLARE_METATYPE(QList<FoodEntry>)

namespace {

// Dec2 is the default day of a start and Dec16 the day of each change and saved event made below;
// Dec17 is also passed as the day on which file changes are taken in.
const QDate Dec2(2026, 12, 2);
const QDate Dec15(2026, 12, 15);
const QDate Dec16(2026, 12, 16);
const QDate Dec17(2026, 12, 17);

// The MD5 of the label as 32 hex digits. The same label gives the same id, so a take-back built
// elsewhere in a case finds its intake. The order of labels says nothing about the order of ids.
QString id(const char* label) {
    return QString::fromLatin1(QCryptographicHash::hash(label, QCryptographicHash::Md5).toHex());
}

// Fills the fields common to all kinds; the makers below add their own. The food key gets place 0,
// the first row of that name, so a second row of one name can't be reached through these helpers.
MarkEvent event(MarkEvent::Kind kind, const char* label, std::uint64_t seq, const QDate& day,
                const QString& food) {
    MarkEvent made;
    made.kind = kind;
    made.id = id(label);
    made.seq = seq;
    made.day = day;
    made.food = {food, 0};
    return made;
}

// A start has seq 0, before the intakes and changes of the cases. The day is when the start was
// made, while the date is the row's own text, which need not be a date at all.
MarkEvent start(const char* label, const QString& food, std::uint64_t count, const QString& date,
                const QDate& day = Dec2) {
    MarkEvent made = event(MarkEvent::Kind::Start, label, 0, day, food);
    made.count = count;
    made.dateText = date;
    return made;
}

MarkEvent intake(const char* label, std::uint64_t seq, const QDate& day, const QString& food) {
    return event(MarkEvent::Kind::Intake, label, seq, day, food);
}

// The target: the label of an intake, or "=k" for the start's k-th intake.
MarkEvent takeBack(const char* label, std::uint64_t seq, const QDate& day, const QString& food,
                   const QString& target) {
    MarkEvent made = event(MarkEvent::Kind::TakeBack, label, seq, day, food);
    // Only a label is hashed: "=3" and an empty target go in as they stand, while "a" becomes the
    // same id that intake("a", ...) received.
    made.target = target.startsWith(u'=') || target.isEmpty() ? target : id(qPrintable(target));
    return made;
}

// A take-back that names what the date it forgot stemmed from: labels of intakes, "=" for the
// start's date.
MarkEvent forgetting(MarkEvent made, const QStringList& sources) {
    // Set even when the list of sources is empty: a take-back that forgot nothing must stay
    // distinct from one that doesn't say what it forgot.
    made.listsForgotten = true;
    for (const QString& source : sources)
        made.forgets.append(source == u"=" ? source : id(qPrintable(source)));
    // The ids are hashes, so labels given in alphabetical order still come out unsorted. The round
    // trip compares this list element by element, which makes its order matter.
    made.forgets.sort();
    return made;
}

// Splits a signed difference into a direction and a size: -5 becomes lowers with count 5, and 2
// becomes a plain count of 2. The day is fixed at Dec16; the date the file showed travels apart
// from it as text.
MarkEvent change(const char* label, std::uint64_t seq, const QString& food, qint64 difference,
                 const QString& date, const QString& digest) {
    MarkEvent made = event(MarkEvent::Kind::Change, label, seq, Dec16, food);
    made.lowers = difference < 0;
    made.count = static_cast<std::uint64_t>(difference < 0 ? -difference : difference);
    made.dateText = date;
    made.journalDigest = digest;
    return made;
}

// Records that a save wrote the file with this digest. It names no food and acts through the
// digest, which ties it to changes taken from the same file.
MarkEvent saved(const char* label, std::uint64_t seq, const QString& digest) {
    MarkEvent made = event(MarkEvent::Kind::Saved, label, seq, Dec16, {});
    made.journalDigest = digest;
    return made;
}

// The default rows list these foods as almond, fish, oats, peanut, so at(1) is fish and at(2) is
// oats in the tests below.
const QString Almond = QStringLiteral("миндаль");
const QString Fish = QStringLiteral("рыба");
const QString Oats = QStringLiteral("овес");
const QString Peanut = QStringLiteral("арахис");
// Changes and saves that share this digest speak of the same file contents.
const QString SomeDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

// Without an argument it gives the four foods uneaten, the blank rows to project onto. With one it
// returns the list unchanged: a braced list can't stand to the right of << by itself, and the call
// gives it a type.
QList<FoodEntry> rows(const QList<FoodEntry>& entries = {
                          {Almond, 0, {}}, {Fish, 0, {}}, {Oats, 0, {}}, {Peanut, 0, {}}}) {
    return entries;
}

// Adds in the order given and ignores what add() answers, so a case where a refusal matters must
// call add() itself.
MarkEventLog logOf(const QList<MarkEvent>& events) {
    MarkEventLog log;
    for (const MarkEvent& made : events)
        log.add(made);
    return log;
}

// Source of ids for the functions that make events themselves: 32 hex digits, counting up from 1,
// so the sixteenth call ends in 10. The count runs on through the whole program, so no test may
// expect a particular id from it.
QString counter() {
    static int next = 0;
    return QString::number(++next, 16).rightJustified(32, u'0');
}

} // namespace

// Qt Test runs each slot once for every row its _data partner adds, and a slot without a partner
// once. Q_OBJECT in a source file is why the moc output has to be included at the end.
class TestMarkEvents : public QObject {
    Q_OBJECT

private slots:
    void projection_data();
    void projection();
    void unionInAnyOrder_data();
    void unionInAnyOrder();
    void lineRoundTrip_data();
    void lineRoundTrip();
    void badLinesKeptAndTold_data();
    void badLinesKeptAndTold();
    void changesMatchTheFile_data();
    void changesMatchTheFile();
    void outsideChangesKeepTheFileCounts_data();
    void outsideChangesKeepTheFileCounts();
    void outsideChangeOverAnOlderRead();
    void takeBackTarget();
    void projectionUpToADay();
    void startFromRows();
};

// Each row expects all four foods, not just the one the events touch, so an effect that spills
// over to another food fails too.
void TestMarkEvents::projection_data() {
    QTest::addColumn<QList<MarkEvent>>("events");
    QTest::addColumn<QList<FoodEntry>>("expected"); // миндаль, рыба, овес, арахис

    const FoodEntry none0{Fish, 0, {}};
    QTest::newRow("no events: nothing eaten") << QList<MarkEvent>{} << rows();
    // A date that can't be read as a day is kept word for word.
    QTest::newRow("the start as the file showed it")
        << QList<MarkEvent>{start("s1", Almond, 2, "02.12.2026"),
                            start("s2", Fish, 7, QStringLiteral("когда-то"))}
        << rows({{Almond, 2, "02.12.2026"}, {Fish, 7, "когда-то"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // 2 from the start and one for each of two different days give 4, dated by the later day. Both
    // intakes have seq 1, as two computers apart would number them.
    QTest::newRow("intakes on two days by two computers")
        << QList<MarkEvent>{start("s", Almond, 2, "02.12.2026"), intake("a", 1, Dec15, Almond),
                            intake("b", 1, Dec16, Almond)}
        << rows({{Almond, 4, "16.12.2026"}, none0, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The later day is added first here, so neither the order of adding nor the id may settle the
    // date.
    QTest::newRow("the later day wins the date whatever the ids")
        << QList<MarkEvent>{start("s", Almond, 2, "02.12.2026"), intake("z", 1, Dec16, Almond),
                            intake("0", 1, Dec15, Almond)}
        << rows({{Almond, 4, "16.12.2026"}, none0, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The day is what counts: three ids with two different seqs on Dec16 still make one intake.
    QTest::newRow("two intakes of one day count once")
        << QList<MarkEvent>{intake("a", 1, Dec16, Fish), intake("b", 1, Dec16, Fish),
                            intake("c", 2, Dec16, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 1, "16.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The start was made on Dec16 and its date is that same day, so its 3 already holds the
    // intake: the count stays 3 and doesn't become 4.
    QTest::newRow("an intake on the start's last day counts once")
        << QList<MarkEvent>{start("s", Fish, 3, "16.12.2026", Dec16), intake("a", 1, Dec16, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 3, "16.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // "=3" names the third of the start's 3 intakes, leaving 2. What day the second one fell on is
    // not known, hence the empty date.
    QTest::newRow("a take-back of the start lowers it and forgets the date")
        << QList<MarkEvent>{start("s", Fish, 3, "16.12.2026"), takeBack("t", 1, Dec17, Fish, "=3"),
                            intake("o", 1, Dec17, Oats)}
        << rows({{Almond, 0, {}}, {Fish, 2, {}}, {Oats, 1, "17.12.2026"}, {Peanut, 0, {}}});
    // Both name the same intake, as two computers may do apart, so 3 becomes 2 and not 1.
    QTest::newRow("two take-backs of one intake take one")
        << QList<MarkEvent>{start("s", Fish, 3, "16.12.2026"), takeBack("t", 1, Dec17, Fish, "=3"),
                            takeBack("u", 1, Dec17, Fish, "=3")}
        << rows({{Almond, 0, {}}, {Fish, 2, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The take-back voids intake a only, not the day: b, with a later seq, counts on Dec16 again.
    QTest::newRow("marked again after a take-back on the same day")
        << QList<MarkEvent>{intake("a", 1, Dec16, Fish), takeBack("t", 2, Dec16, Fish, "a"),
                            intake("b", 3, Dec16, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 1, "16.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The intake of Dec15 still counts, but this take-back doesn't list what it forgot, so the
    // date goes altogether instead of falling back to 15.12.2026.
    QTest::newRow("a take-back after two days forgets the date")
        << QList<MarkEvent>{intake("a", 1, Dec15, Fish), intake("b", 2, Dec16, Fish),
                            takeBack("t", 3, Dec16, Fish, "b")}
        << rows({{Almond, 0, {}}, {Fish, 1, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // 3 less 1 plus 1 is 3. The take-back lists only the start's date as forgotten, so the date of
    // b, made elsewhere with the same seq, survives.
    QTest::newRow("a take-back keeps the day of an intake it did not know")
        << QList<MarkEvent>{start("s", Fish, 3, "16.12.2026"),
                            forgetting(takeBack("t", 1, Dec17, Fish, "=3"), {"="}),
                            intake("b", 1, Dec17, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 3, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // 3 plus 2 less 1 is 4. With b taken back and the start's date and a both listed as forgotten,
    // no source of a date is left.
    QTest::newRow("a take-back forgets the days it knew")
        << QList<MarkEvent>{start("s", Fish, 3, "14.12.2026"), intake("a", 1, Dec15, Fish),
                            intake("b", 2, Dec16, Fish),
                            forgetting(takeBack("t", 3, Dec16, Fish, "b"), {"=", "a"})}
        << rows({{Almond, 0, {}}, {Fish, 4, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // Starts are alternatives, not sums: two of 3 stay 3, and the intake makes 4; for almond 2
    // wins over 1.
    QTest::newRow("two starts: the larger stands")
        << QList<MarkEvent>{start("s1", Fish, 3, "02.12.2026"), start("s2", Fish, 3, "02.12.2026"),
                            start("s3", Almond, 1, "01.12.2026"),
                            start("s4", Almond, 2, "02.12.2026"), intake("a", 1, Dec16, Fish)}
        << rows({{Almond, 2, "02.12.2026"},
                 {Fish, 4, "16.12.2026"},
                 {Oats, 0, {}},
                 {Peanut, 0, {}}});
    QTest::newRow("an outside change adds and sets the date")
        << QList<MarkEvent>{start("s", Fish, 3, "02.12.2026"),
                            change("c", 1, Fish, 2, "10.12.2026", SomeDigest)}
        << rows({{Almond, 0, {}}, {Fish, 5, "10.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // Counts are unsigned, so 3 less 5 must stop at 0 and not wrap round to a huge number.
    QTest::newRow("an outside change that lowers stops at 0")
        << QList<MarkEvent>{start("s", Fish, 3, "02.12.2026"),
                            change("c", 1, Fish, -5, {}, SomeDigest)}
        << rows({{Almond, 0, {}}, {Fish, 0, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The save has the digest of the file the change was read from, so that gain was the events'
    // own. 3 plus the intake is 4; counting the change as well would show a gain twice.
    QTest::newRow("a change taken from a file a save wrote is not counted")
        << QList<MarkEvent>{start("s", Fish, 3, "02.12.2026"),
                            change("c", 1, Fish, 1, "16.12.2026", SomeDigest),
                            intake("b", 1, Dec16, Fish), saved("v", 2, SomeDigest)}
        << rows({{Almond, 0, {}}, {Fish, 4, "16.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The file showed one intake more on a day a mark counted: a dated gain that the day holds,
    // and its count alone beside it. Without the mark, the file's gain is that day's intake.
    MarkEvent countAlone = change("r", 2, Fish, 1, {}, SomeDigest);
    // With setsDate off the empty text leaves the row's date alone, and the row keeps 17.12.2026.
    countAlone.setsDate = false;
    const QList<MarkEvent> gainOnAMarkedDay{
        start("s", Fish, 3, "02.12.2026"), intake("a", 1, Dec17, Fish),
        change("c", 2, Fish, 1, "17.12.2026", SomeDigest), countAlone};
    // The start's 3, one for Dec17, which the mark and the dated gain share, and one for the count
    // alone make 5.
    QTest::newRow("another program's intake more on a marked day")
        << gainOnAMarkedDay
        << rows({{Almond, 0, {}}, {Fish, 5, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The count falls by one, from 5 to 4. Only a is listed as forgotten, so the outside gain
    // still gives the date 17.12.2026.
    QTest::newRow("the mark of that day taken back")
        << gainOnAMarkedDay +
               QList<MarkEvent>{forgetting(takeBack("t", 3, Dec17, Fish, "a"), {"a"})}
        << rows({{Almond, 0, {}}, {Fish, 4, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The digest, difference and date agree while ids and seqs differ: it is one edit seen twice,
    // so 3 becomes 4 and not 5.
    QTest::newRow("one outside change taken in by two windows counts once")
        << QList<MarkEvent>{start("s", Fish, 3, "02.12.2026"),
                            change("c1", 1, Fish, 1, "10.12.2026", SomeDigest),
                            change("c2", 4, Fish, 1, "10.12.2026", SomeDigest)}
        << rows({{Almond, 0, {}}, {Fish, 4, "10.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // Another program's gain stands for marks of its day: the newest day of all marks is the last.
    QTest::newRow("intakes after an outside change")
        << QList<MarkEvent>{change("c", 1, Fish, 2, "01.12.2026", SomeDigest),
                            intake("a", 2, Dec17, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 3, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The intake has the higher seq, yet the later day gives the date. Days have to be compared as
    // dates: as text "01.01.2027" would sort before "17.12.2026".
    QTest::newRow("an outside gain of a later day, then an intake")
        << QList<MarkEvent>{change("c", 1, Fish, 2, "01.01.2027", SomeDigest),
                            intake("a", 2, Dec17, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 3, "01.01.2027"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The mirror case: the outside gain has the higher seq but an earlier day, so it raises the
    // count to 2 and leaves the date.
    QTest::newRow("an intake elsewhere, then an outside gain of an earlier day")
        << QList<MarkEvent>{intake("a", 1, QDate(2026, 12, 18), Fish),
                            change("c", 2, Fish, 1, "17.12.2026", SomeDigest)}
        << rows({{Almond, 0, {}}, {Fish, 2, "18.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // One more than the largest 64-bit count would wrap to 0. The count stays put while the date
    // still moves to the intake's day.
    QTest::newRow("the largest count stays")
        << QList<MarkEvent>{start("s", Fish, std::numeric_limits<std::uint64_t>::max(), {}),
                            intake("a", 1, Dec17, Fish)}
        << rows({{Almond, 0, {}},
                 {Fish, std::numeric_limits<std::uint64_t>::max(), "17.12.2026"},
                 {Oats, 0, {}},
                 {Peanut, 0, {}}});
}

// The log is projected onto blank rows, so counts and dates in the result can stem only from the
// events.
void TestMarkEvents::projection() {
    QFETCH(QList<MarkEvent>, events);
    QFETCH(QList<FoodEntry>, expected);
    QCOMPARE(logOf(events).project(rows()), expected);
}

// The rows of the two computers in the table of lost marks: every version of the events merges
// into the same projection, whatever order the lines meet in and however often.
void TestMarkEvents::unionInAnyOrder_data() {
    QTest::addColumn<QList<MarkEvent>>("first");
    QTest::addColumn<QList<MarkEvent>>("second");
    QTest::addColumn<QList<FoodEntry>>("expected");

    // Both sides hold these same two starts with the same ids, as copies of one file would, and
    // the union must not count them twice.
    const QList<MarkEvent> base{start("s1", Almond, 2, "02.12.2026"),
                                start("s2", Fish, 3, "16.12.2026")};
    QTest::newRow("several saves offline on one side, one on the other")
        << base + QList<MarkEvent>{intake("a1", 1, Dec17, Peanut), intake("a2", 2, Dec17, Oats)}
        << base + QList<MarkEvent>{intake("b1", 1, Dec17, Fish)}
        << rows({{Almond, 2, "02.12.2026"},
                 {Fish, 4, "17.12.2026"},
                 {Oats, 1, "17.12.2026"},
                 {Peanut, 1, "17.12.2026"}});
    QTest::newRow("one food on two days on two computers")
        << base + QList<MarkEvent>{intake("a1", 1, Dec15, Almond)}
        << base + QList<MarkEvent>{intake("b1", 1, Dec16, Almond)}
        << rows({{Almond, 4, "16.12.2026"},
                 {Fish, 3, "16.12.2026"},
                 {Oats, 0, {}},
                 {Peanut, 0, {}}});
    // The side without the take-back still counts 3 fish; after the union it has to show 2,
    // whichever side is united into the other.
    QTest::newRow("a take-back on one side")
        << base + QList<MarkEvent>{takeBack("t", 1, Dec17, Fish, "=3")}
        << base + QList<MarkEvent>{intake("o", 1, Dec17, Oats)}
        << rows({{Almond, 2, "02.12.2026"},
                 {Fish, 2, {}},
                 {Oats, 1, "17.12.2026"},
                 {Peanut, 0, {}}});
    QTest::newRow("the same food on the same day on both")
        << base + QList<MarkEvent>{intake("a", 1, Dec17, Oats)}
        << base + QList<MarkEvent>{intake("b", 1, Dec17, Oats)}
        << rows({{Almond, 2, "02.12.2026"},
                 {Fish, 3, "16.12.2026"},
                 {Oats, 1, "17.12.2026"},
                 {Peanut, 0, {}}});
    // Here the starts have different ids though they describe the same row, so dropping repeated
    // ids is not enough: fish must stay 3, not become 6.
    QTest::newRow("starts made apart")
        << QList<MarkEvent>{start("s1", Fish, 3, "16.12.2026"), intake("a", 1, Dec17, Oats)}
        << QList<MarkEvent>{start("s2", Fish, 3, "16.12.2026"), intake("b", 1, Dec17, Peanut)}
        << rows({{Almond, 0, {}},
                 {Fish, 3, "16.12.2026"},
                 {Oats, 1, "17.12.2026"},
                 {Peanut, 1, "17.12.2026"}});
}

// Unites the two logs in both directions and expects one projection from each, then sends the
// first result through its file form.
void TestMarkEvents::unionInAnyOrder() {
    QFETCH(QList<MarkEvent>, first);
    QFETCH(QList<MarkEvent>, second);
    QFETCH(QList<FoodEntry>, expected);

    MarkEventLog one = logOf(first);
    one.unite(logOf(second));
    QCOMPARE(one.project(rows()), expected);

    MarkEventLog other = logOf(second);
    other.unite(logOf(first));
    other.unite(logOf(first)); // a copy met twice adds nothing
    QCOMPARE(other.project(rows()), expected);

    // Through the bytes of the file, as another computer reads them.
    const MarkEventLog::Read read = MarkEventLog::read(one.encode());
    QVERIFY(read.badLines.isEmpty());
    QCOMPARE(read.log.project(rows()), expected);
    // Equal projections could hide a line that was lost or doubled without effect, so the number
    // of lines is compared as well.
    QCOMPARE(read.log.lines().size(), one.lines().size());
}

void TestMarkEvents::lineRoundTrip_data() {
    QTest::addColumn<MarkEvent>("made");
    QTest::newRow("intake") << intake("a", 5, Dec17, Fish);
    QTest::newRow("take-back of the start") << takeBack("t", 6, Dec17, Fish, "=12");
    QTest::newRow("take-back of an intake") << takeBack("t", 6, Dec17, Fish, "a");
    QTest::newRow("plain take-back") << takeBack("t", 6, Dec17, Fish, {});
    QTest::newRow("take-back naming what it forgot")
        << forgetting(takeBack("t", 6, Dec17, Fish, "a"), {"=", "b", "c"});
    QTest::newRow("take-back that forgot nothing")
        << forgetting(takeBack("t", 6, Dec17, Fish, "a"), {});
    // The largest unsigned 64-bit number, which a signed parse would refuse.
    QTest::newRow("start with a date") << start("s", Fish, 18446744073709551615ULL, "17.12.2026");
    // Tabs part the fields, so one inside a text must be escaped. The backslash followed by n is
    // two characters of the text and must not come back as a line break.
    QTest::newRow("start with text for a date") << start("s", Fish, 1, "вчера\tи \\n сегодня");
    QTest::newRow("food with a tab and a backslash")
        << intake("a", 1, Dec17, QStringLiteral("рыба\tи \\ мясо"));
    QTest::newRow("change up") << change("c", 9, Fish, 3, "01.01.2026", SomeDigest);
    QTest::newRow("change down") << change("c", 9, Fish, -3, {}, SomeDigest);
    QTest::newRow("saved") << saved("v", 10, SomeDigest);
}

// A line is one record of the file, so it may hold no line break. Writing the parsed event again
// must give the same text, but a field that was never written would pass that check, so fields are
// also compared one by one.
void TestMarkEvents::lineRoundTrip() {
    QFETCH(MarkEvent, made);
    const QString text = MarkEventLog::line(made);
    QVERIFY(!text.contains(u'\r') && !text.contains(u'\n'));
    const std::optional<MarkEvent> parsed = MarkEventLog::parse(text);
    QVERIFY(parsed);
    QCOMPARE(MarkEventLog::line(*parsed), text);
    QCOMPARE(parsed->target, made.target);
    QCOMPARE(parsed->listsForgotten, made.listsForgotten);
    QCOMPARE(parsed->forgets, made.forgets);
    QCOMPARE(parsed->food.name, made.food.name);
    QCOMPARE(parsed->dateText, made.dateText);
}

// Nearly every row damages one spot of a good line, so only that spot can be the cause of its
// refusal.
void TestMarkEvents::badLinesKeptAndTold_data() {
    QTest::addColumn<QString>("line");
    const QString good = MarkEventLog::line(intake("a", 1, Dec17, Fish));
    QTest::newRow("unknown kind") << QString(good).replace(0, 1, QStringLiteral("*"));
    QTest::newRow("short id") << QString(good).replace(id("a"), QStringLiteral("abc"));
    QTest::newRow("no such day") << QString(good).replace("17.12.2026", "31.02.2026");
    QTest::newRow("negative seq") << QString(good).replace("\t1\t", "\t-1\t");
    // Cutting at the last tab removes the food, the last field, with its tab. The empty food row
    // below keeps the tab, so there the field exists but holds nothing.
    QTest::newRow("field missing") << good.left(good.lastIndexOf(u'\t'));
    QTest::newRow("field too many") << good + QStringLiteral("\tлишнее");
    QTest::newRow("empty food") << good.left(good.lastIndexOf(u'\t') + 1);
    QTest::newRow("bad escape") << good + QStringLiteral("\\q");
    QTest::newRow("change without a sign")
        << MarkEventLog::line(change("c", 1, Fish, 2, {}, SomeDigest)).replace("\t+2\t", "\t2\t");
    QTest::newRow("a take-back that forgot what is no mark")
        << MarkEventLog::line(forgetting(takeBack("t", 2, Dec17, Fish, "a"), {"b"}))
               .replace(id("b"), QStringLiteral("b,"));
    // Well formed in itself: it is bad only because the good line before it already uses the id
    // for another food.
    QTest::newRow("same id as another event")
        << MarkEventLog::line(intake("b", 1, Dec17, Oats)).replace(id("b"), id("a"));
}

void TestMarkEvents::badLinesKeptAndTold() {
    QFETCH(QString, line);
    const QString good = MarkEventLog::line(intake("a", 1, Dec17, Fish));
    // The bad line stands twice with an empty line between. It is to be reported and kept once,
    // and the empty line neither reported nor kept.
    const QByteArray bytes =
        ResultsFile::encodeLines({MarkEventLog::Header, good, line, QStringLiteral(""), line});
    const MarkEventLog::Read read = MarkEventLog::read(bytes);
    QVERIFY(read.isEventsFile);
    QCOMPARE(read.badLines, QStringList{line});
    QCOMPARE(read.log.events().size(), 1);
    // Kept as it was, once, so that writing the file back loses nothing.
    QCOMPARE(read.log.lines(), (QStringList{good, line}));
    // The good event must still count with a bad line beside it.
    QCOMPARE(read.log.project(rows()).at(1), (FoodEntry{Fish, 1, "17.12.2026"}));
}

void TestMarkEvents::changesMatchTheFile_data() {
    QTest::addColumn<QList<MarkEvent>>("events");
    QTest::addColumn<QList<FoodEntry>>("disk");

    // These events project to fish 4 and oats 1, both dated 16.12.2026; the disk rows below are
    // edits of that.
    const QList<MarkEvent> some{start("s", Fish, 3, "02.12.2026"), intake("a", 1, Dec16, Fish),
                                intake("b", 2, Dec16, Oats)};
    QTest::newRow("a count raised by another program") << some
                                                       << rows({{Almond, 0, {}},
                                                                {Fish, 9, "16.12.2026"},
                                                                {Oats, 1, "16.12.2026"},
                                                                {Peanut, 0, {}}});
    QTest::newRow("counts lowered and dates edited")
        << some << rows({{Almond, 0, {}}, {Fish, 1, "вчера"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    QTest::newRow("a food eaten that the events never saw")
        << QList<MarkEvent>{}
        << rows({{Almond, 5, "01.12.2026"}, {Fish, 0, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // The disk shows just what the events project, so there is nothing to change.
    QTest::newRow("nothing to explain") << some << logOf(some).project(rows());
}

// Asks for the changes that lead from the log to the disk rows, adds them and expects the
// projection to equal the disk, dates included.
void TestMarkEvents::changesMatchTheFile() {
    QFETCH(QList<MarkEvent>, events);
    QFETCH(QList<FoodEntry>, disk);
    MarkEventLog log = logOf(events);
    const QList<FoodEntry> before = log.project(rows());
    const QList<MarkEvent> changes =
        MarkEvents::changesToMatch(log, disk, SomeDigest, Dec17, counter);
    for (const MarkEvent& made : changes)
        QVERIFY(log.add(made));
    QCOMPARE(log.project(rows()), disk);
    // Once a save wrote that very file, what was taken from it is the events' own again.
    if (!changes.isEmpty()) {
        // The seq is asked for after the changes went in, so the save comes later than all of
        // them.
        log.add(saved("v", log.nextSeq(), SomeDigest));
        QCOMPARE(log.project(rows()), before);
    }
}

void TestMarkEvents::outsideChangesKeepTheFileCounts_data() {
    QTest::addColumn<QList<MarkEvent>>("saved");
    QTest::addColumn<QList<FoodEntry>>("disk");

    // Fish counts 2 here and is dated 07.01.2027, the later of the two days, although the intake
    // of Dec17 was made after it.
    const QDate jan7(2027, 1, 7);
    // A wrong clock gave the first intake a later day: the file's last date is not today's.
    const QList<MarkEvent> todayCounted{intake("a", 1, jan7, Fish), intake("b", 2, Dec17, Fish)};
    // The gain names Dec17, which the log already counts. Taken only as an intake of that day it
    // would vanish and leave 2, so the file's third must be counted in another way.
    QTest::newRow("another program's intake on a day the saved events count")
        << todayCounted
        << rows({{Almond, 0, {}}, {Fish, 3, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    // From 2 to 5 is a gain of 3, of which one day can hold no more than one.
    QTest::newRow("three more on a day the saved events count")
        << todayCounted
        << rows({{Almond, 0, {}}, {Fish, 5, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    QTest::newRow("another program's intake on a new day")
        << QList<MarkEvent>{intake("a", 1, Dec16, Fish)}
        << rows({{Almond, 0, {}}, {Fish, 2, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 0, {}}});
    QTest::newRow("a count lowered")
        << todayCounted
        << rows({{Almond, 0, {}}, {Fish, 1, "07.01.2027"}, {Oats, 0, {}}, {Peanut, 0, {}}});
}

// What another program changed since the saved events' journal: with it the events count what
// the file shows, whatever day its gain names.
void TestMarkEvents::outsideChangesKeepTheFileCounts() {
    QFETCH(QList<MarkEvent>, saved);
    QFETCH(QList<FoodEntry>, disk);
    MarkEventLog log = logOf(saved);
    // The window's seq, beyond the saved events': it knew more.
    const std::uint64_t seq = log.nextSeq() + 5;
    // The projection stands for what was read before and the disk for what is there now; only
    // their difference is to become events.
    const QList<MarkEvent> changes =
        MarkEvents::outsideChanges(log, seq, log.project(disk), disk, SomeDigest, Dec17, counter);
    for (const MarkEvent& made : changes) {
        // The changes must carry the seq handed in, not one worked out from the log, which is
        // lower by 5.
        QCOMPARE(made.seq, seq);
        QVERIFY(log.add(made));
    }
    // Only counts are compared: the file may name 17.12.2026 while the events know of 07.01.2027,
    // so the dates can rightly differ.
    const auto countsOf = [](const QList<FoodEntry>& entries) {
        QList<std::uint64_t> counts;
        for (const FoodEntry& entry : entries)
            counts.append(entry.count);
        return counts;
    };
    QCOMPARE(countsOf(log.project(disk)), countsOf(disk));
}

// Offline, another program changed the file read here while the other computer saved an intake
// of another food; its events came later. The file started from what was read here: the other
// computer's intake stays, and the other program's is one more.
void TestMarkEvents::outsideChangeOverAnOlderRead() {
    MarkEventLog log = logOf({intake("b", 1, Dec17, Fish)});
    // Fish is 0 both here and on the disk, so it yields no change. Comparing the disk with the log
    // instead, where fish is 1, would take the other computer's intake away.
    const QList<FoodEntry> read =
        rows({{Almond, 0, {}}, {Fish, 0, {}}, {Oats, 0, {}}, {Peanut, 0, {}}});
    const QList<FoodEntry> disk =
        rows({{Almond, 0, {}}, {Fish, 0, {}}, {Oats, 0, {}}, {Peanut, 1, "17.12.2026"}});
    for (const MarkEvent& made :
         MarkEvents::outsideChanges(log, log.nextSeq(), read, disk, SomeDigest, Dec17, counter))
        QVERIFY(log.add(made));
    QCOMPARE(
        log.project(disk),
        rows({{Almond, 0, {}}, {Fish, 1, "17.12.2026"}, {Oats, 0, {}}, {Peanut, 1, "17.12.2026"}}));
}

// Takes fish back step by step from 4: first b, then a, then the start's intakes from the highest
// number down, each step leaving the next target.
void TestMarkEvents::takeBackTarget() {
    MarkEventLog log = logOf({start("s", Fish, 2, "02.12.2026"), intake("a", 1, Dec15, Fish),
                              intake("b", 2, Dec16, Fish)});
    const FoodKey fish{Fish, 0};
    QCOMPARE(log.takeBackTargets(fish), QStringList{id("b")});
    log.add(takeBack("t1", 3, Dec16, Fish, "b"));
    QCOMPARE(log.takeBackTargets(fish), QStringList{id("a")});
    log.add(takeBack("t2", 4, Dec16, Fish, "a"));
    QCOMPARE(log.takeBackTargets(fish), QStringList{QStringLiteral("=2")});
    log.add(takeBack("t3", 5, Dec16, Fish, "=2"));
    QCOMPARE(log.takeBackTargets(fish), QStringList{QStringLiteral("=1")});
    QVERIFY(log.takeBackTargets({Oats, 0}).isEmpty());
    // Two computers' intakes of one day count once, and go together.
    log.add(intake("d", 6, Dec17, Oats));
    log.add(intake("e", 6, Dec17, Oats));
    // Labels in order don't give ids in order, so the expected pair is sorted before it is
    // compared.
    QStringList both{id("d"), id("e")};
    both.sort();
    QCOMPARE(log.takeBackTargets({Oats, 0}), both);
    // The mark made last goes first, whatever day a wrong clock gave the one before it.
    log.add(intake("f", 7, Dec17.addDays(21), Peanut));
    log.add(intake("g", 8, Dec17, Peanut));
    QCOMPARE(log.takeBackTargets({Peanut, 0}), QStringList{id("g")});
    // The intake b of Dec16 was taken back, so the day is free again until c is added.
    QVERIFY(!log.hasIntakeOn(fish, Dec16));
    log.add(intake("c", 6, Dec16, Fish));
    QVERIFY(log.hasIntakeOn(fish, Dec16));
    // One intake of the start is left after three take-backs, and c makes 2. Its seq 6 follows the
    // last take-back's 5, so its date stands.
    QCOMPARE(log.project(rows()).at(1), (FoodEntry{Fish, 2, "16.12.2026"}));
}

// Projects the same log as of three days: events of later days have no effect, so fish goes from 2
// to 3 and, once the take-back of Dec17 is included, to 2 without a date.
void TestMarkEvents::projectionUpToADay() {
    const MarkEventLog log =
        logOf({start("s", Fish, 2, "02.12.2026", Dec15), intake("a", 1, Dec15, Oats),
               intake("b", 2, Dec16, Fish), takeBack("t", 3, Dec17, Fish, "b")});
    // The first day comes from the days of the events; the start's date text, 02.12.2026, is
    // earlier and doesn't count.
    QCOMPARE(log.firstDay(), std::optional(Dec15));
    QCOMPARE(log.projectUpTo(rows(), Dec15).at(1), (FoodEntry{Fish, 2, "02.12.2026"}));
    QCOMPARE(log.projectUpTo(rows(), Dec16).at(1), (FoodEntry{Fish, 3, "16.12.2026"}));
    QCOMPARE(log.projectUpTo(rows(), Dec17).at(1), (FoodEntry{Fish, 2, {}}));
    QCOMPARE(log.projectUpTo(rows(), Dec16).at(2), (FoodEntry{Oats, 1, "15.12.2026"}));
}

// Turns journal rows into start events and expects the projection onto those rows to give them
// back, with fish standing twice and oats uneaten.
void TestMarkEvents::startFromRows() {
    const QList<FoodEntry> journal{{Fish, 3, "02.12.2026"}, {Fish, 1, {}}, {Oats, 0, {}}};
    MarkEventLog log;
    for (const MarkEvent& made : MarkEvents::startFrom(journal, Dec17, 1, counter))
        log.add(made);
    QVERIFY(log.hasStart());
    QCOMPARE(log.project(journal), journal);
    // Rows of one name are told apart by their place among rows of that name.
    QCOMPARE(log.takeBackTargets({Fish, 1}), QStringList{QStringLiteral("=1")});
}

// Gives the program a main with a core application only, so the tests need no display.
QTEST_GUILESS_MAIN(TestMarkEvents)
#include "tst_markevents.moc"
