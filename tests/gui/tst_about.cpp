// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the About window: its look, placement, "ok", the site link, and that it is
// modeless.
#include "windowsuite.h"

#include <QApplication>
#include <QPointer>

namespace {

// Gathers the top-level About windows, hidden ones included, because topLevelWidgets() lists
// windows whether or not they are shown. An AboutWindow embedded in another widget would not be
// counted.
QList<QWidget*> aboutWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<AboutWindow*>(widget))
            windows.append(widget);
    return windows;
}

// True when, along one axis, the window is centred on the centre, or pushed to 0 where
// centring would put it before the screen's edge.
bool centredOrAtEdge(int position, int size, int centre) {
    // The halving drops a remainder, so the check below allows one pixel either way. With size 193
    // and centre 100, centred is 100 - 96 = 4, and positions 3 to 5 pass.
    const int centred = centre - size / 2;
    // Position 0 counts as the edge case only when centring gives a negative value. Size 238 on
    // centre 100 gives -19, so 0 passes; on centre 200 it gives 81, so 0 fails.
    return qAbs(position - centred) <= 1 || (position == 0 && centred < 0);
}

} // namespace

class TestAbout : public WindowSuite {
    Q_OBJECT
private slots:
    void init();
    void windowLook();
    void controls_data();
    void controls();
    void linkLiesOverPicture();
    void createdHidden();
    void showingTwiceLeavesOne();
    void firstShowingIsCentred_data();
    void firstShowingIsCentred();
    void okHidesAndLaterShowingsKeepThePlace();
    void siteOpensTheAddress();
    void mainWindowStaysUsable();
};

void TestAbout::init() {
    // Qt Test calls init() before each test function and skips that function if this check fails.
    // A window left over from an earlier test would spoil the later checks that exactly one
    // exists.
    QVERIFY(aboutWindows().isEmpty());
}

void TestAbout::windowLook() {
    WindowDriver& w = window();
    AboutWindow* about = w.aboutWindow;
    QVERIFY(about->isWindow());
    QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about->size(), QSize(193, 238));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(about->minimumSize(), QSize(193, 238));
    QCOMPARE(about->maximumSize(), QSize(193, 238));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(166, 202, 240));
    QVERIFY(about->autoFillBackground());
    QCOMPARE(about->font().family(), QStringLiteral("Times New Roman"));
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    QCOMPARE(about->font().pixelSize(), 13);
    QCOMPARE(about->windowModality(), Qt::NonModal);
}

void TestAbout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // An empty caption means that no exact text is expected: the picture is then judged by its
    // pixmap, and the credit line only has to be non-blank.
    QTest::addColumn<QString>("caption");

    QTest::newRow("picture") << QStringLiteral("Image1") << QRect(24, 24, 145, 145) << QString();
    QTest::newRow("ok") << QStringLiteral("Button1") << QRect(72, 200, 57, 33)
                        << QStringLiteral("ok");
    // The credit line's words are ours to choose; it must say something.
    QTest::newRow("credit line") << QStringLiteral("St1") << QRect(24, 180, 145, 19) << QString();
    QTest::newRow("site link") << QStringLiteral("St4") << QRect(136, 16, 57, 17)
                               << QStringLiteral("Сайт");
}

void TestAbout::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    WindowDriver& w = window();
    const QWidget* control = w.aboutControl(name);
    // A widget's geometry is relative to its parent, so the rectangles are window coordinates only
    // if the window is the direct parent.
    QCOMPARE(control->parentWidget(), w.aboutWindow);
    QCOMPARE(control->geometry(), geometry);
    // The About window is not shown in this test, so isVisible() would be false for every child.
    // isHidden() is true only for a child that would stay away even when its window is shown.
    QVERIFY(!control->isHidden());

    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        // TabFocus is one bit that StrongFocus and WheelFocus also contain, so those policies fail
        // here, while ClickFocus and NoFocus pass.
        QVERIFY(!(button->focusPolicy() & Qt::TabFocus));
        return;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    QVERIFY(label);
    if (name == QLatin1String("Image1")) {
        QVERIFY(!label->pixmap().isNull());
        // This size is the pixel size divided by the device pixel ratio, so a 290 by 290 image at
        // ratio 2 passes as well.
        QCOMPARE(label->pixmap().deviceIndependentSize(), QSizeF(145, 145));
        return;
    }
    if (caption.isEmpty())
        QVERIFY(!label->text().trimmed().isEmpty());
    else
        QCOMPARE(label->text(), caption);
    QVERIFY(label->alignment().testFlag(Qt::AlignHCenter));
    // A text wider than its fixed-size label is cut off at both ends.
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
             qPrintable(label->text()));
    if (name == QLatin1String("St4")) {
        QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 251, 240));
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->frameShadow(), QFrame::Sunken);
        QVERIFY(label->frameWidth() > 0);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pixelSize(), 13);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestAbout::linkLiesOverPicture() {
    WindowDriver& w = window();
    // The link overlaps the picture's top right corner and is drawn over it.
    const QRect overlap = w.aboutPicture->geometry().intersected(w.websiteLink->geometry());
    // The picture covers x 24 to 168 and y 24 to 168, the link x 136 to 192 and y 16 to 32. They
    // share x 136 to 168 and y 24 to 32, whose centre is (152, 28).
    QVERIFY(!overlap.isEmpty());
    // childAt() returns the topmost child at a point, so this fails if the picture is stacked
    // above the link.
    QCOMPARE(w.aboutWindow->childAt(overlap.center()), w.websiteLink);
}

void TestAbout::createdHidden() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    QCOMPARE(aboutWindows().size(), 1);
    // The window already exists once the main window is up, but only an explicit request may show
    // it.
    QVERIFY(w.aboutWindow->isHidden());
}

void TestAbout::showingTwiceLeavesOne() {
    WindowDriver& w = window();
    QVERIFY(w.show());

    w.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(w.aboutWindow));
    const QPoint place = w.aboutWindow->pos();
    // The second request goes through the menu command while the window is already open, so both
    // ways of showing it must lead to the same window.
    QVERIFY(w.chooseMenu(w.aboutCommand));

    QCOMPARE(aboutWindows().size(), 1);
    // The search covers the main window's whole object tree, so this also proves that the About
    // window belongs to the main window, which the count of top-level windows cannot tell.
    QCOMPARE(w.window.findChildren<AboutWindow*>().size(), 1);
    QVERIFY(w.aboutWindow->isVisible());
    QCOMPARE(w.aboutWindow->pos(), place);
    QVERIFY(w.platform.web.opened.isEmpty());
}

void TestAbout::firstShowingIsCentred_data() {
    QTest::addColumn<QPoint>("mainWindowAt");

    // Half of the About window's 193 by 238 is 96 by 119, so the edge case arises when the main
    // window's centre lies left of x 96 or above y 119.
    QTest::newRow("main window in its place") << QPoint(525, 139);
    QTest::newRow("main window near the top left") << QPoint(20, 10);
    QTest::newRow("main window partly off the screen") << QPoint(-400, -380);
}

void TestAbout::firstShowingIsCentred() {
    QFETCH(QPoint, mainWindowAt);

    WindowDriver& w = window();
    // The main window is moved before anything is shown, because the first showing of the About
    // window takes its place from it.
    w.window.move(mainWindowAt);
    QVERIFY(w.show());
    w.showAbout();
    AboutWindow* about = w.aboutWindow;
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // The geometry is read back after both windows are up, so the comparison uses where the main
    // window really stands, not the position that was asked for.
    const QRect main = w.window.frameGeometry();
    const QRect shown = about->frameGeometry();
    QVERIFY(shown.left() >= 0);
    QVERIFY(shown.top() >= 0);
    QVERIFY2(centredOrAtEdge(shown.left(), shown.width(), main.center().x()),
             qPrintable(QStringLiteral("%1 over %2").arg(shown.left()).arg(main.center().x())));
    QVERIFY2(centredOrAtEdge(shown.top(), shown.height(), main.center().y()),
             qPrintable(QStringLiteral("%1 over %2").arg(shown.top()).arg(main.center().y())));
}

void TestAbout::okHidesAndLaterShowingsKeepThePlace() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.showAbout();
    // A QPointer becomes null when its object is deleted, which lets the check after the click
    // tell a hidden window from a destroyed one.
    QPointer<AboutWindow> about = w.aboutWindow;
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QPoint place = about->pos();

    QTest::mouseClick(w.aboutOkButton, Qt::LeftButton);
    QVERIFY(!about.isNull());
    QTRY_VERIFY(about->isHidden());
    QVERIFY(w.window.isVisible());

    // The main window moved meanwhile: the About window comes back where it was, as it was.
    w.window.move(w.window.pos() + QPoint(-200, -100));
    w.showAbout();
    QTRY_VERIFY(about->isVisible());
    // Centring afresh would follow the main window's shift of (-200, -100), so an unchanged
    // position shows that the old place was kept.
    QCOMPARE(about->pos(), place);
    QCOMPARE(w.websiteLink->text(), QStringLiteral("Сайт"));
    QVERIFY(!w.aboutPicture->pixmap().isNull());
    QCOMPARE(aboutWindows().size(), 1);

    // Showing it while it is open leaves it where it stands.
    about->move(place + QPoint(30, 20));
    w.showAbout();
    QCOMPARE(about->pos(), place + QPoint(30, 20));
    QVERIFY(about->isVisible());
}

void TestAbout::siteOpensTheAddress() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.showAbout();
    AboutWindow* about = w.aboutWindow;
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // The picture and the credit line are no links.
    QTest::mouseClick(w.aboutPicture, Qt::LeftButton);
    QTest::mouseClick(w.creditLine, Qt::LeftButton);
    QVERIFY(w.platform.web.opened.isEmpty());

    QTest::mouseClick(w.websiteLink, Qt::LeftButton);
    // One click must open exactly one address; the clicks on the picture and the credit line have
    // left the list empty.
    QCOMPARE(w.platform.web.opened.size(), 1);
    const QUrl address = w.platform.web.opened.first();
    QCOMPARE(address, QUrl(QStringLiteral(VELUNAR_WEBSITE)));
    QVERIFY(about->isVisible());

    // A press on the link that is released elsewhere is no click.
    QWidget* link = w.websiteLink;
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    // The link is 57 by 17, so its bottom right is (56, 16) and the release falls at (76, 36),
    // outside it. The link must look at the release position and not just at the button.
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(20, 20));
    QCOMPARE(w.platform.web.opened.size(), 1);

    // A second click asks again with the same address.
    QTest::mouseClick(w.websiteLink, Qt::LeftButton);
    QCOMPARE(w.platform.web.opened, (QList<QUrl>{address, address}));
    QVERIFY(about->isVisible());
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

void TestAbout::mainWindowStaysUsable() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(w.aboutWindow));
    // Checks modality from both sides: the application has no modal widget, and the window does
    // not call itself modal.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!w.aboutWindow->isModal());

    // Works through the symptom test and then the diet page while the About window stays open,
    // because a modal window would block such input.
    w.click(w.startButton);
    QVERIFY(w.symptomList->isVisible());
    w.dietCommand->trigger();
    QVERIFY(w.dietPage->isVisible());
    QVERIFY(w.aboutWindow->isVisible());
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
    QVERIFY(w.platform.allAnswersUsed());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
