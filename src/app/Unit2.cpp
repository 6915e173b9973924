// The About window: a picture, a credit line, the link to the program's web page and "ok".
#include "Unit2.h"

#include "edges.h"
#include "widgetstyle.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

// The owner deletes this window, while the window flag still makes it a separate top-level one.
// Without a frame it has no title bar or close button, so ok is the visible way to dismiss it. The
// web opener is kept by reference and must outlive the window.
TForm2::TForm2(WebOpener& web, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), m_web(web) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("О программе"));
    setFont(Look::timesNewRoman(13));
    setFixedSize(193, 238);
    setContentsMargins(2, 2, 2, 2);
    Look::setBackground(this, Look::SkyBlue);

    // The picture sits in the resources of a static library, which are linked in only on request.
    Q_INIT_RESOURCE(resources);
    Image1 = Look::makeLabel(this, QStringLiteral("Image1"), QString(), {24, 24, 145, 145});
    Image1->setPixmap(QPixmap(QStringLiteral(":/about.png")));
    Image1->setAccessibleName(QStringLiteral("Велунар"));

    Button1 =
        Look::makeButton(this, QStringLiteral("Button1"), QStringLiteral("ok"), {72, 200, 57, 33});
    Button1->setFocusPolicy(Qt::ClickFocus);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    St1 = Look::makeLabel(this, QStringLiteral("St1"), QStringLiteral("Велунар © 2026"),
                          {24, 180, 145, 19});
    St1->setAlignment(Qt::AlignCenter);

    St4 = Look::makeLabel(this, QStringLiteral("St4"), QStringLiteral("Сайт"), {136, 16, 57, 17});
    St4->setAlignment(Qt::AlignCenter);
    St4->setFont(Look::timesNewRoman(13));
    St4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    St4->setCursor(Qt::PointingHandCursor);
    St4->setToolTip(QStringLiteral(VELUNAR_WEBSITE));
    St4->setAccessibleName(QStringLiteral("Сайт программы"));
    Look::setBackground(St4, Look::Cream);
    // A label has no clicked signal, so its mouse events are caught by eventFilter.
    St4->installEventFilter(this);
    hide();
}

// Centres the window over its owner the first time only; later it reappears where it was. The
// lower limit of 0 keeps the corner reachable: with the owner's centre at x = 60, 60 - 96 would
// give -36 and becomes 0.
void TForm2::showOver(QWidget* owner) {
    if (!m_placed) {
        const QRect area = owner->frameGeometry();
        move(qMax(0, area.center().x() - width() / 2), qMax(0, area.center().y() - height() / 2));
        m_placed = true;
    }
    show();
    // If the window is already open behind another, showing it changes nothing, so it is also
    // raised and activated.
    raise();
    activateWindow();
}

void TForm2::Button1Click() {
    // Hiding keeps the object and its placed flag, so it can be shown again without being rebuilt.
    hide();
}

void TForm2::St4Click() {
    m_web.open(QUrl(QStringLiteral(VELUNAR_WEBSITE)));
}

// Each mouse release on the label is consumed here, whichever button it was, but only a left one
// inside the label opens the page. Everything else goes to the base class.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == St4 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Like a button, the link opens only when the press is released over it.
        if (mouse->button() == Qt::LeftButton && St4->rect().contains(mouse->position().toPoint()))
            St4Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
