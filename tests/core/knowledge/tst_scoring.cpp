// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the symptom catalogue, its weights and thresholds, and the saturating score vector.
#include "knowledgetesting.h"

#include "knowledge/symptoms.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

namespace {

using V = VitaminId;

// Turns a short list of ticked indices into the full-length flag list that countSymptoms takes:
// {16} gives SymptomCount flags with only flag 16 set. Each index has to lie within 0 to
// SymptomCount - 1, since it is used as a subscript without a check; a repeated index has no
// further effect.
QList<bool> tickedFlags(const QList<int>& indices) {
    QList<bool> flags(Knowledge::SymptomCount, false);
    for (int index : indices)
        flags[index] = true;
    return flags;
}

// Stands for every symptom being ticked, the input that drives each vitamin to its highest total.
QList<int> allIndices() {
    QList<int> indices;
    for (int index = 0; index < Knowledge::SymptomCount; ++index)
        indices.append(index);
    return indices;
}

// The highest total of every vitamin, reached when all 96 symptoms are ticked.
ScoreVector highestTotals() {
    // These totals also appear in the "highest" column of weightsByVitamin_data, so a changed
    // weight has to be carried into both. They add up to 134: the 126 symptom-vitamin pairs at 1
    // each, plus 4 more for the single +5 weight and 1 more for each of the four +2 weights.
    return scoresOf({{V::E, 2},
                     {V::B12, 20},
                     {V::H, 11},
                     {V::B9, 7},
                     {V::B6, 12},
                     {V::B5, 12},
                     {V::B1, 16},
                     {V::C, 10},
                     {V::PP, 11},
                     {V::B2, 18},
                     {V::D, 4},
                     {V::K, 3},
                     {V::A, 8}});
}

// Returns the accepted indices in rising order, so callers can compare them with a sorted literal.
// The parameter is a plain function pointer, which only a lambda without captures can convert to.
QList<int> indicesWhere(bool (*accept)(const QString&)) {
    QList<int> indices;
    for (int index = 0; index < Knowledge::SymptomCount; ++index) {
        if (accept(Knowledge::symptomCatalogue().at(index)))
            indices.append(index);
    }
    return indices;
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT

private slots:
    // Slots ending in _data supply the rows for the slot with the same base name; the others run
    // once.
    void add_data();
    void add();
    void clearZeroesEveryCounter();
    void symptomTextsKeepTheirMarks();
    void symptomTextsAreInAlphabeticalOrder();
    void weightsAreWellFormed();
    void weightsByVitamin_data();
    void weightsByVitamin();
    void countSymptoms_data();
    void countSymptoms();
    void flagListsOfOtherLengths();
    void referenceNotes_data();
    void referenceNotes();
    void notesBelongToStarredSymptomsOnly();
};

void TestScoring::add_data() {
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("amount");
    QTest::addColumn<int>("expected");

    // Several rows below are chosen so that a particular wrong width or late limit check would
    // give a small number instead of 255.
    const quint64 huge = std::numeric_limits<quint64>::max();
    QTest::newRow("zero to zero") << V::E << quint64(0) << quint64(0) << 0;
    QTest::newRow("plain addition") << V::B12 << quint64(3) << quint64(4) << 7;
    QTest::newRow("reaches 255 exactly") << V::A << quint64(254) << quint64(1) << 255;
    QTest::newRow("one past 255 stays") << V::A << quint64(255) << quint64(1) << 255;
    QTest::newRow("200 plus 100 stays at 255") << V::C << quint64(200) << quint64(100) << 255;
    // Narrowed to eight bits this amount would be 0 and the counter would stay empty.
    QTest::newRow("256 at once") << V::H << quint64(0) << quint64(256) << 255;
    // Keeping only the low byte would give 10 + 1 = 11.
    QTest::newRow("low byte of amount is 1") << V::PP << quint64(10) << quint64(257) << 255;
    // The value is 2^32 + 1, so a cut to 32 bits would add just 1. The outer parentheses keep its
    // shift apart from the streaming operators around it.
    QTest::newRow("low 32 bits of amount are 1")
        << V::D << quint64(0) << (quint64(1) << 32 | 1) << 255;
    // In 64-bit arithmetic 1 + (2^64 - 1) wraps to 0, so the limit has to be decided without
    // relying on the plain sum.
    QTest::newRow("largest 64-bit amount") << V::K << quint64(1) << huge << 255;
    QTest::newRow("zero keeps a full counter") << V::B2 << quint64(255) << quint64(0) << 255;
}

void TestScoring::add() {
    QFETCH(VitaminId, id);
    QFETCH(quint64, start);
    QFETCH(quint64, amount);
    QFETCH(int, expected);

    ScoreVector scores;
    // The starting value goes in through add as well. Every start in the rows is at most 255, so
    // this first call stores it exactly and the second call is the one under test.
    scores.add(id, start);
    scores.add(id, amount);
    QCOMPARE(int(scores[id]), expected);
    // The remaining counters must still be 0, which shows that neither the amount nor an overflow
    // spills into another vitamin.
    for (VitaminId other : Knowledge::AllVitamins) {
        if (other != id)
            QCOMPARE(int(scores[other]), 0);
    }
}

void TestScoring::clearZeroesEveryCounter() {
    // Every counter is above zero here, so one that clear skipped would show up in the comparison.
    ScoreVector scores = highestTotals();
    scores.clear();
    QCOMPARE(scores, ScoreVector());
}

void TestScoring::symptomTextsKeepTheirMarks() {
    const QStringList& texts = Knowledge::symptomCatalogue();
    QCOMPARE(texts.size(), 96);

    // The blank at the end of these five texts is part of the catalogue text, so trimming them
    // would fail here.
    const QList<int> trailingBlank =
        indicesWhere([](const QString& text) { return text.endsWith(u' '); });
    QCOMPARE(trailingBlank, QList<int>({13, 20, 28, 54, 89}));
    // A star after a blank marks the symptoms that have reference notes;
    // notesBelongToStarredSymptomsOnly relies on the same ending.
    const QList<int> starred =
        indicesWhere([](const QString& text) { return text.endsWith(u" *"); });
    QCOMPARE(starred, QList<int>({30, 34, 60, 71, 81, 95}));

    for (int index = 0; index < Knowledge::SymptomCount; ++index) {
        const QString& text = texts[index];
        const QByteArray row = QByteArray::number(index);
        QVERIFY2(!text.startsWith(u' ') && !text.contains(u"  "), row.constData());
        QVERIFY2(!text.contains(u'ё') && !text.contains(u'Ё'), row.constData());
        // Starred texts hold exactly one star, which the check above places at the end, and no
        // other text holds one anywhere.
        QVERIFY2(text.count(u'*') == (starred.contains(index) ? 1 : 0), row.constData());
        // Catches Latin letters that look the same as Cyrillic ones, such as "c" or "o". Blanks,
        // digits and punctuation are not letters and pass.
        for (QChar c : text)
            QVERIFY2(!c.isLetter() || isCyrillicLetter(c), row.constData());
        // Equal sizes require one Windows-1251 byte for each UTF-16 unit of the text.
        QCOMPARE(windows1251(text).size(), text.size());
    }
}

void TestScoring::symptomTextsAreInAlphabeticalOrder() {
    // Without "ё", lower-case code points follow the Russian alphabet, and blanks and punctuation
    // come before every letter; strict order also means no two texts differ only in case.
    const QStringList& texts = Knowledge::symptomCatalogue();
    // Each text is compared with the one before it, so the loop starts at 1. Lower-casing comes
    // first because capital Cyrillic letters have smaller code points than the small ones and
    // would upset the order.
    for (int index = 1; index < Knowledge::SymptomCount; ++index) {
        const QString previous = texts[index - 1].toLower();
        const QString current = texts[index].toLower();
        QVERIFY2(previous < current, QByteArray::number(index).constData());
    }
    // These neighbours share a long beginning and are told apart by "*" against "н". The star has
    // the smaller code point, which puts the starred text first.
    QCOMPARE(texts[71], QStringLiteral(u"Себорейный дерматит *"));
    QVERIFY(texts[72].startsWith(u"Себорейный дерматит н"));
}

void TestScoring::weightsAreWellFormed() {
    int pairs = 0;
    for (int index = 0; index < Knowledge::SymptomCount; ++index) {
        const QList<SymptomWeight>& weights = Knowledge::symptomWeights(index);
        const QByteArray row = QByteArray::number(index);
        QVERIFY2(!weights.isEmpty(), row.constData());
        QList<VitaminId> seen;
        for (const SymptomWeight& weight : weights) {
            // Only three weights are in use: 1 for most pairs, 2 for a few and 5 for one. Another
            // value would also need new totals in highestTotals and weightsByVitamin_data.
            QVERIFY2(weight.amount == 1 || weight.amount == 2 || weight.amount == 5,
                     row.constData());
            // A vitamin may appear once per symptom. A second entry would be added on top of the
            // first and raise the score unnoticed.
            QVERIFY2(!seen.contains(weight.vitamin), row.constData());
            seen.append(weight.vitamin);
        }
        pairs += int(weights.size());
    }
    // The per-vitamin counts of feeding symptoms add up to this.
    QCOMPARE(pairs, 126);
    // Indices just below and just above the catalogue give an empty list.
    QVERIFY(Knowledge::symptomWeights(-1).isEmpty());
    QVERIFY(Knowledge::symptomWeights(Knowledge::SymptomCount).isEmpty());
}

void TestScoring::weightsByVitamin_data() {
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<QString>("feeding");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("highest");

    // The symptoms that feed each vitamin, +1 unless marked, read from the vitamin's side.
    QTest::newRow("E") << V::E << QStringLiteral("34, 35") << 0 << 2;
    // Fifteen symptoms at 1 and symptom 95 at 5 make the highest total of 20.
    QTest::newRow("B12")
        << V::B12
        << QStringLiteral("13, 14, 15, 16, 23, 24, 25, 28, 38, 50, 55, 66, 68, 79, 93, 95 (+5)")
        << 4 << 20;
    QTest::newRow("H") << V::H << QStringLiteral("5, 6, 8, 10, 11, 16, 34, 36, 71, 85, 86") << 1
                       << 11;
    QTest::newRow("B9") << V::B9 << QStringLiteral("0, 21, 24, 31, 62, 64, 93") << 3 << 7;
    QTest::newRow("B6") << V::B6 << QStringLiteral("4, 17, 22, 30 (+2), 52, 71, 81, 82, 84, 86, 87")
                        << 1 << 12;
    // Six symptoms at 1 and three at 2 make 6 + 6 = 12.
    QTest::newRow("B5") << V::B5
                        << QStringLiteral("14, 16, 19 (+2), 20 (+2), 36, 56, 59 (+2), 86, 93") << 1
                        << 12;
    QTest::newRow("B1") << V::B1
                        << QStringLiteral(
                               "16, 18, 23, 26, 42, 43, 44, 47, 49, 55, 56, 63, 78, 86, 91, 92")
                        << 1 << 16;
    QTest::newRow("C") << V::C << QStringLiteral("8, 9, 12, 16, 32, 33, 41, 51, 83, 85") << 3 << 10;
    QTest::newRow("PP") << V::PP << QStringLiteral("2, 14, 15, 16, 39, 60, 65, 74, 75, 83, 89") << 4
                        << 11;
    QTest::newRow("B2")
        << V::B2
        << QStringLiteral("1, 7, 8, 14, 15, 21, 22, 27, 29, 37, 53, 61, 67, 70, 72, 74, 88, 94")
        << 2 << 18;
    QTest::newRow("D") << V::D << QStringLiteral("45, 69, 77, 90") << 1 << 4;
    QTest::newRow("K") << V::K << QStringLiteral("3, 32, 40") << 0 << 3;
    QTest::newRow("A") << V::A << QStringLiteral("46, 48, 54, 57, 58, 73, 76, 80") << 0 << 8;
}

void TestScoring::weightsByVitamin() {
    QFETCH(VitaminId, id);
    QFETCH(QString, feeding);
    QFETCH(int, threshold);
    QFETCH(int, highest);

    QStringList actual;
    int total = 0;
    // Turns the table around: it walks all symptoms and keeps the weights of one vitamin, so the
    // indices come out in rising order.
    for (int index = 0; index < Knowledge::SymptomCount; ++index) {
        for (const SymptomWeight& weight : Knowledge::symptomWeights(index)) {
            if (weight.vitamin != id)
                continue;
            // A weight of 1 adds no text, while symptom 95 with weight 5 becomes "95 (+5)".
            const QString amount =
                weight.amount == 1 ? QString() : QStringLiteral(" (+%1)").arg(weight.amount);
            actual.append(QString::number(index) + amount);
            total += weight.amount;
        }
    }
    QCOMPARE(actual.join(u", "), feeding);
    QCOMPARE(total, highest);
    QCOMPARE(int(Knowledge::detectionThreshold(id)), threshold);
    // The total summed by hand from the weights must equal what countSymptoms gives with
    // everything ticked. The largest is 20, so the cast to quint8 loses nothing.
    QCOMPARE(Knowledge::countSymptoms(tickedFlags(allIndices()))[id], quint8(highest));
}

void TestScoring::countSymptoms_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<ScoreVector>("expected");
    QTest::addColumn<QList<VitaminId>>("detected");

    // Vitamins with threshold 0 must stay undetected at score 0, which holds only because
    // detection asks for more than the threshold.
    QTest::newRow("nothing ticked") << QList<int>{} << ScoreVector() << QList<VitaminId>{};
    // Six vitamins get one point each, but their thresholds are 1 or higher, so none is exceeded.
    QTest::newRow("16 alone detects nothing")
        << QList<int>{16}
        << scoresOf({{V::B12, 1}, {V::H, 1}, {V::B5, 1}, {V::B1, 1}, {V::C, 1}, {V::PP, 1}})
        << QList<VitaminId>{};
    // Symptom 56 adds a second point to B5 and B1. Both have threshold 1, and 2 > 1 detects them,
    // while the other four stay at one point.
    QTest::newRow("16 and 56 detect B5 and B1")
        << QList<int>{16, 56}
        << scoresOf({{V::B12, 1}, {V::H, 1}, {V::B5, 2}, {V::B1, 2}, {V::C, 1}, {V::PP, 1}})
        << QList<VitaminId>{V::B5, V::B1};
    // Both vitamins score 1, but E has threshold 0 and H has threshold 1, so the same score gives
    // different results.
    QTest::newRow("34 alone detects E, not H")
        << QList<int>{34} << scoresOf({{V::E, 1}, {V::H, 1}}) << QList<VitaminId>{V::E};
    QTest::newRow("35 alone detects E")
        << QList<int>{35} << scoresOf({{V::E, 1}}) << QList<VitaminId>{V::E};
    QTest::newRow("3 alone detects K")
        << QList<int>{3} << scoresOf({{V::K, 1}}) << QList<VitaminId>{V::K};
    QTest::newRow("32 alone detects K, not C")
        << QList<int>{32} << scoresOf({{V::C, 1}, {V::K, 1}}) << QList<VitaminId>{V::K};
    QTest::newRow("40 alone detects K")
        << QList<int>{40} << scoresOf({{V::K, 1}}) << QList<VitaminId>{V::K};
    QTest::newRow("54 alone detects A")
        << QList<int>{54} << scoresOf({{V::A, 1}}) << QList<VitaminId>{V::A};
    // The weight of 5 exceeds the B12 threshold of 4, so this one symptom is enough.
    QTest::newRow("95 alone gives B12 5")
        << QList<int>{95} << scoresOf({{V::B12, 5}}) << QList<VitaminId>{V::B12};
    QTest::newRow("30 alone gives B6 2")
        << QList<int>{30} << scoresOf({{V::B6, 2}}) << QList<VitaminId>{V::B6};
    QTest::newRow("4 alone leaves B6 at 1")
        << QList<int>{4} << scoresOf({{V::B6, 1}}) << QList<VitaminId>{};
    QTest::newRow("19 alone gives B5 2")
        << QList<int>{19} << scoresOf({{V::B5, 2}}) << QList<VitaminId>{V::B5};
    QTest::newRow("20 alone gives B5 2")
        << QList<int>{20} << scoresOf({{V::B5, 2}}) << QList<VitaminId>{V::B5};
    QTest::newRow("59 alone gives B5 2")
        << QList<int>{59} << scoresOf({{V::B5, 2}}) << QList<VitaminId>{V::B5};
    // From here on, pairs of rows test a vitamin at its threshold and one point above it. The
    // symptoms are picked to feed that vitamin alone, except where the row name says otherwise.
    QTest::newRow("B12 at 4") << QList<int>{13, 25, 28, 38} << scoresOf({{V::B12, 4}})
                              << QList<VitaminId>{};
    QTest::newRow("B12 at 5") << QList<int>{13, 25, 28, 38, 50} << scoresOf({{V::B12, 5}})
                              << QList<VitaminId>{V::B12};
    QTest::newRow("PP at 4") << QList<int>{2, 39, 65, 75} << scoresOf({{V::PP, 4}})
                             << QList<VitaminId>{};
    QTest::newRow("PP at 5") << QList<int>{2, 39, 65, 75, 89} << scoresOf({{V::PP, 5}})
                             << QList<VitaminId>{V::PP};
    QTest::newRow("B9 at 3") << QList<int>{0, 31, 62} << scoresOf({{V::B9, 3}})
                             << QList<VitaminId>{};
    QTest::newRow("B9 at 4") << QList<int>{0, 31, 62, 64} << scoresOf({{V::B9, 4}})
                             << QList<VitaminId>{V::B9};
    QTest::newRow("C at 3") << QList<int>{9, 12, 33} << scoresOf({{V::C, 3}}) << QList<VitaminId>{};
    QTest::newRow("C at 4") << QList<int>{9, 12, 33, 41} << scoresOf({{V::C, 4}})
                            << QList<VitaminId>{V::C};
    QTest::newRow("B2 at 2") << QList<int>{1, 7} << scoresOf({{V::B2, 2}}) << QList<VitaminId>{};
    QTest::newRow("B2 at 3") << QList<int>{1, 7, 27} << scoresOf({{V::B2, 3}})
                             << QList<VitaminId>{V::B2};
    QTest::newRow("H at 1") << QList<int>{5} << scoresOf({{V::H, 1}}) << QList<VitaminId>{};
    QTest::newRow("H at 2") << QList<int>{5, 6} << scoresOf({{V::H, 2}}) << QList<VitaminId>{V::H};
    QTest::newRow("D at 1") << QList<int>{45} << scoresOf({{V::D, 1}}) << QList<VitaminId>{};
    QTest::newRow("D at 2") << QList<int>{45, 69} << scoresOf({{V::D, 2}})
                            << QList<VitaminId>{V::D};
    QTest::newRow("B1 at 1") << QList<int>{18} << scoresOf({{V::B1, 1}}) << QList<VitaminId>{};
    // Symptom 23 feeds both vitamins, so B12 also gets a point but stays far below its threshold
    // of 4.
    QTest::newRow("B1 at 2 with B12 at 1")
        << QList<int>{18, 23} << scoresOf({{V::B12, 1}, {V::B1, 2}}) << QList<VitaminId>{V::B1};
    // Four vitamins with threshold 1 each receive exactly one point, so a comparison by "at least"
    // would wrongly detect all of them.
    QTest::newRow("86 alone detects nothing")
        << QList<int>{86} << scoresOf({{V::H, 1}, {V::B6, 1}, {V::B5, 1}, {V::B1, 1}})
        << QList<VitaminId>{};
    QTest::newRow("all 96 detect every vitamin")
        << allIndices() << highestTotals()
        << QList<VitaminId>(Knowledge::AllVitamins.begin(), Knowledge::AllVitamins.end());
}

void TestScoring::countSymptoms() {
    QFETCH(QList<int>, ticked);
    QFETCH(ScoreVector, expected);
    QFETCH(QList<VitaminId>, detected);

    const ScoreVector scores = Knowledge::countSymptoms(tickedFlags(ticked));
    QCOMPARE(scores, expected);
    // Every vitamin is checked against the expected list, so an unexpected detection fails as well
    // as a missed one. The vitamin's code names the culprit in the message.
    for (VitaminId id : Knowledge::AllVitamins)
        QVERIFY2(Knowledge::isDetected(scores, id) == detected.contains(id), codeOf(id));
    // anyDetected has to agree with the single results: true exactly when the expected list has an
    // entry.
    QCOMPARE(Knowledge::anyDetected(scores), !detected.isEmpty());
}

void TestScoring::flagListsOfOtherLengths() {
    // An empty flag list counts as nothing ticked.
    QCOMPARE(Knowledge::countSymptoms({}), ScoreVector());

    // The list ends right after index 16. Flags that are absent count as unticked, so the result
    // equals that of a full-length list with only 16 set.
    QList<bool> upToDepression(17, false);
    upToDepression[16] = true;
    QCOMPARE(Knowledge::countSymptoms(upToDepression), Knowledge::countSymptoms(tickedFlags({16})));

    // The ten surplus flags are set, so reading them as symptoms would change the totals or run
    // past the table; they have to be ignored.
    const QList<bool> moreThanAll(Knowledge::SymptomCount + 10, true);
    QCOMPARE(Knowledge::countSymptoms(moreThanAll), highestTotals());
}

void TestScoring::referenceNotes_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("lineBytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("contains");

    // Line lengths in Windows-1251 bytes, and one telling piece of each note.
    QTest::newRow("30 conjunctivitis")
        << 30 << QList<int>{133, 202} << 0 << QStringLiteral(u"отёк век, отёк и гиперемия");
    QTest::newRow("30 neuritis dash")
        << 30 << QList<int>{133, 202} << 1 << QStringLiteral(u"Неврит \u2014 воспалительное");
    QTest::newRow("34 anaemia") << 34 << QList<int>{123, 143, 76} << 0
                                << QStringLiteral(u"При лёгких формах");
    QTest::newRow("60 low blood sugar")
        << 60 << QList<int>{135, 194} << 0 << QStringLiteral(u"(Гипогликемия)");
    QTest::newRow("71 seborrhoea")
        << 71 << QList<int>{114} << 0 << QStringLiteral(u"обильная перхоть");
    // The expected piece ends in a blank, so the search also covers the blank after the colon.
    QTest::newRow("81 stomatitis") << 81 << QList<int>{230} << 0
                                   << QStringLiteral(u"Основными симптомами стоматита являются: ");
    QTest::newRow("95 ulcer quotes")
        << 95 << QList<int>{63, 248, 112} << 1 << QStringLiteral(u"\u00ABголодные боли\u00BB");
}

void TestScoring::referenceNotes() {
    QFETCH(int, index);
    QFETCH(QList<int>, lineBytes);
    QFETCH(int, line);
    QFETCH(QString, contains);

    const QStringList notes = Knowledge::referenceNotes(index);
    QList<int> actualBytes;
    for (const QString& note : notes) {
        const QByteArray bytes = windows1251(note);
        // Each character has to take exactly one byte; otherwise the lengths in the rows would not
        // describe the text.
        QCOMPARE(bytes.size(), note.size());
        actualBytes.append(int(bytes.size()));
    }
    // A failed comparison leaves the function, so the access to notes.at(line) below is reached
    // only when the number of lines is as expected.
    QCOMPARE(actualBytes, lineBytes);
    QVERIFY(notes.at(line).contains(contains));
}

void TestScoring::notesBelongToStarredSymptomsOnly() {
    // Runs from one below the first index to one past the last, so the out-of-range answers are
    // checked too: both must be empty.
    for (int index = -1; index <= Knowledge::SymptomCount; ++index) {
        // The range tests come first and short-circuit, which keeps at() from being called with -1
        // or SymptomCount.
        const bool starred = index >= 0 && index < Knowledge::SymptomCount &&
                             Knowledge::symptomCatalogue().at(index).endsWith(u" *");
        // Emptiness must differ from the star, so a starred symptom without notes fails just like
        // notes on an unstarred one.
        QVERIFY2(Knowledge::referenceNotes(index).isEmpty() != starred,
                 QByteArray::number(index).constData());
    }
    // The notes are the one place with these Windows-1251 characters: ё, —, « and ».
    QByteArray allNotes;
    for (int index = 0; index < Knowledge::SymptomCount; ++index)
        allNotes += windows1251(Knowledge::referenceNotes(index).join(u' '));
    // The bytes stand for the four characters in the order named above. They are char literals,
    // the element type of QByteArray, so values above 0x7F compare correctly even where char is
    // signed.
    for (char byte : {'\xB8', '\x97', '\xAB', '\xBB'})
        QVERIFY(allNotes.contains(byte));
}

// A QCoreApplication is enough here, because the tests work on texts and numbers only.
QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
