// Start-up of Велунар: the application, its Russian translations and the main window.
#include "Unit1.h"
#include "apptexts.h"
#include "qtedges.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The icon and the About picture live in the resources of the static app library.
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(AppTitle);
    QApplication::setApplicationDisplayName(AppTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velunar48.png")));

    // Standard buttons and dialogs speak Russian like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtMessages messages;
    SystemClock clock;
    SettingsJournalSetting setting;
    DiskFileStore files;
    DesktopWebOpener web;
    ThreadPause pause;
    QtFileDialogs dialogs;
    TForm1 window({messages, dialogs, clock, setting, files, web, pause});
    dialogs.setOwner(&window);
    window.show();
    return app.exec();
}
