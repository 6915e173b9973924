// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests: journals far past 255 lines, rows and characters load, rate, save and load again.
#include "windowsuite.h"

using namespace Fixtures;
using namespace Shown;

namespace {

const QString Today = QStringLiteral("05.03.2012");

// One food in two roles: a row expected in the window and a line written to or expected in the
// file, so both sides of a test come from one list.
struct Food {
    QString name;
    QString count;
    QString date;
    // A food never eaten keeps its empty date as a trailing bar, such as "рыба|0|".
    QString row() const { return name + u'|' + count + u'|' + date; }
};

QStringList rowsOf(const QList<Food>& foods) {
    QStringList rows;
    for (const Food& food : foods)
        rows.append(food.row());
    return rows;
}

QStringList intakeLines(const QList<Food>& foods) {
    QStringList lines;
    for (const Food& food : foods)
        lines.append(intakeLine(food.name, food.count, food.date));
    return lines;
}

// 1000 rows of the ten example foods in turn; the first 256 rows of foods that credit B12 (and
// not E) were eaten once, so B12 sums to 256, which an 8-bit sum would wrap round to 0.
QList<Food> thousandFoods() {
    const QStringList names = Fixtures::exampleResult().mid(10, 10);
    // Each of the ten names gets 100 of the 1000 rows, so at least three of these must be among
    // the ten for 256 to be reached.
    const QStringList creditB12 = {QStringLiteral("капуста морская"),
                                   QStringLiteral("молочные продукты"),
                                   QStringLiteral("пивные дрожжи"), QStringLiteral("рыба")};
    QList<Food> foods;
    int eaten = 0;
    for (int i = 0; i < 1000; ++i) {
        const QString& name = names.at(i % names.size());
        // The test looks at the count before this row is added: at 255 the row is still eaten and
        // makes 256, after which every row stays at "0".
        const bool once = creditB12.contains(name) && eaten < 256;
        eaten += once ? 1 : 0;
        foods.append({name, once ? QStringLiteral("1") : QStringLiteral("0"),
                      once ? QStringLiteral("04.03.2012") : QString()});
    }
    return foods;
}

} // namespace

class TestReliability : public WindowSuite {
    Q_OBJECT

private slots:
    void thousandFoodLines();
    void thousandCharacterLines();

private:
    // Writes the journal and loads it on the diet page.
    bool open(const QStringList& lines) {
        // False means that the window did not show or the file was not written. How the load
        // itself went is not told here, so tests ask quiet() next.
        WindowDriver& w = window();
        if (!w.show() || !Fixtures::writeLines(path(), lines))
            return false;
        w.chooseMenu(w.dietCommand);
        w.load(path());
        return true;
    }
    QString path() const { return platform.path(QStringLiteral("большой журнал.doc")); }
    // A load or save that had something to say, good or bad, makes this false.
    bool quiet() const {
        return platform.messages.informed.isEmpty() && platform.messages.errors.isEmpty();
    }
};

void TestReliability::thousandFoodLines() {
    QStringList vitamins;
    // 150 pairs make 300 vitamin lines, past 255 as well.
    for (int i = 0; i < 150; ++i)
        vitamins += {VitaminE, VitaminB12};
    QList<Food> foods = thousandFoods();
    const QStringList lines = journalLines(vitamins, intakeLines(foods));
    QVERIFY(open(lines));
    WindowDriver& w = window();

    QVERIFY(quiet());
    QCOMPARE(w.foodRows(), rowsOf(foods));
    QStringList statuses;
    for (int i = 0; i < 150; ++i)
        statuses += {Needed, NotNeeded};
    QCOMPARE(w.texts(w.vitaminList, 0), vitamins);
    QCOMPARE(w.texts(w.vitaminList, 1), statuses);

    // The last row, far past 255. The 256 eaten rows are used up long before it, so its count goes
    // from "0" to "1".
    w.markRow(999);
    foods.last() = {foods.last().name, QStringLiteral("1"), Today};
    QCOMPARE(w.foodRows(), rowsOf(foods));
    w.click(w.saveButton);

    QVERIFY(quiet());
    QCOMPARE(w.saveButton->text(), SavedCaption);
    // The whole file is compared, so a line lost, doubled or moved anywhere among the thousand
    // fails here.
    QCOMPARE(Fixtures::readBytes(path()),
             ResultsFile::encodeLines(journalLines(vitamins, intakeLines(foods))));

    w.load(path());
    QVERIFY(quiet());
    QCOMPARE(w.foodRows(), rowsOf(foods));
    QCOMPARE(w.texts(w.vitaminList, 1), statuses);
}

void TestReliability::thousandCharacterLines() {
    const QString header = Fixtures::exampleResult().first() + QStringLiteral(" примечание") +
                           QString(1000 - 45, u'.');
    // The caption with its space is 14 characters long, and 986 letters fill the line up to 1000.
    const QString longVitamin = QStringLiteral("Е (токоферол) ") + QString(1000 - 14, u'е');
    // Count and date stand far past character 255 of their line.
    const QString spaced = QStringLiteral("пивные дрожжи") + QString(1000 - 13 - 14, u' ') +
                           QStringLiteral("(7,04.03.2012)");
    const QString letters = QString(1000, u'ж');
    // The expected reading of the two food lines: the run of spaces goes away, and the line of
    // 1000 letters with no count becomes a name of its first 30 letters, eaten 0 times.
    QList<Food> foods = {
        {QStringLiteral("пивные дрожжи"), QStringLiteral("7"), QStringLiteral("04.03.2012")},
        {QString(30, u'ж'), QStringLiteral("0"), QString()}};
    QStringList lines = journalLines({VitaminB12, longVitamin}, {spaced, letters});
    // Only the first line is replaced. The day label below must still come out right with the long
    // note behind the usual header.
    lines.first() = header;
    QCOMPARE(header.size(), 1000);
    QCOMPARE(longVitamin.size(), 1000);
    QCOMPARE(spaced.size(), 1000);
    QVERIFY(open(lines));
    WindowDriver& w = window();

    QVERIFY(quiet());
    QCOMPARE(w.dayLabel->text(), QStringLiteral("1й день"));
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminB12, longVitamin}));
    // The long caption names no vitamin, so it stays unrated.
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({NotNeeded, QString()}));
    QCOMPARE(w.foodRows(), rowsOf(foods));

    w.markRow(0);
    foods.first() = {foods.first().name, QStringLiteral("8"), Today};
    w.click(w.saveButton);

    QVERIFY(quiet());
    // All lines before the two foods come back as they were loaded, long header and long vitamin
    // included. The foods are written anew in the usual form, without the spaces and with the name
    // of 30 letters.
    QStringList saved = lines.first(lines.size() - 2) + intakeLines(foods);
    QCOMPARE(Fixtures::readBytes(path()), ResultsFile::encodeLines(saved));

    w.load(path());
    QVERIFY(quiet());
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminB12, longVitamin}));
    QCOMPARE(w.foodRows(), rowsOf(foods));
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
