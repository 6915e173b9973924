// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: a report from the command line, or the application, the one window per
// user, the main window and the event loop.
#include "startup.h"

#include "appsetup.h"
#include "mainwindow.h"
#include "platform/commandline.h"
#include "platform/privatestate.h"
#include "platform/quitsignals.h"
#include "platform/singleinstance.h"
#include "platform/terminal.h"
#include "reportcommand.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>
#include <QThread>
#include <QTranslator>

#include <cstdlib>

namespace {

// Waits for the first paint of any widget of one window, then queues its work, so that the frame
// is finished and flushed first, and goes.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(&window), m_work(std::move(work)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(m_window, std::move(m_work), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_work;
};

int runWindow(int argc, char* argv[], const Startup::Watch& watch) {
    PrivateState::nameRuntimeFolderWhenUnset();
    // The file is taken before Qt reads its options, so that no file name is taken for one:
    // Qt sees only the options given before "--".
    CommandLine::WindowStart start = CommandLine::windowStart(argc, argv);
    if (watch.callersCommandLine)
        start = {};
    int qtArgc = start.qtArgc;
    QApplication app(qtArgc, argv);
    // A logout or a kill ends the program in order, asking nothing: no one is there to answer.
    // Caught from the start, so that none is lost before the window is there to hear it.
    QuitSignals quitSignals;
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);

    // "velunar FILE", as the file manager's "Open with" starts it.
    const QString& file = start.file;

    // A program already running shows the file in its window; this start then has no more to do.
    SingleInstance instance(SingleInstance::userFolder());
    // Absolute, since the running program has another working folder; with the system's
    // separators, as a path given on the command line is shown and remembered.
    const QString handedFile =
        file.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    // The lock is taken now; the hand-over folder is watched once the window is on the screen, and
    // a later start meanwhile waits for its request to be taken.
    if (instance.start(handedFile, SingleInstance::DefaultWaitMs,
                       SingleInstance::Listening::Later) == SingleInstance::Start::HandedOver)
        return 0;

    RealPlatform real;
    MainWindow window(real.platform());
    real.dialogs.setOwner(&window);
    QObject::connect(&instance, &SingleInstance::fileHandedOver, &window,
                     &MainWindow::openHandedOverFile);
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, [&window, &instance] {
        window.rememberOpenJournal();
        // A dialog's event loop, told to exit, would return to the code that asked as if the
        // user had answered, and that code would act on it; the program ends here instead, with
        // all it keeps already on disk.
        if (QApplication::activeModalWidget() || QThread::currentThread()->loopLevel() > 1) {
            instance.release();
            std::_Exit(0);
        }
        QCoreApplication::exit(0);
    });
    // Windows asks before a logoff or shutdown (WM_QUERYENDSESSION), then quits the program by
    // closing its window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.endWithTheSession(); });
    Startup::afterFirstFrame(window, [&instance] { instance.listen(); });
    if (watch.beforeShow)
        watch.beforeShow(window);
    window.show();
    if (!file.isEmpty())
        window.openJournalFile(file);
    return app.exec();
}

} // namespace

namespace Startup {

int run(int argc, char* argv[], const Watch& watch) {
    if (watch.callersCommandLine)
        return runWindow(argc, argv, watch);
    // The commands of the terminal answer there, without a display and without an application:
    // they need neither.
    switch (CommandLine::command(argc, argv)) {
    case CommandLine::Command::Help:
        Terminal::printOutput(CommandLine::helpText());
        return 0;
    case CommandLine::Command::Version:
        Terminal::printOutput(CommandLine::versionLine());
        return 0;
    case CommandLine::Command::UnknownOption:
        Terminal::printError(CommandLine::unknownOptionLine(QFile::decodeName(argv[1])));
        return 2;
    case CommandLine::Command::Report:
        // Written without a window, a setting or the hand-over to a running window.
        PrivateState::nameRuntimeFolderWhenUnset();
        return ReportCommand::run(argc, argv);
    case CommandLine::Command::Window:
        break;
    }
    return runWindow(argc, argv, watch);
}

void afterFirstFrame(QWidget& window, std::function<void()> work) {
    new FirstFrame(window, std::move(work));
}

} // namespace Startup
