// SPDX-License-Identifier: GPL-3.0-or-later
// The test run as a document: its stages, what it detects from the ticks, and its file lines.
#include "questionnaire/questionnaire.h"

#include "example.h"
#include "knowledge/symptoms.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Stage = Questionnaire::Stage;

// Symptom indices of the check list.
constexpr int MuscularDystrophy = 35; // E +1
// Alone it detects E, whose threshold is 0, but not H, whose threshold is 1: a score has to exceed
// the threshold, not just reach it.
constexpr int Anaemia = 34;           // E +1, H +1
// Together with Anaemia it lifts H to 2, which is above the threshold of 1.
constexpr int PaleSkin = 5;           // H +1
// One point is not above the threshold of any of these six vitamins, so this symptom alone detects
// nothing. The rows about a failed detection rely on that.
constexpr int Depression = 16;        // B12, H, B5, B1, C, PP +1 each
// Five points exceed the B12 threshold of 4, so this single tick is enough for a detection and is
// the shortest way to a result.
constexpr int Ulcer = 95;             // B12 +5

// Turns indices into the full-length flag list the questionnaire works with. Order and repeats in
// the input make no difference, but an index outside 0 to SymptomCount - 1 would write past the
// list.
QList<bool> ticks(const QList<int>& indices) {
    QList<bool> flags(Knowledge::SymptomCount, false);
    for (int index : indices)
        flags[index] = true;
    return flags;
}

// Ticks exactly these symptoms, as far as the questionnaire lets them be.
void tickOnly(Questionnaire& questionnaire, const QList<int>& indices) {
    // Symptoms not in the list are passed as false instead of being skipped, so ticks left from an
    // earlier step are taken back.
    for (int symptom = 0; symptom < Knowledge::SymptomCount; ++symptom)
        questionnaire.setTicked(symptom, indices.contains(symptom));
}

// The reverse of ticks(). The result is ascending whatever the order of ticking, so expected lists
// have to be ascending too: {Depression, Ulcer} is {16, 95}.
QList<int> indicesOf(const QList<bool>& flags) {
    QList<int> indices;
    for (int i = 0; i < flags.size(); ++i)
        if (flags.at(i))
            indices.append(i);
    return indices;
}

// Asks symptom by symptom through the public interface and returns ascending indices, the same
// order allBut() produces, so the two can be compared directly.
QList<int> greyedOf(const Questionnaire& questionnaire) {
    QList<int> greyed;
    for (int symptom = 0; symptom < questionnaire.symptomCount(); ++symptom)
        if (questionnaire.isGreyed(symptom))
            greyed.append(symptom);
    return greyed;
}

// The expected greying after a successful narrowing: everything except the symptoms ticked at that
// moment.
QList<int> allBut(const QList<int>& kept) {
    QList<int> others;
    for (int symptom = 0; symptom < Knowledge::SymptomCount; ++symptom)
        if (!kept.contains(symptom))
            others.append(symptom);
    return others;
}

// Narrow and Confirm first set the ticks to exactly the step's list, while Tick and Untick touch
// just the listed symptoms and leave the others and the stage alone.
enum class Action { Start, Narrow, Confirm, Tick, Untick };

// One row of test data is a list of these, replayed in order. For Start the list is ignored; for
// Narrow and Confirm an empty list means that all ticks are taken back first.
struct Step {
    Action action;
    QList<int> ticked;
};

// Drives the document through its public calls alone. It checks nothing itself, so a call made in
// the wrong stage is allowed and its effect shows in the signals and the state compared
// afterwards.
void run(Questionnaire& questionnaire, const Step& step) {
    switch (step.action) {
    case Action::Start:
        questionnaire.start();
        break;
    case Action::Narrow:
        tickOnly(questionnaire, step.ticked);
        questionnaire.narrow();
        break;
    case Action::Confirm:
        // After narrowing, a listed symptom that is greyed out stays unticked here, because the
        // questionnaire refuses it.
        tickOnly(questionnaire, step.ticked);
        questionnaire.confirm();
        break;
    case Action::Tick:
    case Action::Untick:
        for (int symptom : step.ticked)
            questionnaire.setTicked(symptom, step.action == Action::Tick);
        break;
    }
}

// In alphabetical order, because the result is compared element by element.
const QStringList B12Foods{QStringLiteral("капуста морская"), QStringLiteral("молочные продукты"),
                           QStringLiteral("пивные дрожжи"), QStringLiteral("рыба")};

} // namespace

// QFETCH and addColumn carry their values through QVariant, which needs these types declared. The
// macro has to stand at global scope, hence after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class TestQuestionnaire : public QObject {
    Q_OBJECT

private slots:
    void stages_data();
    void stages();
    void tickingAndGreying_data();
    void tickingAndGreying();
    void result_data();
    void result();
    void resultFileLines_data();
    void resultFileLines();
};

// Each row gives the steps, the stages expected from stageChanged in order, and how many times
// nothingDetected is expected.
void TestQuestionnaire::stages_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<Stage>>("announced");
    QTest::addColumn<int>("nothingDetected");

    const Step start{Action::Start, {}};
    // The idle stage is not announced, so an empty list of announcements stands for it in the
    // checks of stages().
    QTest::newRow("a new document is idle") << QList<Step>{} << QList<Stage>{} << 0;
    QTest::newRow("start") << QList<Step>{start} << QList<Stage>{Stage::Ticking} << 0;
    QTest::newRow("start twice announces both")
        << QList<Step>{start, start} << QList<Stage>{Stage::Ticking, Stage::Ticking} << 0;
    QTest::newRow("narrow with nothing ticked stays ticking")
        << QList<Step>{start, {Action::Narrow, {}}} << QList<Stage>{Stage::Ticking} << 1;
    // Depression gives six vitamins one point each and none passes its threshold. The attempt is
    // reported once and the stage is not announced again.
    QTest::newRow("narrow with only depression stays ticking")
        << QList<Step>{start, {Action::Narrow, {Depression}}} << QList<Stage>{Stage::Ticking} << 1;
    QTest::newRow("narrow with the ulcer") << QList<Step>{start, {Action::Narrow, {Ulcer}}}
                                           << QList<Stage>{Stage::Ticking, Stage::Narrowed} << 0;
    // The confirmation step clears the ulcer tick first, which leaves all scores at 0. Even E with
    // its threshold of 0 is not detected then, since 0 is not above 0.
    QTest::newRow("confirm after every tick was taken back stays narrowed")
        << QList<Step>{start, {Action::Narrow, {Ulcer}}, {Action::Confirm, {}}}
        << QList<Stage>{Stage::Ticking, Stage::Narrowed} << 1;
    QTest::newRow("confirm") << QList<Step>{start,
                                            {Action::Narrow, {Ulcer}},
                                            {Action::Confirm, {Ulcer}}}
                             << QList<Stage>{Stage::Ticking, Stage::Narrowed, Stage::ResultShown}
                             << 0;
    // Depression was ticked when narrowing but not when confirming, so the confirmed ticks must
    // hold the ulcer alone.
    QTest::newRow("confirm after taking a tick back")
        << QList<Step>{start, {Action::Narrow, {Ulcer, Depression}}, {Action::Confirm, {Ulcer}}}
        << QList<Stage>{Stage::Ticking, Stage::Narrowed, Stage::ResultShown} << 0;
    // The last stage is Ticking again, so the checks also demand that the earlier result and its
    // confirmed ticks are gone.
    QTest::newRow("start after a result")
        << QList<Step>{start, {Action::Narrow, {Ulcer}}, {Action::Confirm, {Ulcer}}, start}
        << QList<Stage>{Stage::Ticking, Stage::Narrowed, Stage::ResultShown, Stage::Ticking} << 0;
    // An ignored call differs from a detection that fails: nothingDetected has to stay at 0 here.
    QTest::newRow("narrow before a start does nothing")
        << QList<Step>{{Action::Narrow, {Ulcer}}} << QList<Stage>{} << 0;
    QTest::newRow("confirm without narrowing does nothing")
        << QList<Step>{start, {Action::Confirm, {Ulcer}}} << QList<Stage>{Stage::Ticking} << 0;
    // The second step takes the ulcer tick back before calling narrow(). If that call ran a
    // detection it would find nothing and emit nothingDetected, so the expected 0 shows that it is
    // ignored.
    QTest::newRow("narrow twice does nothing the second time")
        << QList<Step>{start, {Action::Narrow, {Ulcer}}, {Action::Narrow, {}}}
        << QList<Stage>{Stage::Ticking, Stage::Narrowed} << 0;
}

void TestQuestionnaire::stages() {
    QFETCH(QList<Step>, steps);
    QFETCH(QList<Stage>, announced);
    QFETCH(int, nothingDetected);

    Questionnaire questionnaire;
    // Both spies are connected before the first step, otherwise the announcement of the first
    // start would be missed.
    QSignalSpy stageSpy(&questionnaire, &Questionnaire::stageChanged);
    QSignalSpy nothingSpy(&questionnaire, &Questionnaire::nothingDetected);
    for (const Step& step : steps)
        run(questionnaire, step);

    QList<Stage> seen;
    // A spy holds one argument list per emission; the first argument of stageChanged is the new
    // stage.
    for (const QList<QVariant>& arguments : stageSpy)
        seen.append(arguments.at(0).value<Stage>());
    QCOMPARE(seen, announced);
    // The current stage must be the one announced last, so a stage that changed silently fails
    // here.
    QCOMPARE(questionnaire.stage(), announced.isEmpty() ? Stage::Idle : announced.last());
    QCOMPARE(nothingSpy.count(), nothingDetected);
    // Only a confirmation that detected something leaves a result.
    QCOMPARE(questionnaire.result().vitamins.isEmpty(),
             questionnaire.stage() != Stage::ResultShown);
    // The ticks a report is made from are those of the confirmation that found the result.
    QList<bool> confirmed;
    // The last Confirm step wins. In any other stage the list stays empty, and confirmedTicks()
    // has to be empty as well.
    if (questionnaire.stage() == Stage::ResultShown)
        for (const Step& step : steps)
            if (step.action == Action::Confirm)
                confirmed = ticks(step.ticked);
    QCOMPARE(questionnaire.confirmedTicks(), confirmed);
}

// Which symptoms are ticked and greyed out after the steps, and how many changes of each were
// announced: one per symptom that changed, none for a tick refused or a tick it already had.
void TestQuestionnaire::tickingAndGreying_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("greyed");
    QTest::addColumn<int>("tickChanges");
    QTest::addColumn<int>("greyingChanges");

    const Step start{Action::Start, {}};
    // As an index this is the first one past the end; as a number it is the size of the check
    // list, from which the greying counts are derived.
    const int all = Knowledge::SymptomCount;
    QTest::newRow("a new document has nothing ticked or greyed")
        << QList<Step>{} << QList<int>{} << QList<int>{} << 0 << 0;
    QTest::newRow("no tick before a start")
        << QList<Step>{{Action::Tick, {Ulcer}}} << QList<int>{} << QList<int>{} << 0 << 0;
    // The ulcer is ticked first but listed last, because the ticks are read back in index order.
    QTest::newRow("ticks while ticking") << QList<Step>{start, {Action::Tick, {Ulcer, Depression}}}
                                         << QList<int>{Depression, Ulcer} << QList<int>{} << 2 << 0;
    QTest::newRow("a tick given twice is one change")
        << QList<Step>{start, {Action::Tick, {Ulcer}}, {Action::Tick, {Ulcer}}} << QList<int>{Ulcer}
        << QList<int>{} << 1 << 0;
    // Two ticks given and one taken back make three changes.
    QTest::newRow("a tick taken back")
        << QList<Step>{start, {Action::Tick, {Ulcer, Depression}}, {Action::Untick, {Depression}}}
        << QList<int>{Ulcer} << QList<int>{} << 3 << 0;
    // The two values lie just outside the valid range, one on each side.
    QTest::newRow("a symptom that is none is refused")
        << QList<Step>{start, {Action::Tick, {-1, all}}} << QList<int>{} << QList<int>{} << 0 << 0;
    // Two ticks are set before narrowing, and each remaining symptom then changes to greyed once,
    // which gives all - 2.
    QTest::newRow("narrowing greys out the unticked")
        << QList<Step>{start, {Action::Narrow, {Ulcer, Depression}}}
        << QList<int>{Depression, Ulcer} << allBut({Depression, Ulcer}) << 2 << all - 2;
    QTest::newRow("narrowing that detects nothing greys out nothing")
        << QList<Step>{start, {Action::Narrow, {Depression}}} << QList<int>{Depression}
        << QList<int>{} << 1 << 0;
    // The refused tick announces nothing, so the count stays at the one change of the ulcer.
    QTest::newRow("a greyed-out symptom cannot be ticked")
        << QList<Step>{start, {Action::Narrow, {Ulcer}}, {Action::Tick, {Depression}}}
        << QList<int>{Ulcer} << allBut({Ulcer}) << 1 << all - 1;
    // Greying is decided at the moment of narrowing. The ulcer was ticked then, so unticking it
    // does not grey it out and it can return: on, off and on again are three changes.
    QTest::newRow("a tick taken back after narrowing can be given again")
        << QList<Step>{start,
                       {Action::Narrow, {Ulcer}},
                       {Action::Untick, {Ulcer}},
                       {Action::Tick, {Ulcer}}}
        << QList<int>{Ulcer} << allBut({Ulcer}) << 3 << all - 1;
    // Confirming with the ulcer already ticked changes nothing, and the untick after the result is
    // refused, which leaves the single change from narrowing.
    QTest::newRow("the result keeps its ticks and takes no more")
        << QList<Step>{start,
                       {Action::Narrow, {Ulcer}},
                       {Action::Confirm, {Ulcer}},
                       {Action::Untick, {Ulcer}}}
        << QList<int>{Ulcer} << allBut({Ulcer}) << 1 << all - 1;
    // The ulcer goes on and off, two changes. The other all - 1 symptoms are greyed by narrowing
    // and brought back by the start, so each of them counts twice.
    QTest::newRow("a new start unticks and brings back every symptom")
        << QList<Step>{start, {Action::Narrow, {Ulcer}}, {Action::Confirm, {Ulcer}}, start}
        << QList<int>{} << QList<int>{} << 2 << 2 * (all - 1);
}

void TestQuestionnaire::tickingAndGreying() {
    QFETCH(QList<Step>, steps);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, greyed);
    QFETCH(int, tickChanges);
    QFETCH(int, greyingChanges);

    Questionnaire questionnaire;
    QSignalSpy tickSpy(&questionnaire, &Questionnaire::tickChanged);
    QSignalSpy greyingSpy(&questionnaire, &Questionnaire::greyingChanged);
    for (const Step& step : steps)
        run(questionnaire, step);

    // The ticks are read twice, as a whole list and symptom by symptom, so that the two ways of
    // asking cannot drift apart.
    QCOMPARE(indicesOf(questionnaire.ticks()), ticked);
    for (int symptom = 0; symptom < Knowledge::SymptomCount; ++symptom)
        QCOMPARE(questionnaire.isTicked(symptom), ticked.contains(symptom));
    QCOMPARE(greyedOf(questionnaire), greyed);
    QCOMPARE(tickSpy.count(), tickChanges);
    QCOMPARE(greyingSpy.count(), greyingChanges);
}

void TestQuestionnaire::result_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QStringList>("foods");

    QTest::newRow("the ulcer alone is B12")
        << QList<int>{Ulcer} << QStringList{Example::VitaminB12} << B12Foods;
    QTest::newRow("E and B12 of the example")
        << QList<int>{Ulcer, MuscularDystrophy} << Example::Vitamins << Example::Foods;
    // Three vitamins are detected together. A food that supplies more than one of them must still
    // appear once in the list.
    QTest::newRow("B12, B9 and D share fish and dairy once")
        << QList<int>{0, 31, 62, 64, 45, 69, Ulcer}
        << QStringList{Example::VitaminB12, QStringLiteral("B9 (фолиевая кислота)"),
                       QStringLiteral("D (кальциферол)")}
        << Example::B12B9DFoods;
    // H gets 1 from each symptom and so passes its threshold of 1, while E passes with 1 over 0.
    // The order of the ticks does not decide the order of the vitamins.
    QTest::newRow("anaemia with pale skin reports H after E")
        << QList<int>{PaleSkin, Anaemia}
        << QStringList{Example::VitaminE, QStringLiteral("Н (биотин)")} << Example::EHFoods;
    // H has 1 point at a threshold of 1 and is left out, so the foods are those of E alone.
    QTest::newRow("anaemia alone is E without H")
        << QList<int>{Anaemia} << QStringList{Example::VitaminE}
        << QStringList{QStringLiteral("арахис"),
                       QStringLiteral("зеленые овощи"),
                       QStringLiteral("миндаль"),
                       QStringLiteral("овес"),
                       QStringLiteral("растительные масла"),
                       QStringLiteral("шиповник")};
}

void TestQuestionnaire::result() {
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, vitamins);
    QFETCH(QStringList, foods);

    Questionnaire questionnaire;
    questionnaire.start();
    tickOnly(questionnaire, ticked);
    questionnaire.narrow();
    // Checking the stage between the calls shows whether a failing row already stopped at
    // narrowing or only at confirming.
    QCOMPARE(questionnaire.stage(), Stage::Narrowed);
    questionnaire.confirm();
    QCOMPARE(questionnaire.stage(), Stage::ResultShown);
    QCOMPARE(questionnaire.result().vitamins, vitamins);
    QCOMPARE(questionnaire.result().foods, foods);
    // The scores kept by the document must equal those counted directly from the same ticks, which
    // ties the result to the symptom table.
    QCOMPARE(questionnaire.scores(), Knowledge::countSymptoms(ticks(ticked)));
}

void TestQuestionnaire::resultFileLines_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QDate>("testDate");
    QTest::addColumn<QStringList>("lines");

    const QString header = QStringLiteral("Выявлен авитаминоз:");
    const QString sources = QStringLiteral("Источники:");
    // The blank lines belong to the format: one after the title, one after each heading, two
    // between the vitamins and the sources, and one at the end. The date is written as dd.MM.yyyy.
    QTest::newRow("the example on 05.03.2012")
        << QList<int>{MuscularDystrophy, Ulcer} << QDate(2012, 3, 5)
        << QStringList{QStringLiteral("Результаты тестирования 05.03.2012"),
                       QString(),
                       header,
                       QString(),
                       QStringLiteral("Е (токоферол)"),
                       QStringLiteral("В12 (цианокобаламин)"),
                       QString(),
                       QString(),
                       sources,
                       QString()} +
               Example::Foods + QStringList{QString()};
    QTest::newRow("B12 alone on 31.12.2024")
        << QList<int>{Ulcer} << QDate(2024, 12, 31)
        << QStringList{QStringLiteral("Результаты тестирования 31.12.2024"),
                       QString(),
                       header,
                       QString(),
                       QStringLiteral("В12 (цианокобаламин)"),
                       QString(),
                       QString(),
                       sources,
                       QString(),
                       QStringLiteral("капуста морская"),
                       QStringLiteral("молочные продукты"),
                       QStringLiteral("пивные дрожжи"),
                       QStringLiteral("рыба"),
                       QString()};
}

// The date is passed in rather than taken from the clock, so the expected title line does not
// depend on the day the test runs.
void TestQuestionnaire::resultFileLines() {
    QFETCH(QList<int>, ticked);
    QFETCH(QDate, testDate);
    QFETCH(QStringList, lines);

    Questionnaire questionnaire;
    questionnaire.start();
    tickOnly(questionnaire, ticked);
    questionnaire.narrow();
    questionnaire.confirm();
    QCOMPARE(questionnaire.resultFileLines(testDate), lines);
}

QTEST_GUILESS_MAIN(TestQuestionnaire)
#include "tst_questionnaire.moc"
