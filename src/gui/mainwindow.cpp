// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: creation, the menu and closing.
#include "mainwindow.h"

#include "aboutwindow.h"
#include "accessibility/accessibility.h"
#include "dietpage.h"
#include "look.h"
#include "placement.h"
#include "questionnairepage.h"
#include "texts.h"
#include "widgets/focusframe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform) {
    Accessibility::install();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::AppTitle);
    setFont(Look::timesNewRoman(13));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(520, 482);
    Look::setBackground(client, Look::SkyBlue);
    setCentralWidget(client);
    buildMenu();
    // The two pages take the same place; the one not shown is out of sight, so Tab never reaches
    // the covered page's buttons.
    m_pages = new QStackedWidget(client);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Only a holder of the pages: each page says what it is, the holder says nothing.
    Accessibility::setRole(m_pages, QAccessible::Grouping);
    m_pages->setGeometry(8, 8, 506, 465);
    m_questionnairePage = new QuestionnairePage(m_platform, m_pages);
    m_questionnairePage->setOpenJournalCheck(
        [this](const QString& path) { return m_dietPage && m_dietPage->session().isOpen(path); });
    addPage(m_questionnairePage);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The window opens where its users have always found it, unless that is off a smaller or
    // scaled screen (see showEvent); it keeps no place between runs.
    move(525, 139);

    setAcceptDrops(true);
    new KeyboardFocusFrame(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu() {
    m_testAction = menuBar()->addAction(QStringLiteral("Тест   "));
    m_testAction->setObjectName(QStringLiteral("N1"));
    m_dietAction = menuBar()->addAction(QStringLiteral("Рацион питания"));
    m_dietAction->setObjectName(QStringLiteral("N3"));
    m_aboutAction = menuBar()->addAction(QStringLiteral("о программе"));
    m_aboutAction->setObjectName(QStringLiteral("N2"));
    // The captions carry no mnemonics, so the pages and About are reached by these keys.
    m_testAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    m_dietAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    m_aboutAction->setShortcut(QKeySequence::HelpContents);
    connect(m_testAction, &QAction::triggered, this, &MainWindow::showQuestionnairePage);
    connect(m_dietAction, &QAction::triggered, this, &MainWindow::showDietPage);
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAboutWindow);
    // A key of the window, not a command of the menu bar, which stays as it is.
    m_reportAction = new QAction(Texts::SaveReportCommand, this);
    m_reportAction->setObjectName(QStringLiteral("saveReportKey"));
    m_reportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_reportAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_reportAction);
    connect(m_reportAction, &QAction::triggered, this, &MainWindow::saveReport);
}

void MainWindow::addPage(QWidget* page) {
    m_pages->addWidget(page);
    // A page not shown yet lies where it will be shown.
    page->setGeometry(m_pages->rect());
}

DietPage* MainWindow::dietPage() {
    if (!m_dietPage) {
        m_dietPage = new DietPage(m_platform, m_pages);
        addPage(m_dietPage);
        connect(m_dietPage, &DietPage::showRequested, this, [this] { showPage(m_dietPage); });
    }
    return m_dietPage;
}

void MainWindow::showQuestionnairePage() {
    showPage(m_questionnairePage);
}

namespace {

// The page's first control that Tab reaches as it stands.
QWidget* firstControlOf(QWidget* page) {
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

// Unless the focus is in the page and showing, it goes to the page's first control.
void keepFocusIn(QWidget* page) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus) && focus->isVisible())
        return;
    if (QWidget* first = firstControlOf(page))
        first->setFocus(Qt::TabFocusReason);
}

} // namespace

// A page shown anew starts at its first control: the control that had the focus went out of
// sight with its page, and Qt would hand the focus on to whatever follows it.
void MainWindow::showPage(QWidget* page) {
    if (m_pages->currentWidget() == page)
        return;
    m_pages->setCurrentWidget(page);
    // As Tab would enter it: a list names its current row.
    if (QWidget* first = firstControlOf(page))
        first->setFocus(Qt::TabFocusReason);
    // A menu opened by keys gives the focus back, once its command is done, to the control it
    // took it from, which may be one of the page now hidden.
    QTimer::singleShot(0, page, [page] {
        if (!page->isHidden())
            keepFocusIn(page);
    });
}

void MainWindow::showDietPage() {
    dietPage()->openJournalPage();
}

void MainWindow::saveReport() {
    if (m_dietPage && m_pages->currentWidget() == m_dietPage)
        m_dietPage->saveReport();
    else
        m_questionnairePage->saveReport();
}

AboutWindow* MainWindow::aboutWindow() {
    if (!m_aboutWindow)
        m_aboutWindow = new AboutWindow(m_platform.web, this);
    return m_aboutWindow;
}

void MainWindow::showAboutWindow() {
    aboutWindow()->showOver(this);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_placed && screen()) {
        m_placed = true;
        keepWithin(screen()->availableGeometry());
    }
}

void MainWindow::keepWithin(const QRect& available) {
    const QRect frame = frameGeometry();
    const QPoint place = Placement::within(frame, available);
    if (place != frame.topLeft())
        move(pos() + (place - frame.topLeft()));
}

void MainWindow::openJournalFile(const QString& path) {
    dietPage()->openJournalFile(path);
}

// Without a diet page no journal was opened, so there is nothing to remember.
void MainWindow::rememberOpenJournal() {
    if (m_dietPage)
        m_dietPage->rememberJournal();
}

void MainWindow::comeToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MainWindow::openHandedOverFile(const QString& path) {
    comeToFront();
    if (path.isEmpty())
        return;
    m_waitingFiles.append(path);
    openWaitingFiles();
}

// A question or a file dialog of the window is open: its answer belongs to what it asked about,
// so a file handed over meanwhile is loaded once it closes, as a drop could only come then.
void MainWindow::openWaitingFiles() {
    // The closing question decides first; the window then stays for the file.
    if (m_askingBeforeClosing)
        return;
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
        if (!m_waitingFilesTimer) {
            m_waitingFilesTimer = new QTimer(this);
            m_waitingFilesTimer->setInterval(100);
            connect(m_waitingFilesTimer, &QTimer::timeout, this, &MainWindow::openWaitingFiles);
        }
        m_waitingFilesTimer->start();
        return;
    }
    if (m_waitingFilesTimer)
        m_waitingFilesTimer->stop();
    while (!m_waitingFiles.isEmpty())
        dietPage()->loadDroppedJournal(m_waitingFiles.takeFirst());
}

namespace {

// The one local file a drag carries; empty for anything else.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return {};
    // As the user knows the path: with backslashes on Windows.
    return QDir::toNativeSeparators(data->urls().first().toLocalFile());
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    dietPage()->loadDroppedJournal(path);
}

void MainWindow::endWithTheSession() {
    rememberOpenJournal();
    m_endingWithTheSession = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // No one is there to answer: the system ends the program soon after asking.
    if (m_endingWithTheSession) {
        event->accept();
        return;
    }
    m_askingBeforeClosing = true;
    const bool mayClose = !m_dietPage || m_dietPage->maybeSave(DietPage::Leaving::WithTheWindow);
    m_askingBeforeClosing = false;
    if (!mayClose) {
        event->ignore();
        openWaitingFiles();
        return;
    }
    // A journal handed over while the question was open is what the user asked for last: the
    // closing stops and the journal opens.
    if (!m_waitingFiles.isEmpty()) {
        event->ignore();
        openWaitingFiles();
        return;
    }
    rememberOpenJournal();
    event->accept();
}
