// Whole journal cycles: load, mark, rate, save and load again.
#include "journal/marking.h"
#include "journal/rating.h"
#include "test/resultsfile.h"
#include "test/textlines.h"

#include <QTest>

Q_DECLARE_METATYPE(FoodEntry)

char* toString(const FoodEntry& food) {
    return QTest::toString(food.name + u'|' + food.count + u'|' + food.date);
}

namespace {

const QString E = QStringLiteral("Е (токоферол)");
const QString B12 = QStringLiteral("В12 (цианокобаламин)");

const QStringList ExampleFoods{QStringLiteral("арахис"),
                               QStringLiteral("зеленые овощи"),
                               QStringLiteral("капуста морская"),
                               QStringLiteral("миндаль"),
                               QStringLiteral("молочные продукты"),
                               QStringLiteral("овес"),
                               QStringLiteral("пивные дрожжи"),
                               QStringLiteral("растительные масла"),
                               QStringLiteral("рыба"),
                               QStringLiteral("шиповник")};

QList<VitaminRow> loadedRows(const QStringList& captions) {
    QList<VitaminRow> rows;
    for (const QString& caption : captions)
        rows.append({caption, QString(), RowColours::Black});
    return rows;
}

// What the diet page does with a file's bytes: read them and rate the vitamins.
struct Page {
    JournalRead read;
    QList<VitaminRow> vitamins;
    bool rated = false;
};

Page load(const QByteArray& bytes) {
    Page page;
    page.read = ReadJournal(DecodeLines(bytes));
    page.vitamins = loadedRows(page.read.vitamins);
    page.rated = EvaluateIntake(page.read.foods, page.vitamins);
    return page;
}

QByteArray save(const QByteArray& bytes, const QList<FoodEntry>& foods) {
    const std::optional<QStringList> lines = RebuildFoodSection(DecodeLines(bytes), foods);
    return lines ? EncodeLines(*lines) : QByteArray();
}

qsizetype indexOfFood(const QList<FoodEntry>& foods, const QString& name) {
    for (qsizetype at = 0; at < foods.size(); ++at) {
        if (foods.at(at).name == name)
            return at;
    }
    return -1;
}

} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void exampleOverTwoDays();
    void markTakenBackSavesZeros();
    void savedSortedOrderReadsBack();
    void largeJournal();
};

void TestRoundTrip::exampleOverTwoDays() {
    const QDate testDay(2012, 3, 5);
    const QDate nextDay(2012, 3, 6);
    const QByteArray written = EncodeLines(ResultsFileLines(testDay, {E, B12}, ExampleFoods));

    Page page = load(written);
    QVERIFY(page.read.ok);
    QVERIFY(page.rated);
    QCOMPARE(DayLabel(DietDay(*page.read.testDate, testDay)), QStringLiteral("1й день"));
    QCOMPARE(page.read.foods.size(), ExampleFoods.size());
    QCOMPARE(MarkEaten(page.read.foods[indexOfFood(page.read.foods, ExampleFoods[0])], testDay),
             MarkOutcome::Marked);
    const QByteArray firstSave = save(written, page.read.foods);

    page = load(firstSave);
    QVERIFY(page.read.ok);
    QCOMPARE(DayLabel(DietDay(*page.read.testDate, nextDay)), QStringLiteral("2й день"));
    QCOMPARE(page.read.foods.first(),
             (FoodEntry{ExampleFoods[0], QStringLiteral("1"), QStringLiteral("05.03.2012")}));
    for (const QString& name : {ExampleFoods[0], ExampleFoods[8]}) {
        QCOMPARE(MarkEaten(page.read.foods[indexOfFood(page.read.foods, name)], nextDay),
                 MarkOutcome::Marked);
    }
    QVERIFY(EvaluateIntake(page.read.foods, page.vitamins));
    QCOMPARE(page.vitamins.at(0).status, StatusInProgress);
    QCOMPARE(page.vitamins.at(1).status, StatusNeeded);
    const QByteArray secondSave = save(firstSave, page.read.foods);

    const QStringList lines = DecodeLines(secondSave);
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.mid(0, 10), ResultsFileLines(testDay, {E, B12}, ExampleFoods).mid(0, 10));
    QCOMPARE(lines.at(10), ExampleFoods[0] + QString(24, u' ') + "(2,06.03.2012)");
    QCOMPARE(lines.at(15), ExampleFoods[5] + QString(26, u' ') + "(0,)");
    QCOMPARE(lines.at(18), ExampleFoods[8] + QString(26, u' ') + "(1,06.03.2012)");
    QCOMPARE(lines.at(19), ExampleFoods[9] + QString(22, u' ') + "(0,)");
    QVERIFY(secondSave.endsWith(")\r\n"));
}

void TestRoundTrip::markTakenBackSavesZeros() {
    const QDate today(2012, 3, 5);
    const QByteArray written = EncodeLines(ResultsFileLines(today, {E, B12}, ExampleFoods));
    Page page = load(written);
    const QList<FoodEntry> loaded = page.read.foods;
    QCOMPARE(MarkEaten(page.read.foods[3], today), MarkOutcome::Marked);
    QVERIFY(TakeBack(page.read.foods[3]));

    const QByteArray saved = save(written, page.read.foods);
    const QStringList lines = DecodeLines(saved);
    QCOMPARE(lines.size(), 20);
    for (const QString& line : lines.mid(10))
        QVERIFY2(line.endsWith(QStringLiteral("(0,)")), qPrintable(line));
    QVERIFY(!saved.endsWith("\r\n\r\n"));
    QCOMPARE(load(saved).read.foods, loaded);
}

void TestRoundTrip::savedSortedOrderReadsBack() {
    const QByteArray written =
        EncodeLines(ResultsFileLines(QDate(2012, 3, 5), {E}, ExampleFoods.mid(0, 3)));
    QList<FoodEntry> rows = load(written).read.foods;
    rows[0].count = QStringLiteral("10");
    rows[1].count = QStringLiteral("9");
    const QList<FoodEntry> sorted{rows[2], rows[1], rows[0]};
    QCOMPARE(load(save(written, sorted)).read.foods, sorted);
}

void TestRoundTrip::largeJournal() {
    // Far more lines and longer lines than the program itself ever writes.
    const int foodLines = 1000;
    const int lineLength = 1000;
    QStringList lines{ResultHeaderPrefix + QStringLiteral("05.03.2012") +
                          QString(lineLength - 34, u'!'),
                      QString(),
                      VitaminHeading,
                      QString(),
                      E,
                      B12,
                      QString(lineLength, u'в'),
                      QString(),
                      QString(),
                      FoodHeading,
                      QString()};
    for (int at = 0; at < foodLines; ++at) {
        const QString name = ExampleFoods.at(at % ExampleFoods.size());
        if (at % 3 == 0)
            lines.append(name);
        else if (at % 3 == 1)
            lines.append(name + QString(lineLength - name.size() - 16, u' ') + "(" +
                         QString::number(at) + ",06.03.2012)");
        else
            lines.append(QString(lineLength, u'ж'));
    }
    const QByteArray bytes = EncodeLines(lines);

    const Page first = load(bytes);
    QVERIFY(first.read.ok);
    QVERIFY(first.rated);
    QCOMPARE(first.read.vitamins.size(), 3);
    QCOMPARE(first.read.foods.size(), foodLines);
    QCOMPARE(first.read.foods.at(1).count, QStringLiteral("1"));
    QCOMPARE(first.read.foods.at(2).name, QString(IntakeNameField, u'ж'));
    QCOMPARE(first.read.foods.at(foodLines - 3).count, QString::number(foodLines - 3));
    QCOMPARE(first.vitamins.at(0).status, StatusNotNeeded);
    QCOMPARE(first.vitamins.at(1).status, StatusNotNeeded);
    QCOMPARE(first.vitamins.at(2).status, QString());

    const QByteArray saved = save(bytes, first.read.foods);
    QCOMPARE(DecodeLines(saved).size(), 11 + foodLines);
    const Page second = load(saved);
    QVERIFY(second.read.ok);
    QCOMPARE(second.read.testDate, first.read.testDate);
    QCOMPARE(second.read.vitamins, first.read.vitamins);
    QCOMPARE(second.read.foods, first.read.foods);
    QCOMPARE(second.vitamins, first.vitamins);
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
