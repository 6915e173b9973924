// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the main window at start: layout, look, menu, focus order and the symptom list.
#include "knowledge/symptoms.h"
#include "windowsuite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// The result for any other kind of widget is a null string, which QString treats as equal to an
// empty one. Lists and panels therefore match the {} captions in initialControls_data.
QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return QString();
}

// Everything a user can see or change of one page, one control a line.
QStringList pageState(const WindowDriver& w, const QStringList& names) {
    // The state is kept as text, one entry a control or row, so two moments can be compared with a
    // single QCOMPARE, and a failure points at the first entry that differs.
    QStringList state;
    for (const QString& name : names) {
        const QWidget* widget = w.control(name);
        // isHidden() is the control's own flag and stays the same when its page is hidden, which
        // lets snapshots be compared across a page switch; isVisible() would change. The caption
        // goes in last because arg() searches the whole string, and a place marker inside a
        // caption would otherwise be filled by a later call.
        state.append(QStringLiteral("%1 hidden=%2 enabled=%3 [%4]")
                         .arg(name)
                         .arg(widget->isHidden())
                         .arg(widget->isEnabled())
                         .arg(captionOf(widget)));
        if (const auto* list = qobject_cast<const SymptomList*>(widget)) {
            QString flags;
            for (int i = 0; i < list->count(); ++i)
                flags += QStringLiteral("%1%2 ").arg(list->isTicked(i) ? 'x' : '-',
                                                     list->isItemEnabled(i) ? '+' : '#');
            // No selection is written as -1. The scroll position belongs to the state as well, so
            // a page switch that sent the list back to its top would be noticed.
            state.append(QStringLiteral("cb items %1 selected=%2 current=%3 scroll=%4")
                             .arg(flags)
                             .arg(list->selectedIndex().value_or(-1))
                             .arg(list->currentRow())
                             .arg(list->verticalScrollBar()->value()));
        }
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            state.append(
                QStringLiteral("%1 scrollbar=%2").arg(name).arg(memo->verticalScrollBarPolicy()));
        // The rows are recorded with their colour and selection besides their text, so a mark or a
        // choice that got lost shows up even when the words stay the same.
        if (const auto* report = qobject_cast<const ReportList*>(widget)) {
            for (int i = 0; i < report->rowCount(); ++i) {
                const ReportList::Row row = report->row(i);
                QStringList cells;
                for (int c = 0; c < report->columnCount(); ++c)
                    cells.append(row->text(c));
                // The colour is written in hexadecimal, padded with zeros to six digits: 255 would
                // read 0000ff.
                state.append(QStringLiteral("%1 row %2 [%3] colour=%4 selected=%5")
                                 .arg(name)
                                 .arg(i)
                                 .arg(cells.join(QLatin1Char('|')))
                                 .arg(ReportList::rowColour(row), 6, 16, QLatin1Char('0'))
                                 .arg(row->isSelected()));
            }
        }
    }
    return state;
}

// The darkest grey level in a part of the picture: the colour of the text drawn there.
int darkestGrey(const QImage& image, const QRect& area) {
    // Starts at the lightest value, so an empty area gives 255. The area must lie inside the
    // picture and be measured in its pixels, which differ from widget coordinates on a scaled
    // screen.
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

// Tests that read only properties of the built controls, such as stacking, fonts and colours, do
// not show the window. Those that click, draw or depend on the layout show it first.
class TestMainWindow : public WindowSuite {
    Q_OBJECT
private slots:
    void initialControls_data();
    void initialControls();
    void stackingOrder_data();
    void stackingOrder();
    void windowIsFixedWithoutMaximise();
    void upperBoxMatchesList();
    void menuCaptions();
    void fonts_data();
    void fonts();
    void colours_data();
    void colours();
    void tabOrder_data();
    void tabOrder();
    void tabWalksTheShownControls();
    void buttonsShowHand();
    void dietListColumns_data();
    void dietListColumns();
    void symptomListHoldsTheCatalogue_data();
    void symptomListHoldsTheCatalogue();
    void symptomListRows();
    void clicksOnEnabledItems();
    void disabledItemsCannotBeToggled();
    void disabledItemsAreGreyed();
    void testMenuOnTestPageChangesNothing();
    void switchingKeepsTestPage();
    void switchingKeepsDietPage();
};

// "hidden" is the control's own flag, while "visible" also takes its parents into account. LV, for
// example, is not hidden itself but cannot be seen, because Panel2 around it is hidden.
void TestMainWindow::initialControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");

    const QString client = QStringLiteral("client");
    const QString p1 = QStringLiteral("Panel1");
    const QString p2 = QStringLiteral("Panel2");
    // The tag of the row is also the object name that the test looks up, so it has to match the
    // name set in the window exactly.
    auto row = [](const char* name, const QString& parent, QRect geometry, const QString& caption,
                  bool hidden, bool visible, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << parent << geometry << caption << hidden
                            << visible << enabled;
    };
    // The two pages take the same place, one shown at a time.
    row("pages", client, {8, 8, 506, 465}, {}, false, true, true);
    row("Panel1", QStringLiteral("pages"), {0, 0, 506, 465}, {}, false, true, true);
    row("Panel2", QStringLiteral("pages"), {0, 0, 506, 465}, {}, true, false, true);

    row("Label1", p1, {8, 24, 209, 17}, QStringLiteral("Симптомы:"), true, false, true);
    row("Label2", p1, {8, 224, 209, 17}, QStringLiteral("Справка"), true, false, true);
    row("Memo1", p1, {8, 48, 488, 156}, Shown::IntroText, false, true, true);
    row("Memo2", p1, {8, 248, 488, 160}, {}, true, false, true);
    // Takes the same place as Memo1, one pixel wider. At the start Memo1 is shown there and this
    // list is hidden.
    row("cb", p1, {8, 48, 489, 156}, {}, true, false, true);
    row("b1", p1, {128, 416, 113, 33}, QStringLiteral("Продолжить"), false, true, false);
    row("b2", p1, {248, 416, 113, 33}, QStringLiteral("Подтвердить"), false, true, false);
    row("b3", p1, {368, 416, 129, 33}, QStringLiteral("Сохранить в файл"), false, true, false);
    // The only one of the page's four buttons that is enabled at the start, so a test can begin in
    // just one way.
    row("Button5", p1, {8, 416, 113, 33}, QStringLiteral("Начать тест"), false, true, true);

    // The diet page is hidden, so none of its controls can be seen yet.
    row("LV", p2, {8, 48, 489, 153}, {}, false, false, true);
    row("b4", p2, {8, 8, 145, 33}, QStringLiteral("Загрузить данные"), false, false, true);
    // Hidden by its own flag, as b6 is, and so it would stay out of sight even if the page were
    // shown now.
    row("b5", p2, {208, 208, 137, 33}, QStringLiteral("Отметить"), true, false, true);
    row("Button1", p2, {160, 416, 185, 33}, QStringLiteral("Сохранить"), false, false, false);
    row("Button2", p2, {352, 208, 145, 33}, QStringLiteral("Сортировать"), false, false, true);
    row("b6", p2, {160, 208, 41, 33}, QStringLiteral("-1"), true, false, true);
    row("LV1", p2, {8, 248, 489, 160}, {}, false, false, true);
    row("Button4", p2, {8, 416, 145, 33}, QStringLiteral("Сравнить"), false, false, true);
    row("Button3", p2, {352, 416, 145, 33}, QStringLiteral("Закрыть"), false, false, true);
    row("Panel3", p2, {160, 8, 337, 33}, {}, false, false, true);
    // The place is relative to Panel3 and not to the page, as the parent column says; the same
    // goes for st1 in Panel4.
    row("st2", QStringLiteral("Panel3"), {2, 2, 331, 27}, {}, false, false, true);
    row("Panel4", p2, {8, 208, 145, 33}, {}, false, false, true);
    row("st1", QStringLiteral("Panel4"), {2, 2, 139, 27}, {}, false, false, true);
}

void TestMainWindow::initialControls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, hidden);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);

    WindowDriver& w = window();
    QVERIFY(w.show());

    const QWidget* widget = w.control(name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(captionOf(widget), caption);
    QCOMPARE(widget->isHidden(), hidden);
    // isVisibleTo() goes through the parents up to the window, so a control on the hidden page
    // counts as not visible although its own flag says nothing of the kind.
    QCOMPARE(widget->isVisibleTo(&w.window), visible);
    QCOMPARE(widget->isEnabled(), enabled);
    // Starting without a remembered journal must not put any message before the user.
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

void TestMainWindow::stackingOrder_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("bottomToTop");

    // The names run from the bottom to the top, so where two controls overlap, the later one
    // covers the earlier.
    QTest::newRow("test page") << QStringLiteral("Panel1") << Names::QuestionnairePageControls;
    QTest::newRow("diet page") << QStringLiteral("Panel2")
                               << QStringList{QStringLiteral("LV"),      QStringLiteral("b4"),
                                              QStringLiteral("b5"),      QStringLiteral("Button1"),
                                              QStringLiteral("Button2"), QStringLiteral("b6"),
                                              QStringLiteral("LV1"),     QStringLiteral("Button4"),
                                              QStringLiteral("Button3"), QStringLiteral("Panel3"),
                                              QStringLiteral("Panel4")};
}

void TestMainWindow::stackingOrder() {
    QFETCH(QString, parent);
    QFETCH(QStringList, bottomToTop);

    WindowDriver& w = window();
    const QWidget* container = w.control(parent);
    QCOMPARE(container->objectName(), parent);
    QStringList children;
    // Qt keeps child widgets in stacking order, and raising one moves it to the end of this list.
    // Children that are not named in the data are passed over, while a named one that is absent or
    // out of place makes the comparison fail.
    for (const QObject* child : container->children())
        if (child->isWidgetType() && bottomToTop.contains(child->objectName()))
            children.append(child->objectName());
    QCOMPARE(children, bottomToTop);
}

void TestMainWindow::windowIsFixedWithoutMaximise() {
    WindowDriver& w = window();
    QVERIFY(w.show());

    QCOMPARE(w.window.windowTitle(), QStringLiteral("Велунар"));
    QCOMPARE(w.window.centralWidget()->objectName(), QStringLiteral("client"));
    QCOMPARE(w.window.centralWidget()->size(), QSize(520, 482));
    QCOMPARE(w.window.centralWidget()->geometry().top(),
             w.window.menuBar()->geometry().bottom() + 1);
    // Equal minimum and maximum sizes are what keep the window fixed, and the request further down
    // for 100 by 80 pixels more has to be held back by them.
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    QCOMPARE(w.window.size(), w.window.minimumSize());

    const Qt::WindowFlags flags = w.window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));

    // A resize request, as the window manager would send one, does not change the window.
    const QSize before = w.window.size();
    w.window.resize(before + QSize(100, 80));
    QCOMPARE(w.window.size(), before);
    w.window.showMaximized();
    // Waits because a change of window state may be settled only after further events. The client
    // area is compared, as it is the part the controls are placed in.
    QTRY_COMPARE(w.window.centralWidget()->size(), QSize(520, 482));
}

void TestMainWindow::upperBoxMatchesList() {
    WindowDriver& w = window();
    QVERIFY(w.show());

    QPlainTextEdit* upperBox = w.introAndResult;
    QPlainTextEdit* lowerBox = w.noteAndSources;
    // Eight rows of 19 pixels take 152, which leaves 4 pixels of the 156 for the frame.
    QCOMPARE(w.symptomList->height(), 156);
    QCOMPARE(upperBox->height(), w.symptomList->height());
    QCOMPARE(upperBox->pos(), w.symptomList->pos());
    QCOMPARE(upperBox->toPlainText(), Shown::IntroText);
    // One block means the text has no hard line breaks, so the lines a user sees come from
    // wrapping at the width of the box.
    QCOMPARE(upperBox->document()->blockCount(), 1);

    QVERIFY(upperBox->isReadOnly());
    QVERIFY(lowerBox->isReadOnly());
    QCOMPARE(upperBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(lowerBox->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(upperBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(lowerBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Typing into the upper box changes nothing.
    upperBox->setFocus();
    // Letters would add text, while Delete and Backspace would remove it, so both directions are
    // tried on the read-only box.
    QTest::keyClicks(upperBox, QStringLiteral("abc"));
    QTest::keyClick(upperBox, Qt::Key_Delete);
    QTest::keyClick(upperBox, Qt::Key_Backspace);
    QCOMPARE(upperBox->toPlainText(), Shown::IntroText);
}

void TestMainWindow::menuCaptions() {
    WindowDriver& w = window();
    const QList<QAction*> actions = w.window.menuBar()->actions();
    QStringList captions;
    QStringList names;
    for (const QAction* action : actions) {
        captions.append(action->text());
        names.append(action->objectName());
        // An entry without a submenu acts at once when it is clicked, which the tests that choose
        // commands from the bar build on.
        QVERIFY2(!action->menu(), qPrintable(action->objectName()));
        QVERIFY(action->isVisible());
        QVERIFY(action->isEnabled());
    }
    // The blanks at the end of the first caption are part of it and must stay for the comparison
    // to hold.
    QCOMPARE(captions, (QStringList{QStringLiteral("Тест   "), QStringLiteral("Рацион питания"),
                                    QStringLiteral("о программе")}));
    // The object names do not follow the order in the bar: N3 stands second and N2 last.
    QCOMPARE(names,
             (QStringList{QStringLiteral("N1"), QStringLiteral("N3"), QStringLiteral("N2")}));
}

// Sizes are in pixels, since the controls have fixed places in pixels and a size in points would
// grow with the resolution of the screen.
void TestMainWindow::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    const QString times = QStringLiteral("Times New Roman");
    const QString sans = QStringLiteral("MS Sans Serif");
    auto row = [](const char* name, const QString& family, int size, bool bold, bool italic) {
        QTest::newRow(name) << QString::fromLatin1(name) << family << size << bold << italic;
    };
    row("Form1", times, 13, false, false);
    row("Label1", times, 16, true, false);
    row("Label2", times, 16, true, false);
    row("Memo1", times, 16, false, false);
    row("Memo2", times, 13, false, false);
    row("cb", times, 16, false, false);
    row("b1", times, 13, false, false);
    row("Button5", times, 13, false, false);
    row("LV", times, 13, false, false);
    row("b4", times, 13, false, false);
    // The two buttons below the food list, b5 and b6, differ from the others in both family and
    // size, and only b6 is bold.
    row("b5", sans, 11, false, false);
    row("b6", sans, 11, true, false);
    row("Button3", times, 13, false, false);
    row("st1", times, 16, false, true);
    row("st2", times, 16, false, true);
}

void TestMainWindow::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    WindowDriver& w = window();
    // "Form1" stands for the main window itself, which is taken directly and not looked up among
    // the controls.
    const QWidget* widget = name == QLatin1String("Form1") ? &w.window : w.control(name);
    const QFont font = widget->font();
    // family() returns the family that was asked for and not the one the system put in its place,
    // so the test does not need these fonts to be installed.
    QCOMPARE(font.family(), family);
    // pixelSize() is -1 for a font whose size was set in points, so this also fails if the unit
    // was changed.
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
}

void TestMainWindow::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");

    const QColor skyBlue(166, 202, 240);
    const QColor cream(255, 251, 240);
    const QColor lime(0, 255, 0);
    const QColor grey(128, 128, 128);
    // Here the tag and the object name are separate, so that a failure names the part a user sees,
    // such as "day text", instead of st1.
    auto row = [](const char* tag, const char* name, QPalette::ColorRole role, QColor colour) {
        QTest::newRow(tag) << QString::fromLatin1(name) << role << colour;
    };
    // Text colours are looked up under WindowText, the backgrounds of pages and panels under
    // Window, and those of the text boxes under Base, the role that edit fields paint with.
    row("window background", "client", QPalette::Window, skyBlue);
    row("test page", "Panel1", QPalette::Window, skyBlue);
    row("diet page", "Panel2", QPalette::Window, skyBlue);
    row("upper box", "Memo1", QPalette::Base, cream);
    row("lower box", "Memo2", QPalette::Base, cream);
    row("Label1 text", "Label1", QPalette::WindowText, grey);
    row("Label2 text", "Label2", QPalette::WindowText, grey);
    row("file name box", "Panel3", QPalette::Window, cream);
    row("day box", "Panel4", QPalette::Window, cream);
    row("file name text", "st2", QPalette::WindowText, lime);
    row("day text", "st1", QPalette::WindowText, lime);
}

void TestMainWindow::colours() {
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);

    WindowDriver& w = window();
    const QWidget* widget =
        name == QLatin1String("client") ? w.window.centralWidget() : w.control(name);
    QCOMPARE(widget->objectName(), name);
    // Both groups are checked, so that the colours stay as they are when another window becomes
    // the active one.
    QCOMPARE(widget->palette().color(QPalette::Active, role), colour);
    QCOMPARE(widget->palette().color(QPalette::Inactive, role), colour);
    // A background colour shows only when the widget paints its background.
    if (role == QPalette::Window)
        QVERIFY(widget->autoFillBackground());
}

void TestMainWindow::tabOrder_data() {
    QTest::addColumn<QStringList>("order");

    QTest::newRow("test page") << QStringList{QStringLiteral("cb"), QStringLiteral("b1"),
                                              QStringLiteral("b2"), QStringLiteral("b3"),
                                              QStringLiteral("Button5")};
    QTest::newRow("diet page") << QStringList{
        QStringLiteral("LV"),      QStringLiteral("b4"),      QStringLiteral("b5"),
        QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3"),
        QStringLiteral("b6"),      QStringLiteral("LV1"),     QStringLiteral("Button4")};
}

void TestMainWindow::tabOrder() {
    QFETCH(QStringList, order);

    WindowDriver& w = window();
    QWidget* first = w.control(order.first());
    // Gathers the listed controls in the order in which the focus chain meets them. The chain is a
    // ring that also holds widgets outside the list, which are left out.
    QStringList chain;
    QWidget* widget = first;
    // The first control is both the start and the end of the walk. The condition therefore has to
    // be tested after the step, or the loop would stop before it had moved at all.
    do {
        if (order.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain.append(widget->objectName());
        // The chain also contains hidden and disabled widgets, so the whole order can be read
        // without showing the window or bringing the controls into use.
        widget = widget->nextInFocusChain();
    } while (widget != first);
    QCOMPARE(chain, order);

    // Being in the chain does not yet mean that Tab stops there, so the policy is checked as well.
    // It is tested as a bit because wider policies such as StrongFocus include TabFocus.
    for (const QString& name : order)
        QVERIFY2(w.control(name)->focusPolicy() & Qt::TabFocus, qPrintable(name));
    // The two text boxes can be given the focus by other means, but Tab must pass them by.
    for (const char* name : {"Memo1", "Memo2"})
        QVERIFY2(!(w.control(QString::fromLatin1(name))->focusPolicy() & Qt::TabFocus), name);
}

void TestMainWindow::tabWalksTheShownControls() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    // QApplication::focusWidget() is null as long as no window of the program is active, so the
    // activation has to come before the focus is read.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));

    // While ticking, the list, "Продолжить" and "Начать тест" are the only controls to reach.
    w.click(w.startButton);
    w.symptomList->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), w.symptomList);
    QStringList walk;
    // Three presses for three stops: the walk starts on the list and must end on it again.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walk,
             (QStringList{QStringLiteral("b1"), QStringLiteral("Button5"), QStringLiteral("cb")}));
}

void TestMainWindow::buttonsShowHand() {
    WindowDriver& w = window();
    const QList<QPushButton*> buttons = w.window.centralWidget()->findChildren<QPushButton*>();
    // Four buttons on the test page and seven on the diet page. The count also keeps the loop from
    // passing merely because no buttons were found.
    QCOMPARE(buttons.size(), 11);
    for (const QPushButton* button : buttons) {
        // Without a cursor of its own a widget reports its parent's, so the attribute shows that
        // the hand was set on the button itself.
        QVERIFY2(button->testAttribute(Qt::WA_SetCursor), qPrintable(button->objectName()));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TestMainWindow::dietListColumns_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    // The columns add up to 460 pixels here and to 466 for the vitamins, both within the 489
    // pixels of the lists.
    QTest::newRow("foods") << QStringLiteral("LV")
                           << QStringList{QStringLiteral("Питание"), QStringLiteral("Принято"),
                                          QStringLiteral("Последний прием")}
                           << QList<int>{200, 80, 180};
    QTest::newRow("vitamins") << QStringLiteral("LV1")
                              << QStringList{QStringLiteral("Авитаминоз"),
                                             QStringLiteral("Лечение")}
                              << QList<int>{248, 218};
}

// The lists are built hidden; once the page is shown their headers stand laid out, side by side
// at the widths they were given.
void TestMainWindow::dietListColumns() {
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);

    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    const auto* list = qobject_cast<const ReportList*>(w.control(name));
    QVERIFY(list);
    const QHeaderView* header = list->header();
    // Sizes and places are read only after the header has been laid out, which may take some
    // events after the page is shown.
    QTRY_VERIFY(header->isVisible() && header->height() > 0);

    QCOMPARE(header->count(), titles.size());
    // Adds up where the next column has to begin. For the foods that gives 0, 200 and 280, and 460
    // as the full length.
    int left = 0;
    for (int column = 0; column < titles.size(); ++column) {
        QCOMPARE(list->model()->headerData(column, Qt::Horizontal).toString(), titles.at(column));
        QCOMPARE(header->sectionSize(column), widths.at(column));
        QCOMPARE(header->sectionViewportPosition(column), left);
        left += widths.at(column);
    }
    // The sum must also be the length of the header, so a last column stretched to fill the list
    // would fail here.
    QCOMPARE(header->length(), left);
}

// The rows are the two ends of the list and the places where a text is easily damaged or swapped:
// a blank at the end, a star, and the neighbours 71 and 72, which begin with the same words.
void TestMainWindow::symptomListHoldsTheCatalogue_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    QTest::newRow("first") << 0 << QStringLiteral("Беспокойство");
    QTest::newRow("trailing blank kept") << 13 << QStringLiteral("Галлюцинации ");
    QTest::newRow("starred") << 34 << QStringLiteral("Малокровие (анемия) *");
    QTest::newRow("plain") << 35 << QStringLiteral("Мышечная дистрофия");
    QTest::newRow("star before letter") << 71 << QStringLiteral("Себорейный дерматит *");
    QTest::newRow("after the starred twin")
        << 72 << QStringLiteral("Себорейный дерматит носа, губных складок");
    QTest::newRow("trailing blank near the end")
        << 89 << QStringLiteral("Трещины на коже и воспаления ");
    QTest::newRow("last") << 95
                          << QStringLiteral(
                                 "Язвенная болезнь желудка и двенадцатиперстной кишки *");
}

void TestMainWindow::symptomListHoldsTheCatalogue() {
    QFETCH(int, index);
    QFETCH(QString, text);

    WindowDriver& w = window();
    SymptomList* list = w.symptomList;
    // The texts of the data are written out in full, independent of the catalogue that
    // symptomListRows compares with. The count comes first, so that row 95 is known to exist
    // before it is read.
    QCOMPARE(list->count(), 96);
    QCOMPARE(list->item(index)->text(), text);
}

void TestMainWindow::symptomListRows() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);
    SymptomList* list = w.symptomList;
    QTRY_VERIFY(list->isVisible());

    QCOMPARE(list->count(), 96);
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(list->item(i)->text(), Knowledge::symptomCatalogue().at(i));
        QVERIFY(!list->isTicked(i));
        QVERIFY(list->isItemEnabled(i));
        // A view draws a check box only when the model has a value for this role. isTicked() alone
        // could not tell an unticked item from one without a box.
        QVERIFY(list->item(i)->data(Qt::CheckStateRole).isValid());
    }
    QCOMPARE(list->visualRect(w.symptomIndex(0)).height(), 19);
    // The last row is far out of sight at this point, but its rectangle still has a height to
    // compare.
    QCOMPARE(list->visualRect(w.symptomIndex(95)).height(), 19);
    // Eight whole rows show; the frame is the style's, so a sliver of a ninth may too.
    QCOMPARE(list->viewport()->height() / 19, 8);
    QCOMPARE(list->indexAt(QPoint(5, 7 * 19 + 1)).row(), 7);
    QCOMPARE(list->selectedIndex().value_or(-1), -1);
}

void TestMainWindow::clicksOnEnabledItems() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);
    SymptomList* list = w.symptomList;
    QTRY_VERIFY(list->isVisible());

    const QRect box = w.checkBoxRect(2);
    QVERIFY(!box.isEmpty());
    QVERIFY(list->visualRect(w.symptomIndex(2)).contains(box));
    // The point that clickSymptom uses must be outside the box, or a click meant to select an item
    // would tick it too.
    QVERIFY(!box.contains(w.symptomTextPoint(2)));

    w.clickCheckBox(2);
    QVERIFY(list->isTicked(2));
    w.clickCheckBox(2);
    QVERIFY(!list->isTicked(2));

    w.clickSymptom(4);
    QCOMPARE(list->selectedIndex().value_or(-1), 4);
    QVERIFY(!list->isTicked(4));

    // Space acts on the current row, which is 4 since the click on its text.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(list->isTicked(4));
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!list->isTicked(4));

    // A check box far down the list is reached after scrolling to it.
    w.clickCheckBox(90);
    QVERIFY(list->isTicked(90));
    // Rows 2 and 4 were each switched on and off again, so row 90 must be the only tick. A second
    // one would mean that the scrolling made a click land on the wrong row.
    QCOMPARE(list->tickedFlags().count(true), 1);
}

void TestMainWindow::disabledItemsCannotBeToggled() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);
    SymptomList* list = w.symptomList;
    QTRY_VERIFY(list->isVisible());

    // "Мышечная дистрофия" alone finds vitamin E, so "Продолжить" greys out every other item.
    w.clickCheckBox(35);
    QVERIFY(list->isTicked(35));
    w.click(w.reviewButton);
    // The neighbours 34 and 35 are compared so that greying which is off by one row would be
    // caught.
    QVERIFY(!list->isItemEnabled(34));
    QVERIFY(list->isItemEnabled(35));

    // Three attempts to tick the greyed item follow: a click on its box, a click on its text and
    // Space. The text click still has to select it, and Space must not take that selection away.
    w.clickCheckBox(34);
    QVERIFY(!list->isTicked(34));
    w.clickSymptom(34);
    QCOMPARE(list->selectedIndex().value_or(-1), 34);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!list->isTicked(34));
    QCOMPARE(list->selectedIndex().value_or(-1), 34);

    // The ticked item stays enabled and can be unticked and ticked again.
    w.clickCheckBox(35);
    QVERIFY(!list->isTicked(35));
    // Selects row 35 so that the Space after it acts on this row and not on the greyed one.
    w.clickSymptom(35);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(list->isTicked(35));
    QCOMPARE(list->tickedFlags().count(true), 1);
    QVERIFY(w.platform.messages.informed.isEmpty());
}

void TestMainWindow::disabledItemsAreGreyed() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);
    SymptomList* list = w.symptomList;
    QTRY_VERIFY(list->isVisible());
    w.clickCheckBox(35);
    w.click(w.reviewButton);
    // Select an item out of sight, so that neither compared row is drawn as selected.
    w.clickSymptom(90);
    // Puts row 35 at the top with 36 directly below, since only rows inside the viewport are in
    // the picture.
    list->scrollTo(w.symptomIndex(35), QAbstractItemView::PositionAtTop);

    const QImage image = list->viewport()->grab().toImage();
    // On a scaled screen the picture has more pixels than the widget has units, so the areas are
    // multiplied by this ratio before they are read: at 2, the point 20,2 becomes 40,4.
    const qreal ratio = image.devicePixelRatio();
    auto textArea = [&](int row) {
        const QRect item = list->visualRect(w.symptomIndex(row));
        const QRect box = w.checkBoxRect(row);
        // Starts 4 pixels to the right of the check box so that its lines are not taken for text,
        // and leaves out 2 pixels at the top and bottom, which keeps the neighbouring rows away.
        const QRect area(box.right() + 4, item.top() + 2, item.width() / 2, item.height() - 4);
        return QRect((area.topLeft() * ratio), (area.size() * ratio));
    };
    const int enabledInk = darkestGrey(image, textArea(35));
    const int disabledInk = darkestGrey(image, textArea(36));
    // Ink is compared by a margin and not by exact colours, because drawing text blends its edges.
    // If the enabled text measures 20, the greyed one has to measure at least 81.
    QVERIFY2(enabledInk < 100, qPrintable(QString::number(enabledInk)));
    QVERIFY2(disabledInk > enabledInk + 60,
             qPrintable(QStringLiteral("%1 vs %2").arg(disabledInk).arg(enabledInk)));
}

void TestMainWindow::testMenuOnTestPageChangesNothing() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.click(w.startButton);
    w.clickCheckBox(35);
    // A tick on one row and a selection on another give the page something to lose if the command
    // started the test afresh.
    w.clickSymptom(40);

    const QStringList testPage = pageState(w, Names::QuestionnairePageControls);
    const QStringList dietPage = pageState(w, Names::DietPageControls);
    QVERIFY(w.chooseMenu(w.testCommand));
    QCOMPARE(pageState(w, Names::QuestionnairePageControls), testPage);
    QCOMPARE(pageState(w, Names::DietPageControls), dietPage);
    QVERIFY(w.questionnairePage->isVisible());
    QVERIFY(w.dietPage->isHidden());
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

void TestMainWindow::switchingKeepsTestPage() {
    WindowDriver& w = window();
    QVERIFY(w.show());
    SymptomList* list = w.symptomList;

    // Narrowed: two ticks, one of them taken back, another item selected.
    w.click(w.startButton);
    w.clickCheckBox(35);
    w.clickCheckBox(95);
    w.click(w.reviewButton);
    w.clickCheckBox(35);
    w.clickSymptom(60);
    const QStringList before = pageState(w, Names::QuestionnairePageControls);

    QVERIFY(w.chooseMenu(w.dietCommand));
    QTRY_VERIFY(w.dietPage->isVisible());
    // The test page is out of sight now, yet its snapshot must be the same, because it records the
    // controls' own flags and not whether they can be seen.
    QCOMPARE(pageState(w, Names::QuestionnairePageControls), before);

    QVERIFY(w.chooseMenu(w.testCommand));
    QTRY_VERIFY(w.dietPage->isHidden());
    QCOMPARE(pageState(w, Names::QuestionnairePageControls), before);
    QVERIFY(list->isVisible());
    // Equal snapshots only say that nothing changed. These checks name the state itself: narrowed,
    // with row 95 ticked, 35 not, and 60 selected.
    QVERIFY(!w.reviewButton->isEnabled());
    QVERIFY(w.confirmButton->isEnabled());
    QVERIFY(!list->isTicked(35));
    QVERIFY(list->isTicked(95));
    QCOMPARE(list->selectedIndex().value_or(-1), 60);

    // No journal was remembered, so opening the diet page asked and read nothing.
    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
    QCOMPARE(w.platform.dialogs.openRuns, 0);
    QVERIFY(w.platform.allAnswersUsed());
}

void TestMainWindow::switchingKeepsDietPage() {
    WindowDriver& w = window();
    const QString journal = w.platform.path(QStringLiteral("journal.txt"));
    QVERIFY(Fixtures::writeLines(journal, Fixtures::exampleResult()));
    // The path has to be in the setting before the diet page is first opened, because opening the
    // page is what loads the remembered journal.
    w.platform.setting->write(journal);
    QVERIFY(w.show());

    // Triggers the command directly, without a click on the menu bar.
    w.dietCommand->trigger();
    auto* foods = w.foodList;
    QCOMPARE(foods->rowCount(), 10);
    // The label shows the bare file name, although the setting holds the full path.
    QCOMPARE(w.fileNameLabel->text(), QStringLiteral("journal.txt"));
    // Choosing a row brings up the mark button, so the snapshot taken next holds more than the
    // page had right after loading.
    foods->setCurrentItem(foods->row(3));
    QVERIFY(w.markButton->isVisible());
    const QStringList dietPage = pageState(w, Names::DietPageControls);

    w.testCommand->trigger();
    QVERIFY(w.dietPage->isHidden());
    w.click(w.startButton);
    w.clickCheckBox(35);
    // Taken while the diet page is hidden and compared after it is shown again, so both pages are
    // checked for the same switch.
    const QStringList testPage = pageState(w, Names::QuestionnairePageControls);

    // The remembered journal changed meanwhile: the open page is shown, not reloaded.
    QVERIFY(Fixtures::writeBytes(journal, QByteArrayLiteral("changed\r\n")));
    w.dietCommand->trigger();
    QVERIFY(w.dietPage->isVisible());
    // The ten rows, their colours and the chosen row all have to be as before, so reading the
    // changed file would show here.
    QCOMPARE(pageState(w, Names::DietPageControls), dietPage);
    QCOMPARE(pageState(w, Names::QuestionnairePageControls), testPage);

    QVERIFY(w.platform.messages.informed.isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
    QVERIFY(w.platform.allAnswersUsed());
}

// Builds the application object and runs the slots. The class is declared in a source file, so the
// meta-object code made for it is included below, where the class is already known.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
