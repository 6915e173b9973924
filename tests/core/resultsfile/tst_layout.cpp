// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a results file: the layout of a test result and the intake lines of a journal save.
#include "journalfiles.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QTest>

namespace {

// Checks the exact text of a results file at its two stages: as a finished test composes it and as
// a journal save rewrites its food section. One example runs through both, with the lines from
// testResultLines going into rebuildFoodSection, and is compared as Windows-1251 bytes spelled out
// here, so a mistake in composing and one in encoding both show. The data-driven tests then take
// testResultLines, intakeLine and rebuildFoodSection one at a time and compare strings. The food
// names, their bytes and the expected space counts are matched by position, so they must keep the
// same order.
const QDate ExampleTestDate(2012, 3, 5);

const QStringList& ExampleVitamins = Example::Vitamins;
const QStringList& ExampleFoods = Example::Foods;

// Lines 0 to 9 of the example file as Windows-1251 bytes.
const QByteArray ExampleHead = QByteArray(
    // Результаты тестирования 05.03.2012
    "\xd0\xe5\xe7\xf3\xeb\xfc\xf2\xe0\xf2\xfb \xf2\xe5\xf1\xf2\xe8\xf0\xee\xe2\xe0\xed\xe8\xff "
    "05.03.2012\r\n"
    "\r\n"
    // Выявлен авитаминоз:
    "\xc2\xfb\xff\xe2\xeb\xe5\xed \xe0\xe2\xe8\xf2\xe0\xec\xe8\xed\xee\xe7:\r\n"
    "\r\n"
    // Е (токоферол)
    "\xc5 (\xf2\xee\xea\xee\xf4\xe5\xf0\xee\xeb)\r\n"
    // В12 (цианокобаламин)
    "\xc2"
    "12 (\xf6\xe8\xe0\xed\xee\xea\xee\xe1\xe0\xeb\xe0\xec\xe8\xed)\r\n"
    "\r\n"
    "\r\n"
    // Источники:
    "\xc8\xf1\xf2\xee\xf7\xed\xe8\xea\xe8:\r\n"
    "\r\n");

// The ten food names of the example as Windows-1251 bytes, in the order of the file.
const QList<QByteArray> ExampleFoodBytes{
    "\xe0\xf0\xe0\xf5\xe8\xf1",                                  // арахис
    "\xe7\xe5\xeb\xe5\xed\xfb\xe5 \xee\xe2\xee\xf9\xe8",         // зеленые овощи
    "\xea\xe0\xef\xf3\xf1\xf2\xe0 \xec\xee\xf0\xf1\xea\xe0\xff", // капуста морская
    "\xec\xe8\xed\xe4\xe0\xeb\xfc",                              // миндаль
    "\xec\xee\xeb\xee\xf7\xed\xfb\xe5 \xef\xf0\xee\xe4\xf3\xea\xf2\xfb", // молочные продукты
    "\xee\xe2\xe5\xf1",                                                  // овес
    "\xef\xe8\xe2\xed\xfb\xe5 \xe4\xf0\xee\xe6\xe6\xe8", // пивные дрожжи
    "\xf0\xe0\xf1\xf2\xe8\xf2\xe5\xeb\xfc\xed\xfb\xe5 \xec\xe0\xf1\xeb\xe0", // растительные масла
    "\xf0\xfb\xe1\xe0",                                                      // рыба
    "\xf8\xe8\xef\xee\xe2\xed\xe8\xea",                                      // шиповник
};

// The number of spaces is passed in rather than computed from the name, so the expected bytes do
// not share a padding rule with the code they check.
QByteArray intakeLineBytes(const QByteArray& name, int spaces, const QByteArray& data) {
    return name + QByteArray(spaces, ' ') + data + "\r\n";
}

// Every food starts at count 0 without a date, then two rows get an intake. Positions 0 and 8 are
// арахис and рыба, and exampleAfterTheJournalSave expects its data at the same two positions, so
// both places must change together.
QList<FoodEntry> exampleRowsAfterSaving() {
    QList<FoodEntry> rows;
    for (const QString& name : ExampleFoods)
        rows.append({name, 0, QString()});
    rows[0].count = 2;
    rows[0].date = QStringLiteral("06.03.2012");
    rows[8].count = 1;
    rows[8].date = QStringLiteral("06.03.2012");
    return rows;
}

// The literals are decoded as UTF-8, so this source has to stay UTF-8 or the Cyrillic headings in
// the rows would no longer match.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs a test with the slot of the same
// name plus "_data". Renaming one without the other leaves QFETCH without its columns.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void exampleAsTheTestWritesIt();
    void exampleAfterTheJournalSave();
    void layout_data();
    void layout();
    void intakeLine_data();
    void intakeLine();
    void rebuild_data();
    void rebuild();
};

void TestLayout::exampleAsTheTestWritesIt() {
    QByteArray expected = ExampleHead;
    for (const QByteArray& food : ExampleFoodBytes)
        expected += food + "\r\n";
    // The result closes with an empty entry, which the encoder turns into a CR LF of its own.
    expected += "\r\n";

    const QStringList written =
        ResultsFile::testResultLines(ExampleTestDate, ExampleVitamins, ExampleFoods);
    // Ten head lines, ten foods and the closing empty line.
    QCOMPARE(written.size(), 21);
    const QByteArray bytes = ResultsFile::encodeLines(written);
    QCOMPARE(bytes, expected);
    QVERIFY(bytes.endsWith("\r\n\r\n"));
}

// Takes the same result one step further: the bare food names are replaced by padded rows, while
// the head must come through byte for byte.
void TestLayout::exampleAfterTheJournalSave() {
    // Each number is 30 less the characters of the name: арахис has 6 and gets 24, растительные
    // масла has 18 and gets 12.
    const QList<int> spaces{24, 17, 15, 23, 13, 26, 17, 12, 26, 22};
    QByteArray expected = ExampleHead;
    for (qsizetype at = 0; at < ExampleFoodBytes.size(); ++at) {
        QByteArray data = "(0,)";
        if (at == 0)
            data = "(2,06.03.2012)";
        if (at == 8)
            data = "(1,06.03.2012)";
        expected += intakeLineBytes(ExampleFoodBytes.at(at), spaces.at(at), data);
    }

    const QStringList testLines =
        ResultsFile::testResultLines(ExampleTestDate, ExampleVitamins, ExampleFoods);
    const std::optional<QStringList> saved =
        ResultsFile::rebuildFoodSection(testLines, exampleRowsAfterSaving());
    // QVERIFY leaves the slot when it fails, so the dereferences below are reached only with a
    // value.
    QVERIFY(saved);
    // One line fewer than the test wrote, because the closing empty line belongs to the replaced
    // section and is not added back.
    QCOMPARE(saved->size(), 20);
    const QByteArray bytes = ResultsFile::encodeLines(*saved);
    QCOMPARE(bytes, expected);
    QVERIFY(!bytes.endsWith("\r\n\r\n"));
}

void TestLayout::layout_data() {
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QStringList>("foods");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one vitamin, one food")
        << QStringList{QStringLiteral("D (кальциферол)")} << QStringList{QStringLiteral("рыба")}
        << lines({"Результаты тестирования 07.11.2013", "", "Выявлен авитаминоз:", "",
                  "D (кальциферол)", "", "", "Источники:", "", "рыба", ""});
    // Names must appear in the order given; with 2 vitamins and 3 foods the result has 9 + 2 + 3 =
    // 14 lines.
    QTest::newRow("two vitamins, three foods")
        << QStringList{QStringLiteral("К (филлохинон)"), QStringLiteral("Н (биотин)")}
        << QStringList{QStringLiteral("зеленый чай"), QStringLiteral("томаты"),
                       QStringLiteral("шпинат")}
        << lines({"Результаты тестирования 07.11.2013", "", "Выявлен авитаминоз:", "",
                  "К (филлохинон)", "Н (биотин)", "", "", "Источники:", "", "зеленый чай", "томаты",
                  "шпинат", ""});
}

void TestLayout::layout() {
    QFETCH(QStringList, vitamins);
    QFETCH(QStringList, foods);
    QFETCH(QStringList, expected);
    // The single-digit day has to come out padded, as 07.
    const QStringList written = ResultsFile::testResultLines(QDate(2013, 11, 7), vitamins, foods);
    // The nine fixed lines are the title, two headings and six empty lines: one after the title,
    // one below each heading, two after the vitamins and one at the end.
    QCOMPARE(written.size(), 9 + vitamins.size() + foods.size());
    QCOMPARE(written, expected);
}

// The rows pin one rule: the data starts at column 30, counted from 0, or after a single space
// when the name is too long for that.
void TestLayout::intakeLine_data() {
    QTest::addColumn<FoodEntry>("food");
    QTest::addColumn<QString>("line");

    // Widths count characters, not bytes: this letter takes two bytes in UTF-8, so padding by
    // UTF-8 length would fail these rows.
    const QString name29(29, u'ж');
    const QString name30(30, u'ж');
    const QString name35(35, u'ж');

    QTest::newRow("never eaten") << FoodEntry{QStringLiteral("овес"), 0, ""}
                                 << QStringLiteral("овес") + QString(26, u' ') + "(0,)";
    QTest::newRow("eaten with a date")
        << FoodEntry{QStringLiteral("рыба"), 1, "06.03.2012"}
        << QStringLiteral("рыба") + QString(26, u' ') + "(1,06.03.2012)";
    // The name has 27 characters, which leaves 3 spaces.
    QTest::newRow("longest catalogue name")
        << FoodEntry{QStringLiteral("печеный картофель в мундире"), 12, "01.01.2013"}
        << QStringLiteral("печеный картофель в мундире") + QString(3, u' ') + "(12,01.01.2013)";
    // Here 30 - 29 gives the one space by itself; from 30 characters on the minimum of one takes
    // over and the data moves right.
    QTest::newRow("29 characters get one space") << FoodEntry{name29, 0, ""} << name29 + " (0,)";
    QTest::newRow("30 characters get one space") << FoodEntry{name30, 0, ""} << name30 + " (0,)";
    QTest::newRow("35 characters get one space") << FoodEntry{name35, 3, ""} << name35 + " (3,)";
    QTest::newRow("empty name") << FoodEntry{"", 0, ""} << QString(30, u' ') + "(0,)";
    // The date is text to this function: it is neither parsed nor brought into the dd.MM.yyyy
    // form.
    QTest::newRow("date written as it is")
        << FoodEntry{QStringLiteral("рис"), 7, "6/3/12"}
        << QStringLiteral("рис") + QString(27, u' ') + "(7,6/3/12)";
    // This is 2^64 - 1, so passing the count through a signed or narrower type on its way to the
    // text would break the row.
    QTest::newRow("largest count")
        << FoodEntry{QStringLiteral("рис"), 18446744073709551615u, ""}
        << QStringLiteral("рис") + QString(27, u' ') + "(18446744073709551615,)";
}

void TestLayout::intakeLine() {
    QFETCH(FoodEntry, food);
    QFETCH(QString, line);
    QCOMPARE(ResultsFile::intakeLine(food), line);
}

// The section starts at the first line equal to the heading, ignoring case. That line and the one
// below it stay, and everything from the second line below is replaced by the given rows.
void TestLayout::rebuild_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("expected");

    const FoodEntry fish{QStringLiteral("рыба"), 3, "06.03.2012"};
    const FoodEntry oats{QStringLiteral("овес"), 0, ""};
    // The expected rows come from intakeLine itself, so these cases check only which lines are
    // kept and in what order; the row format is pinned by the intakeLine test.
    const QString fishLine = ResultsFile::intakeLine(fish);
    const QString oatsLine = ResultsFile::intakeLine(oats);

    // The parentheses make << append to the string list; without them the food lines would be
    // streamed as further columns of the row.
    QTest::newRow("plain food lines replaced")
        << lines({"h", "", "Источники:", "", "овес", "рыба", ""}) << QList<FoodEntry>{oats, fish}
        << true << (lines({"h", "", "Источники:", ""}) << oatsLine << fishLine);
    QTest::newRow("rows written in the order given")
        << lines({"h", "", "Источники:", "", "овес", "рыба"}) << QList<FoodEntry>{fish, oats}
        << true << (lines({"h", "", "Источники:", ""}) << fishLine << oatsLine);
    QTest::newRow("line below the heading kept whatever it holds")
        << lines({"h", "Источники:", "note", "овес"}) << QList<FoodEntry>{oats} << true
        << (lines({"h", "Источники:", "note"}) << oatsLine);
    QTest::newRow("heading in capitals")
        << lines({"h", "ИСТОЧНИКИ:", "", "овес"}) << QList<FoodEntry>{oats} << true
        << (lines({"h", "ИСТОЧНИКИ:", ""}) << oatsLine);
    // The second heading lies inside the replaced section and goes with it.
    QTest::newRow("first of two headings")
        << lines({"h", "Источники:", "", "овес", "Источники:", "", "рыба"})
        << QList<FoodEntry>{fish} << true << (lines({"h", "Источники:", ""}) << fishLine);
    QTest::newRow("everything after the section dropped")
        << lines({"h", "Источники:", "", "овес", "", "remark", ""}) << QList<FoodEntry>{oats}
        << true << (lines({"h", "Источники:", ""}) << oatsLine);
    QTest::newRow("no rows leaves the head only")
        << lines({"h", "Источники:", "", "овес"}) << QList<FoodEntry>{} << true
        << lines({"h", "Источники:", ""});
    // The result has an empty line that the input lacked, so the rows still start two lines below
    // the heading.
    QTest::newRow("heading on the last line gets the skipped line")
        << lines({"h", "Источники:"}) << QList<FoodEntry>{fish} << true
        << (lines({"h", "Источники:", ""}) << fishLine);
    // Only case is forgiven, not spaces. The empty list fills the column and is not compared when
    // no section is found.
    QTest::newRow("heading with a trailing space is no heading")
        << lines({"h", "Источники: ", "", "овес"}) << QList<FoodEntry>{oats} << false
        << QStringList{};
    QTest::newRow("no heading") << lines({"h", "", "овес"}) << QList<FoodEntry>{oats} << false
                                << QStringList{};
}

// The fetched list named lines hides the helper function of that name inside this slot.
void TestLayout::rebuild() {
    QFETCH(QStringList, lines);
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(bool, found);
    QFETCH(QStringList, expected);
    const std::optional<QStringList> rebuilt = ResultsFile::rebuildFoodSection(lines, foods);
    QCOMPARE(rebuilt.has_value(), found);
    if (found)
        QCOMPARE(*rebuilt, expected);
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
