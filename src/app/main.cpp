// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of Велунар: a report from the command line, or the application, the one window per
// user, the main window and the event loop.
#include "appsetup.h"
#include "mainwindow.h"
#include "platform/commandline.h"
#include "platform/quitsignals.h"
#include "platform/singleinstance.h"
#include "reportcommand.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTranslator>

#include <cstdlib>

int main(int argc, char* argv[]) {
    // A report asked for on the command line is written without a window, a setting or the
    // hand-over to a running window.
    if (ReportCommand::isRequested(argc, argv))
        return ReportCommand::run(argc, argv);
    // The file is taken before Qt reads its options, so that no file name is taken for one:
    // Qt sees only the options given before "--".
    const CommandLine::WindowStart start = CommandLine::windowStart(argc, argv);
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
    const QString handedFile = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    if (instance.start(handedFile) == SingleInstance::Start::HandedOver)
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
    window.show();
    if (!file.isEmpty())
        window.openJournalFile(file);
    return app.exec();
}
