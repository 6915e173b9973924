// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the test page and the diet page in one place, the menu and the About window.
#pragma once

#include "platform/edges.h"

#include <QMainWindow>
#include <QStringList>

class AboutWindow;
class DietPage;
class QAction;
class QStackedWidget;
class QTimer;
class QuestionnairePage;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    QuestionnairePage* questionnairePage() const { return m_questionnairePage; }
    // The diet page, built the first time it is asked for: a start shows the test page, and many
    // runs take a test without ever opening a journal.
    DietPage* dietPage();
    // The About window, built the first time it is asked for: most runs never show it.
    AboutWindow* aboutWindow();

    // The menu commands "Тест", "Рацион питания" and "о программе".
    void showQuestionnairePage();
    void showDietPage();
    void showAboutWindow();
    // Ctrl+P: the report of the page shown.
    void saveReport();

    // Moves the window, if need be, so that it lies wholly inside available.
    void keepWithin(const QRect& available);

    // Starts on the diet page with the journal at path.
    void openJournalFile(const QString& path);

    // Remembers the open journal for the next start, as closing does.
    void rememberOpenJournal();
    // The user's session ends (logoff, shutdown): the journal is remembered, and the window
    // closes without a question, its unsaved marks kept in their record for the next start.
    void endWithTheSession();

public slots:
    // A file handed over by a later start of the program: the window comes to the front and loads
    // it as a dropped file; an empty path only brings the window forward. While a dialog of the
    // window is open, the file waits until it closes.
    void openHandedOverFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenu();
    void addPage(QWidget* page);
    void showPage(QWidget* page);
    void comeToFront();
    void openWaitingFiles();

    Platform m_platform;
    QStackedWidget* m_pages = nullptr;
    QuestionnairePage* m_questionnairePage = nullptr;
    DietPage* m_dietPage = nullptr;
    AboutWindow* m_aboutWindow = nullptr;
    QAction* m_testAction = nullptr;
    QAction* m_dietAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_reportAction = nullptr;
    bool m_placed = false;
    QStringList m_waitingFiles;
    QTimer* m_waitingFilesTimer = nullptr;
    bool m_askingBeforeClosing = false;
    bool m_endingWithTheSession = false;
};
