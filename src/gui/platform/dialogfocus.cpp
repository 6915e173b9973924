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

} // namespace

DialogFocusReturn::DialogFocusReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}

DialogFocusReturn::~DialogFocusReturn() {
    // What the dialog's answer did may have closed the window or hidden the control.
    if (!m_window || !mayActivate(m_window))
        return;
    if (m_focus && m_focus->window() == m_window && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
    QWidget* window = m_window;
    requestActivation(window);
    // Some window managers hand the focus on only once they have let the dialog go. Qt's own
    // idea of the active window is no proof: it may keep the window it had while the window
    // system gave the focus to nobody.
    for (const int ms : SettleMs)
        QTimer::singleShot(ms, window, [window] {
            if (mayActivate(window) && QGuiApplication::focusWindow() != window->windowHandle())
                requestActivation(window);
        });
}
