// SPDX-License-Identifier: GPL-3.0-or-later
// Gives the window and the keyboard focus back to where they were before a modal dialog ran.
#include "platform/dialogfocus.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace {

// How long the window manager gets to let the dialog go before the window asks once more, and
// once again should a grab still have been held then.
constexpr int SettleMs[] = {250, 750};

bool mayActivate(const QWidget* window) {
    return window->isVisible() && !window->isMinimized() && !QApplication::activeModalWidget();
}

// Asked of the window system directly: Qt may still count the window as active (it was the
// dialog's parent), and then QWidget::activateWindow() would ask nothing.
void requestActivation(QWidget* window) {
    window->raise();
    if (QWindow* handle = window->windowHandle())
        handle->requestActivate();
}

// Qt has two ideas of the active window, which Qt 6.4 can leave at odds once a dialog closes on
// X11: the window system focuses the window and Qt takes it as its focus window, but the widgets'
// active window stays none, as Qt's activation came while the dialog still blocked the window (a
// completion popup's keyboard grab holds the dialog up a moment longer). The window then takes
// keys, yet screen readers were last told that it was deactivated and say nothing of them. So the
// widgets are told too; elsewhere the window system is asked again.
void reactivate(QWidget* window) {
    if (QGuiApplication::focusWindow() != window->windowHandle()) {
        requestActivation(window);
        return;
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QApplication::setActiveWindow(window);
#endif
}

// Enter in a file dialog's name field while its completion popup shows: Qt 6.4 accepts and closes
// the dialog but leaves the popup open in its popup stack, unseen and holding the keyboard grab.
// Openbox then cannot focus the window (it reports NotifyWhileGrabbed), the X focus falls to the
// root window, Qt ignores the FocusIn that follows (detail NotifyPointer), and every key goes to
// the popup: for a screen reader the window is dead. A popup whose owner's window is gone closes.
void closeLeftoverPopups() {
    QWidget* last = nullptr;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        const QWidget* owner = popup->parentWidget();
        if (popup == last || (owner && owner->window()->isVisible()))
            return;
        last = popup;
        popup->close();
    }
}

} // namespace

DialogFocusReturn::DialogFocusReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}

DialogFocusReturn::~DialogFocusReturn() {
    closeLeftoverPopups();
    // What the dialog's answer did may have closed the window or hidden the control.
    if (!m_window || !mayActivate(m_window))
        return;
    if (m_focus && m_focus->window() == m_window && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    QWidget* window = m_window;
    requestActivation(window);
    // Some window managers hand the focus on only once they have let the dialog go.
    for (const int ms : SettleMs)
        QTimer::singleShot(ms, window, [window] {
            if (mayActivate(window) && QApplication::activeWindow() != window)
                reactivate(window);
        });
}
