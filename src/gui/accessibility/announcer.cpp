// SPDX-License-Identifier: GPL-3.0-or-later
// A status element that tells assistive technology the outcome of a command.
#include "accessibility/announcer.h"

#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

StatusAnnouncer::StatusAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("status"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel in the corner, so that the element has a place on the screen; nothing paints it.
    setGeometry(0, 0, 1, 1);
    Accessibility::setRole(this, QAccessible::Notification);
    // Nothing to tell until the first announcement.
    hide();
    parent->installEventFilter(this);
}

bool StatusAnnouncer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parentWidget())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && !isHidden())
        hide();
    // Qt tells of a widget shown, not of the children that show with it: the text waiting for
    // its page is shown anew once the page is there.
    if (event->type() == QEvent::Show && m_waitingForPage) {
        m_waitingForPage = !isVisible();
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) {
                hide();
                show();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void StatusAnnouncer::announce(const QString& text) {
    if (text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    setAccessibleName(text);
    show();
    QAccessibleAnnouncementEvent event(this, text);
    Accessibility::sendEvent(&event);
#else
    // Hidden and shown again, so that the same text said twice is announced twice.
    const bool shown = isVisibleTo(parentWidget());
    if (shown)
        hide();
    setAccessibleName(text);
    show();
#endif
    m_waitingForPage = !isVisible();
    emit announced(text);
}
