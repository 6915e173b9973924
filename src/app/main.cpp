// Start-up of Велунар: the application, the main window and the event loop.
#include "Unit1.h"
#include "appsetup.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);

    RealPlatform real;
    TForm1 window(real.platform());
    real.dialogs.setOwner(&window);
    window.show();
    return app.exec();
}
