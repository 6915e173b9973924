// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of Велунар: the application, the main window and the event loop.
#include "appsetup.h"
#include "mainwindow.h"

#include <QApplication>
#include <QStringList>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);

    RealPlatform real;
    MainWindow window(real.platform());
    real.dialogs.setOwner(&window);
    window.show();
    // "velunar FILE", as the file manager's "Open with" starts it; QApplication has taken its own
    // options out by now. arguments() rather than argv: on Windows argv is in the 8-bit code page,
    // where a Cyrillic name arrives as question marks.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openJournalFile(arguments.at(1));
    return app.exec();
}
