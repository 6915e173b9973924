// Window tests of the About window: its look, placement, "ok", the site link, and that it is
// modeless.
#include "Unit1.h"
#include "Unit2.h"
#include "scripted.h"
#include "symptomlist.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A shown main window on scripted edges, with its About window.
struct Window {
    TestPlatform p;
    TForm1 w{p.platform()};

    QAction* action(const QString& name) const {
        auto* action = w.findChild<QAction*>(name);
        if (!action)
            qFatal("the main window has no menu command %s", qPrintable(name));
        return action;
    }
    TForm2* about() const {
        auto* about = w.findChild<TForm2*>(QStringLiteral("Form2"));
        if (!about)
            qFatal("the main window has no About window");
        return about;
    }
    template <class T = QWidget> T* aboutControl(const QString& name) const {
        T* widget = about()->findChild<T*>(name);
        if (!widget)
            qFatal("the About window has no control %s", qPrintable(name));
        return widget;
    }
    void showAbout() const { action(QStringLiteral("N2"))->trigger(); }
};

QList<QWidget*> aboutWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<TForm2*>(widget))
            windows.append(widget);
    return windows;
}

// True when, along one axis, the window is centred on the centre, or pushed to 0 where
// centring would put it before the screen's edge.
bool centredOrAtEdge(int position, int size, int centre) {
    const int centred = centre - size / 2;
    return qAbs(position - centred) <= 1 || (position == 0 && centred < 0);
}

} // namespace

class TestAbout : public QObject {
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
    QVERIFY(aboutWindows().isEmpty());
}

void TestAbout::windowLook() {
    Window window;
    TForm2* about = window.about();
    QVERIFY(about->isWindow());
    QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(about->size(), QSize(193, 238));
    QCOMPARE(about->minimumSize(), QSize(193, 238));
    QCOMPARE(about->maximumSize(), QSize(193, 238));
    QCOMPARE(about->palette().color(QPalette::Window), QColor(166, 202, 240));
    QVERIFY(about->autoFillBackground());
    QCOMPARE(about->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(about->font().pixelSize(), 13);
    QCOMPARE(about->windowModality(), Qt::NonModal);
}

void TestAbout::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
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

    Window window;
    const QWidget* control = window.aboutControl(name);
    QCOMPARE(control->parentWidget(), window.about());
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(!control->isHidden());

    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!(button->focusPolicy() & Qt::TabFocus));
        return;
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    QVERIFY(label);
    if (name == QLatin1String("Image1")) {
        QVERIFY(!label->pixmap().isNull());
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
    Window window;
    // The link overlaps the picture's top right corner and is drawn over it.
    const QRect overlap = window.aboutControl(QStringLiteral("Image1"))
                              ->geometry()
                              .intersected(window.aboutControl(QStringLiteral("St4"))->geometry());
    QVERIFY(!overlap.isEmpty());
    QCOMPARE(window.about()->childAt(overlap.center()), window.aboutControl(QStringLiteral("St4")));
}

void TestAbout::createdHidden() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    QCOMPARE(aboutWindows().size(), 1);
    QVERIFY(window.about()->isHidden());
}

void TestAbout::showingTwiceLeavesOne() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));

    window.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(window.about()));
    const QPoint place = window.about()->pos();
    QMenuBar* bar = window.w.menuBar();
    QSignalSpy triggered(window.action(QStringLiteral("N2")), &QAction::triggered);
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window.action(QStringLiteral("N2"))).center());
    QCOMPARE(triggered.count(), 1);

    QCOMPARE(aboutWindows().size(), 1);
    QCOMPARE(window.w.findChildren<TForm2*>().size(), 1);
    QVERIFY(window.about()->isVisible());
    QCOMPARE(window.about()->pos(), place);
    QVERIFY(window.p.web.opened.isEmpty());
}

void TestAbout::firstShowingIsCentred_data() {
    QTest::addColumn<QPoint>("mainWindowAt");

    QTest::newRow("main window in its place") << QPoint(525, 139);
    QTest::newRow("main window near the top left") << QPoint(20, 10);
    QTest::newRow("main window partly off the screen") << QPoint(-400, -380);
}

void TestAbout::firstShowingIsCentred() {
    QFETCH(QPoint, mainWindowAt);

    Window window;
    window.w.move(mainWindowAt);
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    window.showAbout();
    TForm2* about = window.about();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    const QRect main = window.w.frameGeometry();
    const QRect shown = about->frameGeometry();
    QVERIFY(shown.left() >= 0);
    QVERIFY(shown.top() >= 0);
    QVERIFY2(centredOrAtEdge(shown.left(), shown.width(), main.center().x()),
             qPrintable(QStringLiteral("%1 over %2").arg(shown.left()).arg(main.center().x())));
    QVERIFY2(centredOrAtEdge(shown.top(), shown.height(), main.center().y()),
             qPrintable(QStringLiteral("%1 over %2").arg(shown.top()).arg(main.center().y())));
}

void TestAbout::okHidesAndLaterShowingsKeepThePlace() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    window.showAbout();
    QPointer<TForm2> about = window.about();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    const QPoint place = about->pos();

    QTest::mouseClick(window.aboutControl<QPushButton>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!about.isNull());
    QTRY_VERIFY(about->isHidden());
    QVERIFY(window.w.isVisible());

    // The main window moved meanwhile: the About window comes back where it was, as it was.
    window.w.move(window.w.pos() + QPoint(-200, -100));
    window.showAbout();
    QTRY_VERIFY(about->isVisible());
    QCOMPARE(about->pos(), place);
    QCOMPARE(window.aboutControl<QLabel>(QStringLiteral("St4"))->text(), QStringLiteral("Сайт"));
    QVERIFY(!window.aboutControl<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
    QCOMPARE(aboutWindows().size(), 1);

    // Showing it while it is open leaves it where it stands.
    about->move(place + QPoint(30, 20));
    window.showAbout();
    QCOMPARE(about->pos(), place + QPoint(30, 20));
    QVERIFY(about->isVisible());
}

void TestAbout::siteOpensTheAddress() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    window.showAbout();
    TForm2* about = window.about();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    // The picture and the credit line are no links.
    QTest::mouseClick(window.aboutControl(QStringLiteral("Image1")), Qt::LeftButton);
    QTest::mouseClick(window.aboutControl(QStringLiteral("St1")), Qt::LeftButton);
    QVERIFY(window.p.web.opened.isEmpty());

    QTest::mouseClick(window.aboutControl(QStringLiteral("St4")), Qt::LeftButton);
    QCOMPARE(window.p.web.opened.size(), 1);
    const QUrl address = window.p.web.opened.first();
    QCOMPARE(address, QUrl(QStringLiteral(VELUNAR_WEBSITE)));
    QVERIFY(about->isVisible());

    // A press on the link that is released elsewhere is no click.
    QWidget* link = window.aboutControl(QStringLiteral("St4"));
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(20, 20));
    QCOMPARE(window.p.web.opened.size(), 1);

    // A second click asks again with the same address.
    QTest::mouseClick(window.aboutControl(QStringLiteral("St4")), Qt::LeftButton);
    QCOMPARE(window.p.web.opened, (QList<QUrl>{address, address}));
    QVERIFY(about->isVisible());
    QVERIFY(window.p.messages.informed.isEmpty());
    QVERIFY(window.p.messages.errors.isEmpty());
}

void TestAbout::mainWindowStaysUsable() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    window.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(window.about()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!window.about()->isModal());

    auto* start = window.w.centralWidget()->findChild<QPushButton*>(QStringLiteral("Button5"));
    QVERIFY(start);
    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(window.w.centralWidget()->findChild<SymptomList*>(QStringLiteral("cb"))->isVisible());
    window.action(QStringLiteral("N3"))->trigger();
    QVERIFY(window.w.centralWidget()->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible());
    QVERIFY(window.about()->isVisible());
    QVERIFY(window.p.messages.informed.isEmpty());
    QVERIFY(window.p.messages.errors.isEmpty());
    QVERIFY(window.p.allAnswersUsed());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
