// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the program sets up: names, icon, Qt's Russian texts and the real edges.
#include "appsetup.h"

#include "look.h"
#include "texts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QResource>
#include <QTranslator>

// Outside any namespace, as the macro requires: the resources of a static library are linked in
// only on request.
void registerResources() {
    Q_INIT_RESOURCE(resources);
}

QPixmap windowIconPicture() {
    // Straight RGBA rows written from velunar48.png by `make icon-pixels`, stored uncompressed:
    // the picture is used where it lies, with no decoder to find and run at start-up.
    constexpr int Side = 48;
    registerResources();
    const QByteArray pixels = QResource(QStringLiteral(":/velunar48.rgba")).uncompressedData();
    if (pixels.size() != Side * Side * 4)
        return {};
    const QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), Side, Side, Side * 4,
                         QImage::Format_RGBA8888);
    return QPixmap::fromImage(picture);
}

void setUpApplication(QTranslator& qtTranslator) {
    registerResources();
    Look::useLightLook();
    Look::useProportionalFaces();
    QApplication::setApplicationName(Texts::AppTitle);
    QApplication::setApplicationDisplayName(Texts::AppTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.velunar"));
    QApplication::setWindowIcon(windowIconPicture());
    // Standard buttons and dialogs speak Russian like the rest of the program.
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
}
