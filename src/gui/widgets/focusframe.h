// SPDX-License-Identifier: GPL-3.0-or-later
// A clear frame around the control that has the keyboard focus, shown while the keyboard is used.
#pragma once

#include <QFocusFrame>

// The style's own focus marks are faint or missing on the program's sky-blue and cream surfaces,
// so this frame is drawn over them instead. Like a browser's focus ring it shows once the user
// moves by keyboard and goes away at the next mouse press.
class KeyboardFocusFrame : public QFocusFrame {
    Q_OBJECT
public:
    explicit KeyboardFocusFrame(QWidget* parent);
    ~KeyboardFocusFrame() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);

    bool m_keyboardInUse = false;
};
