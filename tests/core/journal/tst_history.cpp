// SPDX-License-Identifier: GPL-3.0-or-later
// The journal over time: each vitamin's status at the end of every day, from the copies of the
// journal and from its events, and the days its status changed.
#include "journal/history.h"
#include "journal/historysources.h"
#include "journal/journal.h"
#include "journalfixtures.h"

#include <QMap>
#include <QTest>

using JournalHistory::DailyCopy;
using namespace JournalFixtures;

// QTest can carry a type in a data column only when the type is registered with Qt's meta-type
// system.
Q_DECLARE_METATYPE(QList<DailyCopy>)
using DayFoods = QMap<QDate, QList<FoodEntry>>;
// The alias is needed because the macro would take the comma in QMap<QDate, QList<FoodEntry>> as
// the start of a second argument.
Q_DECLARE_METATYPE(DayFoods)
Q_DECLARE_METATYPE(QList<QDate>)

namespace {

const QString Peanut = QStringLiteral("арахис");  // E
const QString Almond = QStringLiteral("миндаль"); // E
const QString Fish = QStringLiteral("рыба");      // B12

const QDate Day1 = TestDay; // 05.03.2012
// Numbering starts at one with the test's own date: day(1) is 05.03.2012 and day(4) is 08.03.2012.
QDate day(int number) {
    return TestDay.addDays(number - 1);
}

// The journal's three foods with these counts.
QList<FoodEntry> eaten(int peanut, int almond = 0, int fish = 0) {
    // Peanut and almond both feed Е and fish feeds B12, so eaten(2, 1, 2) means 3 for Е and 2 for
    // B12. The order of the foods is fixed, and row 0 is the peanut.
    return {food(Peanut, std::uint64_t(peanut)), food(Almond, std::uint64_t(almond)),
            food(Fish, std::uint64_t(fish))};
}

// The expected states and lines in the rows below follow this order, Е first and B12 second.
const QStringList Vitamins{E, B12};

QByteArray journalWith(const QList<FoodEntry>& foods) {
    return journalBytes(Vitamins, foods);
}

// The date is the day the copy was made. Its content is the journal as that day found it, so it
// tells how an earlier day ended.
DailyCopy copy(const QDate& made, const QList<FoodEntry>& foods) {
    return {made, journalWith(foods)};
}

// One letter a day: т(ребуется), п(роцессе), н(е нужно).
QString letters(const QList<VitaminState>& states) {
    // The statuses follow from the counts: below 2 gives т, 2 or 3 gives п, and 4 or more gives н.
    // A state outside these three becomes a question mark, so it fails the comparison visibly.
    QString text;
    for (VitaminState state : states)
        text += state == VitaminState::Needed       ? u'т'
                : state == VitaminState::InProgress ? u'п'
                : state == VitaminState::Enough     ? u'н'
                                                    : u'?';
    return text;
}

QString line(const QString& caption, const QStringList& changes) {
    return caption + QStringLiteral(": ") + changes.join(QStringLiteral(", "));
}

} // namespace

// The history draws on three sources: the open journal for today, the events for the days since
// they began, and the copies for the days before. The tests check which source answers for a day
// and what happens when it is damaged or foreign.
class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void statusesDayByDay_data();
    void statusesDayByDay();
    void nothingToTellWithoutAJournal();
    void foodsOfADay_data();
    void foodsOfADay();
    void sourcesOfAnOpenJournal_data();
    void sourcesOfAnOpenJournal();
};

void TestHistory::statusesDayByDay_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<FoodEntry>>("todaysFoods");
    QTest::addColumn<QList<DailyCopy>>("copies");
    // An invalid date in this column means that the journal has no events, and the events column
    // is then unused.
    QTest::addColumn<QDate>("eventsBegin");
    QTest::addColumn<DayFoods>("events");
    QTest::addColumn<QStringList>("states"); // per vitamin, a letter a day
    QTest::addColumn<QStringList>("lines");

    const QStringList allNeeded{line(E, {"требуется с 05.03.2012"}),
                                line(B12, {"требуется с 05.03.2012"})};

    QTest::newRow("the first day: every found vitamin starts lacking")
        << Day1 << eaten(0) << QList<DailyCopy>() << QDate() << DayFoods() << QStringList{"т", "т"}
        << allNeeded;
    // One peanut and one almond make 2 for Е, so its history opens with «в процессе» and has no
    // earlier «требуется».
    QTest::newRow("marks on the test's own day count for it")
        << Day1 << eaten(1, 1) << QList<DailyCopy>() << QDate() << DayFoods()
        << QStringList{"п", "т"}
        << QStringList{line(E, {"в процессе с 05.03.2012"}), allNeeded.at(1)};
    // Today's 4 for Е is known from the open journal, but nothing tells when the marks were made.
    // They are not spread backwards, so the change is dated today.
    QTest::newRow("no copies: the days before today keep the test's statuses")
        << day(4) << eaten(2, 2, 1) << QList<DailyCopy>() << QDate() << DayFoods()
        << QStringList{"тттн", "тттт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "не нужно с 08.03.2012"}),
                       allNeeded.at(1)};
    // The copy made on day 2 shows 0 and tells day 1, the one of day 3 shows 2 and tells day 2,
    // and the one of day 4 shows 4 and tells day 3. Today adds the second fish, which moves B12.
    QTest::newRow("a copy a day: each tells the day before it")
        << day(4) << eaten(2, 2, 2)
        << QList<DailyCopy>{copy(day(2), eaten(0)), copy(day(3), eaten(1, 1)),
                            copy(day(4), eaten(2, 2, 1))}
        << QDate() << DayFoods() << QStringList{"тпнн", "тттп"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012",
                                "не нужно с 07.03.2012"}),
                       line(B12, {"требуется с 05.03.2012", "в процессе с 08.03.2012"})};
    // Saves on the 2nd and the 5th: what the 2nd saved stood on the 3rd and the 4th as well.
    QTest::newRow("a day without a copy of its own stood as the next copy tells")
        << day(6) << eaten(2, 2)
        << QList<DailyCopy>{copy(day(2), eaten(0)), copy(day(5), eaten(1, 1))} << QDate()
        << DayFoods() << QStringList{"тппппн", "тттттт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012",
                                "не нужно с 10.03.2012"}),
                       allNeeded.at(1)};
    // Е goes 0, 2, 1, 1 over the four days. The history follows it down again, so «требуется»
    // appears twice in the line of changes.
    QTest::newRow("a take-back lowers a status")
        << day(4) << eaten(1)
        << QList<DailyCopy>{copy(day(2), eaten(0)), copy(day(3), eaten(2)), copy(day(4), eaten(1))}
        << QDate() << DayFoods() << QStringList{"тптт", "тттт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012",
                                "требуется с 07.03.2012"}),
                       allNeeded.at(1)};
    // The copy of day 4 is cut to 60 bytes, so day 3 has no readable copy after it and takes the 2
    // of the newest good copy before it. The explicit length of 10 keeps the zero byte, which
    // would otherwise end the array at once.
    QTest::newRow("a damaged copy is skipped")
        << day(4) << eaten(4)
        << QList<DailyCopy>{copy(day(2), eaten(0)),
                            copy(day(3), eaten(2)),
                            {day(4), journalWith(eaten(9)).left(60)},
                            {day(4).addDays(-10), QByteArray("\x00\xff garbage", 10)}}
        << QDate() << DayFoods() << QStringList{"тппн", "тттт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012",
                                "не нужно с 08.03.2012"}),
                       allNeeded.at(1)};
    // The copies differ from the open journal by the test's date, by one vitamin fewer and by one
    // more. Each holds four peanuts, so accepting one of them would show Е as н.
    QTest::newRow("copies of another test are skipped")
        << day(4) << eaten(0)
        << QList<DailyCopy>{{day(2), ResultsFile::encodeLines(
                                         journalLines(Vitamins, {intake(food(Peanut, 4))},
                                                      QStringLiteral("06.03.2012")))},
                            {day(3), journalBytes({E}, eaten(4))},
                            {day(4), journalBytes({E, B12, D}, eaten(4))}}
        << QDate() << DayFoods() << QStringList{"тттт", "тттт"} << allNeeded;
    // A copy made on the test's own day could tell only the day before the test. The later ones
    // must not serve as the next copy for days 1 and 2, or their fours would turn those days into
    // н.
    QTest::newRow("copies from before the test or after today tell nothing")
        << day(3) << eaten(0)
        << QList<DailyCopy>{copy(Day1, eaten(4)), copy(day(4), eaten(4, 4, 4)),
                            copy(day(9), eaten(4, 4, 4))}
        << QDate() << DayFoods() << QStringList{"ттт", "ттт"} << allNeeded;
    // The check puts an unknown caption between Е and B12 for this row. Two state strings are
    // still expected, so the caption is left out and the others keep their order.
    QTest::newRow("a caption that names no vitamin has no history")
        << day(2) << eaten(2) << QList<DailyCopy>() << QDate() << DayFoods()
        << QStringList{"тп", "тт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012"}),
                       allNeeded.at(1)};
    // Today lies before the test's date, so the range shrinks to today alone, which keeps the
    // first day from falling after the last.
    QTest::newRow("a clock before the test shows today alone")
        << Day1.addDays(-3) << eaten(2) << QList<DailyCopy>() << QDate() << DayFoods()
        << QStringList{"п", "т"}
        << QStringList{line(E, {"в процессе с 02.03.2012"}), line(B12, {"требуется с 02.03.2012"})};

    // The events answer for their days; the copies for the days before them.
    const DayFoods events{{day(4), eaten(2, 1)}, {day(5), eaten(2, 2)}, {day(6), eaten(2, 2, 2)}};
    // Days 1 and 2 take the 1 from the copy of day 3, and day 3 takes the 2 from the copy of day
    // 4. The events then give 3, 4 and 4. The empty copy of day 6 would tell day 5, but the events
    // already answer for it.
    QTest::newRow("events that begin after the test")
        << day(7) << eaten(2, 2, 4)
        << QList<DailyCopy>{copy(day(3), eaten(1)), copy(day(4), eaten(1, 1)),
                            copy(day(6), eaten(0))}
        << day(4) << events << QStringList{"ттппннн", "тттттпн"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 07.03.2012",
                                "не нужно с 09.03.2012"}),
                       line(B12, {"требуется с 05.03.2012", "в процессе с 10.03.2012",
                                  "не нужно с 11.03.2012"})};
    // With events from the first day, the copies full of fours are not consulted. Today still
    // comes from the open journal, so the fish of day 2 is gone on day 3 and B12 falls back.
    QTest::newRow("events from the test's date on leave the copies out")
        << day(3) << eaten(4)
        << QList<DailyCopy>{copy(day(2), eaten(4, 4, 4)), copy(day(3), eaten(4, 4, 4))} << Day1
        << DayFoods{{Day1, eaten(0)}, {day(2), eaten(0, 0, 3)}} << QStringList{"ттн", "тпт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "не нужно с 07.03.2012"}),
                       line(B12, {"требуется с 05.03.2012", "в процессе с 06.03.2012",
                                  "требуется с 07.03.2012"})};
    // The events of two computers are one set: whatever their union projects to is the day.
    QTest::newRow("two computers' intakes on one day")
        << day(3) << eaten(1, 1) << QList<DailyCopy>() << day(2) << DayFoods{{day(2), eaten(1, 1)}}
        << QStringList{"тпп", "ттт"}
        << QStringList{line(E, {"требуется с 05.03.2012", "в процессе с 06.03.2012"}),
                       allNeeded.at(1)};
}

void TestHistory::statusesDayByDay() {
    QFETCH(QDate, today);
    QFETCH(QList<FoodEntry>, todaysFoods);
    QFETCH(QList<DailyCopy>, copies);
    QFETCH(QDate, eventsBegin);
    QFETCH(DayFoods, events);
    QFETCH(QStringList, states);
    QFETCH(QStringList, lines);

    QStringList vitamins = Vitamins;
    // The row is recognised by the beginning of its name, so renaming it would silently drop the
    // unknown caption from the test.
    if (QByteArray(QTest::currentDataTag()).startsWith("a caption that names"))
        vitamins.insert(1, QStringLiteral("Ж (неведомый)"));
    // The sources start without events: no first day and an empty function. Both are filled
    // together below, since the function is needed once a first day is set.
    JournalHistory::Sources sources{
        journalLinesOf(vitamins, todaysFoods), todaysFoods, today, copies, std::nullopt, {}};
    if (eventsBegin.isValid()) {
        sources.eventsBegin = eventsBegin;
        // The projection of the events up to the end of a day: the newest day at or before it.
        sources.foodsAtEndOf = [events](const QDate& day) {
            // upperBound finds the first event day after the one asked for, so the entry before it
            // is the newest at or before that day. Events on days 4, 5 and 6 answer for day 7 with
            // day 6; with nothing earlier the foods are uneaten.
            auto at = events.upperBound(day);
            return at == events.cbegin() ? eaten(0) : *std::prev(at);
        };
    }
    const JournalHistory::History history = JournalHistory::build(sources);

    // The first day is normally the test's date, and today when the clock stands before it.
    QCOMPARE(history.firstDay, std::min(Day1, today));
    QCOMPARE(history.lastDay, today);
    QStringList shown;
    for (const JournalHistory::VitaminHistory& vitamin : history.vitamins)
        shown.append(letters(vitamin.states));
    QCOMPARE(shown, states);
    QCOMPARE(JournalHistory::changesLines(history), lines);
    // A vitamin whose status stays the same still has one entry, dated the first day, so each line
    // of changes has a beginning.
    for (const JournalHistory::VitaminHistory& vitamin : history.vitamins) {
        QVERIFY(!vitamin.changes.isEmpty());
        QCOMPARE(vitamin.changes.first().since, history.firstDay);
    }
}

void TestHistory::nothingToTellWithoutAJournal() {
    // No lines, a foreign text, and a result cut after three lines: none of them gives a test date
    // with a complete list of vitamins to build on.
    const QList<QStringList> notJournals{
        {}, {QStringLiteral("что-то другое")}, exampleResult().mid(0, 3)};
    for (const QStringList& lines : notJournals) {
        // Foods, today's date and a good copy are all supplied, so the empty history can come only
        // from the unusable journal lines.
        const JournalHistory::History history =
            JournalHistory::build({lines, eaten(1), day(3), {copy(day(2), eaten(1))}, {}, {}});
        QCOMPARE(history.dayCount(), 0);
        QVERIFY(history.vitamins.isEmpty());
    }
}

void TestHistory::foodsOfADay_data() {
    QTest::addColumn<QList<DailyCopy>>("copies");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("eventsBegin");
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<bool>("told");

    // Saves on the 3rd, the 5th and the 6th, whose copy was damaged.
    const QList<DailyCopy> copies{
        copy(day(3), eaten(1)), copy(day(5), eaten(2)), {day(6), QByteArray("damaged")}};
    const QList<FoodEntry> uneaten{food(Peanut), food(Almond), food(Fish)};
    QTest::newRow("the test's date, nothing told: uneaten")
        << QList<DailyCopy>() << Day1 << QDate() << uneaten << true;
    // No copy was made on day 2, so the copy of day 3 answers for the test's day as well.
    QTest::newRow("the test's date as the first copy after it tells")
        << copies << Day1 << QDate() << eaten(1) << true;
    QTest::newRow("a day its copy tells") << copies << day(2) << QDate() << eaten(1) << true;
    // The copy of day 3 shows how that day began, not how it ended. Its end is told by the next
    // copy, made on day 5, with 2.
    QTest::newRow("a day without a copy of its own as the next copy tells")
        << copies << day(3) << QDate() << eaten(2) << true;
    // The copy that should tell day 5 is the damaged one of day 6. The lookup falls back to the
    // copy of day 5 itself, which holds 2.
    QTest::newRow("after the last good copy, as the newest before it")
        << copies << day(5) << QDate() << eaten(2) << true;
    // Today's foods come from the open journal, here three peanuts and three almonds, and the
    // damaged copy made today has no part in it.
    QTest::newRow("today is the open journal")
        << copies << day(6) << QDate() << eaten(3, 3) << true;
    QTest::newRow("the events answer for their days")
        << copies << day(5) << day(5) << eaten(0, 0, 7) << true;
    // The events begin on day 5, so day 4 still belongs to the copies and gets the 2 from the copy
    // of day 5.
    QTest::newRow("the copies for the days before them")
        << copies << day(4) << day(5) << eaten(2) << true;
    // Outside the range there is no value at all, which differs from a known day on which nothing
    // was eaten.
    QTest::newRow("a day before the test")
        << copies << Day1.addDays(-1) << QDate() << QList<FoodEntry>() << false;
    QTest::newRow("a day after today")
        << copies << day(7) << QDate() << QList<FoodEntry>() << false;
}

void TestHistory::foodsOfADay() {
    QFETCH(QList<DailyCopy>, copies);
    QFETCH(QDate, day);
    QFETCH(QDate, eventsBegin);
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(bool, told);

    // The leading colons are needed because the fetched date named day hides the function of the
    // same name here.
    JournalHistory::Sources sources{
        journalLinesOf(Vitamins, eaten(3, 3)), eaten(3, 3), ::day(6), copies, std::nullopt, {}};
    if (eventsBegin.isValid()) {
        sources.eventsBegin = eventsBegin;
        // Seven fish occur in no copy and not in the open journal, so this answer shows that the
        // events were asked.
        sources.foodsAtEndOf = [](const QDate&) { return eaten(0, 0, 7); };
    }
    const std::optional<QList<FoodEntry>> found = JournalHistory::foodsAtEndOf(sources, day);
    QCOMPARE(found.has_value(), told);
    // The foods are read only when a value is expected, since the check above has already
    // established that it is present.
    if (told)
        QCOMPARE(*found, foods);
}

// The sources of an open journal, as the window and the command's report both take them.
void TestHistory::sourcesOfAnOpenJournal_data() {
    QTest::addColumn<QList<DailyCopy>>("copies");
    QTest::addColumn<bool>("withEvents");
    QTest::addColumn<QList<QDate>>("copyDays");
    QTest::addColumn<QByteArray>("todaysCopy");
    QTest::addColumn<QDate>("eventsBegin");

    // The journal was read on the 3rd with one peanut; one more is marked there.
    const QByteArray read = journalWith(eaten(1));
    // This copy holds no peanut, while the file as read holds one. The different bytes show which
    // of the two was taken for today.
    const DailyCopy kept = copy(day(3), eaten(0));
    // The kept copies reach day 2 only, so the bytes read from the file are added as a copy dated
    // day 3. They hold one peanut, without the mark made afterwards.
    QTest::newRow("until today's first save, the file as read is today's copy")
        << QList<DailyCopy>{copy(day(2), eaten(0))} << false << QList<QDate>{day(2), day(3)} << read
        << QDate();
    // Today already has its copy, so the file as read is not added, and the bytes stay those of
    // the kept copy.
    QTest::newRow("today's copy kept stays the only one of today")
        << QList<DailyCopy>{kept} << false << QList<QDate>{day(3)} << kept.bytes << QDate();
    QTest::newRow("the events tell their days from the day they began")
        << QList<DailyCopy>{copy(day(2), eaten(0))} << true << QList<QDate>{day(2), day(3)} << read
        << day(3);
}

void TestHistory::sourcesOfAnOpenJournal() {
    QFETCH(QList<DailyCopy>, copies);
    QFETCH(bool, withEvents);
    QFETCH(QList<QDate>, copyDays);
    QFETCH(QByteArray, todaysCopy);
    QFETCH(QDate, eventsBegin);

    Journal journal;
    int made = 0;
    // A counter padded to 32 digits replaces the journal's source of ids, so each run makes the
    // same ones. It is set before loading and marking, ahead of the steps that may ask for an id.
    journal.setNewId(
        [&made] { return QStringLiteral("%1").arg(++made, 32, 10, QLatin1Char('0')); });
    QCOMPARE(journal.load(journalWith(eaten(1)), day(3)), Journal::LoadOutcome::Loaded);
    // Taking in an empty set of events is enough to start them on day 3. It comes before the mark,
    // so the mark is covered by what the events tell.
    if (withEvents)
        journal.takeInEvents({}, day(3));
    QCOMPARE(journal.markEaten(0, day(3)), Journal::MarkOutcome::Marked);

    // The mark raises the peanut from 1 to 2 and stamps it with day 3, written as 07.03.2012. The
    // other two foods keep their empty counts and dates.
    QList<FoodEntry> marked = eaten(2);
    marked[0].date = QStringLiteral("07.03.2012");

    // The sources are taken after the mark, so the lines and foods are the current ones, while the
    // copy for today still has the bytes from before it.
    const JournalHistory::Sources sources = JournalHistory::sourcesOf(journal, day(3), copies);
    QCOMPARE(sources.journalLines, journal.lines());
    QCOMPARE(sources.todaysFoods, marked);
    QCOMPARE(sources.today, day(3));
    QList<QDate> days;
    for (const DailyCopy& made : sources.copies) {
        days.append(made.day);
        if (made.day == day(3))
            QCOMPARE(made.bytes, todaysCopy);
    }
    // Comparing the list of days catches a second copy for today as well as a missing one.
    QCOMPARE(days, copyDays);
    QCOMPARE(sources.eventsBegin.value_or(QDate()), eventsBegin);
    // Without events the function must be empty, and with them it must be callable, in step with
    // the first day checked above.
    QCOMPARE(bool(sources.foodsAtEndOf), withEvents);
    if (withEvents)
        QCOMPARE(sources.foodsAtEndOf(day(3)), marked);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
