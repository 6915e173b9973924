// Start-up of Велунар: the application, the main window and the event loop.
#include "appsetup.h"
#include "mainwindow.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);

    RealPlatform real;
    MainWindow window(real.platform());
    real.dialogs.setOwner(&window);
    window.show();
    return app.exec();
}
