// SPDX-License-Identifier: GPL-3.0-or-later
// A clear frame around the control that has the keyboard focus, shown while the keyboard is used.
#include "widgets/focusframe.h"

#include "look.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace {

// Tracks whether the user is working by keyboard or mouse, and outlines the focused control only
// in the first case. An application-wide event filter watches key presses, mouse presses and focus
// changes, updates one flag and hands the focused widget to a helper. That helper attaches, shows,
// raises or hides the frame.
constexpr int FrameWidth = 2;

} // namespace

KeyboardFocusFrame::KeyboardFocusFrame(QWidget* parent) : QFocusFrame(parent) {
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    qApp->installEventFilter(this);
}

KeyboardFocusFrame::~KeyboardFocusFrame() {
    qApp->removeEventFilter(this);
}

bool KeyboardFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        m_keyboardInUse = true;
        follow(QApplication::focusWidget());
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_keyboardInUse = false;
        follow(nullptr);
        break;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            m_keyboardInUse = true;
        // Focus moved by code keeps the current mode, so the frame follows it only if the keyboard
        // was already in use.
        if (watched->isWidgetType() && watched == QApplication::focusWidget())
            follow(static_cast<QWidget*>(watched));
        break;
    }
    default:
        break;
    }
    // The base filter keeps the frame's geometry in step when the framed widget moves or resizes.
    return QFocusFrame::eventFilter(watched, event);
}

void KeyboardFocusFrame::follow(QWidget* focused) {
    // Only controls inside a window get a frame; a window with the focus itself needs none.
    QWidget* target = m_keyboardInUse && focused && !focused->isWindow() ? focused : nullptr;
    if (widget() != target)
        setWidget(target);
    setVisible(target != nullptr);
    if (target)
        raise();
}

void KeyboardFocusFrame::paintEvent(QPaintEvent*) {
    if (!widget())
        return;
    QPainter painter(this);
    QPen pen(Look::colour(Look::Black), FrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // The two-pixel pen straddles the outline, so the one-pixel inset keeps it unclipped: at width
    // 100 the left stroke covers x 0 to 1, the right 98 to 99.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}
