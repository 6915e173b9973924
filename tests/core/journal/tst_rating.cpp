// Reading intake counts and rating the vitamin rows from the foods eaten.
#include "journal/rating.h"

#include <QTest>

Q_DECLARE_METATYPE(FoodEntry)
Q_DECLARE_METATYPE(QList<FoodEntry>)
Q_DECLARE_METATYPE(VitaminRow)
Q_DECLARE_METATYPE(QList<VitaminRow>)

char* toString(const VitaminRow& row) {
    return QTest::toString(QStringLiteral("%1|%2|%3")
                               .arg(row.caption, row.status)
                               .arg(row.colour, 6, 16, QLatin1Char('0')));
}

namespace {

const QString E = QStringLiteral("Е (токоферол)");
const QString B12 = QStringLiteral("В12 (цианокобаламин)");
const QString H = QStringLiteral("Н (биотин)");
const QString B6 = QStringLiteral("В6 (пиридоксин)");
const QString C = QStringLiteral("С (аскорбиновая кислота)");
const QString PP = QStringLiteral("РР (никотиновая кислота)");
const QString B2 = QStringLiteral("В2 (рибофлавин)");
const QString D = QStringLiteral("D (кальциферол)");
const QString A = QStringLiteral("А (ретинол)");

FoodEntry eaten(const char* name, const char* count) {
    return {QString::fromUtf8(name), QString::fromUtf8(count), QString()};
}

VitaminRow loaded(const QString& caption) {
    return {caption, QString(), RowColours::Black};
}

VitaminRow needed(const QString& caption) {
    return {caption, StatusNeeded, RowColours::LightRed};
}

VitaminRow inProgress(const QString& caption) {
    return {caption, StatusInProgress, RowColours::SkyBlue};
}

VitaminRow notNeeded(const QString& caption) {
    return {caption, StatusNotNeeded, RowColours::MoneyGreen};
}

VitaminRow compared(const QString& caption) {
    return {caption, QString(), RowColours::Silver};
}

} // namespace

class TestRating : public QObject {
    Q_OBJECT

private slots:
    void parseCount_data();
    void parseCount();
    void rateVitamin_data();
    void rateVitamin();
    void evaluate_data();
    void evaluate();
    void failureLeavesRowsUntouched_data();
    void failureLeavesRowsUntouched();
};

void TestRating::parseCount_data() {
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
    QTest::newRow("non-ASCII digit") << QStringLiteral("٣") << false << quint64(0);
}

void TestRating::parseCount() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint64, value);
    const std::optional<std::uint64_t> count = ParseCount(text);
    QCOMPARE(count.has_value(), valid);
    if (valid)
        QCOMPARE(quint64(*count), value);
}

void TestRating::rateVitamin_data() {
    QTest::addColumn<int>("sum");
    QTest::addColumn<QString>("status");
    QTest::addColumn<RowColour>("colour");

    QTest::newRow("0") << 0 << StatusNeeded << RowColours::LightRed;
    QTest::newRow("1") << 1 << StatusNeeded << RowColours::LightRed;
    QTest::newRow("2") << 2 << StatusInProgress << RowColours::SkyBlue;
    QTest::newRow("3") << 3 << StatusInProgress << RowColours::SkyBlue;
    QTest::newRow("4") << 4 << StatusNotNeeded << RowColours::MoneyGreen;
    QTest::newRow("5") << 5 << StatusNotNeeded << RowColours::MoneyGreen;
    QTest::newRow("255") << 255 << StatusNotNeeded << RowColours::MoneyGreen;
}

void TestRating::rateVitamin() {
    QFETCH(int, sum);
    QFETCH(QString, status);
    QFETCH(RowColour, colour);
    const VitaminRating rating = RateVitamin(quint8(sum));
    QCOMPARE(rating.status, status);
    QCOMPARE(rating.colour, colour);
}

void TestRating::evaluate_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");
    QTest::addColumn<QList<VitaminRow>>("before");
    QTest::addColumn<QList<VitaminRow>>("after");

    // "растительные масла" credits E alone.
    const char* oil = "растительные масла";
    QTest::newRow("sum 0") << QList<FoodEntry>{eaten(oil, "0")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{needed(E)};
    QTest::newRow("sum 1") << QList<FoodEntry>{eaten(oil, "1")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{needed(E)};
    QTest::newRow("sum 2") << QList<FoodEntry>{eaten(oil, "2")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{inProgress(E)};
    QTest::newRow("sum 3") << QList<FoodEntry>{eaten(oil, "3")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{inProgress(E)};
    QTest::newRow("sum 4") << QList<FoodEntry>{eaten(oil, "4")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{notNeeded(E)};
    QTest::newRow("sum 5") << QList<FoodEntry>{eaten(oil, "5")} << QList<VitaminRow>{loaded(E)}
                           << QList<VitaminRow>{notNeeded(E)};
    QTest::newRow("no foods: every vitamin needed")
        << QList<FoodEntry>{} << QList<VitaminRow>{loaded(E), loaded(H), loaded(D)}
        << QList<VitaminRow>{needed(E), needed(H), needed(D)};
    QTest::newRow("no vitamin rows")
        << QList<FoodEntry>{eaten("рыба", "3")} << QList<VitaminRow>{} << QList<VitaminRow>{};
    QTest::newRow("two foods add up")
        << QList<FoodEntry>{eaten("арахис", "1"), eaten("миндаль", "1")}
        << QList<VitaminRow>{loaded(E)} << QList<VitaminRow>{inProgress(E)};
    QTest::newRow("same food twice adds up")
        << QList<FoodEntry>{eaten("рыба", "2"), eaten("рыба", "2")}
        << QList<VitaminRow>{loaded(B12)} << QList<VitaminRow>{notNeeded(B12)};
    QTest::newRow("one food credits all its vitamins")
        << QList<FoodEntry>{eaten("рыба", "4")}
        << QList<VitaminRow>{loaded(E), loaded(B12), loaded(D), loaded(A), loaded(C)}
        << QList<VitaminRow>{needed(E), notNeeded(B12), notNeeded(D), notNeeded(A), needed(C)};
    QTest::newRow("bananas credit H and PP")
        << QList<FoodEntry>{eaten("бананы", "4")}
        << QList<VitaminRow>{loaded(H), loaded(B6), loaded(PP), loaded(C)}
        << QList<VitaminRow>{notNeeded(H), notNeeded(B6), notNeeded(PP), needed(C)};
    QTest::newRow("legumes credit C and A, not H, B6 or PP")
        << QList<FoodEntry>{eaten("бобовые", "4")}
        << QList<VitaminRow>{loaded(H), loaded(B6), loaded(PP), loaded(C), loaded(A)}
        << QList<VitaminRow>{needed(H), needed(B6), needed(PP), notNeeded(C), notNeeded(A)};
    QTest::newRow("sea buckthorn credits B2 and A")
        << QList<FoodEntry>{eaten("облепиха", "2")}
        << QList<VitaminRow>{loaded(C), loaded(B2), loaded(A), loaded(E)}
        << QList<VitaminRow>{inProgress(C), inProgress(B2), inProgress(A), needed(E)};
    QTest::newRow("unknown food name adds nothing")
        << QList<FoodEntry>{eaten("Рыба", "5"), eaten("рыба ", "5")}
        << QList<VitaminRow>{loaded(B12)} << QList<VitaminRow>{needed(B12)};
    QTest::newRow("sum saturates instead of wrapping")
        << QList<FoodEntry>{eaten("рыба", "255"), eaten("рыба", "1")}
        << QList<VitaminRow>{loaded(B12)} << QList<VitaminRow>{notNeeded(B12)};
    QTest::newRow("count above 255 not cut to 8 bits")
        << QList<FoodEntry>{eaten("рыба", "256")} << QList<VitaminRow>{loaded(B12)}
        << QList<VitaminRow>{notNeeded(B12)};
    QTest::newRow("64-bit maximum count")
        << QList<FoodEntry>{eaten("рыба", "18446744073709551615"), eaten("рыба", "1")}
        << QList<VitaminRow>{loaded(B12)} << QList<VitaminRow>{notNeeded(B12)};
    QTest::newRow("rated rows rated again")
        << QList<FoodEntry>{eaten("рыба", "0")} << QList<VitaminRow>{notNeeded(B12), inProgress(D)}
        << QList<VitaminRow>{needed(B12), needed(D)};
    QTest::newRow("comparison rows stay silver")
        << QList<FoodEntry>{eaten("рыба", "4")}
        << QList<VitaminRow>{loaded(B12), compared(D), compared(E)}
        << QList<VitaminRow>{notNeeded(B12), compared(D), compared(E)};
    QTest::newRow("unknown captions keep status and colour")
        << QList<FoodEntry>{eaten("рыба", "4")}
        << QList<VitaminRow>{{QStringLiteral("B12 (цианокобаламин)"), "", RowColours::Black},
                             {B12 + u' ', "old", RowColours::SkyBlue},
                             {QStringLiteral("в12 (цианокобаламин)"), "", RowColours::Lime},
                             {"", "", RowColours::Black}}
        << QList<VitaminRow>{{QStringLiteral("B12 (цианокобаламин)"), "", RowColours::Black},
                             {B12 + u' ', "old", RowColours::SkyBlue},
                             {QStringLiteral("в12 (цианокобаламин)"), "", RowColours::Lime},
                             {"", "", RowColours::Black}};
}

void TestRating::evaluate() {
    QFETCH(QList<FoodEntry>, foods);
    QFETCH(QList<VitaminRow>, before);
    QFETCH(QList<VitaminRow>, after);
    QList<VitaminRow> rows = before;
    QVERIFY(EvaluateIntake(foods, rows));
    QCOMPARE(rows, after);
}

void TestRating::failureLeavesRowsUntouched_data() {
    QTest::addColumn<QList<FoodEntry>>("foods");

    QTest::newRow("letters") << QList<FoodEntry>{eaten("рыба", "abc")};
    QTest::newRow("empty count") << QList<FoodEntry>{eaten("рыба", "")};
    QTest::newRow("negative count") << QList<FoodEntry>{eaten("рыба", "-1")};
    QTest::newRow("count too big for 64 bits")
        << QList<FoodEntry>{eaten("рыба", "18446744073709551616")};
    QTest::newRow("unknown food with a bad count")
        << QList<FoodEntry>{eaten("рыба", "4"), eaten("Рыба", "x")};
    QTest::newRow("bad count after good rows")
        << QList<FoodEntry>{eaten("рыба", "4"), eaten("овес", "4"), eaten("рис", " 1")};
}

void TestRating::failureLeavesRowsUntouched() {
    QFETCH(QList<FoodEntry>, foods);
    const QList<VitaminRow> before{loaded(B12), inProgress(E), compared(D)};
    QList<VitaminRow> rows = before;
    QVERIFY(!SumIntake(foods));
    QVERIFY(!EvaluateIntake(foods, rows));
    QCOMPARE(rows, before);
}

QTEST_GUILESS_MAIN(TestRating)
#include "tst_rating.moc"
