// SPDX-License-Identifier: GPL-3.0-or-later
// The shared window driver: finding controls by name, clicking them and reading the lists.
#include "windowdriver.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>

// Plays a user on a real main window: it sends mouse, key and drag events and reads back what the
// lists show. Each constructor builds the window on its platform and then looks up the controls,
// so the other methods work on ready pointers. Whatever needs a file dialog's answer queues it
// before the click, because the dialog is asked for while the click is handled. List helpers
// scroll a row into view before they take its rectangle, since clicks are aimed in viewport
// coordinates.
WindowDriver::WindowDriver()
    : m_ownPlatform(std::make_unique<TestPlatform>()), platform(*m_ownPlatform),
      window(platform.platform()) {
    findControls();
}

// Leaves m_ownPlatform null. The platform is the caller's and has to live longer than this driver.
WindowDriver::WindowDriver(TestPlatform& platform)
    : platform(platform), window(platform.platform()) {
    findControls();
}

// Only file access goes through the other store; dialog answers and recorded messages are still
// those of the given platform.
WindowDriver::WindowDriver(TestPlatform& platform, FileStore& files)
    : platform(platform), window(platform.withFiles(files)) {
    findControls();
}

// Members are destroyed in reverse order of declaration, so the window goes before a platform of
// the driver's own.
WindowDriver::~WindowDriver() = default;

// Pages and windows built on demand are built before they are searched, as findChild sees only
// objects that exist. Missing names are collected rather than stopping at the first, so one
// warning lists them all.
void WindowDriver::findControls() {
    // Each page is searched on its own: the About window has a "Button1" too.
    const QWidget* client = window.centralWidget();
    // The controls of a test under way are built by the first "Начать тест"; a test finds them
    // from the start.
    window.questionnairePage()->buildTestControls();
    // If this panel is missing, the lookups below get a null parent and are recorded too: ten
    // names in all, the panel and its nine controls.
    questionnairePage = find<QWidget>(client, QStringLiteral("Panel1"));
    listCaption = find<QLabel>(questionnairePage, QStringLiteral("Label1"));
    noteCaption = find<QLabel>(questionnairePage, QStringLiteral("Label2"));
    introAndResult = find<QPlainTextEdit>(questionnairePage, QStringLiteral("Memo1"));
    noteAndSources = find<QPlainTextEdit>(questionnairePage, QStringLiteral("Memo2"));
    symptomList = find<SymptomList>(questionnairePage, QStringLiteral("cb"));
    reviewButton = find<QPushButton>(questionnairePage, QStringLiteral("b1"));
    confirmButton = find<QPushButton>(questionnairePage, QStringLiteral("b2"));
    saveResultButton = find<QPushButton>(questionnairePage, QStringLiteral("b3"));
    startButton = find<QPushButton>(questionnairePage, QStringLiteral("Button5"));

    // The diet page is built when first asked for; a test finds its controls from the start.
    window.dietPage();
    dietPage = find<QWidget>(client, QStringLiteral("Panel2"));
    foodList = find<ReportList>(dietPage, QStringLiteral("LV"));
    vitaminList = find<ReportList>(dietPage, QStringLiteral("LV1"));
    loadButton = find<QPushButton>(dietPage, QStringLiteral("b4"));
    markButton = find<QPushButton>(dietPage, QStringLiteral("b5"));
    unmarkButton = find<QPushButton>(dietPage, QStringLiteral("b6"));
    saveButton = find<QPushButton>(dietPage, QStringLiteral("Button1"));
    sortButton = find<QPushButton>(dietPage, QStringLiteral("Button2"));
    closeButton = find<QPushButton>(dietPage, QStringLiteral("Button3"));
    compareButton = find<QPushButton>(dietPage, QStringLiteral("Button4"));
    dayLabel = find<QLabel>(dietPage, QStringLiteral("st1"));
    fileNameLabel = find<QLabel>(dietPage, QStringLiteral("st2"));

    // Searched from the window itself, because the menu bar lies outside the central widget.
    testCommand = find<QAction>(&window, QStringLiteral("N1"));
    dietCommand = find<QAction>(&window, QStringLiteral("N3"));
    aboutCommand = find<QAction>(&window, QStringLiteral("N2"));

    // The About window is built when first asked for; a test looks at it as if shown.
    window.aboutWindow();
    aboutWindow = find<AboutWindow>(&window, QStringLiteral("Form2"));
    aboutPicture = find<QLabel>(aboutWindow, QStringLiteral("Image1"));
    creditLine = find<QLabel>(aboutWindow, QStringLiteral("St1"));
    websiteLink = find<QLabel>(aboutWindow, QStringLiteral("St4"));
    aboutOkButton = find<QPushButton>(aboutWindow, QStringLiteral("Button1"));

    // Only a warning: the driver still comes up, with null pointers for what is missing. Check
    // complete() before using the controls.
    if (!m_missing.isEmpty())
        qWarning("the window has no control %s", qPrintable(m_missing.join(QStringLiteral(", "))));
}

bool WindowDriver::show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Activation is asked for only once the window is exposed. False means that either wait timed out.
bool WindowDriver::showActive() {
    if (!show())
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The result is the page's visibility, not the menu click's, so a command that was reached but
// opened nothing also gives false.
bool WindowDriver::showDietPage() {
    if (!show())
        return false;
    chooseMenu(dietCommand);
    return dietPage->isVisible();
}

bool WindowDriver::chooseMenu(QAction* command) {
    QMenuBar* bar = window.menuBar();
    // The spy must exist before the click, as it counts only signals sent after its creation.
    // Exactly one is expected, so a command triggered twice counts as a failure too.
    QSignalSpy triggered(command, &QAction::triggered);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(command).center());
    return triggered.count() == 1;
}

// Triggers the action directly, so unlike chooseMenu it does not depend on the menu bar's layout.
void WindowDriver::showAbout() {
    aboutCommand->trigger();
}

void WindowDriver::click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // QTest sends a key without a widget to the focus widget, as the keyboard does.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// A focused control without an object name gives an empty string as well.
QString WindowDriver::focusName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

QModelIndex WindowDriver::symptomIndex(int row) const {
    return symptomList->model()->index(row, 0);
}

// Rebuilds the option a view hands its style for an item, then asks the style where the check mark
// goes. The result is in viewport coordinates and holds until the list scrolls or is laid out
// anew.
QRect WindowDriver::checkBoxRect(int row) const {
    SymptomList* list = symptomList;
    const QModelIndex index = symptomIndex(row);
    list->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.index = index;
    option.rect = list->visualRect(index);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    // A view with no icon size of its own has an invalid one, and the style's small icon size
    // stands in: a metric of 16 gives 16 by 16.
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Without HasCheckIndicator the style would reserve no room for the box.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    option.text = index.data().toString();
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

QPoint WindowDriver::symptomTextPoint(int row) const {
    const QModelIndex index = symptomIndex(row);
    symptomList->scrollTo(index);
    return symptomList->visualRect(index).center();
}

void WindowDriver::clickCheckBox(int row) const {
    QTest::mouseClick(symptomList->viewport(), Qt::LeftButton, {}, checkBoxRect(row).center());
}

void WindowDriver::clickSymptom(int row) const {
    QTest::mouseClick(symptomList->viewport(), Qt::LeftButton, {}, symptomTextPoint(row));
}

void WindowDriver::doubleClickSymptom(int row) const {
    // Taken once, so that every event of the double click lands on the same spot.
    const QPoint point = symptomTextPoint(row);
    QTest::mouseClick(symptomList->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(symptomList->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(symptomList->viewport(), Qt::LeftButton, {}, point);
}

bool WindowDriver::dropUrls(const QList<QUrl>& urls) {
    return dropUrlsOn(window, urls);
}

bool WindowDriver::dropUrlsOn(QWidget& window, const QList<QUrl>& urls) {
    // May live on the stack: both events only point to it, and sendEvent returns after they are
    // handled.
    QMimeData data;
    data.setUrls(urls);
    // The drag comes in over the control under the pointer; the window takes it from there.
    const QPoint at = window.rect().center();
    QWidget* under = window.childAt(at);
    QWidget* target = under ? under : &window;
    // Event positions are relative to the receiver. In an 800 by 600 window the centre is (399,
    // 299); for a child at (100, 50) that becomes (299, 249).
    const QPoint local = target->mapFrom(&window, at);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                          Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// An empty path plays a cancelled dialog. If the click asks for no file, the path stays queued and
// unusedScript() reports it.
void WindowDriver::load(const QString& path) {
    platform.dialogs.openPaths.enqueue(path);
    click(loadButton);
}

// Draws on the same queue as load(), so paths left from earlier calls are answered first.
void WindowDriver::compare(const QString& path) {
    platform.dialogs.openPaths.enqueue(path);
    click(compareButton);
}

void WindowDriver::clickRow(ReportList* list, int row) {
    list->scrollToItem(list->row(row));
    const QModelIndex index = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void WindowDriver::clickHeader(ReportList* list, int section) {
    QHeaderView* header = list->header();
    // The middle of the section: one that starts at 120 and is 80 wide is clicked at 160. The
    // position allows for horizontal scrolling.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Compares the first column exactly, and the first of several equal captions wins.
int WindowDriver::rowOf(const ReportList* list, const QString& caption) {
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->row(i)->text(0) == caption)
            return i;
    return -1;
}

// The food must be in the list, since rowOf's -1 would be passed on to clickRow as it is.
void WindowDriver::pressOnFood(const QString& food, QPushButton* button) {
    clickRow(foodList, rowOf(foodList, food));
    click(button);
}

void WindowDriver::mark(const QString& food) {
    pressOnFood(food, markButton);
}

// Goes by position, so it can reach a row whose caption is not unique.
void WindowDriver::markRow(int row) {
    clickRow(foodList, row);
    click(markButton);
}

QStringList WindowDriver::texts(const ReportList* list, int column) {
    QStringList result;
    for (int i = 0; i < list->rowCount(); ++i)
        result.append(list->row(i)->text(column));
    return result;
}

QList<Look::Rgb> WindowDriver::colours(const ReportList* list) {
    QList<Look::Rgb> result;
    for (int i = 0; i < list->rowCount(); ++i)
        result.append(ReportList::rowColour(list->row(i)));
    return result;
}

// Compares the background each cell really carries with the colour the list reports for the row. A
// cell with no brush reads as black, so it matches only a row colour of 0x000000.
bool WindowDriver::paintedInRowColour(const ReportList* list, int row) {
    const ReportList::Row item = list->row(row);
    const QColor colour = QColor::fromRgb(ReportList::rowColour(item));
    for (int column = 0; column < list->columnCount(); ++column)
        if (item->data(column, Qt::BackgroundRole).value<QBrush>().color() != colour)
            return false;
    return true;
}

// Keeps the list's row order, so a sort changes the result; it is empty when no row has the
// colour.
QStringList WindowDriver::captionsIn(const ReportList* list, Look::Rgb colour) {
    QStringList result;
    for (int i = 0; i < list->rowCount(); ++i)
        if (ReportList::rowColour(list->row(i)) == colour)
            result.append(list->row(i)->text(0));
    return result;
}

QStringList WindowDriver::foodRows() const {
    QStringList rows;
    for (int i = 0; i < foodList->rowCount(); ++i) {
        const ReportList::Row row = foodList->row(i);
        rows.append(row->text(0) + u'|' + row->text(1) + u'|' + row->text(2));
    }
    return rows;
}

QString WindowDriver::journalPath() const {
    // The page is held as a plain QWidget, so the cast gets its own interface back. It needs the
    // page to have been found.
    return qobject_cast<const DietPage*>(dietPage)->journalPath();
}

QStringList WindowDriver::journalLines() const {
    return qobject_cast<const DietPage*>(dietPage)->journal().lines();
}
