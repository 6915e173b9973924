// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal as a document: loading, rating, marks, sorting, highlights, comparison, saving.
#include "journal/journal.h"
#include "knowledge/foods.h"
#include "knowledge/sources.h"
#include "knowledge/vitamins.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include "journalfixtures.h"

#include <QTest>

#include <algorithm>

using namespace JournalFixtures;

// A vitamin row as the page shows it: caption, state and the "Лечение" text.
struct RatedRow {
    // Copied straight from Journal::VitaminRow by ratedRows(), so it is the line as the file
    // spells it, even when that names no known vitamin.
    QString caption;
    VitaminState state = VitaminState::NotRated;
    // Comes from Journal::status(row) and not from the row itself. It is empty for NotRated and
    // FromComparison.
    QString status;
    // QCOMPARE on QList<RatedRow> needs this. Caption, state and text must all agree, so a right
    // state with a wrong text still fails.
    bool operator==(const RatedRow&) const = default;
};

// Needed to carry these types through QTest::addColumn and QFETCH, which store table cells as
// QVariant. A new column type in a table of this file needs its own line here unless Qt already
// knows it.
Q_DECLARE_METATYPE(RatedRow)
Q_DECLARE_METATYPE(QList<RatedRow>)
Q_DECLARE_METATYPE(Journal::LoadOutcome)
Q_DECLARE_METATYPE(Journal::MarkOutcome)
Q_DECLARE_METATYPE(Journal::SaveState)
Q_DECLARE_METATYPE(Journal::ComparisonStep)

char* toString(const RatedRow& row) {
    // This text is a heap array that belongs to the caller. It must live until the concatenation
    // below has copied it into a QString, and is released right after.
    char* state = toString(row.state);
    // QTest::toString returns a fresh new[] array, which is what Qt Test expects from a toString
    // overload: it deletes the result itself. A failing comparison then prints, for example,
    // caption|state|text for the row that differs.
    char* text =
        QTest::toString(row.caption + u'|' + QString::fromLatin1(state) + u'|' + row.status);
    delete[] state;
    return text;
}

namespace {

// The letters of these captions matter character by character, since the journal matches a line to
// a vitamin by its exact text. Latin and Cyrillic letters that look alike are different here: B9
// has a Latin B, while В6 and В2 have a Cyrillic one. Copy these strings, do not retype them.
const QString H = QStringLiteral("Н (биотин)");
const QString B9 = QStringLiteral("B9 (фолиевая кислота)");
const QString B6 = QStringLiteral("В6 (пиридоксин)");
const QString C = QStringLiteral("С (аскорбиновая кислота)");
const QString PP = QStringLiteral("РР (никотиновая кислота)");
const QString B2 = QStringLiteral("В2 (рибофлавин)");
const QString K = QStringLiteral("К (филлохинон)");
const QString A = QStringLiteral("А (ретинол)");
// B12 written with a Latin B, which is not how the vitamin is named.
const QString LatinB12 = QStringLiteral("B12 (цианокобаламин)");

// Having one food that moves E alone and another that moves B12 alone lets a table change one
// rating and check that the other stays put.
const QString Oil = QStringLiteral("растительные масла"); // credits E alone
const QString Fish = QStringLiteral("рыба");              // credits B12, D and A, not E

// Expected row for a caption that matches no vitamin: it keeps its place in the list but has no
// status text.
RatedRow notRated(const QString& caption) {
    return {caption, VitaminState::NotRated, QString()};
}

// Expected row for a sum of 0 or 1 intakes over the foods that supply the vitamin.
RatedRow needed(const QString& caption) {
    return {caption, VitaminState::Needed, QStringLiteral("требуется")};
}

// Expected row for a sum of 2 or 3.
RatedRow inProgress(const QString& caption) {
    return {caption, VitaminState::InProgress, QStringLiteral("в процессе")};
}

// Expected row for a sum of 4 or more.
RatedRow enough(const QString& caption) {
    return {caption, VitaminState::Enough, QStringLiteral("не нужно")};
}

// Expected row for a vitamin taken from the other file during a comparison. It has no status text,
// since such rows are not rated from the foods.
RatedRow compared(const QString& caption) {
    return {caption, VitaminState::FromComparison, QString()};
}

// Flattens the journal into comparable rows. Reading the text through status() for each index
// means that each test using this also checks that the text agrees with the state.
QList<RatedRow> ratedRows(const Journal& journal) {
    QList<RatedRow> rows;
    // Goes by index because status() takes a row number, not a row.
    for (int row = 0; row < journal.vitamins().size(); ++row) {
        const Journal::VitaminRow& vitamin = journal.vitamins().at(row);
        rows.append({vitamin.caption, vitamin.state, journal.status(row)});
    }
    return rows;
}

// Takes narrow literals and decodes them as UTF-8, so tables can list Cyrillic lines without a
// QStringLiteral around each one.
QStringList linesOf(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// Another results file, of a test on 01.02.2012 that found these vitamins.
// Ids of events, the same on every run.
QString nextId() {
    // The counter is shared by all journals of the run and never reset, so two journals in one
    // test cannot produce the same id. The first id is thirty-one zeros and a 1; the number is
    // written in hex, so the tenth ends in "a".
    static int next = 0;
    return QString::number(++next, 16).rightJustified(32, u'0');
}

// A journal whose events began from the same file as the other's, as two computers share one.
void openWithEvents(Journal& journal, const QByteArray& bytes, const MarkEventLog& shared) {
    // Set before the load and before any mark, so that the events of this journal get predictable
    // ids from the start.
    journal.setNewId(nextId);
    // QCOMPARE returns from the function it stands in, which is why this helper returns void. A
    // failed load leaves the helper early and marks the test as failed.
    QCOMPARE(journal.load(bytes, NextDay), Journal::LoadOutcome::Loaded);
    // Comes after the load, since the events apply to the foods that were read. The first journal
    // passes an empty log; the second passes the first one's events, which gives both the same
    // starting point.
    journal.takeInEvents(shared, NextDay);
}

// "mark N" and "take back N" on the next day.
void act(Journal& journal, const QStringList& steps) {
    for (const QString& step : steps) {
        // The row is whatever follows the last space, so "take back 0" yields 0 in spite of the
        // space inside the action. Unlike in apply(), each step here is expected to name its row.
        const int row = step.sliced(step.lastIndexOf(u' ') + 1).toInt();
        // A step that does not begin with "mark" is a take-back. That one must succeed, because a
        // refused take-back would add no event and the table row would then test something else.
        if (step.startsWith(u"mark"))
            journal.markEaten(row, NextDay);
        else
            QVERIFY(journal.takeBack(row, NextDay));
    }
}

// Builds a results file whose vitamin section holds the given lines: title with date, vitamin
// heading, the vitamins, then a food section with fish. The empty line after the vitamins closes
// their section, so it has to stay even if the list is empty.
QByteArray otherFile(const QStringList& vitamins) {
    QStringList lines{QStringLiteral("Результаты тестирования 01.02.2012"), QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString()};
    lines += vitamins;
    lines += {QString(), QString(), QStringLiteral("Источники:"), QString(), Fish, QString()};
    // Encoded the way results files are stored, so that compareWith() receives bytes just as it
    // would from disk.
    return ResultsFile::encodeLines(lines);
}

// One step of a table's script; the trailing number, when there is one, is the row it acts on.
bool apply(Journal& journal, const QString& step) {
    // By default the whole step is the action and the row is 0, so "mark" means the same as "mark
    // 0".
    QString action = step;
    int row = 0;
    const qsizetype space = step.lastIndexOf(u' ');
    bool isNumber = false;
    // Only a trailing number is split off. "take back -1" becomes action "take back" with row -1,
    // while in "take back" the last word is no number, so the step stays whole and the row stays
    // 0.
    if (space > 0) {
        const int number = step.sliced(space + 1).toInt(&isNumber);
        if (isNumber) {
            action = step.first(space);
            row = number;
        }
    }
    // What the journal answers is ignored here: a refused mark or take-back still counts as an
    // applied step, since several tables check exactly what a refusal leaves behind.
    if (action == u"mark")
        journal.markEaten(row, NextDay);
    else if (action == u"take back")
        journal.takeBack(row);
    else if (action == u"save")
        journal.markSaved();
    else if (action == u"sort")
        journal.sortFoodsByCount();
    else if (action == u"highlight")
        journal.highlightSourcesOf(row);
    else if (action == u"clear")
        journal.clearHighlights();
    else if (action == u"compare")
        journal.compareWith(otherFile({K, D, E}));
    else if (action == u"compare with itself")
        journal.compareWith(ResultsFile::encodeLines(journal.lines()));
    else if (action == u"compare with no heading")
        journal.compareWith(ResultsFile::encodeLines(linesOf({"h", "", "D (кальциферол)", ""})));
    else if (action == u"end")
        journal.endComparison();
    else if (action == u"load")
        journal.load(exampleBytes(), NextDay);
    else if (action == u"load unreadable")
        journal.load(QByteArray(), NextDay);
    else
        return false;
    // True means the step was recognised, not that it changed anything. Callers wrap this in
    // QVERIFY2, so a misspelled step fails the test and prints its text instead of being skipped.
    return true;
}

// The example's foods, none eaten yet.
QList<FoodEntry> exampleRows() {
    // Built from names alone, which gives each entry a count of 0 and no date. That is also how a
    // plain food line, one without intake fields, is read.
    QList<FoodEntry> rows;
    for (const QString& name : ExampleFoods)
        rows.append(food(name));
    return rows;
}

// The vitamin section of a file that runs to its end without the empty line that closes it.
QByteArray openVitaminSection() {
    // Five lines stop inside the vitamin list. Two more would include the second vitamin and the
    // closing empty line, and such a file loads; see "no food section".
    return ResultsFile::encodeLines(exampleResult().first(5));
}

QByteArray noDateInTheFirstLine() {
    QStringList lines = exampleResult();
    // Keeps the title words and drops the date, so it is the missing date alone that makes the
    // file unreadable.
    lines[0] = QStringLiteral("Результаты тестирования");
    return ResultsFile::encodeLines(lines);
}

} // namespace

// Qt Test runs each test slot once per row of the table that the slot with the same name plus
// _data builds. Both must be private slots, and a renamed test needs its _data slot renamed too,
// or it runs without its table. Each test creates its own Journal, so rows do not depend on each
// other or on their order.
class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void reload_data();
    void reload();
    void rating_data();
    void rating();
    void markEaten_data();
    void markEaten();
    void takeBack_data();
    void takeBack();
    void saveState_data();
    void saveState();
    void sortFoodsByCount_data();
    void sortFoodsByCount();
    void highlightsExactlyTheSources_data();
    void highlightsExactlyTheSources();
    void highlightSourcesOf_data();
    void highlightSourcesOf();
    void clearHighlights();
    void rowsOutOfRange();
    void comparisonStep_data();
    void comparisonStep();
    void compareWith_data();
    void compareWith();
    void comparisonRowsStayUntilTheEnd_data();
    void comparisonRowsStayUntilTheEnd();
    void bytesToSave_data();
    void bytesToSave();
    void markSaved_data();
    void markSaved();
    void marksOnTwoComputers_data();
    void marksOnTwoComputers();
};

void TestJournal::load_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Journal::LoadOutcome>("outcome");
    QTest::addColumn<QString>("dayLabel");
    QTest::addColumn<QList<RatedRow>>("vitamins");
    QTest::addColumn<QList<FoodEntry>>("foods");

    // Short names for the outcomes keep the table readable. "Unreadable" rows differ in one point:
    // whether the date in the title was reached before reading failed.
    const Journal::LoadOutcome loaded = Journal::LoadOutcome::Loaded;
    const Journal::LoadOutcome unreadable = Journal::LoadOutcome::Unreadable;
    // Tables load on NextDay, the day after the test. The test day itself counts as day 1, so the
    // label shows 2.
    const QString secondDay = QStringLiteral("2й день");

    // Plain lines count as 0 intakes, so both vitamins come out as needed.
    QTest::newRow("example with plain food lines")
        << exampleBytes() << loaded << secondDay << QList<RatedRow>{needed(E), needed(B12)}
        << exampleRows();
    // E gets 2 from the peanuts and B12 gets 3 from the fish, so both are in progress. The oats
    // stand at 0 and add nothing, yet keep their row.
    QTest::newRow("intake food lines")
        << journalBytes({E, B12}, {food(Fish, 3, "05.03.2012"), food(QStringLiteral("овес")),
                                   food(QStringLiteral("арахис"), 2, "06.03.2012")})
        << loaded << secondDay << QList<RatedRow>{inProgress(E), inProgress(B12)}
        << QList<FoodEntry>{food(Fish, 3, "05.03.2012"), food(QStringLiteral("овес")),
                            food(QStringLiteral("арахис"), 2, "06.03.2012")};
    // The two forms of food line may stand side by side. The plain fish line reads as 0 without a
    // date, and the peanuts at 4 are enough for E.
    QTest::newRow("plain and intake food lines mixed")
        << ResultsFile::encodeLines(journalLinesOf({E}, {})
                                    << Fish
                                    << intakeLine(QStringLiteral("арахис"), "4", "05.03.2012"))
        << loaded << secondDay << QList<RatedRow>{enough(E)}
        << QList<FoodEntry>{food(Fish), food(QStringLiteral("арахис"), 4, "05.03.2012")};
    // A file may end after its vitamins. It loads with an empty food list instead of being
    // refused.
    QTest::newRow("no food section")
        << ResultsFile::encodeLines(exampleResult().first(7)) << loaded << secondDay
        << QList<RatedRow>{needed(E), needed(B12)} << QList<FoodEntry>{};
    // The other half may be missing too: foods load although there is nothing to rate.
    QTest::newRow("no vitamin section") << journalBytes({}, {food(Fish, 1)}) << loaded << secondDay
                                        << QList<RatedRow>{} << QList<FoodEntry>{food(Fish, 1)};
    // With nothing to read a date from, a fresh journal keeps an empty day label.
    QTest::newRow("empty bytes") << QByteArray() << unreadable << QString() << QList<RatedRow>{}
                                 << QList<FoodEntry>{};
    QTest::newRow("no date in the first line") << noDateInTheFirstLine() << unreadable << QString()
                                               << QList<RatedRow>{} << QList<FoodEntry>{};
    // The title is read before the sections, so the day label is set even though the load then
    // fails. No vitamins are kept, not even the one that was read before the file ran out.
    QTest::newRow("vitamin section without an end: the date was read")
        << openVitaminSection() << unreadable << secondDay << QList<RatedRow>{}
        << QList<FoodEntry>{};
    // One bad count rejects the whole file. The vitamin and the fish line before it were well
    // formed, but they are not kept either.
    QTest::newRow("count that is no number: the date was read")
        << ResultsFile::encodeLines(journalLinesOf({E}, {food(Fish, 1)})
                                    << intakeLine(Oil, "x", ""))
        << unreadable << secondDay << QList<RatedRow>{} << QList<FoodEntry>{};
}

void TestJournal::load() {
    QFETCH(QByteArray, bytes);
    QFETCH(Journal::LoadOutcome, outcome);
    QFETCH(QString, dayLabel);
    QFETCH(QList<RatedRow>, vitamins);
    QFETCH(QList<FoodEntry>, foods);

    // A fresh journal per row, so that what an unreadable file leaves empty is empty by itself.
    // What such a load does to earlier contents is the subject of reload().
    Journal journal;
    QCOMPARE(journal.load(bytes, NextDay), outcome);
    QCOMPARE(journal.dayLabel(), dayLabel);
    QCOMPARE(ratedRows(journal), vitamins);
    QCOMPARE(entries(journal), foods);
    QCOMPARE(journal.hasFoods(), !foods.isEmpty());
    // The list must be as long as the food list, which also proves that there is one flag per food
    // and that none is lit after a load.
    QCOMPARE(highlightFlags(journal), QList<bool>(foods.size(), false));
    // A loaded journal holds the file's lines unchanged, including those it does not interpret.
    // After a failed load it holds none.
    if (outcome == Journal::LoadOutcome::Loaded)
        QCOMPARE(journal.lines(), ResultsFile::decodeLines(bytes));
    else
        QCOMPARE(journal.lines(), QStringList{});
    // A load by itself is no change to save, whether it succeeds or not.
    QCOMPARE(journal.saveState(), Journal::SaveState::Clean);
    QVERIFY(!journal.isComparing());
}

void TestJournal::reload_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Journal::LoadOutcome>("outcome");
    QTest::addColumn<QString>("dayLabel");
    QTest::addColumn<QList<RatedRow>>("vitamins");
    QTest::addColumn<Journal::ComparisonStep>("step");

    const Journal::LoadOutcome unreadable = Journal::LoadOutcome::Unreadable;
    const QString tenthDay = QStringLiteral("10й день");
    const QString secondDay = QStringLiteral("2й день");

    // One intake of fish leaves B12 needed. The step is End because the comparison begun before
    // the load is still on and there is a vitamin row to show.
    QTest::newRow("readable file: the new day")
        << journalBytes({B12}, {food(Fish, 1, "05.03.2012")}) << Journal::LoadOutcome::Loaded
        << tenthDay << QList<RatedRow>{needed(B12)} << Journal::ComparisonStep::End;
    // Without vitamin rows there is nothing to compare, so the step is Nothing even while
    // isComparing() still answers true.
    QTest::newRow("unreadable file with a date: the new day")
        << openVitaminSection() << unreadable << tenthDay << QList<RatedRow>{}
        << Journal::ComparisonStep::Nothing;
    // The old label survives as it was worked out at the first load: it says day 2, although the
    // second load passes day 10 as today.
    QTest::newRow("empty bytes: the day from before")
        << QByteArray() << unreadable << secondDay << QList<RatedRow>{}
        << Journal::ComparisonStep::Nothing;
    QTest::newRow("no date: the day from before")
        << noDateInTheFirstLine() << unreadable << secondDay << QList<RatedRow>{}
        << Journal::ComparisonStep::Nothing;
}

void TestJournal::reload() {
    QFETCH(QByteArray, bytes);
    QFETCH(Journal::LoadOutcome, outcome);
    QFETCH(QString, dayLabel);
    QFETCH(QList<RatedRow>, vitamins);
    QFETCH(Journal::ComparisonStep, step);

    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    // Brings the journal into a state where each thing a load could reset is set: an unsaved mark,
    // lit foods and a running comparison.
    QCOMPARE(journal.markEaten(0, NextDay), Journal::MarkOutcome::Marked);
    journal.highlightSourcesOf(0);
    QVERIFY(journal.compareWith(otherFile({D})));
    // E and B12 from the example plus the compared D. Without this check the test could pass with
    // no comparison row there to be removed.
    QCOMPARE(journal.vitamins().size(), 3);

    // Nine days after day 1 is day 10, so a label that was recomputed can be told from one that
    // was kept.
    QCOMPARE(journal.load(bytes, TestDay.addDays(9)), outcome);
    QCOMPARE(journal.dayLabel(), dayLabel);
    // The rows are the new file's, comparison rows and highlights included.
    QCOMPARE(ratedRows(journal), vitamins);
    QVERIFY(!highlightFlags(journal).contains(true));
    // The marks of the journal before still wait to be saved, and the comparison goes on.
    QCOMPARE(journal.saveState(), Journal::SaveState::Modified);
    // isComparing() reports that a comparison was begun, not that its rows are still there: the
    // load has just dropped the row of D.
    QVERIFY(journal.isComparing());
    QCOMPARE(journal.comparisonStep(), step);
}

void TestJournal::rating_data() {
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<QList<RatedRow>>("rated");

    // Walks over both limits of the rating with a single food: 0 and 1 are needed, 2 and 3 in
    // progress, 4 and 5 enough.
    for (int sum = 0; sum <= 5; ++sum) {
        const RatedRow rated = sum < 2 ? needed(E) : sum < 4 ? inProgress(E) : enough(E);
        QTest::addRow("sum %d", sum)
            << QStringList{E} << QList<FoodEntry>{food(Oil, sum)} << QList<RatedRow>{rated};
    }
    // An empty food list rates like foods never eaten, not as unrated.
    QTest::newRow("no foods: every vitamin needed")
        << QStringList{E, H, D} << QList<FoodEntry>{}
        << QList<RatedRow>{needed(E), needed(H), needed(D)};
    QTest::newRow("no vitamin rows")
        << QStringList{} << QList<FoodEntry>{food(Fish, 3)} << QList<RatedRow>{};
    // The sum runs over foods, not over the best single one: 1 from peanuts and 1 from almonds
    // make 2, which is in progress.
    QTest::newRow("two foods add up")
        << QStringList{E}
        << QList<FoodEntry>{food(QStringLiteral("арахис"), 1), food(QStringLiteral("миндаль"), 1)}
        << QList<RatedRow>{inProgress(E)};
    // Two lines with the same name stay two entries and both count: 2 + 2 = 4. Merging them or
    // keeping the last would give 2 and a lower rating.
    QTest::newRow("same food twice adds up")
        << QStringList{B12} << QList<FoodEntry>{food(Fish, 2), food(Fish, 2)}
        << QList<RatedRow>{enough(B12)};
    // The same 4 intakes are credited in full to B12, D and A, not divided among them. E and C
    // stay at 0.
    QTest::newRow("one food credits all its vitamins")
        << QStringList{E, B12, D, A, C} << QList<FoodEntry>{food(Fish, 4)}
        << QList<RatedRow>{needed(E), enough(B12), enough(D), enough(A), needed(C)};
    QTest::newRow("bananas credit H and PP")
        << QStringList{H, B6, PP, C} << QList<FoodEntry>{food(QStringLiteral("бананы"), 4)}
        << QList<RatedRow>{enough(H), enough(B6), enough(PP), needed(C)};
    QTest::newRow("legumes credit C and A, not H, B6 or PP")
        << QStringList{H, B6, PP, C, A} << QList<FoodEntry>{food(QStringLiteral("бобовые"), 4)}
        << QList<RatedRow>{needed(H), needed(B6), needed(PP), enough(C), enough(A)};
    QTest::newRow("sea buckthorn credits B2 and A")
        << QStringList{C, B2, A, E} << QList<FoodEntry>{food(QStringLiteral("облепиха"), 2)}
        << QList<RatedRow>{inProgress(C), inProgress(B2), inProgress(A), needed(E)};
    // Names are compared exactly. A capital letter or a no-break space at the end makes a
    // different name, so 5 + 5 intakes add nothing to B12.
    QTest::newRow("unknown food name adds nothing")
        << QStringList{B12}
        << QList<FoodEntry>{food(QStringLiteral("Рыба"), 5), food(Fish + u'\u00a0', 5)}
        << QList<RatedRow>{needed(B12)};
    // In an 8-bit sum 255 + 1 would come to 0 and turn the best rating into the worst.
    QTest::newRow("sum saturates instead of wrapping")
        << QStringList{B12} << QList<FoodEntry>{food(Fish, 255), food(Fish, 1)}
        << QList<RatedRow>{enough(B12)};
    // Cut to 8 bits, 256 would be 0. It has to stay above the limit of 4.
    QTest::newRow("count above 255 not cut to 8 bits")
        << QStringList{B12} << QList<FoodEntry>{food(Fish, 256)} << QList<RatedRow>{enough(B12)};
    // The largest unsigned 64-bit value plus 1 wraps to 0, so the addition has to stop at a
    // ceiling even at full width.
    QTest::newRow("64-bit maximum count")
        << QStringList{B12} << QList<FoodEntry>{food(Fish, 18446744073709551615u), food(Fish, 1)}
        << QList<RatedRow>{enough(B12)};
    QTest::newRow("Latin B of B9 and Cyrillic В of B12 as the names have them")
        << QStringList{B9, B12} << QList<FoodEntry>{food(Fish, 4)}
        << QList<RatedRow>{enough(B9), enough(B12)};
    // A near miss is not corrected: a Latin B, a space at the end or a small first letter each
    // leave the row unrated, although fish at 4 would be enough for B12. The rows are still listed
    // in their order.
    QTest::newRow("captions that name no vitamin stay not rated")
        << QStringList{QString(), LatinB12, B12 + u' ', QStringLiteral("в12 (цианокобаламин)"),
                       QStringLiteral("Vitamin X")}
        << QList<FoodEntry>{food(Fish, 4)}
        << QList<RatedRow>{notRated(QString()), notRated(LatinB12), notRated(B12 + u' '),
                           notRated(QStringLiteral("в12 (цианокобаламин)")),
                           notRated(QStringLiteral("Vitamin X"))};
}

void TestJournal::rating() {
    QFETCH(QStringList, vitamins);
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(QList<RatedRow>, rated);

    Journal journal;
    QCOMPARE(journal.load(journalBytes(vitamins, foods), NextDay), Journal::LoadOutcome::Loaded);
    // Checked before the ratings, so that a count damaged while reading shows up here and not as a
    // puzzling rating.
    QCOMPARE(entries(journal), foods);
    QCOMPARE(ratedRows(journal), rated);
}

void TestJournal::markEaten_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<int>("row");
    QTest::addColumn<Journal::MarkOutcome>("outcome");
    QTest::addColumn<QList<FoodEntry>>("after");
    QTest::addColumn<QList<RatedRow>>("vitamins");

    const Journal::MarkOutcome marked = Journal::MarkOutcome::Marked;
    const Journal::MarkOutcome nothing = Journal::MarkOutcome::NoSuchRow;
    // The text form of NextDay as the journal writes it. Whether a food was already marked today
    // is decided by comparing with exactly this text.
    const QString today = QStringLiteral("06.03.2012");

    // A first mark gives count 1 and today's date. One intake is still below 2, so E remains
    // needed.
    QTest::newRow("never eaten") << QList<FoodEntry>{food(Oil)} << 0 << marked
                                 << QList<FoodEntry>{food(Oil, 1, today)}
                                 << QList<RatedRow>{needed(E), needed(B12)};
    // The count goes from 3 to 4 and the date is replaced. That crosses the limit, so the rating
    // must be worked out again at once, without a reload.
    QTest::newRow("eaten on another day: the rating follows")
        << QList<FoodEntry>{food(Fish, 3, "05.03.2012")} << 0 << marked
        << QList<FoodEntry>{food(Fish, 4, today)} << QList<RatedRow>{needed(E), enough(B12)};
    QTest::newRow("second row") << QList<FoodEntry>{food(Oil), food(Fish, 1, "05.03.2012")} << 1
                                << marked << QList<FoodEntry>{food(Oil), food(Fish, 2, today)}
                                << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("needed to in progress")
        << QList<FoodEntry>{food(Oil, 1, "01.03.2012")} << 0 << marked
        << QList<FoodEntry>{food(Oil, 2, today)} << QList<RatedRow>{inProgress(E), needed(B12)};
    // One mark per food and day: neither count nor date moves, and the outcome says why.
    QTest::newRow("already marked today")
        << QList<FoodEntry>{food(Fish, 3, today)} << 0 << Journal::MarkOutcome::AlreadyMarkedToday
        << QList<FoodEntry>{food(Fish, 3, today)} << QList<RatedRow>{needed(E), inProgress(B12)};
    // The stored text is not parsed as a date, so slashes in place of dots make it another day.
    // The mark goes through and rewrites the date in the journal's own form.
    QTest::newRow("today's date in another form is not today")
        << QList<FoodEntry>{food(Fish, 3, "06/03/2012")} << 0 << marked
        << QList<FoodEntry>{food(Fish, 4, today)} << QList<RatedRow>{needed(E), enough(B12)};
    // -1 stands for no selection. It is answered with NoSuchRow and must not reach the list as an
    // index.
    QTest::newRow("no row selected") << QList<FoodEntry>{food(Fish, 3, "05.03.2012")} << -1
                                     << nothing << QList<FoodEntry>{food(Fish, 3, "05.03.2012")}
                                     << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("row past the end") << QList<FoodEntry>{food(Fish, 3, "05.03.2012")} << 1
                                      << nothing << QList<FoodEntry>{food(Fish, 3, "05.03.2012")}
                                      << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("no food rows") << QList<FoodEntry>{} << 0 << nothing << QList<FoodEntry>{}
                                  << QList<RatedRow>{needed(E), needed(B12)};
}

void TestJournal::markEaten() {
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(int, row);
    QFETCH(Journal::MarkOutcome, outcome);
    QFETCH(QList<FoodEntry>, after);
    QFETCH(QList<RatedRow>, vitamins);

    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, B12}, foods), NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.markEaten(row, NextDay), outcome);
    QCOMPARE(entries(journal), after);
    QCOMPARE(ratedRows(journal), vitamins);
    // Only a mark that was made asks for saving. A refusal leaves a freshly loaded journal Clean.
    QCOMPARE(journal.saveState(), outcome == Journal::MarkOutcome::Marked
                                      ? Journal::SaveState::Modified
                                      : Journal::SaveState::Clean);
}

void TestJournal::takeBack_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QList<FoodEntry>>("after");
    QTest::addColumn<QList<RatedRow>>("vitamins");

    // Each entry keeps one date, that of the latest intake. Once that intake is taken back the day
    // of the one before is unknown, so the date becomes empty while the count goes from 3 to 2.
    QTest::newRow("three becomes two and the date goes")
        << QList<FoodEntry>{food(Fish, 3, "06.03.2012")} << 0 << true
        << QList<FoodEntry>{food(Fish, 2)} << QList<RatedRow>{needed(E), inProgress(B12)};
    // The date need not be today's: an intake of an earlier day can be taken back as well. 4 falls
    // to 3 and B12 drops below enough.
    QTest::newRow("enough falls to in progress")
        << QList<FoodEntry>{food(Fish, 4, "05.03.2012")} << 0 << true
        << QList<FoodEntry>{food(Fish, 3)} << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("in progress falls to needed")
        << QList<FoodEntry>{food(Oil, 2, "05.03.2012")} << 0 << true
        << QList<FoodEntry>{food(Oil, 1)} << QList<RatedRow>{needed(E), needed(B12)};
    // Only the chosen row changes. Fish goes from 1 to 0 and stays in the list, while oil keeps
    // its date and E its rating.
    QTest::newRow("second row") << QList<FoodEntry>{food(Oil, 2, "05.03.2012"),
                                                    food(Fish, 1, "05.03.2012")}
                                << 1 << true
                                << QList<FoodEntry>{food(Oil, 2, "05.03.2012"), food(Fish, 0)}
                                << QList<RatedRow>{inProgress(E), needed(B12)};
    // The count is unsigned, so going below 0 would turn it into a huge number. At 0 the journal
    // refuses and reports false.
    QTest::newRow("zero stays") << QList<FoodEntry>{food(Fish)} << 0 << false
                                << QList<FoodEntry>{food(Fish)}
                                << QList<RatedRow>{needed(E), needed(B12)};
    // A refusal changes nothing, so even a date standing beside a count of 0 is left as it is.
    QTest::newRow("zero keeps its date")
        << QList<FoodEntry>{food(Fish, 0, "06.03.2012")} << 0 << false
        << QList<FoodEntry>{food(Fish, 0, "06.03.2012")} << QList<RatedRow>{needed(E), needed(B12)};
    QTest::newRow("no row selected") << QList<FoodEntry>{food(Fish, 3, "05.03.2012")} << -1 << false
                                     << QList<FoodEntry>{food(Fish, 3, "05.03.2012")}
                                     << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("row past the end") << QList<FoodEntry>{food(Fish, 3, "05.03.2012")} << 1 << false
                                      << QList<FoodEntry>{food(Fish, 3, "05.03.2012")}
                                      << QList<RatedRow>{needed(E), inProgress(B12)};
}

void TestJournal::takeBack() {
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(int, row);
    QFETCH(bool, taken);
    QFETCH(QList<FoodEntry>, after);
    QFETCH(QList<RatedRow>, vitamins);

    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, B12}, foods), NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.takeBack(row), taken);
    QCOMPARE(entries(journal), after);
    QCOMPARE(ratedRows(journal), vitamins);
    QCOMPARE(journal.saveState(), taken ? Journal::SaveState::Modified : Journal::SaveState::Clean);
}

// Two answers are checked side by side: saveState(), which the button shows, and
// hasUnsavedMarks(), which tells whether there are marks that could be lost. They agree until
// another file is loaded.
void TestJournal::saveState_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Journal::SaveState>("state");
    QTest::addColumn<bool>("unsavedMarks");

    const Journal::SaveState clean = Journal::SaveState::Clean;
    const Journal::SaveState modified = Journal::SaveState::Modified;
    const Journal::SaveState saved = Journal::SaveState::Saved;

    QTest::newRow("just loaded") << QStringList{} << clean << false;
    QTest::newRow("marked") << QStringList{"mark"} << modified << true;
    QTest::newRow("marked and saved") << QStringList{"mark", "save"} << saved << false;
    // The second mark falls on the same day and is refused, so it must not turn Saved back into
    // Modified.
    QTest::newRow("mark refused after a save")
        << QStringList{"mark", "save", "mark"} << saved << false;
    QTest::newRow("taken back after a save")
        << QStringList{"mark", "save", "take back"} << modified << true;
    QTest::newRow("saved again") << QStringList{"mark", "save", "take back", "save"} << saved
                                 << false;
    QTest::newRow("take back refused") << QStringList{"take back"} << clean << false;
    // The example's foods start at 0: the mark gives 1, the first take-back 0, and after the save
    // there is nothing left to take. The refusal keeps Saved.
    QTest::newRow("take back refused after a save")
        << QStringList{"mark", "take back", "save", "take back"} << saved << false;
    QTest::newRow("no row selected") << QStringList{"mark -1", "take back -1"} << clean << false;
    // Sorting changes the order in which foods are saved, but it does not count as a change that
    // calls for saving.
    QTest::newRow("sorting, highlighting and comparing are no marks")
        << QStringList{"sort", "highlight", "clear", "compare", "end"} << clean << false;
    // The button keeps showing marks a load threw away; the journal has none.
    QTest::newRow("loading keeps the button, not the marks")
        << QStringList{"mark", "load"} << modified << false;
    // A failed load also replaces the contents, so the marks are gone there too.
    QTest::newRow("loading an unreadable file keeps the button, not the marks")
        << QStringList{"mark", "load unreadable"} << modified << false;
    QTest::newRow("loading keeps saved") << QStringList{"mark", "save", "load"} << saved << false;
}

void TestJournal::saveState() {
    QFETCH(QStringList, steps);
    QFETCH(Journal::SaveState, state);
    QFETCH(bool, unsavedMarks);

    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    // Stops at the first step that apply() does not know and prints it.
    for (const QString& step : steps)
        QVERIFY2(apply(journal, step), qPrintable(step));
    QCOMPARE(journal.saveState(), state);
    QCOMPARE(journal.hasUnsavedMarks(), unsavedMarks);
}

// The highlight column is the vitamin row to light before sorting; -1 lights nothing. The last
// column gives the expected flags in the sorted order.
void TestJournal::sortFoodsByCount_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QList<FoodEntry>>("sorted");
    QTest::addColumn<QList<bool>>("highlighted");

    const FoodEntry peanuts9 = food(QStringLiteral("арахис"), 9, "05.03.2012");
    const FoodEntry almonds10 = food(QStringLiteral("миндаль"), 10, "06.03.2012");
    const FoodEntry oats2 = food(QStringLiteral("овес"), 2, "04.03.2012");
    const FoodEntry fish0 = food(Fish);
    // Sorted as text, "10" would stand before "2" and "9". As numbers the order is 0, 2, 9, 10.
    QTest::newRow("numbers, not texts")
        << QList<FoodEntry>{peanuts9, almonds10, oats2, fish0} << -1
        << QList<FoodEntry>{fish0, oats2, peanuts9, almonds10} << QList<bool>(4, false);
    QTest::newRow("already in order")
        << QList<FoodEntry>{fish0, oats2, peanuts9} << -1
        << QList<FoodEntry>{fish0, oats2, peanuts9} << QList<bool>(3, false);

    // Counts 1, 0, 1, 0, 1. A stable sort yields the entries 1 and 3, then 0, 2 and 4, each group
    // in its old order; an unstable one could shuffle them.
    const QList<FoodEntry> ones{food(QStringLiteral("арахис"), 1), food(QStringLiteral("миндаль")),
                                food(QStringLiteral("овес"), 1), food(Fish),
                                food(QStringLiteral("шиповник"), 1)};
    QTest::newRow("equal counts keep their order")
        << ones << -1 << QList<FoodEntry>{ones[1], ones[3], ones[0], ones[2], ones[4]}
        << QList<bool>(5, false);

    // Oil and peanuts supply E, fish and sea kale B12.
    const QList<FoodEntry> mixed{food(Fish, 2), food(Oil),
                                 food(QStringLiteral("капуста морская"), 3),
                                 food(QStringLiteral("арахис"), 1)};
    // Counts 2, 0, 3, 1, so the order becomes oil 0, peanuts 1, fish 2, sea kale 3.
    const QList<FoodEntry> mixedSorted{mixed[1], mixed[3], mixed[0], mixed[2]};
    // Before sorting, the foods of E stand at 1 and 3; afterwards they are the first two. Flags
    // kept by position would light the wrong foods.
    QTest::newRow("highlights of E move with their foods")
        << mixed << 0 << mixedSorted << QList<bool>{true, true, false, false};
    QTest::newRow("highlights of B12 move with their foods")
        << mixed << 1 << mixedSorted << QList<bool>{false, false, true, true};
}

void TestJournal::sortFoodsByCount() {
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(int, highlight);
    QFETCH(QList<FoodEntry>, sorted);
    QFETCH(QList<bool>, highlighted);

    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, B12}, foods), NextDay), Journal::LoadOutcome::Loaded);
    journal.highlightSourcesOf(highlight);
    // Taken before the sort and compared after it, since the ratings depend on sums and not on the
    // order of the foods.
    const QList<RatedRow> vitamins = ratedRows(journal);
    journal.sortFoodsByCount();
    QCOMPARE(entries(journal), sorted);
    QCOMPARE(highlightFlags(journal), highlighted);
    QCOMPARE(ratedRows(journal), vitamins);
}

void TestJournal::highlightsExactlyTheSources_data() {
    QTest::addColumn<int>("vitaminRow");

    // One table row per vitamin, named after it, so a failure tells which vitamin has wrong
    // sources. The number serves both as index into AllVitamins and as journal row.
    for (int row = 0; row < Knowledge::VitaminCount; ++row)
        QTest::newRow(qPrintable(Knowledge::displayName(Knowledge::AllVitamins[row]))) << row;
}

void TestJournal::highlightsExactlyTheSources() {
    QFETCH(int, vitaminRow);

    // Every vitamin and every food of the catalogue.
    QStringList captions;
    // Added in the order of AllVitamins, which is what makes vitaminRow mean the same vitamin in
    // the journal and in the knowledge tables.
    for (VitaminId id : Knowledge::AllVitamins)
        captions.append(Knowledge::displayName(id));
    QList<FoodEntry> foods;
    // The whole catalogue, so a food that is lit by mistake is found just as surely as one that is
    // missing.
    for (const QString& name : Knowledge::foodCatalogue())
        foods.append(food(name));
    Journal journal;
    QCOMPARE(journal.load(journalBytes(captions, foods), NextDay), Journal::LoadOutcome::Loaded);

    journal.highlightSourcesOf(vitaminRow);
    QStringList lit;
    for (const FoodRow& food : journal.foods()) {
        if (food.state == FoodState::Highlighted)
            lit.append(food.name);
    }
    QStringList sources = Knowledge::vitaminSources(Knowledge::AllVitamins[vitaminRow]);
    // Without this, a vitamin with no sources would pass by comparing two empty lists.
    QVERIFY(!sources.isEmpty());
    // The foods come in catalogue order and the sources in their own, so both are sorted to
    // compare them as sets. Duplicates would still show.
    std::sort(lit.begin(), lit.end());
    std::sort(sources.begin(), sources.end());
    QCOMPARE(lit, sources);
}

void TestJournal::highlightSourcesOf_data() {
    QTest::addColumn<bool>("compareFirst");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<bool>>("highlighted");

    // The example's foods: E and B12 share none of them, D takes two of those of B12.
    const QList<bool> e{true, true, false, true, false, true, false, true, false, true};
    const QList<bool> b12{false, false, true, false, true, false, true, false, true, false};
    const QList<bool> d{false, false, false, false, true, false, false, false, true, false};
    const QList<bool> none(10, false);

    // Vitamin rows: E, B12, B12 with a Latin B, and D and К when compared.
    QTest::newRow("E: its sources") << false << -1 << 0 << e;
    QTest::newRow("B12: its sources") << false << -1 << 1 << b12;
    // Highlights do not add up: if the six of E stayed lit, all ten foods would be.
    QTest::newRow("a second vitamin replaces the first one's") << false << 0 << 1 << b12;
    // Row 2 exists, but its caption with a Latin B matches no vitamin, so there are no sources to
    // light.
    QTest::newRow("no vitamin lights nothing") << false << -1 << 2 << none;
    // The same row after E: the call gives up before it clears anything, so the foods of E stay
    // lit.
    QTest::newRow("no vitamin keeps what was lit") << false << 0 << 2 << e;
    QTest::newRow("no row selected keeps what was lit") << false << 1 << -1 << b12;
    // Three vitamin rows are loaded, so row 3 is the first one past the end.
    QTest::newRow("row past the end keeps what was lit") << false << 0 << 3 << e;
    // With the comparison on, row 3 is D. It has no rating, but its caption still finds its
    // sources, and they replace those of E.
    QTest::newRow("comparison row naming a vitamin") << true << 0 << 3 << d;
}

void TestJournal::highlightSourcesOf() {
    QFETCH(bool, compareFirst);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<bool>, highlighted);

    Journal journal;
    QCOMPARE(journal.load(journalBytes({E, B12, LatinB12}, exampleRows()), NextDay),
             Journal::LoadOutcome::Loaded);
    // Puts D at row 3 and К at row 4, behind the three loaded rows.
    if (compareFirst)
        QVERIFY(journal.compareWith(otherFile({D, K})));
    // With -1 this call has no effect, which leaves the second one to act on a journal where
    // nothing is lit.
    journal.highlightSourcesOf(first);
    journal.highlightSourcesOf(second);
    QCOMPARE(highlightFlags(journal), highlighted);
}

void TestJournal::clearHighlights() {
    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    journal.highlightSourcesOf(0);
    // Makes sure there is something to clear.
    QVERIFY(highlightFlags(journal).contains(true));

    journal.clearHighlights();
    QCOMPARE(highlightFlags(journal), QList<bool>(ExampleFoods.size(), false));
    // Clearing must not stop later highlights. Four of the example's foods supply B12.
    journal.highlightSourcesOf(1);
    QCOMPARE(highlightFlags(journal).count(true), 4);
}

void TestJournal::rowsOutOfRange() {
    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(journal.markEaten(-1, NextDay), Journal::MarkOutcome::NoSuchRow);
    // The size of the list is the first row past its end, the likeliest slip in a range check.
    QCOMPARE(journal.markEaten(ExampleFoods.size(), NextDay), Journal::MarkOutcome::NoSuchRow);
    QVERIFY(!journal.takeBack(-1));
    QVERIFY(!journal.takeBack(ExampleFoods.size()));
    QCOMPARE(journal.saveState(), Journal::SaveState::Clean);
    QCOMPARE(journal.status(-1), QString());
    // The example has two vitamins, rows 0 and 1. An index past them gives an empty text, not a
    // failure.
    QCOMPARE(journal.status(2), QString());
}

// The step is what the comparison button offers next: Nothing without vitamin rows, ChooseFile
// with rows and no comparison, End while one is on.
void TestJournal::comparisonStep_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Journal::ComparisonStep>("step");

    QTest::newRow("nothing loaded")
        << QByteArray() << QStringList{} << Journal::ComparisonStep::Nothing;
    QTest::newRow("no vitamin rows")
        << journalBytes({}, {food(Fish)}) << QStringList{} << Journal::ComparisonStep::Nothing;
    QTest::newRow("vitamin rows") << exampleBytes() << QStringList{}
                                  << Journal::ComparisonStep::ChooseFile;
    QTest::newRow("comparing") << exampleBytes() << QStringList{"compare"}
                               << Journal::ComparisonStep::End;
    // Comparing a journal with its own lines adds no row, yet the comparison is on and has to be
    // ended like one that found something.
    QTest::newRow("comparing with nothing missing")
        << exampleBytes() << QStringList{"compare with itself"} << Journal::ComparisonStep::End;
    QTest::newRow("comparison ended")
        << exampleBytes() << QStringList{"compare", "end"} << Journal::ComparisonStep::ChooseFile;
    // A file without the vitamin heading does not start a comparison, so the user can go on to
    // choose another.
    QTest::newRow("file without a vitamin heading")
        << exampleBytes() << QStringList{"compare with no heading"}
        << Journal::ComparisonStep::ChooseFile;
}

void TestJournal::comparisonStep() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, steps);
    QFETCH(Journal::ComparisonStep, step);

    Journal journal;
    // The outcome is left unchecked because the first table row passes empty bytes on purpose, and
    // that load fails.
    journal.load(bytes, NextDay);
    for (const QString& action : steps)
        QVERIFY2(apply(journal, action), qPrintable(action));
    QCOMPARE(journal.comparisonStep(), step);
}

void TestJournal::compareWith_data() {
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("added");

    // Е is in the journal already and is left out. К and D are added in the order in which the
    // other file lists them.
    QTest::newRow("missing vitamins added in file order")
        << linesOf({"Результаты тестирования 01.02.2012", "", "Выявлен авитаминоз:", "",
                    "К (филлохинон)", "Е (токоферол)", "D (кальциферол)", "", "", "Источники:", "",
                    "рыба", ""})
        << true << QStringList{K, D};
    // The first line may be any text: no date is asked of the other file, unlike when a journal is
    // loaded.
    QTest::newRow("letter case ignored")
        << linesOf({"h", "Выявлен авитаминоз:", "", "е (ТОКОФЕРОЛ)", "в12 (ЦИАНОКОБАЛАМИН)", ""})
        << true << QStringList{};
    // The heading is found in capitals too. The added row keeps the other file's spelling, small d
    // included, instead of the vitamin's usual name.
    QTest::newRow("added as the other file writes them")
        << linesOf({"h", "ВЫЯВЛЕН АВИТАМИНОЗ:", "", "d (КАЛЬЦИФЕРОЛ)", ""}) << true
        << linesOf({"d (КАЛЬЦИФЕРОЛ)"});
    // Apart from letter case the full line must match. A space at the end or the bare letter makes
    // a different line, so both are added though Е is in the journal.
    QTest::newRow("whole lines compared")
        << linesOf({"h", "Выявлен авитаминоз:", "", "Е (токоферол) ", "Е", ""}) << true
        << linesOf({"Е (токоферол) ", "Е"});
    // The search covers the journal's lines, not just its vitamins: the fish in capitals matches a
    // food line and is therefore not reported as missing.
    QTest::newRow("any line of the journal counts")
        << linesOf({"h", "Выявлен авитаминоз:", "", "РЫБА", "Источники:", ""}) << true
        << QStringList{};
    QTest::newRow("no vitamin heading")
        << linesOf({"h", "", "D (кальциферол)", ""}) << false << QStringList{};
    // The first line is taken as the title and not searched, so a heading there is not found.
    QTest::newRow("heading only on the first line")
        << linesOf({"Выявлен авитаминоз:", "", "D (кальциферол)", ""}) << false << QStringList{};
    QTest::newRow("empty file") << QStringList{} << false << QStringList{};
}

void TestJournal::compareWith() {
    QFETCH(QStringList, other);
    QFETCH(bool, found);
    QFETCH(QStringList, added);

    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), NextDay), Journal::LoadOutcome::Loaded);
    // Taken before the comparison, so the check below also proves that the existing rows keep
    // their ratings and that new ones go behind them.
    QList<RatedRow> expected = ratedRows(journal);
    for (const QString& caption : added)
        expected.append(compared(caption));

    QCOMPARE(journal.compareWith(ResultsFile::encodeLines(other)), found);
    QCOMPARE(journal.isComparing(), found);
    QCOMPARE(ratedRows(journal), expected);
    // Comparison rows are for display: they do not enter the lines, so they cannot end up in the
    // saved file.
    QCOMPARE(journal.lines(), exampleResult());
    QCOMPARE(entries(journal), exampleRows());
    QCOMPARE(journal.saveState(), Journal::SaveState::Clean);
}

void TestJournal::comparisonRowsStayUntilTheEnd_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<RatedRow>>("rated");

    // Fish at 3 and oil at 1; fish credits the compared D and A as well.
    QTest::newRow("mark of fish") << "mark 0" << QList<RatedRow>{needed(E), enough(B12)};
    // Oil goes from 1 to 2, which moves E to in progress and leaves B12 alone.
    QTest::newRow("mark of oil") << "mark 1" << QList<RatedRow>{inProgress(E), inProgress(B12)};
    QTest::newRow("fish taken back")
        << "take back 0" << QList<RatedRow>{needed(E), inProgress(B12)};
    QTest::newRow("sorted") << "sort" << QList<RatedRow>{needed(E), inProgress(B12)};
}

void TestJournal::comparisonRowsStayUntilTheEnd() {
    QFETCH(QString, step);
    QFETCH(QList<RatedRow>, rated);

    Journal journal;
    QCOMPARE(journal.load(
                 journalBytes({E, B12}, {food(Fish, 3, "05.03.2012"), food(Oil, 1, "05.03.2012")}),
                 NextDay),
             Journal::LoadOutcome::Loaded);
    // B12 is in the journal already, so only D and A are added.
    QVERIFY(journal.compareWith(otherFile({D, A, B12})));

    QVERIFY2(apply(journal, step), qPrintable(step));
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(ratedRows(journal), (rated + QList<RatedRow>{compared(D), compared(A)}));

    journal.endComparison();
    // Ending the comparison removes the added rows and nothing else; ratings changed while it was
    // on remain.
    QCOMPARE(ratedRows(journal), rated);
    QVERIFY(!journal.isComparing());
    QCOMPARE(journal.comparisonStep(), Journal::ComparisonStep::ChooseFile);
}

void TestJournal::bytesToSave_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("expected");

    // The ten lines before the first food, which saving has to leave untouched.
    const QStringList head = exampleResult().first(10);
    QStringList afterTwoMarks = head;
    for (qsizetype row = 0; row < ExampleFoods.size(); ++row) {
        const bool marked = row == 0 || row == 8;
        // Saving writes each food in the intake form. The example's plain lines gain a count of 0
        // and an empty date, even where nothing was marked.
        afterTwoMarks.append(
            intakeLine(ExampleFoods.at(row), marked ? "1" : "0", marked ? "06.03.2012" : ""));
    }
    QTest::newRow("example after two marks")
        << exampleResult() << QList<int>{0, 8} << false << true << afterTwoMarks;

    QStringList sorted = head;
    // The eight foods at 0 come first in their old order, then rows 0 and 8 with 1 each. The 10
    // skips the head lines in front of the foods.
    for (int row : {1, 2, 3, 4, 5, 6, 7, 9, 0, 8})
        sorted.append(afterTwoMarks.at(10 + row));
    QTest::newRow("in the sorted order")
        << exampleResult() << QList<int>{0, 8} << true << true << sorted;

    // Trailing spaces, capitals in headings, a note between the sections and the line under the
    // food heading are all kept; that last line is not read as a food. Fish is therefore food row
    // 0. What follows the foods, an empty line and a postscript, is not written.
    QTest::newRow("lines above the food section as they were")
        << (linesOf({"Результаты тестирования 05.03.2012 после отпуска", "  ",
                     "ВЫЯВЛЕН АВИТАМИНОЗ:", "", "Е (токоферол)", "", "примечание ",
                     "источники:", "строка под заголовком", "рыба"})
            << intakeLine(QStringLiteral("миндаль"), "2", "01.03.2012") << QString()
            << QStringLiteral("приписка") << QString())
        << QList<int>{0} << false << true
        << (linesOf({"Результаты тестирования 05.03.2012 после отпуска", "  ",
                     "ВЫЯВЛЕН АВИТАМИНОЗ:", "", "Е (токоферол)", "", "примечание ",
                     "источники:", "строка под заголовком"})
            << intakeLine(Fish, "1", "06.03.2012")
            << intakeLine(QStringLiteral("миндаль"), "2", "01.03.2012"));

    // With no food section there is no place to write intakes, so the journal offers no bytes at
    // all.
    QTest::newRow("no food section")
        << exampleResult().first(7) << QList<int>{} << false << false << QStringList{};
}

void TestJournal::bytesToSave() {
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, marks);
    QFETCH(bool, sort);
    QFETCH(bool, saved);
    QFETCH(QStringList, expected);

    const QByteArray original = ResultsFile::encodeLines(lines);
    Journal journal;
    QCOMPARE(journal.load(original, NextDay), Journal::LoadOutcome::Loaded);
    for (int row : marks)
        QCOMPARE(journal.markEaten(row, NextDay), Journal::MarkOutcome::Marked);
    // Sorted after the marks, because the order depends on the counts they change.
    if (sort)
        journal.sortFoodsByCount();

    const std::optional<QByteArray> bytes = journal.bytesToSave();
    QCOMPARE(bytes.has_value(), saved);
    if (saved) {
        QCOMPARE(*bytes, ResultsFile::encodeLines(expected));
        // Up to the food rows, the very bytes of the file that was loaded.
        const QStringList head = expected.first(expected.size() - journal.foods().size());
        QVERIFY(original.startsWith(ResultsFile::encodeLines(head)));
    }
    // Asking for the bytes saves nothing yet.
    QCOMPARE(journal.lines(), lines);
    QCOMPARE(journal.saveState(),
             marks.isEmpty() ? Journal::SaveState::Clean : Journal::SaveState::Modified);
}

void TestJournal::markSaved_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("hasFoodSection");

    QTest::newRow("example") << exampleBytes() << true;
    QTest::newRow("no food section") << ResultsFile::encodeLines(exampleResult().first(7)) << false;
}

void TestJournal::markSaved() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, hasFoodSection);

    Journal journal;
    QCOMPARE(journal.load(bytes, NextDay), Journal::LoadOutcome::Loaded);
    // Without foods there is no row to mark, and the mark would be refused.
    if (hasFoodSection)
        QCOMPARE(journal.markEaten(0, NextDay), Journal::MarkOutcome::Marked);
    const QStringList linesBefore = journal.lines();
    const std::optional<QByteArray> saved = journal.bytesToSave();
    QCOMPARE(saved.has_value(), hasFoodSection);

    // Meant to follow a successful write: bytesToSave() gives the bytes, the caller stores them,
    // and this call makes them the journal's own lines.
    journal.markSaved();
    QCOMPARE(journal.saveState(), Journal::SaveState::Saved);
    // The state turns to Saved even here, but with no bytes to take over the lines stay as they
    // were.
    if (!hasFoodSection) {
        QCOMPARE(journal.lines(), linesBefore);
        return;
    }
    // The journal now holds the lines on disk, so saving again writes the same bytes.
    QCOMPARE(journal.lines(), ResultsFile::decodeLines(*saved));
    QCOMPARE(journal.bytesToSave(), saved);
    // A second journal reads the saved bytes afresh. Equal foods and vitamins show that counts,
    // dates and ratings all survive the way through the file.
    Journal reread;
    QCOMPARE(reread.load(*saved, NextDay), Journal::LoadOutcome::Loaded);
    QCOMPARE(reread.foods(), journal.foods());
    QCOMPARE(reread.vitamins(), journal.vitamins());
}

// Marks of one journal on two computers, then the union of their events: a "-1" forgets the
// date it saw, and only that; a mark made where it could not be seen keeps its day.
void TestJournal::marksOnTwoComputers_data() {
    QTest::addColumn<QStringList>("here");
    QTest::addColumn<QStringList>("there");
    QTest::addColumn<QList<FoodEntry>>("after");

    // Starting from fish at 3 on 05.03.2012, the take-back gives 2 and removes the date it saw.
    QTest::newRow("a -1 here alone forgets the date")
        << QStringList{"take back 0"} << QStringList{} << QList<FoodEntry>{food(Fish, 2)};
    // The mark gives 4 on 06.03.2012 and the take-back returns to 3. The earlier date 05.03.2012
    // does not come back.
    QTest::newRow("marked and taken back here alone")
        << QStringList{"mark 0", "take back 0"} << QStringList{} << QList<FoodEntry>{food(Fish, 3)};
    // 3 - 1 + 1 = 3. The take-back here knew only 05.03.2012, so the day of the mark made there
    // remains.
    QTest::newRow("a -1 here, the food marked there")
        << QStringList{"take back 0"} << QStringList{"mark 0"}
        << QList<FoodEntry>{food(Fish, 3, "06.03.2012")};
    // The mark here is cancelled by its own take-back, while the one made there counts: 3 + 1 = 4,
    // with its date.
    QTest::newRow("marked on both, taken back here")
        << QStringList{"mark 0", "take back 0"} << QStringList{"mark 0"}
        << QList<FoodEntry>{food(Fish, 4, "06.03.2012")};
    // Both computers take back the same shared intake, so the union counts it once: 2, where
    // adding up the two steps would give 1.
    QTest::newRow("a -1 on both takes the same intake")
        << QStringList{"take back 0"} << QStringList{"take back 0"}
        << QList<FoodEntry>{food(Fish, 2)};
}

void TestJournal::marksOnTwoComputers() {
    QFETCH(QStringList, here);
    QFETCH(QStringList, there);
    QFETCH(QList<FoodEntry>, after);

    const QByteArray bytes = journalBytes({E, B12}, {food(Fish, 3, "05.03.2012")});
    Journal first;
    openWithEvents(first, bytes, {});
    Journal second;
    // Starts from the events of the first journal, so both refer to the same original intakes.
    // With separate beginnings the two take-backs of the last table row could not be recognised as
    // one.
    openWithEvents(second, bytes, first.events());
    act(first, here);
    act(second, there);

    // A copy taken before the first journal merges, so the second receives what was done on the
    // first computer alone, as in a real exchange.
    const MarkEventLog firstEvents = first.events();
    first.takeInEvents(second.events(), NextDay);
    second.takeInEvents(firstEvents, NextDay);
    // Both sides must arrive at the same entries, whichever of them took in the other's events
    // first.
    QCOMPARE(entries(first), after);
    QCOMPARE(entries(second), after);
    // As the other computer reads the events file.
    const MarkEventLog::Read read = MarkEventLog::read(first.events().encode());
    QVERIFY(read.badLines.isEmpty());
    // The entries already include these events. Projecting the log onto them again must change
    // nothing, or counts would grow with each reading of the events file.
    QCOMPARE(read.log.project(entries(first)), after);
}

// Runs on a QCoreApplication, so no display is needed. The class is declared in this source file,
// so the moc output has to be included below it.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
