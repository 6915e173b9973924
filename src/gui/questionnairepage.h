// SPDX-License-Identifier: GPL-3.0-or-later
// The test page: shows the symptom test's document and saves its result to a file.
#pragma once

#include "platform/edges.h"
#include "questionnaire/questionnaire.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class StatusAnnouncer;
class SymptomList;

class QuestionnairePage : public QFrame {
    Q_OBJECT
public:
    QuestionnairePage(const Platform& platform, QWidget* parent);

    // Tells whether a path names the journal open in this window, so that a result is not saved
    // over it unasked.
    void setOpenJournalCheck(std::function<bool(const QString&)> isOpenJournal) {
        m_isOpenJournal = std::move(isOpenJournal);
    }

    // "Начать тест": every symptom unticked and enabled, the list shown.
    void startQuestionnaire();
    // "Продолжить": greys out the symptoms left unticked, once some vitamin is detected.
    void reviewTickedSymptoms();
    // "Подтвердить": shows the detected vitamins and the foods that supply them.
    void confirmSymptoms();
    // "Сохранить в файл".
    void saveTestResult();
    // The report of the result shown, as a PDF where the user says; nothing before a result.
    void saveReport();
    bool canReport() const;
    // A double click on a starred symptom shows its note.
    void showSymptomNote();
    // The controls of a test under way (the symptom list, the lower box and the captions), built
    // by the first "Начать тест", or earlier by whoever needs them.
    void buildTestControls();

private:
    void buildStartControls();
    void offerReportOn(QPlainTextEdit* memo);
    void showStage(Questionnaire::Stage stage);
    void showTicking();
    void showNarrowed();
    void showResult();
    void reportNothingDetected();
    bool mayReplace(const QString& path);

    Platform m_platform;
    std::function<bool(const QString&)> m_isOpenJournal;
    Questionnaire* m_questionnaire;

    QLabel* m_listCaption = nullptr;
    QLabel* m_noteCaption = nullptr;
    QPlainTextEdit* m_introAndResult = nullptr;
    QPlainTextEdit* m_noteAndSources = nullptr;
    SymptomList* m_symptomList = nullptr;
    QPushButton* m_reviewButton = nullptr;
    QPushButton* m_confirmButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_startButton = nullptr;
    StatusAnnouncer* m_announcer = nullptr;
};
