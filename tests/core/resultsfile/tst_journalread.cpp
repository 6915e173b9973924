// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a results file as a journal: header date, day label, vitamin and food sections.
#include "journalfiles.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QTest>

#include <optional>

// Checks how a results file becomes a journal, first in pieces and then whole. Header date,
// heading search, vitamin section, count and food line each have their own table; readJournal then
// gets complete line lists, and later raw bytes that pass through decodeLines first. Day labels
// are tested apart from the file, from two dates. The tables share the helpers lines() and food()
// for building input and expected rows. The metatype declaration lets an optional FoodEntry travel
// through a table column, so an unreadable line has a value of its own: the empty optional.
Q_DECLARE_METATYPE(std::optional<FoodEntry>)

namespace {

// The date starts at index 24, after 10 letters, a space, 12 letters and another space. The whole
// line is 34 characters long.
const QString Header = QStringLiteral("Результаты тестирования 05.03.2012");

// Decodes UTF-8 literals, since the headings and most names under test are Cyrillic. In slots that
// fetch a column called lines, the local variable hides this function.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// The defaults describe a food without an intake: count 0 and an empty date. An intake line ending
// in "(0,)" reads as the same entry.
FoodEntry food(const char* name, std::uint64_t count = 0, const char* date = "") {
    return {QString::fromUtf8(name), count, QString::fromUtf8(date)};
}

} // namespace

// Qt Test calls the slot ending in _data first, to fill the table for the slot of the same name. A
// new table check therefore needs both declarations, and its column types must match the QFETCH
// lines.
class TestJournalRead : public QObject {
    Q_OBJECT

private slots:
    void headerDateText_data();
    void headerDateText();
    void findHeading_data();
    void findHeading();
    void vitaminSection_data();
    void vitaminSection();
    void readCount_data();
    void readCount();
    void foodLine_data();
    void foodLine();
    void journal_data();
    void journal();
    void lineEndsReadAlike_data();
    void lineEndsReadAlike();
    void dayLabel_data();
    void dayLabel();
};

// Without an equals sign the date field is up to ten characters from index 24. With one, counting
// starts at the first equals sign, which is itself the first of the 24 characters passed over.
void TestJournalRead::headerDateText_data() {
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("dateText");

    QTest::newRow("header as written") << Header << "05.03.2012";
    QTest::newRow("remark after the date") << Header + " утро"
                                           << "05.03.2012";
    QTest::newRow("any 24 characters before the date") << "abcdefghijklmnopqrstuvwx31.12.1999"
                                                       << "31.12.1999";
    // The sign is at index 1, so the field starts at 1 + 24 = 25, behind the sign and the 23
    // letters a to w.
    QTest::newRow("text after the first equals sign") << "x=abcdefghijklmnopqrstuvw05.03.2012"
                                                      << "05.03.2012";
    QTest::newRow("first equals sign counts") << "=abcdefghijklmnopqrstuvw05.03.2012="
                                              << "05.03.2012";
    // The sign is at index 34, so the field would start at 58, beyond the 35 characters of the
    // line. The result is empty text.
    QTest::newRow("equals sign late in the line") << Header + "="
                                                  << "";
    // The field is returned as found, without a check that it is a date. Refusing it is left to
    // the journal read.
    QTest::newRow("short date field") << "abcdefghijklmnopqrstuvwx05.03"
                                      << "05.03";
    QTest::newRow("exactly 24 characters") << "abcdefghijklmnopqrstuvwx"
                                           << "";
    QTest::newRow("shorter than 24 characters") << "abc"
                                                << "";
    QTest::newRow("empty line") << ""
                                << "";
}

void TestJournalRead::headerDateText() {
    QFETCH(QString, firstLine);
    QFETCH(QString, dateText);
    QCOMPARE(ResultsFile::headerDateText(firstLine), dateText);
}

// The result is a line index, with -1 for no match, so 0 is a real find. A line must equal the
// whole heading, letter case aside; one space before or after it is enough to miss.
void TestJournalRead::findHeading_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qsizetype>("position");

    QTest::newRow("as written") << lines({"h", "", "Источники:"}) << qsizetype(2);
    QTest::newRow("capitals") << lines({"h", "ИСТОЧНИКИ:"}) << qsizetype(1);
    QTest::newRow("trailing space") << lines({"h", "Источники: "}) << qsizetype(-1);
    QTest::newRow("leading space") << lines({"h", " Источники:"}) << qsizetype(-1);
    QTest::newRow("first of two") << lines({"h", "источники:", "Источники:"}) << qsizetype(1);
    QTest::newRow("on line 0") << lines({"Источники:", "x"}) << qsizetype(0);
    QTest::newRow("absent") << lines({"h", "Источники"}) << qsizetype(-1);
}

void TestJournalRead::findHeading() {
    QFETCH(QStringList, lines);
    QFETCH(qsizetype, position);
    QCOMPARE(ResultsFile::findHeading(lines, ResultsFile::FoodHeading), position);
}

// The line below the heading is skipped, and the vitamins run from there to the next empty line,
// which sets closed. In the first list the heading is at index 2, the names are at 4 and 5, and
// the empty line at 6 closes the section.
void TestJournalRead::vitaminSection_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("firstTakenAsItIs");
    QTest::addColumn<bool>("headingFound");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<bool>("closed");

    const QStringList written = lines({"h", "", "Выявлен авитаминоз:", "", "Е", "В12", "", ""});
    const QStringList firstEmpty = lines({"h", "", "выявлен авитаминоз:", "", "", "Е", "В12", ""});
    const QStringList unended = lines({"h", "", "Выявлен авитаминоз:", "", "Е", "В12"});
    const QStringList headingLast = lines({"h", "Выявлен авитаминоз:"});
    const QStringList onLineZero = lines({"Выявлен авитаминоз:", "", "Е", ""});
    // Both treatments of the first vitamin line must agree on these inputs, so the rows are built
    // twice. The reader's name keeps the row names apart.
    for (bool journal : {true, false}) {
        const char* reader = journal ? "journal" : "comparison";
        QTest::addRow("%s: as written", reader)
            << written << journal << true << lines({"Е", "В12"}) << true;
        // The names gathered before the end of the file are still returned; closed being false is
        // what shows that the end mark is missing.
        QTest::addRow("%s: no empty line before the end of the file", reader)
            << unended << journal << true << lines({"Е", "В12"}) << false;
        QTest::addRow("%s: heading on the last line", reader)
            << headingLast << journal << true << QStringList{} << false;
        QTest::addRow("%s: heading on line 0 is no heading", reader)
            << onLineZero << journal << false << QStringList{} << false;
        QTest::addRow("%s: no heading", reader)
            << lines({"h", "", "Е", ""}) << journal << false << QStringList{} << false;
    }
    // Only the two readers differ on an empty first line.
    QTest::newRow("journal: empty first line taken")
        << firstEmpty << true << true << lines({"", "Е", "В12"}) << true;
    // The heading is at index 2, index 3 is skipped and index 4 is empty. The journal reader takes
    // index 4 as a vitamin line and goes on to the empty line at 7. The comparison reader stops at
    // 4 and reports a closed section without vitamins.
    QTest::newRow("comparison: empty first line ends the section")
        << firstEmpty << false << true << QStringList{} << true;
}

void TestJournalRead::vitaminSection() {
    QFETCH(QStringList, lines);
    QFETCH(bool, firstTakenAsItIs);
    QFETCH(bool, headingFound);
    QFETCH(QStringList, vitamins);
    QFETCH(bool, closed);

    const VitaminSection section = ResultsFile::readVitaminSection(
        lines, firstTakenAsItIs ? ResultsFile::FirstVitaminLine::TakenAsItIs
                                : ResultsFile::FirstVitaminLine::MayEndTheSection);
    QCOMPARE(section.headingFound, headingFound);
    QCOMPARE(section.lines, vitamins);
    QCOMPARE(section.closed, closed);
}

// A count is one or more digits from 0 to 9 and nothing else. In the rows that are not valid, the
// value column is a filler and is not compared.
void TestJournalRead::readCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("value");

    QTest::newRow("zero") << "0" << true << quint64(0);
    QTest::newRow("one digit") << "7" << true << quint64(7);
    QTest::newRow("leading zeros") << "007" << true << quint64(7);
    QTest::newRow("255") << "255" << true << quint64(255);
    QTest::newRow("above 8 bits kept whole") << "256" << true << quint64(256);
    QTest::newRow("64-bit maximum")
        << "18446744073709551615" << true << quint64(18446744073709551615ULL);
    // In plain 64-bit arithmetic this number wraps round to 0, which would look like a valid
    // count, so overflow has to be detected while reading.
    QTest::newRow("one above the 64-bit maximum") << "18446744073709551616" << false << quint64(0);
    QTest::newRow("far too big") << "99999999999999999999999" << false << quint64(0);
    QTest::newRow("empty") << "" << false << quint64(0);
    QTest::newRow("negative") << "-1" << false << quint64(0);
    QTest::newRow("plus sign") << "+1" << false << quint64(0);
    QTest::newRow("leading space") << " 1" << false << quint64(0);
    QTest::newRow("trailing space") << "1 " << false << quint64(0);
    QTest::newRow("letters") << "abc" << false << quint64(0);
    QTest::newRow("digits then letters") << "12a" << false << quint64(0);
    QTest::newRow("hexadecimal") << "0x10" << false << quint64(0);
    QTest::newRow("decimal point") << "1.0" << false << quint64(0);
    // QChar::isDigit() accepts this character, so that test alone would let it through.
    QTest::newRow("non-ASCII digit") << QStringLiteral("٣") << false << quint64(0);
}

void TestJournalRead::readCount() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint64, value);
    const std::optional<std::uint64_t> count = ResultsFile::readCount(text);
    // A failed QCOMPARE leaves the slot, so an unexpectedly empty optional is not dereferenced
    // below. The cast gives both sides one type, as std::uint64_t and quint64 can be different
    // types of the same width.
    QCOMPARE(count.has_value(), valid);
    if (valid)
        QCOMPARE(quint64(*count), value);
}

// The name is the first 30 characters, trimmed, whatever they hold. The count is looked for
// separately, between the first open parenthesis and the comma after it, and the date between that
// comma and the closing parenthesis. A line without such a parenthesis and comma is a plain food
// with count 0, which differs from the empty optional of an unreadable line.
void TestJournalRead::foodLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<FoodEntry>>("expected");

    const QString name29(29, u'ж');
    const QString name30(30, u'ж');
    using Read = std::optional<FoodEntry>;

    QTest::newRow("plain food line") << QStringLiteral("рыба") << Read(food("рыба"));
    // Four letters and 26 spaces fill the 30 characters of the name, so the parenthesis opens at
    // index 30.
    QTest::newRow("intake line") << QStringLiteral("рыба") + QString(26, u' ') + "(1,06.03.2012)"
                                 << Read(food("рыба", 1, "06.03.2012"));
    QTest::newRow("intake line never eaten")
        << QStringLiteral("овес") + QString(26, u' ') + "(0,)" << Read(food("овес"));
    QTest::newRow("29 characters and one space")
        << name29 + " (4,01.02.2013)" << Read(FoodEntry{name29, 4, "01.02.2013"});
    // The letters fill the name field, so the space at index 30 is outside it. With 29 letters, as
    // in the row above, the space falls inside the field and is trimmed away.
    QTest::newRow("30 characters and one space")
        << name30 + " (4,01.02.2013)" << Read(FoodEntry{name30, 4, "01.02.2013"});
    QTest::newRow("longer name cut to 30 characters")
        << name30 + "abc (4,)" << Read(FoodEntry{name30, 4, ""});
    // The parenthesis is at index 34 here and still gives the count: it is searched for, not
    // expected at a fixed column.
    QTest::newRow("cut name trimmed")
        << QStringLiteral("рыба") + QString(30, u' ') + "(2,)" << Read(food("рыба", 2));
    // The line has 18 characters, fewer than the 30 of the name field, so the intake text stays in
    // the name and is also read as count and date.
    QTest::newRow("no space before the parenthesis")
        << QStringLiteral("рыба(3,06.03.2012)")
        << Read(food("рыба(3,06.03.2012)", 3, "06.03.2012"));
    QTest::newRow("open parenthesis without comma")
        << QStringLiteral("рыба (3)") << Read(food("рыба (3)"));
    QTest::newRow("comma without open parenthesis")
        << QStringLiteral("рыба 3,06.03.2012)") << Read(food("рыба 3,06.03.2012)"));
    // The comma at index 4 stands before the parenthesis at index 6, so no count is read and the
    // line is a plain food.
    QTest::newRow("comma before the open parenthesis")
        << QStringLiteral("рыба,x(3)") << Read(food("рыба,x(3)"));
    QTest::newRow("count and comma alone") << QStringLiteral("(5,)") << Read(food("(5,)", 5));
    // Without a closing parenthesis the date stays empty, but the count 7 still holds.
    QTest::newRow("no closing parenthesis")
        << QStringLiteral("рыба (7,06.03.2012") << Read(food("рыба (7,06.03.2012", 7));
    QTest::newRow("leading zeros read as the number")
        << QStringLiteral("рыба (007,)") << Read(food("рыба (007,)", 7));
    QTest::newRow("date not trimmed") << QStringLiteral("рыба (7, 06.03.2012 )")
                                      << Read(food("рыба (7, 06.03.2012 )", 7, " 06.03.2012 "));
    QTest::newRow("later parentheses ignored")
        << QStringLiteral("рыба (1,02.03.2012) (9,)")
        << Read(food("рыба (1,02.03.2012) (9,)", 1, "02.03.2012"));
    // Control characters and spaces go from both ends, while U+00A0 in the next row stays.
    // QString::trimmed() cannot replace this: it stops at \x01 and \x1f, and it strips U+00A0.
    QTest::newRow("control characters trimmed")
        << QStringLiteral("\t\x01 рыба \x1f") << Read(food("рыба"));
    QTest::newRow("no-break spaces kept")
        << QStringLiteral("\u00a0рыба\u00a0")
        << Read(FoodEntry{QStringLiteral("\u00a0рыба\u00a0"), 0, ""});
    // A line of spaces is readable: it gives an entry with an empty name and count 0.
    QTest::newRow("only spaces") << QStringLiteral("   ") << Read(food(""));
    // A count that is no whole number makes the line unreadable, whatever else it holds.
    QTest::newRow("closing parenthesis before the comma")
        << QStringLiteral("рыба (7),06.03.2012") << Read();
    // The text up to the comma is taken untrimmed, so the spaces around 7 spoil the count. In the
    // row above, the same rule gives "7)", which is no number either.
    QTest::newRow("count with spaces") << QStringLiteral("рыба ( 7 , 06.03.2012 )") << Read();
    QTest::newRow("empty count") << QStringLiteral("рыба (,)") << Read();
    QTest::newRow("letters") << QStringLiteral("рыба (abc,)") << Read();
}

void TestJournalRead::foodLine() {
    QFETCH(QString, line);
    QFETCH(std::optional<FoodEntry>, expected);
    QCOMPARE(ResultsFile::readFoodLine(line), expected);
}

// An invalid testDate means that no date is reported. A row can have ok false and still carry a
// date, when the header was read and a later section failed. In rows with ok false the two list
// columns are fillers.
void TestJournalRead::journal_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("testDate");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QList<FoodEntry>>("foods");

    const QDate date(2012, 3, 5);
    const QString e = QStringLiteral("Е (токоферол)");
    const QString b12 = QStringLiteral("В12 (цианокобаламин)");

    QTest::newRow("empty file") << QStringList{} << false << QDate() << QStringList{}
                                << QList<FoodEntry>{};
    // The input comes from testResultLines, so a change of the written layout that the reader does
    // not follow shows up here.
    QTest::newRow("file as the test writes it")
        << ResultsFile::testResultLines(date, {e, b12},
                                        {QStringLiteral("овес"), QStringLiteral("рыба")})
        << true << date << QStringList{e, b12} << QList<FoodEntry>{food("овес"), food("рыба")};
    // Inside the parentheses << appends the two intake lines to the list; without them each line
    // would go into the next table column.
    QTest::newRow("file after a journal save")
        << (lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "",
                   "Е (токоферол)", "", "", "Источники:", ""})
            << ResultsFile::intakeLine(food("овес", 0, ""))
            << ResultsFile::intakeLine(food("рыба", 1, "06.03.2012")))
        << true << date << QStringList{e}
        << QList<FoodEntry>{food("овес"), food("рыба", 1, "06.03.2012")};
    // The two words are 23 characters long, so the date field is empty and the read fails although
    // the vitamin section is complete.
    QTest::newRow("header shorter than 25 characters")
        << lines({"Результаты тестирования", "", "Выявлен авитаминоз:", "", "Е (токоферол)", ""})
        << false << QDate() << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("header date 31 February")
        << lines({"Результаты тестирования 31.02.2012", "", "Выявлен авитаминоз:", "", "x", ""})
        << false << QDate() << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("remark after the header date")
        << lines({"Результаты тестирования 05.03.2012 после отпуска", "Источники:", "", "рис"})
        << true << date << QStringList{} << QList<FoodEntry>{food("рис")};
    // The sign at index 4 moves the field to index 28, one before the date, which gives "
    // 05.03.201" and no valid date. In the next row the text between sign and date is one
    // character shorter, so the field meets the date.
    QTest::newRow("equals sign shifts the date field")
        << lines({"Дата=Результаты тестирования 05.03.2012", "Источники:", "", "рис"}) << false
        << QDate() << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("date after the equals sign")
        << lines({"Дата=тестирование проведено.05.03.2012", "Источники:", "", "рис"}) << true
        << date << QStringList{} << QList<FoodEntry>{food("рис")};
    QTest::newRow("header alone") << lines({"Результаты тестирования 05.03.2012"}) << true << date
                                  << QStringList{} << QList<FoodEntry>{};
    // A vitamin section must be closed by an empty line, while a food section may run to the end
    // of the file. The header date is reported even so.
    QTest::newRow("vitamin section without an empty line after it")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "",
                  "Е (токоферол)"})
        << false << date << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("vitamin heading on the last line")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:"}) << false << date
        << QStringList{} << QList<FoodEntry>{};
    // The empty line at index 2 is the one skipped below the heading, so it cannot close the
    // section as well.
    QTest::newRow("vitamin section ending at the line below the heading")
        << lines({"Результаты тестирования 05.03.2012", "Выявлен авитаминоз:", ""}) << false << date
        << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("vitamin section first line empty")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "", "",
                  "Е (токоферол)", "", "Источники:", "", "рис"})
        << true << date << QStringList{"", e} << QList<FoodEntry>{food("рис")};
    // The empty line at index 4 is taken as a vitamin line, so none is left to close the section.
    QTest::newRow("vitamin section first line empty, then the file ends")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "", ""}) << false
        << date << QStringList{} << QList<FoodEntry>{};
    // В1 (тиамин) and овес stand directly below the headings and are lost, since that line is
    // passed over unread.
    QTest::newRow("line below the headings skipped whatever it holds")
        << lines({"Результаты тестирования 05.03.2012", "Выявлен авитаминоз:", "В1 (тиамин)",
                  "Е (токоферол)", "", "Источники:", "овес", "рыба"})
        << true << date << QStringList{e} << QList<FoodEntry>{food("рыба")};
    QTest::newRow("headings in capitals")
        << lines({"Результаты тестирования 05.03.2012", "", "ВЫЯВЛЕН АВИТАМИНОЗ:", "",
                  "Е (токоферол)", "", "ИСТОЧНИКИ:", "", "рыба"})
        << true << date << QStringList{e} << QList<FoodEntry>{food("рыба")};
    QTest::newRow("headings with a trailing space are absent")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз: ", "",
                  "Е (токоферол)", "", "Источники: ", "", "рыба"})
        << true << date << QStringList{} << QList<FoodEntry>{};
    // Reading stops at the empty line at index 4, so the second heading at index 5 and its food
    // are not reached.
    QTest::newRow("first of two headings")
        << lines({"Результаты тестирования 05.03.2012", "Источники:", "", "рис", "",
                  "Источники:", "", "рыба"})
        << true << date << QStringList{} << QList<FoodEntry>{food("рис")};
    QTest::newRow("food section stops at the first empty line")
        << lines({"Результаты тестирования 05.03.2012", "Источники:", "", "рис", "", "рыба"})
        << true << date << QStringList{} << QList<FoodEntry>{food("рис")};
    QTest::newRow("food section running to the end of the file")
        << lines({"Результаты тестирования 05.03.2012", "Источники:", "", "рис", "рыба"}) << true
        << date << QStringList{} << QList<FoodEntry>{food("рис"), food("рыба")};
    QTest::newRow("food heading on the last line")
        << lines({"Результаты тестирования 05.03.2012", "", "Источники:"}) << true << date
        << QStringList{} << QList<FoodEntry>{};
    QTest::newRow("names outside the catalogues kept")
        << lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "", "Vitamin X",
                  "", "Источники:", "", "Рыба", "(5,)"})
        << true << date << QStringList{"Vitamin X"}
        << QList<FoodEntry>{food("Рыба"), food("(5,)", 5)};
    // One unreadable food line fails the whole read, even though рис before it is readable.
    QTest::newRow("a count that is no number, the date read")
        << lines({"Результаты тестирования 05.03.2012", "", "Источники:", "", "рис",
                  "рыба                          (x,)"})
        << false << date << QStringList{} << QList<FoodEntry>{};
}

void TestJournalRead::journal() {
    QFETCH(QStringList, lines);
    QFETCH(bool, ok);
    QFETCH(QDate, testDate);
    QFETCH(QStringList, vitamins);
    QFETCH(QList<FoodEntry>, foods);

    const JournalRead read = ResultsFile::readJournal(lines);
    QCOMPARE(read.ok, ok);
    // The table says "no date" with an invalid QDate, the result with an empty optional. On a
    // mismatch QCOMPARE leaves the slot, which keeps the dereference below from meeting an empty
    // optional.
    QCOMPARE(read.testDate.has_value(), testDate.isValid());
    if (testDate.isValid())
        QCOMPARE(*read.testDate, testDate);
    if (ok) {
        QCOMPARE(read.vitamins, vitamins);
        QCOMPARE(read.foods, foods);
    }
}

void TestJournalRead::lineEndsReadAlike_data() {
    // The bytes end in two equal foods, so a row can lose the second and still read the first. The
    // vitamin literal is split after \xc2 because a hex escape takes in the hex digits that follow
    // and would swallow the 1.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("foodRows");

    // Результаты тестирования 05.03.2012 / Выявлен авитаминоз: / В1 (тиамин) / Источники: / рис
    const QList<QByteArray> parts{
        "\xd0\xe5\xe7\xf3\xeb\xfc\xf2\xe0\xf2\xfb \xf2\xe5\xf1\xf2\xe8\xf0\xee\xe2\xe0\xed\xe8\xff "
        "05.03.2012",
        "",
        "\xc2\xfb\xff\xe2\xeb\xe5\xed \xe0\xe2\xe8\xf2\xe0\xec\xe8\xed\xee\xe7:",
        "",
        "\xc2"
        "1 (\xf2\xe8\xe0\xec\xe8\xed)",
        "",
        "\xc8\xf1\xf2\xee\xf7\xed\xe8\xea\xe8:",
        "",
        "\xf0\xe8\xf1",
        "\xf0\xe8\xf1"};

    QTest::newRow("CR LF") << parts.join("\r\n") + "\r\n" << true << 2;
    QTest::newRow("LF alone") << parts.join("\n") + "\n" << true << 2;
    QTest::newRow("CR alone") << parts.join("\r") + "\r" << true << 2;
    QTest::newRow("no end after the last line") << parts.join("\r\n") << true << 2;
    // Byte 0 goes in three bytes before the end, directly in front of the second food. What
    // follows it is ignored, so one food is left and the read still succeeds.
    QTest::newRow("byte 0 after the first food")
        << parts.join("\r\n").insert(parts.join("\r\n").size() - 3, '\0') << true << 1;
    // The empty line that would close the vitamin section comes after byte 0 and is lost, so the
    // read fails. The byte is added as a QByteArray of length 1, because a "\0" literal would
    // append nothing.
    QTest::newRow("byte 0 inside the vitamin section")
        << parts.mid(0, 5).join("\r\n") + QByteArray(1, '\0') + "\r\n\r\n"
        << false << 0;
}

void TestJournalRead::lineEndsReadAlike() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, foodRows);

    const JournalRead read = ResultsFile::readJournal(ResultsFile::decodeLines(bytes));
    QCOMPARE(read.ok, ok);
    if (!ok)
        return;
    // The optional is compared with the date directly; an empty one equals no date, so a missing
    // date fails here too.
    QCOMPARE(read.testDate, QDate(2012, 3, 5));
    QCOMPARE(read.vitamins, QStringList{QStringLiteral("В1 (тиамин)")});
    QCOMPARE(read.foods.size(), foodRows);
    for (const FoodEntry& row : read.foods)
        QCOMPARE(row, food("рис"));
}

// The day number is the number of days from the test to today, plus one. It is not cut off at the
// start: the day before the test is 0 and the day before that is -1.
void TestJournalRead::dayLabel_data() {
    QTest::addColumn<QDate>("testDate");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("label");

    QTest::newRow("day of the test") << QDate(2012, 3, 5) << QDate(2012, 3, 5) << "1й день";
    QTest::newRow("day after") << QDate(2012, 3, 5) << QDate(2012, 3, 6) << "2й день";
    QTest::newRow("ninth day after") << QDate(2012, 3, 5) << QDate(2012, 3, 14) << "10й день";
    QTest::newRow("day before the test") << QDate(2012, 3, 5) << QDate(2012, 3, 4) << "0й день";
    QTest::newRow("two days before") << QDate(2012, 3, 5) << QDate(2012, 3, 3) << "-1й день";
    // 29 February lies between the dates, so they are two days apart and the label says 3. In a
    // common year it would say 2.
    QTest::newRow("across a leap day") << QDate(2012, 2, 28) << QDate(2012, 3, 1) << "3й день";
    QTest::newRow("a year later") << QDate(2012, 3, 5) << QDate(2013, 3, 5) << "366й день";
}

void TestJournalRead::dayLabel() {
    QFETCH(QDate, testDate);
    QFETCH(QDate, today);
    QFETCH(QString, label);
    // dietDay supplies the number and dayLabel the text around it, so a wrong label can come from
    // either.
    QCOMPARE(ResultsFile::dayLabel(ResultsFile::dietDay(testDate, today)), label);
}

// The generated main creates a QCoreApplication, so the test needs no display. The moc output is
// included after it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestJournalRead)
#include "tst_journalread.moc"
