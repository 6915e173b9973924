// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: a picture, a credit line, the link to the program's web page and "ok".
#include "aboutwindow.h"

#include "accessibility/accessibility.h"
#include "appsetup.h"
#include "look.h"
#include "placement.h"
#include "platform/edges.h"
#include "widgets/linklabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <climits>

AboutWindow::AboutWindow(WebOpener& web, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), m_web(web) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(Look::timesNewRoman(13));
    setFixedSize(193, 238);
    setContentsMargins(2, 2, 2, 2);
    Look::setBackground(this, Look::SkyBlue);
    // Without a title bar the window still is a dialog to assistive technology, named by its title.
    Accessibility::setRole(this, QAccessible::Dialog);

    registerResources();
    QLabel* picture =
        Look::makeLabel(this, QStringLiteral("Image1"), QString(), {24, 24, 145, 145});
    picture->setPixmap(QPixmap(QStringLiteral(":/about.png")));
    picture->setAccessibleName(QStringLiteral("Велунар"));

    QPushButton* okButton =
        Look::makeButton(this, QStringLiteral("Button1"), QStringLiteral("ok"), {72, 200, 57, 33});
    // "ok" takes no focus by Tab; Esc and Enter hide the window from the keyboard, and a screen
    // reader presses it through its action.
    okButton->setFocusPolicy(Qt::ClickFocus);
    connect(okButton, &QPushButton::clicked, this, &AboutWindow::closeWindow);

    QLabel* credit = Look::makeLabel(this, QStringLiteral("St1"), QStringLiteral("Велунар © 2026"),
                                     {24, 180, 145, 19});
    credit->setAlignment(Qt::AlignCenter);

    m_websiteLink = new LinkLabel(QStringLiteral("Сайт"), this);
    m_websiteLink->setObjectName(QStringLiteral("St4"));
    m_websiteLink->setGeometry(136, 16, 57, 17);
    m_websiteLink->setAlignment(Qt::AlignCenter);
    m_websiteLink->setFont(Look::timesNewRoman(13));
    m_websiteLink->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_websiteLink->setCursor(Qt::PointingHandCursor);
    m_websiteLink->setToolTip(QStringLiteral(VELUNAR_WEBSITE));
    m_websiteLink->setAccessibleName(QStringLiteral("Сайт программы"));
    Look::setBackground(m_websiteLink, Look::Cream);
    connect(m_websiteLink, &LinkLabel::activated, this, &AboutWindow::openWebsite);
    hide();
}

void AboutWindow::showOver(QWidget* owner) {
    if (!m_placed) {
        const QRect area = owner->frameGeometry();
        QRect centred(QPoint(), size());
        centred.moveCenter(area.center());
        const QScreen* screen = owner->screen();
        // Without a screen to keep within, at least keep the top left corner reachable.
        const QRect available =
            screen ? screen->availableGeometry() : QRect(0, 0, INT_MAX / 2, INT_MAX / 2);
        move(Placement::within(centred, available));
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void AboutWindow::closeWindow() {
    hide();
}

void AboutWindow::openWebsite() {
    m_web.open(QUrl(QStringLiteral(VELUNAR_WEBSITE)));
}

// The window has no title bar, so the keys of a dialog close it.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        closeWindow();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
