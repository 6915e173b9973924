// SPDX-License-Identifier: GPL-3.0-or-later
// Gives the window and the keyboard focus back to where they were before a modal dialog ran.
#pragma once

#include <QPointer>
#include <QWidget>

// Not every window system activates the window again when its dialog closes (Qt's offscreen
// platform does not, nor openbox in some cases): until something does, the window shows no
// tooltips and swallows the next click. So the control that opened the dialog gets the focus
// back, and the window that was active asks to be activated again, at once and once more after
// the window manager had time to let the dialog go.
class DialogFocusReturn {
public:
    DialogFocusReturn();
    ~DialogFocusReturn();
    DialogFocusReturn(const DialogFocusReturn&) = delete;
    DialogFocusReturn& operator=(const DialogFocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
