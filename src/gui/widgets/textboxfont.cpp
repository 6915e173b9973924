// SPDX-License-Identifier: GPL-3.0-or-later
// The application's font while a text box of the program is built.
#include "textboxfont.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

// Once the application's font has been set, Qt no longer takes the desktop's new font when the
// desktop's theme changes; this does it instead, as Qt would have: new dialogs and message boxes
// take the desktop's font of the moment.
class DesktopFontFollower : public QObject {
public:
    explicit DesktopFontFollower(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

void followDesktopFont() {
    const QString name = QStringLiteral("desktopFontFollower");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* follower = new DesktopFontFollower(qApp);
    follower->setObjectName(name);
    qApp->installEventFilter(follower);
}

} // namespace

ProgramFontWhileBuilding::ProgramFontWhileBuilding(const QFont& programFont)
    : m_desktopFont(QGuiApplication::font()) {
    followDesktopFont();
    // Not QApplication::setFont: that would drop the fonts the platform gives menus and message
    // boxes, and tell every widget of a change.
    QGuiApplication::setFont(programFont);
}

ProgramFontWhileBuilding::~ProgramFontWhileBuilding() {
    QGuiApplication::setFont(m_desktopFont);
}
