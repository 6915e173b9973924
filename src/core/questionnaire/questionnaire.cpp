// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the symptom test, the result it shows and the lines its results file holds.
#include "questionnaire/questionnaire.h"

#include "knowledge/sources.h"
#include "knowledge/symptoms.h"
#include "resultsfile/resultsfile.h"

#include <algorithm>

namespace {

// Runs the symptom test as a small state machine that moves from Idle to Ticking, Narrowed and
// ResultShown, and start() leads back to Ticking from any stage. narrow() and confirm() each score
// the current ticks afresh and stay where they are when nothing is detected. Changes to the stage,
// ticks and greying pass through enter(), setTick() and setGreyed(), which store the new value
// before emitting the signal, so a directly connected slot already reads the new state.
bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool equalIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

Questionnaire::Questionnaire(QObject* parent)
    : QObject(parent), m_ticked(Knowledge::SymptomCount, false),
      m_greyed(Knowledge::SymptomCount, false) {}

bool Questionnaire::isTicked(int symptom) const {
    return isSymptom(symptom) && m_ticked.at(symptom);
}

bool Questionnaire::isGreyed(int symptom) const {
    return isSymptom(symptom) && m_greyed.at(symptom);
}

bool Questionnaire::setTicked(int symptom, bool ticked) {
    const bool running = m_stage == Stage::Ticking || m_stage == Stage::Narrowed;
    // The index check must come before m_greyed.at(), which requires a valid index.
    if (!running || !isSymptom(symptom) || m_greyed.at(symptom))
        return false;
    setTick(symptom, ticked);
    return true;
}

// The symptoms are reset before the stage is announced, so that the list shows up clean.
void Questionnaire::start() {
    m_result = {};
    m_confirmedTicks.clear();
    for (int symptom = 0; symptom < symptomCount(); ++symptom) {
        setGreyed(symptom, false);
        setTick(symptom, false);
    }
    enter(Stage::Ticking);
}

// The stage is announced before the greying: whatever follows the stage (the next button) comes
// first, the list's changes after it.
void Questionnaire::narrow() {
    // The stage is tested first, so a call in the wrong stage neither rescores nor emits
    // nothingDetected().
    if (m_stage != Stage::Ticking || !scoreDetectsSomething())
        return;
    enter(Stage::Narrowed);
    for (int symptom = 0; symptom < symptomCount(); ++symptom)
        if (!m_ticked.at(symptom))
            setGreyed(symptom, true);
}

void Questionnaire::confirm() {
    if (m_stage != Stage::Narrowed || !scoreDetectsSomething())
        return;
    // Result and ticks are stored before the stage is announced, so slots reacting to ResultShown
    // can read both.
    m_result = buildResult(m_scores);
    m_confirmedTicks = m_ticked;
    enter(Stage::ResultShown);
}

QStringList Questionnaire::resultFileLines(const QDate& testDate) const {
    return ResultsFile::testResultLines(testDate, m_result.vitamins, m_result.foods);
}

TestResult Questionnaire::buildResult(const ScoreVector& scores) {
    TestResult result;
    for (VitaminId id : Knowledge::ResultOrder) {
        if (!Knowledge::isDetected(scores, id))
            continue;
        result.vitamins.append(Knowledge::displayName(id));
        result.foods.append(Knowledge::vitaminSources(id));
    }
    // std::unique drops only adjacent equals, hence the sort with the matching comparison. E and
    // B5 both list "овес", which ends up in the result once.
    std::stable_sort(result.foods.begin(), result.foods.end(), lessIgnoringCase);
    const auto end = std::unique(result.foods.begin(), result.foods.end(), equalIgnoringCase);
    result.foods.erase(end, result.foods.end());
    return result;
}

bool Questionnaire::scoreDetectsSomething() {
    // Overwritten even when nothing is detected, so scores() then shows the failed attempt.
    m_scores = Knowledge::countSymptoms(m_ticked);
    if (Knowledge::anyDetected(m_scores))
        return true;
    emit nothingDetected();
    return false;
}

void Questionnaire::enter(Stage stage) {
    m_stage = stage;
    emit stageChanged(stage);
}

void Questionnaire::setGreyed(int symptom, bool greyed) {
    if (m_greyed.at(symptom) == greyed)
        return;
    m_greyed[symptom] = greyed;
    emit greyingChanged(symptom);
}

void Questionnaire::setTick(int symptom, bool ticked) {
    if (m_ticked.at(symptom) == ticked)
        return;
    m_ticked[symptom] = ticked;
    emit tickChanged(symptom);
}
