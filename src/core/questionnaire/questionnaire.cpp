// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the symptom test, the result it shows and the lines its results file holds.
#include "questionnaire/questionnaire.h"

#include "knowledge/sources.h"
#include "knowledge/symptoms.h"
#include "resultsfile/resultsfile.h"

#include <algorithm>

namespace {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool equalIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

Questionnaire::Questionnaire(QObject* parent) : QObject(parent) {}

void Questionnaire::start() {
    m_result = {};
    m_confirmedTicks.clear();
    enter(Stage::Ticking);
}

void Questionnaire::narrow(const QList<bool>& ticked) {
    if (m_stage != Stage::Ticking || !scoreDetectsSomething(ticked))
        return;
    enter(Stage::Narrowed);
}

void Questionnaire::confirm(const QList<bool>& ticked) {
    if (m_stage != Stage::Narrowed || !scoreDetectsSomething(ticked))
        return;
    m_result = buildResult(m_scores);
    m_confirmedTicks = ticked;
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
    std::stable_sort(result.foods.begin(), result.foods.end(), lessIgnoringCase);
    const auto end = std::unique(result.foods.begin(), result.foods.end(), equalIgnoringCase);
    result.foods.erase(end, result.foods.end());
    return result;
}

bool Questionnaire::scoreDetectsSomething(const QList<bool>& ticked) {
    m_scores = Knowledge::countSymptoms(ticked);
    if (Knowledge::anyDetected(m_scores))
        return true;
    emit nothingDetected();
    return false;
}

void Questionnaire::enter(Stage stage) {
    m_stage = stage;
    emit stageChanged(stage);
}
