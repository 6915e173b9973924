// SPDX-License-Identifier: GPL-3.0-or-later
// The vitamins another results file lists that the open journal lacks.
#include "journal/comparison.h"

#include <QTest>

namespace {

// The literals are UTF-8 bytes, so each one goes through QString::fromUtf8 and the Cyrillic text
// reaches the rules intact.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList result;
    for (const char* text : texts)
        result.append(QString::fromUtf8(text));
    return result;
}

// Besides the one vitamin, this journal holds the lines "Источники:" and "рыба". The row "any line
// of the journal counts" relies on both, so dropping either would change its result.
const QStringList Journal =
    lines({"Результаты тестирования 05.03.2012", "", "Выявлен авитаминоз:", "", "Е (токоферол)", "",
           "", "Источники:", "", "рыба", ""});

} // namespace

class TestComparison : public QObject {
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
};

void TestComparison::compare_data() {
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("headingFound");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("one vitamin missing")
        << lines({"Результаты тестирования 01.02.2012", "", "Выявлен авитаминоз:", "",
                  "D (кальциферол)", "Е (токоферол)", "", "", "Источники:", "", "рыба", ""})
        << Journal << true << lines({"D (кальциферол)"});
    QTest::newRow("all present") << lines({"h", "Выявлен авитаминоз:", "", "Е (токоферол)", ""})
                                 << Journal << true << QStringList{};
    QTest::newRow("letter case ignored")
        << lines({"h", "Выявлен авитаминоз:", "", "е (ТОКОФЕРОЛ)", ""}) << Journal << true
        << QStringList{};
    // Neither trimming nor prefix matching is allowed: "Е (токоферол) " with its trailing space
    // and the bare "Е" both differ from the journal's line, so both are reported.
    QTest::newRow("whole lines compared")
        << lines({"h", "Выявлен авитаминоз:", "", "Е (токоферол) ", "Е", ""}) << Journal << true
        << lines({"Е (токоферол) ", "Е"});
    // "РЫБА" and "Источники:" stand under the heading here, while the journal has them outside its
    // vitamin section. They still count as present, because the search covers the journal's whole
    // text and ignores case.
    QTest::newRow("any line of the journal counts")
        << lines({"h", "Выявлен авитаминоз:", "", "РЫБА", "Источники:", ""}) << Journal << true
        << QStringList{};
    QTest::newRow("file order kept")
        << lines({"h", "Выявлен авитаминоз:", "", "К (филлохинон)", "D (кальциферол)",
                  "А (ретинол)", ""})
        << Journal << true << lines({"К (филлохинон)", "D (кальциферол)", "А (ретинол)"});
    QTest::newRow("heading in capitals")
        << lines({"h", "ВЫЯВЛЕН АВИТАМИНОЗ:", "", "D (кальциферол)", ""}) << Journal << true
        << lines({"D (кальциферол)"});
    QTest::newRow("first of two headings")
        << lines({"h", "Выявлен авитаминоз:", "", "D (кальциферол)", "", "Выявлен авитаминоз:", "",
                  "А (ретинол)", ""})
        << Journal << true << lines({"D (кальциферол)"});
    // The line right after the heading is passed over whatever it holds. With the heading at index
    // 1, reading starts at index 3, so D at index 2 is lost and А is reported.
    QTest::newRow("line below the heading skipped")
        << lines({"h", "Выявлен авитаминоз:", "D (кальциферол)", "А (ретинол)", ""}) << Journal
        << true << lines({"А (ретинол)"});
    // The heading is at index 1 and index 2 is skipped. The empty line at index 3 then ends the
    // section before D at index 4 is reached.
    QTest::newRow("empty line first ends the section")
        << lines({"h", "Выявлен авитаминоз:", "", "", "D (кальциферол)", ""}) << Journal << true
        << QStringList{};
    QTest::newRow("file ending without an empty line")
        << lines({"h", "Выявлен авитаминоз:", "", "D (кальциферол)", "А (ретинол)"}) << Journal
        << true << lines({"D (кальциферол)", "А (ретинол)"});
    // Reading would start at index 3 of a list of two lines, so the start has to be checked
    // against the length. The heading still counts as found.
    QTest::newRow("heading on the last line")
        << lines({"h", "Выявлен авитаминоз:"}) << Journal << true << QStringList{};
    QTest::newRow("empty journal lines")
        << lines({"h", "Выявлен авитаминоз:", "", "Е (токоферол)", ""}) << QStringList{} << true
        << lines({"Е (токоферол)"});
    QTest::newRow("no heading") << lines({"h", "", "D (кальциферол)", ""}) << Journal << false
                                << QStringList{};
    // A heading at index 0 is reported the same way as no heading at all.
    QTest::newRow("heading on line 0") << lines({"Выявлен авитаминоз:", "", "D (кальциферол)", ""})
                                       << Journal << false << QStringList{};
    // The search stops at the first match. That match is at index 0 and counts as not found, and
    // the valid heading at index 2 is not tried.
    QTest::newRow("heading on line 0 hides a later one")
        << lines({"Выявлен авитаминоз:", "", "Выявлен авитаминоз:", "", "D (кальциферол)", ""})
        << Journal << false << QStringList{};
    // The heading may differ in letter case but not in length: one trailing space is enough to
    // miss it.
    QTest::newRow("heading with a trailing space")
        << lines({"h", "Выявлен авитаминоз: ", "", "D (кальциферол)", ""}) << Journal << false
        << QStringList{};
    QTest::newRow("empty file") << QStringList{} << Journal << false << QStringList{};
}

void TestComparison::compare() {
    QFETCH(QStringList, other);
    QFETCH(QStringList, journal);
    QFETCH(bool, headingFound);
    QFETCH(QStringList, missing);
    // The other file comes first and the open journal second. Swapping them would report what the
    // other file lacks.
    const ComparisonRead read = JournalRules::missingVitamins(other, journal);
    QCOMPARE(read.headingFound, headingFound);
    QCOMPARE(read.missing, missing);
}

QTEST_GUILESS_MAIN(TestComparison)
#include "tst_comparison.moc"
