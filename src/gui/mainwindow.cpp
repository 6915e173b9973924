// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: creation, the menu and closing.
#include "mainwindow.h"

#include "aboutwindow.h"
#include "dietpage.h"
#include "look.h"
#include "placement.h"
#include "questionnairepage.h"
#include "texts.h"
#include "widgets/focusframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform) {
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
    // The diet page lies over the test page and hides it while shown.
    m_questionnairePage = new QuestionnairePage(m_platform, client);
    m_dietPage = new DietPage(m_platform, client);
    m_dietPage->hide();
    m_dietPage->installEventFilter(this);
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
}

void MainWindow::showQuestionnairePage() {
    m_dietPage->hide();
}

void MainWindow::showDietPage() {
    m_dietPage->openJournalPage();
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

// The covered test page goes out of sight with the diet page over it: otherwise Tab would reach
// its buttons unseen, and Space on one would start a test behind the diet page.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_dietPage &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_questionnairePage->setVisible(m_dietPage->isHidden());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepWithin(const QRect& available) {
    const QRect frame = frameGeometry();
    const QPoint place = Placement::within(frame, available);
    if (place != frame.topLeft())
        move(pos() + (place - frame.topLeft()));
}

void MainWindow::openJournalFile(const QString& path) {
    m_dietPage->openJournalFile(path);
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
    m_dietPage->loadDroppedJournal(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved marks are a day of the user's diary: they go only when the user says so.
    if (m_dietPage->hasUnsavedMarks()) {
        const QString question =
            Texts::SaveQuestionPrefix + m_dietPage->journalPath() + QLatin1Char('?');
        switch (m_platform.messages.askYesNoCancel(question)) {
        case Messages::Choice::Cancel:
            event->ignore();
            return;
        case Messages::Choice::Yes:
            if (!m_dietPage->saveJournal()) {
                event->ignore();
                return;
            }
            break;
        case Messages::Choice::No:
            break;
        }
    }
    m_dietPage->rememberJournal();
    event->accept();
}
