// SPDX-License-Identifier: GPL-3.0-or-later
// What the reports of a test and of a journal say: sections, rows, statuses and bars.
#include "report/report.h"

#include "journal/journal.h"
#include "journalfiles.h"
#include "knowledge/symptoms.h"
#include "resultsfile/textlines.h"

#include <QTest>

// Values of test columns are stored by meta type. With the optional declared, Qt also accepts a
// QList of it, which is the type of the states column in journalVitamins_data.
Q_DECLARE_METATYPE(VitaminState)
Q_DECLARE_METATYPE(std::optional<VitaminState>)

namespace {

using JournalFiles::intakeLine;

// Symptom indices of the check list.
constexpr int PaleSkin = 5;    // H +1
// One point is not above the threshold of any of these vitamins, so ticking this alone gives a
// report with symptoms but without a detected vitamin or food.
constexpr int Depression = 16; // B12, H, B5, B1, C, PP +1 each
// Counts for two vitamins, so it has to be listed under both of them in the report.
constexpr int Anaemia = 34;    // E +1, H +1
// Five points against the B12 threshold of 4 detect that vitamin with a single tick.
constexpr int Ulcer = 95;      // B12 +5

// The captions are compared character by character. Some begin with a Cyrillic letter that looks
// like a Latin one, as the Е here, so copy them rather than retype them.
const QString E = QStringLiteral("Е (токоферол)");
const QString B12 = QStringLiteral("В12 (цианокобаламин)");
const QString H = QStringLiteral("Н (биотин)");
const QString B9 = QStringLiteral("B9 (фолиевая кислота)");
const QString B6 = QStringLiteral("В6 (пиридоксин)");
const QString B5 = QStringLiteral("B5 (пантотеновая кислота)");
const QString B1 = QStringLiteral("В1 (тиамин)");
const QString C = QStringLiteral("С (аскорбиновая кислота)");
const QString PP = QStringLiteral("РР (никотиновая кислота)");
const QString K = QStringLiteral("К (филлохинон)");
const QString D = QStringLiteral("D (кальциферол)");

// Expected as the closing of the test report and of the journal report alike.
const QString NotADoctor =
    QStringLiteral("Программа не заменяет врача. Отчёт составлен по ответам на вопросы теста и по "
                   "отметкам в дневнике питания; диагноз и лечение назначает врач.");

// Makes the full-length flag list that Report::forTest takes. Indices must lie between 0 and
// SymptomCount - 1.
QList<bool> ticks(const QList<int>& indices) {
    QList<bool> flags(Knowledge::SymptomCount, false);
    for (int index : indices)
        flags[index] = true;
    return flags;
}

// A row as one text: its cells joined by "|", a subheading marked with "# ".
QStringList flatten(const QList<Report::Row>& rows) {
    QStringList texts;
    // Empty cells keep their separator: a food not eaten yet ends in "|0|" and a caption without
    // sum and treatment ends in "||". A row with one cell is just its text.
    for (const Report::Row& row : rows)
        texts.append((row.subheading ? QStringLiteral("# ") : QString()) + row.cells.join(u'|'));
    return texts;
}

// The headings in document order. The tests compare them before they pick sections by position.
QStringList headings(const Report::Document& document) {
    QStringList texts;
    for (const Report::Section& section : document.sections)
        texts.append(section.heading);
    return texts;
}

// Takes the way of a real file: journal lines are encoded to bytes, which Journal::load and
// compareWith then read back.
QByteArray journalBytes(const QStringList& vitamins, const QStringList& foodLines) {
    return ResultsFile::encodeLines(JournalFiles::journalLines(vitamins, foodLines));
}

// The example as it is before any food has been eaten: vitamins E and B12, all intakes 0.
QByteArray exampleBytes() {
    return ResultsFile::encodeLines(JournalFiles::exampleResult());
}

// The journal whose vitamins E, K, B1, C, B9 and B6 have the sums 0, 1, 2, 3, 4 and 255, with
// one caption that names no vitamin and one food the catalogue does not know.
QByteArray sumsJournal() {
    // The intake counts of the foods add up to the sums of the vitamins. K can get its 1 from
    // зеленый чай alone, and 255 can come from nothing but пшено, since the other counts together
    // reach just 12. Foods with count 0 have no date.
    return journalBytes({E, K, B1, C, B9, B6, QStringLiteral("Витамин Х")},
                        {intakeLine(QStringLiteral("яблоки"), "0", ""),
                         intakeLine(QStringLiteral("растительные масла"), "0", ""),
                         intakeLine(QStringLiteral("зеленый чай"), "1", "05.03.2012"),
                         intakeLine(QStringLiteral("Шоколад"), "2", "06.03.2012"),
                         intakeLine(QStringLiteral("изюм"), "2", "07.03.2012"),
                         intakeLine(QStringLiteral("болгарский перец"), "3", "07.03.2012"),
                         intakeLine(QStringLiteral("отруби"), "4", "08.03.2012"),
                         intakeLine(QStringLiteral("пшено"), "255", "08.03.2012")});
}

} // namespace

// Reports are plain values, so the tests build them from fixed ticks, bytes and dates and compare
// the content, without drawing a page. Slots ending in _data supply the rows for their namesakes.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void testReport_data();
    void testReport();
    void journalFacts_data();
    void journalFacts();
    void journalHistory_data();
    void journalHistory();
    void journalVitamins_data();
    void journalVitamins();
    void journalFoods_data();
    void journalFoods();
    void comparison_data();
    void comparison();
    void barPosition_data();
    void barPosition();
    void fileName_data();
    void fileName();
};

// Expected rows are written in the form of flatten(): "# " opens the subheading of a vitamin, and
// the symptoms that gave it points follow with their weights.
void TestReport::testReport_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("detected");
    QTest::addColumn<QString>("detectedText");
    QTest::addColumn<QStringList>("symptoms");
    QTest::addColumn<QStringList>("foods");

    // The second cell of a symptom row is its weight for the vitamin above it, not a total.
    const QString plus1 = QStringLiteral("|+1");
    // The foods of a test that found E and H, each with the vitamin it supplies.
    const QStringList eAndHFoods{QStringLiteral("арахис|") + E,
                                 QStringLiteral("бобовые|") + H,
                                 QStringLiteral("зеленые овощи|") + E,
                                 QStringLiteral("миндаль|") + E,
                                 QStringLiteral("овес|") + E,
                                 QStringLiteral("пивные дрожжи|") + H,
                                 QStringLiteral("растительные масла|") + E,
                                 QStringLiteral("томаты|") + H,
                                 QStringLiteral("шиповник|") + E,
                                 QStringLiteral("шпинат|") + H};
    // A sum of 5 against the threshold 4 makes the status "выявлен". The other vitamins have no
    // points and get no subheading.
    QTest::newRow("fresh test: one symptom finds B12")
        << QList<int>{Ulcer} << QStringList{B12} << QString()
        << QStringList{QStringLiteral("# ") + B12 + QStringLiteral("|сумма 5, порог 4: выявлен"),
                       QStringLiteral("Язвенная болезнь желудка и двенадцатиперстной кишки|+5")}
        << QStringList{QStringLiteral("капуста морская|") + B12,
                       QStringLiteral("молочные продукты|") + B12,
                       QStringLiteral("пивные дрожжи|") + B12, QStringLiteral("рыба|") + B12};
    // Anaemia appears twice because it counts for both vitamins. H reaches 1 + 1 = 2, and its two
    // symptoms stand in check list order, 5 before 34, although they were ticked the other way
    // round.
    QTest::newRow("E and H: a symptom under each vitamin it counts for, H last")
        << QList<int>{Anaemia, PaleSkin} << QStringList{E, H} << QString()
        << QStringList{QStringLiteral("# ") + E + QStringLiteral("|сумма 1, порог 0: выявлен"),
                       QStringLiteral("Малокровие (анемия)") + plus1,
                       QStringLiteral("# ") + H + QStringLiteral("|сумма 2, порог 1: выявлен"),
                       QStringLiteral("Воспаление или бледность кожи и слизистых оболочек") + plus1,
                       QStringLiteral("Малокровие (анемия)") + plus1}
        << eAndHFoods;
    // Depression lifts H to 3 and gives five more vitamins 1 point each. Those stay undetected, B5
    // and B1 with a sum equal to their threshold, and so follow after E and H. The foods remain
    // those of the detected vitamins.
    QTest::newRow("detected vitamins come before the others")
        << QList<int>{Depression, Anaemia, PaleSkin} << QStringList{E, H} << QString()
        << QStringList{QStringLiteral("# ") + E + QStringLiteral("|сумма 1, порог 0: выявлен"),
                       QStringLiteral("Малокровие (анемия)") + plus1,
                       QStringLiteral("# ") + H + QStringLiteral("|сумма 3, порог 1: выявлен"),
                       QStringLiteral("Воспаление или бледность кожи и слизистых оболочек") + plus1,
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("Малокровие (анемия)") + plus1,
                       QStringLiteral("# ") + B12 + QStringLiteral("|сумма 1, порог 4: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + B5 + QStringLiteral("|сумма 1, порог 1: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + B1 + QStringLiteral("|сумма 1, порог 1: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + C + QStringLiteral("|сумма 1, порог 3: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + PP + QStringLiteral("|сумма 1, порог 4: не выявлен"),
                       QStringLiteral("Депрессия") + plus1}
        << eAndHFoods;
    // H is undetected here and takes its place after PP. A sentence stands in for the list of
    // vitamins, and without detected vitamins there are no foods.
    QTest::newRow("nothing found: symptoms ticked, no vitamin above its threshold")
        << QList<int>{Depression} << QStringList{} << QStringLiteral("Авитаминоз не выявлен!")
        << QStringList{QStringLiteral("# ") + B12 + QStringLiteral("|сумма 1, порог 4: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + B5 + QStringLiteral("|сумма 1, порог 1: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + B1 + QStringLiteral("|сумма 1, порог 1: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + C + QStringLiteral("|сумма 1, порог 3: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + PP + QStringLiteral("|сумма 1, порог 4: не выявлен"),
                       QStringLiteral("Депрессия") + plus1,
                       QStringLiteral("# ") + H + QStringLiteral("|сумма 1, порог 1: не выявлен"),
                       QStringLiteral("Депрессия") + plus1}
        << QStringList{};
    // With no ticks the symptom rows are empty too; testReport then expects a sentence in their
    // place.
    QTest::newRow("nothing ticked")
        << QList<int>{} << QStringList{} << QStringLiteral("Авитаминоз не выявлен!")
        << QStringList{} << QStringList{};
}

void TestReport::testReport() {
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, detected);
    QFETCH(QString, detectedText);
    QFETCH(QStringList, symptoms);
    QFETCH(QStringList, foods);

    // The test date is an argument, so the date in the facts does not depend on the clock.
    const Report::Document report = Report::forTest(ticks(ticked), QDate(2012, 3, 5));
    QCOMPARE(report.title, QStringLiteral("Велунар: результаты теста"));
    QCOMPARE(report.facts, QStringList{QStringLiteral("Дата теста: 05.03.2012")});
    QCOMPARE(report.closing, NotADoctor);

    // The section of food sources is left out when nothing was detected, rather than shown empty.
    QStringList expectedHeadings{QStringLiteral("Выявлен авитаминоз:"),
                                 QStringLiteral("Отмеченные симптомы")};
    if (!foods.isEmpty())
        expectedHeadings.append(QStringLiteral("Источники:"));
    // QCOMPARE leaves the function when it fails, so the access to sections by position below
    // stays within the list.
    QCOMPARE(headings(report), expectedHeadings);

    const Report::Section& found = report.sections.at(0);
    QCOMPARE(flatten(found.rows), detected);
    QCOMPARE(found.text, detectedText);
    // A test rates nothing: its vitamins are a plain list.
    for (const Report::Row& row : found.rows)
        QVERIFY(!row.state && !row.bar && !row.subheading);

    // From here on this name hides the helper ticks(), which was last needed for building the
    // report.
    const Report::Section& ticks = report.sections.at(1);
    QCOMPARE(ticks.columns, (QStringList{QStringLiteral("Симптом"), QStringLiteral("Вес")}));
    QCOMPARE(flatten(ticks.rows), symptoms);
    if (symptoms.isEmpty())
        QCOMPARE(ticks.text, QStringLiteral("Ни один симптом не отмечен."));

    if (!foods.isEmpty()) {
        QCOMPARE(report.sections.at(2).columns,
                 (QStringList{QStringLiteral("Продукт"), QStringLiteral("Содержит")}));
        QCOMPARE(flatten(report.sections.at(2).rows), foods);
    }
}

// The facts depend on the journal and on the day the report is made, so both are columns.
void TestReport::journalFacts_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("facts");

    // The day of the test itself counts as day 1, not as day 0.
    QTest::newRow("first day of the example")
        << exampleBytes() << QDate(2012, 3, 5)
        << QStringList{QStringLiteral("Дата теста: 05.03.2012"),
                       QStringLiteral("День диеты: 1й день"),
                       QStringLiteral("Дата отчёта: 05.03.2012")};
    // From 05.03 to 08.03 are three days, and counting the first one as well gives the fourth day.
    QTest::newRow("fourth day") << sumsJournal() << QDate(2012, 3, 8)
                                << QStringList{QStringLiteral("Дата теста: 05.03.2012"),
                                               QStringLiteral("День диеты: 4й день"),
                                               QStringLiteral("Дата отчёта: 08.03.2012")};
    // Empty bytes mean that no file is loaded. The test date and the diet day are unknown then,
    // which leaves the date of the report.
    QTest::newRow("no journal open") << QByteArray() << QDate(2012, 3, 8)
                                     << QStringList{QStringLiteral("Дата отчёта: 08.03.2012")};
}

void TestReport::journalFacts() {
    QFETCH(QByteArray, bytes);
    QFETCH(QDate, today);
    QFETCH(QStringList, facts);

    Journal journal;
    // load() is skipped for the row without a journal, so that forJournal meets a journal that was
    // never loaded. The title, the closing and both headings are expected even then.
    if (!bytes.isEmpty())
        QCOMPARE(journal.load(bytes, today), Journal::LoadOutcome::Loaded);
    const Report::Document report = Report::forJournal(journal, today);
    QCOMPARE(report.title, QStringLiteral("Велунар: дневник питания"));
    QCOMPARE(report.facts, facts);
    QCOMPARE(report.closing, NotADoctor);
    QCOMPARE(headings(report),
             (QStringList{QStringLiteral("Витамины"), QStringLiteral("Продукты")}));
}

// For each vitamin row there is one entry in states and one in barSums, in the same order; all
// three lists have to be equally long.
void TestReport::journalVitamins_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<std::optional<VitaminState>>>("states");
    QTest::addColumn<QList<int>>("barSums"); // -1: no bar
    QTest::addColumn<QString>("text");

    using S = std::optional<VitaminState>;
    // The explanation of the ranges is the section's text whenever there are vitamins, whatever
    // their sums are.
    const QString ranges = QStringLiteral(
        "Сумма — сколько раз съедены продукты, в которых есть витамин. 0–1: «требуется», 2–3: «в "
        "процессе», 4 и больше: «не нужно».");
    QTest::newRow("first day: nothing eaten")
        << exampleBytes()
        << QStringList{E + QStringLiteral("|0|требуется"), B12 + QStringLiteral("|0|требуется")}
        << QList<S>{VitaminState::Needed, VitaminState::Needed} << QList<int>{0, 0} << ranges;
    // The sums sit on both sides of each limit: 1 and 2 around the start of "в процессе", 3 and 4
    // around the start of "не нужно". The caption without a vitamin keeps its row but has no sum,
    // state or bar.
    QTest::newRow("sums 0, 1, 2, 3, 4 and 255, and a caption that names no vitamin")
        << sumsJournal()
        << QStringList{E + QStringLiteral("|0|требуется"),   K + QStringLiteral("|1|требуется"),
                       B1 + QStringLiteral("|2|в процессе"), C + QStringLiteral("|3|в процессе"),
                       B9 + QStringLiteral("|4|не нужно"),   B6 + QStringLiteral("|255|не нужно"),
                       QStringLiteral("Витамин Х||")}
        << QList<S>{VitaminState::Needed,
                    VitaminState::Needed,
                    VitaminState::InProgress,
                    VitaminState::InProgress,
                    VitaminState::Enough,
                    VitaminState::Enough,
                    std::nullopt}
        << QList<int>{0, 1, 2, 3, 4, 255, -1} << ranges;
    // The file has foods but no vitamins. It still loads, and a sentence takes the place of both
    // the rows and the explanation of the ranges.
    QTest::newRow("no vitamin section")
        << ResultsFile::encodeLines({QStringLiteral("Результаты тестирования 05.03.2012"),
                                     QString(), QStringLiteral("Источники:"), QString(),
                                     QStringLiteral("овес")})
        << QStringList{} << QList<S>{} << QList<int>{}
        << QStringLiteral("В журнале нет витаминов.");
}

void TestReport::journalVitamins() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QList<std::optional<VitaminState>>, states);
    QFETCH(QList<int>, barSums);
    QFETCH(QString, text);

    Journal journal;
    QCOMPARE(journal.load(bytes, QDate(2012, 3, 8)), Journal::LoadOutcome::Loaded);
    const Report::Section section = Report::forJournal(journal, QDate(2012, 3, 8)).sections.at(0);
    QCOMPARE(section.columns, (QStringList{QStringLiteral("Авитаминоз"), QStringLiteral("Сумма"),
                                           QStringLiteral("Лечение")}));
    // Comparing all rows first fixes their number, so the access by index to states and barSums in
    // the loop stays in range.
    QCOMPARE(flatten(section.rows), rows);
    QCOMPARE(section.text, text);
    for (int i = 0; i < section.rows.size(); ++i) {
        const Report::Row& row = section.rows.at(i);
        QCOMPARE(row.state, states.at(i));
        // The rating of the page and the state the report paints agree row by row.
        if (row.state)
            QCOMPARE(row.state, std::optional<VitaminState>(journal.vitamins().at(i).state));
        // A sum of 0 still has a bar, an empty one. No bar at all is kept for captions that name
        // no vitamin.
        QCOMPARE(row.bar.has_value(), barSums.at(i) >= 0);
        if (row.bar) {
            QCOMPARE(row.bar->sum, barSums.at(i));
            // The length is compared with barPosition() instead of a number, because the test of
            // that function checks the values themselves.
            QCOMPARE(row.bar->length, Report::barPosition(barSums.at(i)));
            // Six intakes fill the bar exactly and are not yet beyond the scale. In the data above
            // 255 is the sum that must be marked.
            QCOMPARE(row.bar->beyondScale, barSums.at(i) > 6);
        }
    }
}

void TestReport::journalFoods_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");

    // A lambda called on the spot builds the rows from the example foods: count 0, an empty date,
    // and the order unchanged because all counts are equal.
    QTest::newRow("first day: every food in file order") << exampleBytes() << [] {
        QStringList rows;
        for (const QString& food : Example::Foods)
            rows.append(food + QStringLiteral("|0|"));
        return rows;
    }();
    // Sorted by count, highest first. Шоколад and изюм both have 2 and keep the order of the file,
    // as do the two foods with 0 at the end. The food unknown to the catalogue is listed like the
    // others.
    QTest::newRow("eaten first, most eaten first, ties in file order")
        << sumsJournal()
        << QStringList{QStringLiteral("пшено|255|08.03.2012"),
                       QStringLiteral("отруби|4|08.03.2012"),
                       QStringLiteral("болгарский перец|3|07.03.2012"),
                       QStringLiteral("Шоколад|2|06.03.2012"),
                       QStringLiteral("изюм|2|07.03.2012"),
                       QStringLiteral("зеленый чай|1|05.03.2012"),
                       QStringLiteral("яблоки|0|"),
                       QStringLiteral("растительные масла|0|")};
}

void TestReport::journalFoods() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);

    Journal journal;
    QCOMPARE(journal.load(bytes, QDate(2012, 3, 8)), Journal::LoadOutcome::Loaded);
    // The foods are the second section, after the vitamins; the heading is checked first to make
    // sure of it.
    const Report::Section section = Report::forJournal(journal, QDate(2012, 3, 8)).sections.at(1);
    QCOMPARE(section.heading, QStringLiteral("Продукты"));
    QCOMPARE(section.columns, (QStringList{QStringLiteral("Питание"), QStringLiteral("Принято"),
                                           QStringLiteral("Последний прием")}));
    QCOMPARE(flatten(section.rows), rows);
    // Foods are listed without a rating; state and bar belong to the vitamins.
    for (const Report::Row& row : section.rows)
        QVERIFY(!row.bar && !row.state && !row.subheading);
}

// The journal has E and B12. The rows expected are the vitamins that the other result has and this
// journal lacks.
void TestReport::comparison_data() {
    QTest::addColumn<QStringList>("otherVitamins");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");

    // E is in both results and is left out, so D remains.
    QTest::newRow("another result adds D")
        << QStringList{D, E} << QStringList{D}
        << QStringLiteral("Другой результат выявил и эти витамины, которых нет в этом журнале:");
    // B12 is missing from the other result, but the comparison runs one way and does not mention
    // it. With no rows to show, the text says so.
    QTest::newRow("another result adds nothing")
        << QStringList{E} << QStringList{}
        << QStringLiteral("Другой результат не выявил витаминов, которых нет в этом журнале.");
}

void TestReport::comparison() {
    QFETCH(QStringList, otherVitamins);
    QFETCH(QStringList, rows);
    QFETCH(QString, text);

    Journal journal;
    QCOMPARE(journal.load(exampleBytes(), QDate(2012, 3, 8)), Journal::LoadOutcome::Loaded);
    // A complete report from before the comparison, kept to prove later that the journal's own
    // part did not change and that ending the comparison restores everything.
    const Report::Document before = Report::forJournal(journal, QDate(2012, 3, 8));
    // The other result is passed as the bytes of a whole journal file. Its one food is there to
    // complete the file and is expected nowhere in the report.
    QVERIFY(journal.compareWith(
        journalBytes(otherVitamins, {intakeLine(QStringLiteral("овес"), "0", "")})));
    const Report::Document report = Report::forJournal(journal, QDate(2012, 3, 8));

    QCOMPARE(headings(report), (QStringList{QStringLiteral("Витамины"), QStringLiteral("Продукты"),
                                            QStringLiteral("Сравнение с другим результатом")}));
    // The rows a comparison adds are not rated, so the journal's own vitamins stay as they were.
    QCOMPARE(report.sections.at(0), before.sections.at(0));
    const Report::Section& compared = report.sections.at(2);
    QCOMPARE(flatten(compared.rows), rows);
    QCOMPARE(compared.text, text);
    // The added vitamins carry a state of their own, which sets them apart from the three ratings
    // of the journal.
    for (const Report::Row& row : compared.rows)
        QCOMPARE(row.state, std::optional<VitaminState>(VitaminState::FromComparison));

    // The whole document is compared, so any remainder of the comparison, be it a section, a row
    // or a state, makes this fail.
    journal.endComparison();
    QCOMPARE(Report::forJournal(journal, QDate(2012, 3, 8)), before);
}

// The position is the sum divided by 6 and held at 1.0 from there on. The limits of the ratings
// thus fall on one third (2 of 6) and two thirds (4 of 6).
void TestReport::barPosition_data() {
    QTest::addColumn<int>("sum");
    QTest::addColumn<double>("position");

    QTest::newRow("0: empty") << 0 << 0.0;
    QTest::newRow("1") << 1 << 1.0 / 6;
    QTest::newRow("2: a third, where \"в процессе\" begins") << 2 << 1.0 / 3;
    QTest::newRow("3: half") << 3 << 0.5;
    QTest::newRow("4: two thirds, where \"не нужно\" begins") << 4 << 2.0 / 3;
    QTest::newRow("6: full") << 6 << 1.0;
    // The first sum past the scale has the same length as 6, which is why the bar carries a
    // separate beyondScale mark.
    QTest::newRow("7: full, beyond the scale") << 7 << 1.0;
    QTest::newRow("255: full") << 255 << 1.0;
}

void TestReport::barPosition() {
    QFETCH(int, sum);
    QFETCH(double, position);
    // QCOMPARE compares doubles with a small tolerance, so fractions such as 1/6 need not match to
    // the last bit.
    QCOMPARE(Report::barPosition(sum), position);
}

void TestReport::fileName_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("name");

    // Day and month are padded to two digits, so 8 March becomes 08.03 in the name.
    QTest::newRow("day and month with leading zeros")
        << QDate(2012, 3, 8) << QStringLiteral("Отчёт Велунар 08.03.2012.pdf");
    QTest::newRow("end of the year")
        << QDate(2026, 12, 31) << QStringLiteral("Отчёт Велунар 31.12.2026.pdf");
}

void TestReport::fileName() {
    QFETCH(QDate, today);
    QFETCH(QString, name);
    QCOMPARE(Report::fileName(today), name);
}

// The days since the test decide how long the history is, and the grid start tells how much of it
// is drawn. The lines of text always reach back to the day of the test.
void TestReport::journalHistory_data() {
    QTest::addColumn<int>("daysSinceTest");
    QTest::addColumn<QDate>("gridFrom");
    QTest::addColumn<QStringList>("lines");

    const QString since = QStringLiteral(": требуется с 05.03.2012");
    const QString enough = QStringLiteral(", не нужно с %1");
    // Two days after 05.03 is 07.03, so the grid has three days. E changes on the last of them,
    // when the almonds are recorded; B12 gets nothing and stays needed.
    QTest::newRow("three days: every day")
        << 2 << QDate(2012, 3, 5)
        << QStringList{E + since + enough.arg(QStringLiteral("07.03.2012")), B12 + since};
    // The longest history drawn in full: 05.03 to 03.05 is 60 days when both ends are counted.
    QTest::newRow("sixty days: every day")
        << 59 << QDate(2012, 3, 5)
        << QStringList{E + since + enough.arg("03.05.2012"), B12 + since};
    // The history now has 100 days, up to 12.06. Sixty days back from there, counting both ends,
    // the grid starts on 14.04, yet the lines still name 05.03, which lies before it.
    QTest::newRow("a hundred days: the last sixty drawn, every change told")
        << 99 << QDate(2012, 4, 14)
        << QStringList{E + since + enough.arg(QStringLiteral("12.06.2012")), B12 + since};
}

// The history follows the journal's tables: its grid, its lines.
void TestReport::journalHistory() {
    QFETCH(int, daysSinceTest);
    QFETCH(QDate, gridFrom);
    QFETCH(QStringList, lines);

    // The day of the report is derived from the fixed test date of the example, which keeps the
    // expected dates exact.
    const QDate today = QDate(2012, 3, 5).addDays(daysSinceTest);
    // Four almond intakes, all recorded with today's date, bring E to the sum of 4 that counts as
    // "не нужно". That puts the single change of the history on the last day.
    const QStringList journalLines = JournalFiles::exampleJournal(
        {{QStringLiteral("миндаль"), {"4", today.toString("dd.MM.yyyy")}}});
    Journal journal;
    QCOMPARE(journal.load(ResultsFile::encodeLines(journalLines), today),
             Journal::LoadOutcome::Loaded);
    // The history is built from the same lines and foods as the loaded journal, so that it and the
    // tables of the report describe the same state.
    const JournalHistory::History history = JournalHistory::build(
        {journalLines, JournalRules::entriesOf(journal.foods()), today, {}, std::nullopt, {}});
    // The history is an optional third argument. Leaving it out gives the two sections checked at
    // the end.
    const Report::Document report = Report::forJournal(journal, today, &history);

    QCOMPARE(headings(report), (QStringList{QStringLiteral("Витамины"), QStringLiteral("Продукты"),
                                            QStringLiteral("История")}));
    const Report::Section& section = report.sections.last();
    // The grid is optional, so this check has to come before the accesses through it.
    QVERIFY(section.grid);
    QCOMPARE(section.grid->firstDay, gridFrom);
    // The captions and the rows of states share their index: states.at(0) below belongs to E.
    QCOMPARE(section.grid->captions, (QStringList{E, B12}));
    // daysTo() gives the difference between the dates, so 1 is added to count both the first and
    // the last day: 59 + 1 = 60.
    QCOMPARE(section.grid->dayCount(), int(gridFrom.daysTo(today)) + 1);
    QCOMPARE(section.grid->states.at(0).last(), VitaminState::Enough);
    QCOMPARE(section.grid->states.at(0).first(),
             daysSinceTest == 0 ? VitaminState::Enough : VitaminState::Needed);
    QStringList rows;
    for (const Report::Row& row : section.rows)
        rows.append(row.cells.join(u'|'));
    QCOMPARE(rows, lines);
    // Without a history, no such section.
    QCOMPARE(headings(Report::forJournal(journal, today)).size(), 2);
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
