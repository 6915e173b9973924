// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: a picture, a credit line, the link to the program's web page and "ok".
#pragma once

#include <QWidget>

class LinkLabel;
class WebOpener;

class AboutWindow : public QWidget {
    Q_OBJECT
public:
    AboutWindow(WebOpener& web, QWidget* owner);

    // Shows the window in front; centred over the owner the first time, where it was later.
    void showOver(QWidget* owner);

    // "ok".
    void closeWindow();
    // The "Сайт" link.
    void openWebsite();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    WebOpener& m_web;
    bool m_placed = false;
    LinkLabel* m_websiteLink = nullptr;
};
