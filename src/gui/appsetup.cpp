// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the program sets up: names, icon, Qt's Russian texts and the real edges.
#include "appsetup.h"

#include "look.h"
#include "texts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTranslator>

// Outside any namespace, as the macro requires: the resources of a static library are linked in
// only on request.
void registerResources() {
    Q_INIT_RESOURCE(resources);
}

void setUpApplication(QTranslator& qtTranslator) {
    registerResources();
    Look::useLightLook();
    QApplication::setApplicationName(Texts::AppTitle);
    QApplication::setApplicationDisplayName(Texts::AppTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velunar"));
    // Named as PNG so the picture is decoded once, without asking every image plugin first.
    QApplication::setWindowIcon(QPixmap(QStringLiteral(":/velunar48.png"), "PNG"));
    // Standard buttons and dialogs speak Russian like the rest of the program.
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
}
