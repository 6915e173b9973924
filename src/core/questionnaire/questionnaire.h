// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom test as a document: its stage, the scores of the ticks, the result and its file.
#pragma once

#include "knowledge/scorevector.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>

namespace QuestionnaireTexts {

// What a scoring that detects nothing tells the user.
inline const QString NothingDetected = QStringLiteral("Авитаминоз не выявлен!");

} // namespace QuestionnaireTexts

// What a confirmed test shows: the detected vitamins and the foods that supply them.
struct TestResult {
    QStringList vitamins; // display names in Knowledge::ResultOrder
    QStringList foods;    // the union of their sources, alphabetical, each once

    bool operator==(const TestResult&) const = default;
};

// One run of the test, from "Начать тест" to a confirmed result, with the symptoms' ticks: each
// symptom, by its index in the catalogue, is ticked or not and greyed out or not.
class Questionnaire : public QObject {
    Q_OBJECT
public:
    // Idle until the first start; Ticking while the user ticks; Narrowed once the unticked
    // symptoms are set aside; ResultShown after a confirmation that detected something.
    enum class Stage { Idle, Ticking, Narrowed, ResultShown };
    Q_ENUM(Stage)

    explicit Questionnaire(QObject* parent = nullptr);

    Stage stage() const { return m_stage; }
    // The counters of the last scoring.
    const ScoreVector& scores() const { return m_scores; }
    // The result of the confirmation; empty in every other stage.
    const TestResult& result() const { return m_result; }
    // The ticks the result was found from; empty in every other stage.
    const QList<bool>& confirmedTicks() const { return m_confirmedTicks; }

    int symptomCount() const { return int(m_ticked.size()); }
    bool isTicked(int symptom) const;
    // A greyed-out symptom was set aside by narrowing: it can no longer be ticked.
    bool isGreyed(int symptom) const;
    // One flag per symptom.
    const QList<bool>& ticks() const { return m_ticked; }
    // Ticks or unticks a symptom while the test runs (Ticking or Narrowed); false, with nothing
    // changed, for a greyed-out symptom, another stage or an index that is no symptom.
    bool setTicked(int symptom, bool ticked);

    // Begins a new test from any stage, also from Ticking: no symptom ticked or greyed out.
    void start();
    // From Ticking: scores the ticks and, when some vitamin is detected, moves on to Narrowed and
    // greys out the symptoms left unticked.
    void narrow();
    // From Narrowed: scores the ticks again (some may have been taken back), builds the result
    // and moves on to ResultShown when some vitamin is detected.
    void confirm();

    // The lines of the results file of the result for a test on testDate.
    QStringList resultFileLines(const QDate& testDate) const;

    // The detected vitamins of the scores in report order and the alphabetical union of their
    // food sources.
    static TestResult buildResult(const ScoreVector& scores);

signals:
    void stageChanged(Questionnaire::Stage stage);
    // A scoring at narrow() or confirm() found no vitamin above its threshold; the stage stays.
    void nothingDetected();
    // A symptom was ticked or unticked, or greyed out or back in use; only real changes.
    void tickChanged(int symptom);
    void greyingChanged(int symptom);

private:
    // Scores the ticks; false, after announcing it, when nothing is detected.
    bool scoreDetectsSomething();
    void enter(Stage stage);
    bool isSymptom(int symptom) const { return symptom >= 0 && symptom < m_ticked.size(); }
    void setGreyed(int symptom, bool greyed);
    void setTick(int symptom, bool ticked);

    Stage m_stage = Stage::Idle;
    ScoreVector m_scores;
    TestResult m_result;
    QList<bool> m_confirmedTicks;
    QList<bool> m_ticked;
    QList<bool> m_greyed;
};
