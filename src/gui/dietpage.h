// SPDX-License-Identifier: GPL-3.0-or-later
// The diet page: the open journal's foods and vitamins, marking intake, saving, and the reading
// aids (highlighted sources, sorting, comparison). The journal's file is its session's.
#pragma once

#include "historywindow.h"
#include "journal/journal.h"
#include "platform/edges.h"
#include "session/journalsession.h"

#include <QFrame>
#include <QPointer>

class QAction;
class QLabel;
class QPushButton;
class ReportList;
class StatusAnnouncer;

class DietPage : public QFrame {
    Q_OBJECT
public:
    DietPage(const Platform& platform, QWidget* parent);
    ~DietPage() override;

    // Why the open journal is about to go.
    enum class Leaving { ForAnotherJournal, WithTheWindow };

    const JournalSession& session() const { return m_session; }
    const Journal& journal() const { return m_session.journal(); }
    QString journalPath() const { return m_session.path(); }
    bool hasUnsavedMarks() const { return m_session.hasUnsavedMarks(); }

    // Offers to save unsaved marks before the journal goes. False when it must stay: the user
    // cancelled closing, or wanted the marks saved and no save could be made.
    bool maybeSave(Leaving leaving);

    // "Рацион питания": shows the page, first loading the remembered journal while none is open.
    void openJournalPage();
    // "Загрузить данные": offers to save unsaved marks, then loads the file chosen.
    void loadChosenJournal();
    // A journal given on the command line: the page shows it at once.
    void openJournalFile(const QString& path);
    // A file dropped on the window loads like one chosen with "Загрузить данные"; the journal
    // already open is only shown.
    void loadDroppedJournal(const QString& path);
    // "Отметить", "-1" and "Сохранить".
    void markSelectedFood();
    void unmarkSelectedFood();
    // False when the journal could not be written, here or in another file the user chose.
    bool saveJournal();
    // "Сортировать".
    void sortFoodsByCount();
    // "Сравнить" and, once compared, "ok".
    void toggleComparison();
    // The vitamin row whose selection changed.
    void highlightSourcesOf(int vitaminRow);
    // A click on any column header.
    void clearHighlights();
    // Remembers the open journal for the next start.
    void rememberJournal();
    // The report of the open journal, as a PDF where the user says; nothing while none is open.
    void saveReport();
    bool canReport() const { return !journal().lines().isEmpty(); }
    // "История…" and Ctrl+H: the open journal's history, in a window of its own.
    void showHistory();
    // The history window once it was opened.
    HistoryWindow* historyWindow() const { return m_historyWindow; }

signals:
    // The page has something to show: the window brings it to the front.
    void showRequested();

private:
    void buildControls();
    void connectControls();
    void connectJournal();
    bool load(const QString& path);
    bool showLoadOutcome(const JournalSession::LoadOutcome& outcome);
    bool finishSave(JournalSession::SaveOutcome outcome);
    void offerLeftMarks();
    void restoreLeftMarks(const QString& key);
    void offerForeignCopies();
    bool offerDailyCopy(const QString& failure);
    void showLoadedJournal();
    void showSaveState();
    void showComparisonState();
    void showMarkButtons();

    Platform m_platform;
    JournalSession m_session;

    ReportList* m_foodList = nullptr;
    ReportList* m_vitaminList = nullptr;
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_markButton = nullptr;
    QPushButton* m_unmarkButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_sortButton = nullptr;
    QPushButton* m_compareButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLabel* m_dietDayLabel = nullptr;
    StatusAnnouncer* m_announcer = nullptr;
    QAction* m_historyAction = nullptr;
    // Made when first asked for.
    QPointer<HistoryWindow> m_historyWindow;
};
