// SPDX-License-Identifier: GPL-3.0-or-later
// The DD.MM.YYYY date form of results files, independent of the locale.
#include "resultsfile/dates.h"

#include <QLocale>
#include <QTest>

// Turns dates into DD.MM.YYYY text and back through ResultsFile::formatDate and
// ResultsFile::parseDate, with US English as the default locale. Each check runs once per row of
// its _data slot and fetches columns by name, so the names in addColumn and QFETCH must agree. The
// default locale is state of the whole process: it is set before the first row and replaced by the
// C locale after the last. An invalid QDate stands for empty text when formatting and for refused
// text when parsing.
class TestDates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void format_data();
    void format();
    void parse_data();
    void parse();
};

void TestDates::initTestCase() {
    // A locale whose short date form is not DD.MM.YYYY must not leak into the file form.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDates::cleanupTestCase() {
    QLocale::setDefault(QLocale::c());
}

void TestDates::format_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("day and month with leading zeros") << QDate(2012, 3, 5) << "05.03.2012";
    QTest::newRow("two-digit day and month") << QDate(1999, 12, 31) << "31.12.1999";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << "29.02.2024";
    // The year is padded to four digits, so 987 becomes 0987 and the text keeps its ten
    // characters.
    QTest::newRow("year below 1000 padded") << QDate(987, 6, 7) << "07.06.0987";
    QTest::newRow("invalid date gives empty text") << QDate() << "";
}

void TestDates::format() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(ResultsFile::formatDate(date), text);
}

void TestDates::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("valid") << "05.03.2012" << QDate(2012, 3, 5);
    QTest::newRow("last day of year") << "31.12.1999" << QDate(1999, 12, 31);
    QTest::newRow("leap day of a leap year") << "29.02.2012" << QDate(2012, 2, 29);
    QTest::newRow("31 February") << "31.02.2012" << QDate();
    QTest::newRow("leap day of a common year") << "29.02.2013" << QDate();
    QTest::newRow("day 0") << "00.03.2012" << QDate();
    QTest::newRow("month 13") << "05.13.2012" << QDate();
    // QDate has no year 0, so this text is refused although its shape is right.
    QTest::newRow("year 0") << "05.03.0000" << QDate();
    QTest::newRow("without leading zeros") << "5.3.2012" << QDate();
    QTest::newRow("slashes") << "05/03/2012" << QDate();
    QTest::newRow("US order") << "03/05/2012" << QDate();
    QTest::newRow("ISO form") << "2012-03-05" << QDate();
    QTest::newRow("leading space") << " 05.03.2012" << QDate();
    QTest::newRow("trailing space") << "05.03.2012 " << QDate();
    QTest::newRow("space for a digit") << " 5.03.2012" << QDate();
    QTest::newRow("sign for a digit") << "+5.03.2012" << QDate();
    QTest::newRow("letter for a digit") << "05.0a.2012" << QDate();
    QTest::newRow("two-digit year") << "05.03.12" << QDate();
    QTest::newRow("non-ASCII digits") << QStringLiteral("٠٥.٠٣.٢٠١٢") << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDates::parse() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const QDate parsed = ResultsFile::parseDate(text);
    // Validity comes first, because a refused text has no date to compare. An accepted text must
    // also format back to itself: 05.03.2012 gives 5 March 2012, which gives 05.03.2012 again.
    QCOMPARE(parsed.isValid(), date.isValid());
    if (date.isValid()) {
        QCOMPARE(parsed, date);
        QCOMPARE(ResultsFile::formatDate(parsed), text);
    }
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
