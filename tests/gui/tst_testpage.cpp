// Window tests of the test page: a whole symptom test through the real widgets, notes and saving.
#include "Unit1.h"
#include "fixtures.h"
#include "knowledge/foods.h"
#include "scripted.h"
#include "symptomlist.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// Expected in Memo2 from the start of a test until a double click or a result replaces it. Its
// length is checked in startShowsTheList.
const QString HintText =
    QStringLiteral("Для справки выделите элемент списка двойным щелчком. Только для элементов "
                   "помеченных знаком \"*\".");
// The single message expected when either b1 or b2 finds no deficiency in the ticks.
const QString NothingDetected = QStringLiteral("Авитаминоз не выявлен!");
// Expected in Memo1 on a first start, before any result has been put there.
const QString IntroText = QStringLiteral(
    "Данный тест предназначен для выявления авитаминоза и недостающего для Вашего организма "
    "питания с помощью симптоматического анализа.");

// Indices of symptoms in the list.
constexpr int Depression = 16;
// Ticked alone it yields vitamin E, as restartAfterResult expects, and it has a note of three
// lines.
constexpr int Anaemia = 34;
// Enough on its own for a detection, yet without a note, so a double click on it must leave Memo2
// empty.
constexpr int MuscularDystrophy = 35;
constexpr int Stomatitis = 81;
// Indices count from zero, which makes this the last of the 96 items; reaching it makes the
// helpers scroll the list.
constexpr int Ulcer = 95;

// One entry is one line of Memo2. Neighbouring literals inside a QStringLiteral join, so these
// five pieces make three lines.
const QStringList AnaemiaNote = {
    QStringLiteral("При лёгких формах это может быть слабость, быстрая утомляемость, общее "
                   "недомогание, а также снижение концентрации внимания."),
    QStringLiteral("Люди с более выраженной анемией могут жаловаться на отдышку при незначительной "
                   "или умеренной нагрузке, сердцебиения, головную боль, шум в ушах."),
    QStringLiteral("Часто встречаемым диагностически важным симптомом анемии является бледность.")};
const QStringList UlcerNote = {
    QStringLiteral("Боль в эпигастральной области является основным симптомом язвы."),
    QStringLiteral("При локализации язвы в желудке боли, как правило, возникают после еды, при "
                   "локализации язвы в двенадцатиперстной кишке, напротив, возникают так "
                   "называемые «голодные боли» при которых боль возникает натощак, а принятие "
                   "пищи приносит облегчение боли."),
    QStringLiteral("Другими симптомами язвенной болезни могут быть: кислая отрыжка или изжога, "
                   "похудание, рвота и тошнота после еды.")};
// Three literals but a single entry: the note is one paragraph, however the box wraps it.
const QStringList StomatitisNote = {QStringLiteral(
    "Основными симптомами стоматита являются: воспаление слизистой оболочки полости рта, "
    "появление на ней болезненных язв или пузырей, повышенное слюноотделение, боль во рту во "
    "время еды, незначительное повышение температуры тела и др.")};

// The controls pageState records, in this order. A control left out here could change without the
// snapshot comparisons noticing.
const QStringList TestPageNames = {
    QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Memo1"),
    QStringLiteral("Memo2"),  QStringLiteral("cb"),     QStringLiteral("b1"),
    QStringLiteral("b2"),     QStringLiteral("b3"),     QStringLiteral("Button5")};

// A shown main window on scripted edges, found by the names of its controls.
struct Window {
    // Must stay declared above w: members are built in order of declaration, and w is constructed
    // from p. On destruction w goes first, while p still exists.
    TestPlatform p;
    TForm1 w{p.platform()};

    // Looks a control up by type and object name. A missing name or a different type ends the run
    // through qFatal, so callers use the pointer without a null check.
    template <class T = QWidget> T* get(const QString& name) const {
        T* widget = w.centralWidget()->findChild<T*>(name);
        if (!widget)
            qFatal("the main window has no control %s", qPrintable(name));
        return widget;
    }
    SymptomList* cb() const { return get<SymptomList>(QStringLiteral("cb")); }
    QPushButton* button(const QString& name) const { return get<QPushButton>(name); }
    QPlainTextEdit* memo(const QString& name) const { return get<QPlainTextEdit>(name); }
    QLabel* label(const QString& name) const { return get<QLabel>(name); }
    // Sends a real mouse press and release to the button instead of calling its slot, so the
    // signal connection is tested too.
    void click(const QString& name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
};

QStringList linesOf(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // Splitting an empty string would give one empty line; an empty box must count as no lines to
    // match the QStringList() expected when there is no note.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// One flag for each item in list order. Comparing it with a list of 96 flags therefore checks the
// number of items as well.
QList<bool> enabledFlags(const SymptomList* list) {
    QList<bool> flags;
    for (int i = 0; i < list->count(); ++i)
        flags.append(list->isItemEnabled(i));
    return flags;
}

// Turns item indices into the full row of 96 flags: {35, 95} sets those two and {} sets none.
// Indices must lie between 0 and 95, since they address the list directly.
QList<bool> flagsAt(const QList<int>& indices) {
    QList<bool> flags(96, false);
    for (int index : indices)
        flags[index] = true;
    return flags;
}

// Everything a user can see or change of the test page, one control a line.
QStringList pageState(const Window& window) {
    // The snapshot is taken as text so that a failed comparison names the control that differs.
    QStringList state;
    for (const QString& name : TestPageNames) {
        const QWidget* widget = window.get(name);
        QString caption;
        // The list control matches none of these casts and gets an empty caption; its items follow
        // one by one further down.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            caption = label->text();
        else if (const auto* button = qobject_cast<const QPushButton*>(widget))
            caption = button->text();
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            caption = memo->toPlainText() +
                      QStringLiteral(" scrollbar=%1").arg(memo->verticalScrollBarPolicy());
        // isHidden tells whether the control itself was hidden, whatever its parent's state. The
        // caption goes in last, because a later arg would fill any marker found inside it.
        state.append(QStringLiteral("%1 hidden=%2 enabled=%3 [%4]")
                         .arg(name)
                         .arg(widget->isHidden())
                         .arg(widget->isEnabled())
                         .arg(caption));
    }
    const SymptomList* list = window.cb();
    // The item's number is part of the line, so a moved tick shows up at both its old and its new
    // place.
    for (int i = 0; i < list->count(); ++i)
        state.append(QStringLiteral("cb %1 ticked=%2 enabled=%3")
                         .arg(i)
                         .arg(list->isTicked(i))
                         .arg(list->isItemEnabled(i)));
    state.append(QStringLiteral("cb selected=%1").arg(list->selectedIndex()));
    return state;
}

QModelIndex itemIndex(SymptomList* list, int row) {
    return list->model()->index(row, 0);
}

// The item's check box as the style lays it out for the view.
QRect checkBoxRect(SymptomList* list, int row) {
    const QModelIndex index = itemIndex(list, row);
    // Scroll before asking for the rectangle: visualRect is in viewport coordinates, which shift
    // when the list scrolls.
    list->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.index = index;
    option.rect = list->visualRect(index);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    // The icon size falls back to the style's small icon when the list sets none, as the view does
    // when it lays out an item.
    const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
    option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The style gives the check box a place only if the option says there is one; the text flag
    // lets it lay out the two together.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    option.text = index.data().toString();
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
}

void clickCheckBox(SymptomList* list, int row) {
    // Mouse events for items go to the viewport, whose coordinates checkBoxRect returns. A click
    // on a ticked box unticks it, which several tests rely on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxRect(list, row).center());
}

// The middle of the row, meant to hit the item away from its check box; doubleClickShowsNote
// confirms that the ticks do not change.
QPoint textPoint(SymptomList* list, int row) {
    const QModelIndex index = itemIndex(list, row);
    list->scrollTo(index);
    return list->visualRect(index).center();
}

// Press, release, double click and release on the item's text, as a mouse sends them.
void doubleClickText(SymptomList* list, int row) {
    const QPoint point = textPoint(list, row);
    // The plain click selects the item before the double click arrives. doubleClickSelectsFirst
    // covers a double click without it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, point);
}

// The file as the program must write it: Windows-1251, every line ended by CR LF.
QByteArray fileBytes(const QStringList& lines) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        // The last line gets its ending too, so an empty last line shows as two line ends in a
        // row.
        bytes += "\r\n";
    }
    return bytes;
}

// Lists folders and hidden entries as well, so a stray temporary file left by a cancelled save
// would be noticed.
QStringList entriesOf(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// The tests walk the page in the order a user does: Button5 opens the list, b1 narrows it to the
// ticked items, b2 replaces it with vitamins and foods, b3 saves them. Each builds its own Window,
// so no ticks, messages or files carry over between tests. Most begin with startAndTick or
// runToResult, and the tests of refused or cancelled steps compare pageState before and after.
class TestTestPage : public QObject {
    Q_OBJECT
private slots:
    void startShowsTheList();
    // Qt Test finds the rows by name: the slot ending in _data runs first and fills the table for
    // its partner.
    void wholeTest_data();
    void wholeTest();
    void saveWritesTheResultsFile_data();
    void saveWritesTheResultsFile();
    void cancelledSaveWritesNothing();
    void failedSaveKeepsTheOldFile();
    void nothingDetectedAtContinue_data();
    void nothingDetectedAtContinue();
    void nothingDetectedAtConfirm();
    void confirmCountsTheTicksAgain();
    void doubleClickShowsNote_data();
    void doubleClickShowsNote();
    void doubleClickSelectsFirst();
    void doubleClickWithoutSelectionChangesNothing();
    void restartAfterResult();
    void restartTwiceEqualsOnce();

private:
    // Button5, then ticks by clicking the check boxes.
    static bool startAndTick(Window& window, const QList<int>& ticks);
    // A whole test up to its result.
    static bool runToResult(Window& window, const QList<int>& ticks);
};

// Returns a bool for the caller's QVERIFY, because a QVERIFY in here would leave just this helper
// and the test would go on.
bool TestTestPage::startAndTick(Window& window, const QList<int>& ticks) {
    window.w.show();
    // Clicks are aimed by the items' geometry, so the window has to be on screen before the first
    // of them.
    if (!QTest::qWaitForWindowExposed(&window.w))
        return false;
    window.click(QStringLiteral("Button5"));
    for (int index : ticks)
        clickCheckBox(window.cb(), index);
    // Proves that every click hit its own box and no other. An index given twice would be ticked
    // and unticked again and fail here.
    return window.cb()->tickedFlags() == flagsAt(ticks);
}

bool TestTestPage::runToResult(Window& window, const QList<int>& ticks) {
    if (!startAndTick(window, ticks))
        return false;
    window.click(QStringLiteral("b1"));
    window.click(QStringLiteral("b2"));
    // A hidden list together with an enabled b3 marks the result page. If b1 or b2 had found
    // nothing, both conditions would fail.
    return window.cb()->isHidden() && window.button(QStringLiteral("b3"))->isEnabled();
}

// Covers the page as Button5 leaves it on a first run: empty ticks, each item open to clicks, and
// b1 the one step forward.
void TestTestPage::startShowsTheList() {
    Window window;
    window.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.w));
    window.click(QStringLiteral("Button5"));

    QVERIFY(window.cb()->isVisible());
    QVERIFY(window.label(QStringLiteral("Label1"))->isVisible());
    QVERIFY(window.label(QStringLiteral("Label2"))->isVisible());
    QCOMPARE(window.label(QStringLiteral("Label1"))->text(), QStringLiteral("Симптомы:"));
    QCOMPARE(window.label(QStringLiteral("Label2"))->text(), QStringLiteral("Справка"));
    QVERIFY(window.memo(QStringLiteral("Memo2"))->isVisible());
    // Guards the test's own constant against a slip in retyping. The 96 here counts characters,
    // not list items.
    QCOMPARE(HintText.size(), 96);
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), QStringList{HintText});
    // The upper box keeps its text under the list.
    QCOMPARE(window.memo(QStringLiteral("Memo1"))->toPlainText(), IntroText);
    QVERIFY(window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b3"))->isEnabled());
    QVERIFY(window.button(QStringLiteral("Button5"))->isEnabled());
    QCOMPARE(window.cb()->tickedFlags(), flagsAt({}));
    // A list of 96 true values: no item is greyed before b1 is pressed.
    QCOMPARE(enabledFlags(window.cb()), QList<bool>(96, true));
    QVERIFY(window.p.messages.informed.isEmpty());
}

void TestTestPage::wholeTest_data() {
    // Vitamins are expected in the order of the report and foods sorted by name, each food once
    // however many vitamins share it.
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QStringList>("vitamins");
    QTest::addColumn<QStringList>("foods");

    // The capital in В12 is Cyrillic, as in В1, В2 and В6, while B9 and B5 have a Latin one. They
    // look alike but compare unequal, so copy these names instead of retyping them.
    QTest::newRow("E and B12") << QList<int>{MuscularDystrophy, Ulcer}
                               << QStringList{QStringLiteral("Е (токоферол)"),
                                              QStringLiteral("В12 (цианокобаламин)")}
                               << QStringList{QStringLiteral("арахис"),
                                              QStringLiteral("зеленые овощи"),
                                              QStringLiteral("капуста морская"),
                                              QStringLiteral("миндаль"),
                                              QStringLiteral("молочные продукты"),
                                              QStringLiteral("овес"),
                                              QStringLiteral("пивные дрожжи"),
                                              QStringLiteral("растительные масла"),
                                              QStringLiteral("рыба"),
                                              QStringLiteral("шиповник")};
    // These four foods belong to B12. Of the ten in the row above, the other six are therefore
    // there for vitamin E.
    QTest::newRow("ulcer alone gives B12")
        << QList<int>{Ulcer} << QStringList{QStringLiteral("В12 (цианокобаламин)")}
        << QStringList{QStringLiteral("капуста морская"), QStringLiteral("молочные продукты"),
                       QStringLiteral("пивные дрожжи"), QStringLiteral("рыба")};
    // K stands between E and H in the vitamins' own order, yet H is reported last.
    QTest::newRow("E, K and H: H last, shared foods once")
        << QList<int>{3, 5, 6, MuscularDystrophy}
        << QStringList{QStringLiteral("Е (токоферол)"), QStringLiteral("К (филлохинон)"),
                       QStringLiteral("Н (биотин)")}
        << QStringList{QStringLiteral("арахис"),
                       QStringLiteral("бобовые"),
                       QStringLiteral("зеленые овощи"),
                       QStringLiteral("зеленый чай"),
                       QStringLiteral("капуста брюссельская"),
                       QStringLiteral("капуста морская"),
                       QStringLiteral("капуста цветная"),
                       QStringLiteral("крапива"),
                       QStringLiteral("миндаль"),
                       QStringLiteral("овес"),
                       QStringLiteral("пивные дрожжи"),
                       QStringLiteral("растительные масла"),
                       QStringLiteral("томаты"),
                       QStringLiteral("шиповник"),
                       QStringLiteral("шпинат")};
    // The ticks run from item 0 to item 95, yet the vitamins come in report order, the same
    // relative order as in the row with every symptom.
    QTest::newRow("B12, B9 and D share fish and dairy")
        << QList<int>{0, 21, 31, 45, 62, 69, Ulcer}
        << QStringList{QStringLiteral("В12 (цианокобаламин)"),
                       QStringLiteral("B9 (фолиевая кислота)"), QStringLiteral("D (кальциферол)")}
        << QStringList{QStringLiteral("абрикосы"),
                       QStringLiteral("арахис"),
                       QStringLiteral("бананы"),
                       QStringLiteral("бобовые"),
                       QStringLiteral("грецкие орехи"),
                       QStringLiteral("гречневая крупа"),
                       QStringLiteral("грибы"),
                       QStringLiteral("дыня"),
                       QStringLiteral("зеленые овощи"),
                       QStringLiteral("капуста морская"),
                       QStringLiteral("крапива"),
                       QStringLiteral("миндаль"),
                       QStringLiteral("молочные продукты"),
                       QStringLiteral("морковь"),
                       QStringLiteral("овес"),
                       QStringLiteral("отруби"),
                       QStringLiteral("петрушка"),
                       QStringLiteral("пивные дрожжи"),
                       QStringLiteral("рыба"),
                       QStringLiteral("тыква"),
                       QStringLiteral("финики"),
                       QStringLiteral("фундук"),
                       QStringLiteral("цитрусовые")};
    // The indices 0 to 95, built in a loop so that no item is forgotten.
    QList<int> all;
    for (int i = 0; i < 96; ++i)
        all.append(i);
    // The foods are compared with the program's own catalogue, so a food that no vitamin leads to,
    // or one out of the catalogue's order, fails this row.
    QTest::newRow("every symptom: all thirteen, every food")
        << all
        << QStringList{QStringLiteral("Е (токоферол)"),
                       QStringLiteral("В12 (цианокобаламин)"),
                       QStringLiteral("B9 (фолиевая кислота)"),
                       QStringLiteral("В6 (пиридоксин)"),
                       QStringLiteral("B5 (пантотеновая кислота)"),
                       QStringLiteral("В1 (тиамин)"),
                       QStringLiteral("С (аскорбиновая кислота)"),
                       QStringLiteral("РР (никотиновая кислота)"),
                       QStringLiteral("В2 (рибофлавин)"),
                       QStringLiteral("D (кальциферол)"),
                       QStringLiteral("К (филлохинон)"),
                       QStringLiteral("А (ретинол)"),
                       QStringLiteral("Н (биотин)")}
        << FoodCatalogue();
}

// Checks the page after each step, since b1 and b2 change different things: b1 greys items and
// moves the enabled button on, b2 swaps the list for the two boxes.
void TestTestPage::wholeTest() {
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, vitamins);
    QFETCH(QStringList, foods);

    Window window;
    QVERIFY(startAndTick(window, ticks));
    SymptomList* list = window.cb();

    window.click(QStringLiteral("b1"));
    QVERIFY(window.p.messages.informed.isEmpty());
    // Exactly the ticked items stay enabled after b1. With every symptom ticked nothing is greyed.
    QCOMPARE(enabledFlags(list), flagsAt(ticks));
    QCOMPARE(list->tickedFlags(), flagsAt(ticks));
    QVERIFY(list->isVisible());
    QVERIFY(!window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b3"))->isEnabled());
    // The texts still belong to the list: narrowing must not show any part of the result early.
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), QStringList{HintText});
    QCOMPARE(window.label(QStringLiteral("Label1"))->text(), QStringLiteral("Симптомы:"));

    window.click(QStringLiteral("b2"));
    QVERIFY(window.p.messages.informed.isEmpty());
    // Memo1 lies under the list, so the vitamins can be read only once the list is hidden.
    QVERIFY(list->isHidden());
    QPlainTextEdit* memo1 = window.memo(QStringLiteral("Memo1"));
    QPlainTextEdit* memo2 = window.memo(QStringLiteral("Memo2"));
    QVERIFY(memo1->isVisible());
    QVERIFY(memo2->isVisible());
    QCOMPARE(window.label(QStringLiteral("Label1"))->text(), QStringLiteral("Выявлен авитаминоз:"));
    QCOMPARE(window.label(QStringLiteral("Label2"))->text(), QStringLiteral("Источники:"));
    QCOMPARE(linesOf(memo1), vitamins);
    QCOMPARE(linesOf(memo2), foods);
    // The bar is shown even when the result is one line, as for the ulcer alone, where nothing
    // needs scrolling.
    QCOMPARE(memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo1->verticalScrollBar()->isVisible());
    QVERIFY(!window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(window.button(QStringLiteral("b3"))->isEnabled());
    // The way back: a new test can be started from the result.
    QVERIFY(window.button(QStringLiteral("Button5"))->isEnabled());
    QVERIFY(window.p.messages.errors.isEmpty());
}

void TestTestPage::saveWritesTheResultsFile_data() {
    QTest::addColumn<QDate>("today");
    // The first line of the saved file, with the day taken from the scripted clock.
    QTest::addColumn<QString>("header");

    // Day 5 and month 3 must be padded to 05 and 03.
    QTest::newRow("the day of the example")
        << QDate(2012, 3, 5) << QStringLiteral("Результаты тестирования 05.03.2012");
    QTest::newRow("leap day, two-digit day and month")
        << QDate(2012, 2, 29) << QStringLiteral("Результаты тестирования 29.02.2012");
}

void TestTestPage::saveWritesTheResultsFile() {
    QFETCH(QDate, today);
    QFETCH(QString, header);

    Window window;
    // Set before the test is run, so the result and its header both fall on the chosen day.
    window.p.clock.date = today;
    const QString path = window.p.path(QStringLiteral("Тест Велунар.doc"));
    // A longer file of the same name is replaced as a whole.
    QVERIFY(Fixtures::writeBytes(path, QByteArray(4000, 'x')));
    // Queued in advance: the click on b3 asks the scripted dialog for a path and takes this one.
    window.p.dialogs.savePaths.enqueue(path);
    QVERIFY(runToResult(window, {MuscularDystrophy, Ulcer}));

    window.click(QStringLiteral("b3"));
    QStringList expected = Fixtures::exampleResult();
    // The example carries a header with its own date; only that line varies between the rows.
    expected.first() = header;
    const QByteArray bytes = Fixtures::readBytes(path);
    QCOMPARE(bytes, fileBytes(expected));
    // The file closes with an empty line, hence two line ends in a row.
    QVERIFY(bytes.endsWith("\r\n\r\n"));
    // One line end for each of the 21 lines, the empty last one included.
    QCOMPARE(bytes.count("\r\n"), 21);
    QCOMPARE(window.p.dialogs.saveRuns, 1);
    // A queued answer left over would mean that the dialog was never asked.
    QVERIFY(window.p.allAnswersUsed());
    QVERIFY(window.p.messages.informed.isEmpty());
    QVERIFY(window.p.messages.errors.isEmpty());
    QVERIFY(window.button(QStringLiteral("b3"))->isEnabled());
    // The saved file is no journal: nothing remembers it.
    QVERIFY(window.w.journalPath().isEmpty());
    QVERIFY(window.p.setting->read().path.isEmpty());

    // Saving again, under another name, writes the same result.
    const QString second = window.p.path(QStringLiteral("again.txt"));
    // Saving leaves the result in place, so a second path must receive the same bytes, with the
    // header of the same day.
    window.p.dialogs.savePaths.enqueue(second);
    window.click(QStringLiteral("b3"));
    QCOMPARE(Fixtures::readBytes(second), fileBytes(expected));
    QCOMPARE(window.p.dialogs.saveRuns, 2);
    QVERIFY(window.p.allAnswersUsed());
    QVERIFY(window.p.messages.errors.isEmpty());
}

void TestTestPage::cancelledSaveWritesNothing() {
    Window window;
    QVERIFY(runToResult(window, {MuscularDystrophy, Ulcer}));
    // Both snapshots are taken after the result is shown, so any difference later comes from the
    // save alone.
    const QStringList before = entriesOf(window.p.dir);
    const QStringList page = pageState(window);

    // An empty path is how the scripted dialog reports that the user cancelled.
    window.p.dialogs.savePaths.enqueue(QString());
    window.click(QStringLiteral("b3"));
    QCOMPARE(window.p.dialogs.saveRuns, 1);
    QVERIFY(window.p.allAnswersUsed());
    QCOMPARE(entriesOf(window.p.dir), before);
    QCOMPARE(pageState(window), page);
    QVERIFY(window.p.messages.informed.isEmpty());
    QVERIFY(window.p.messages.errors.isEmpty());
}

void TestTestPage::failedSaveKeepsTheOldFile() {
    Window window;
    const QString path = window.p.path(QStringLiteral("result.doc"));
    // An older day and fewer lines than the new result, so even a partly written file would differ
    // from it.
    const QByteArray old = fileBytes({QStringLiteral("Результаты тестирования 01.01.2012"),
                                      QString(), QStringLiteral("Выявлен авитаминоз:")});
    QVERIFY(Fixtures::writeBytes(path, old));
    QVERIFY(runToResult(window, {MuscularDystrophy, Ulcer}));

    // Makes one write fail. The retry below succeeds without this being set back.
    window.p.files.failingWrites = 1;
    window.p.dialogs.savePaths.enqueue(path);
    window.click(QStringLiteral("b3"));
    QVERIFY(window.p.allAnswersUsed());
    QCOMPARE(window.p.messages.errors.size(), 1);
    // The message has to give both the cause and the path, so the user knows what to free and
    // which file is meant.
    QVERIFY2(window.p.messages.errors.first().contains(QStringLiteral("Нет места на устройстве")),
             qPrintable(window.p.messages.errors.first()));
    QVERIFY2(window.p.messages.errors.first().contains(path),
             qPrintable(window.p.messages.errors.first()));
    QVERIFY(window.p.messages.informed.isEmpty());
    QCOMPARE(Fixtures::readBytes(path), old);
    // A failed save must not close the step, or the result could not be saved after all.
    QVERIFY(window.button(QStringLiteral("b3"))->isEnabled());

    // The user can try again once the cause is gone.
    window.p.dialogs.savePaths.enqueue(path);
    window.click(QStringLiteral("b3"));
    QVERIFY(window.p.allAnswersUsed());
    // Still the first error: the list of messages grows through the test and is not cleared
    // between saves.
    QCOMPARE(window.p.messages.errors.size(), 1);
    QCOMPARE(Fixtures::readBytes(path), fileBytes(Fixtures::exampleResult()));
}

void TestTestPage::nothingDetectedAtContinue_data() {
    QTest::addColumn<QList<int>>("ticks");

    // An empty list of ticks must give the same message as ticks that are too few.
    QTest::newRow("nothing ticked") << QList<int>{};
    QTest::newRow("only depression") << QList<int>{Depression};
    // These four ticks leave B12 one short, while the ulcer alone is enough for it in wholeTest:
    // symptoms do not all weigh the same.
    QTest::newRow("B12 at four, one short") << QList<int>{13, 25, 28, 38};
}

void TestTestPage::nothingDetectedAtContinue() {
    QFETCH(QList<int>, ticks);

    Window window;
    QVERIFY(startAndTick(window, ticks));
    // Taken before b1, so the comparison shows that a refused step keeps the ticks, greys nothing
    // and moves no button on.
    const QStringList page = pageState(window);

    window.click(QStringLiteral("b1"));
    QCOMPARE(window.p.messages.informed, QStringList{NothingDetected});
    QCOMPARE(pageState(window), page);
    QVERIFY(window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b2"))->isEnabled());

    // The user can go on ticking; a detection then narrows the list.
    clickCheckBox(window.cb(), MuscularDystrophy);
    window.click(QStringLiteral("b1"));
    // The count stays at one: the second press finds a deficiency and must not repeat the message.
    QCOMPARE(window.p.messages.informed.size(), 1);
    QVERIFY(window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(window.cb()->isItemEnabled(MuscularDystrophy));
    QVERIFY(window.p.messages.errors.isEmpty());
}

void TestTestPage::nothingDetectedAtConfirm() {
    Window window;
    QVERIFY(startAndTick(window, {MuscularDystrophy, Ulcer}));
    window.click(QStringLiteral("b1"));
    SymptomList* list = window.cb();
    // The two ticked items are the ones b1 left enabled, so they can still be unticked, down to no
    // ticks at all.
    clickCheckBox(list, MuscularDystrophy);
    clickCheckBox(list, Ulcer);
    QCOMPARE(list->tickedFlags(), flagsAt({}));
    const QStringList page = pageState(window);

    window.click(QStringLiteral("b2"));
    QCOMPARE(window.p.messages.informed, QStringList{NothingDetected});
    // b2 refuses as b1 does: the list stays in view and narrowed, and the user can tick one of the
    // two again and press b2 once more.
    QCOMPARE(pageState(window), page);
    QVERIFY(!window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b3"))->isEnabled());
    QCOMPARE(enabledFlags(list), flagsAt({MuscularDystrophy, Ulcer}));

    // Items greyed out at "Продолжить" stay out of reach; only a new test frees them.
    clickCheckBox(list, Anaemia);
    QVERIFY(!list->isTicked(Anaemia));
    window.click(QStringLiteral("Button5"));
    QCOMPARE(enabledFlags(list), QList<bool>(96, true));
    QVERIFY(window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b2"))->isEnabled());
    // The one message is from b2; starting again says nothing.
    QCOMPARE(window.p.messages.informed.size(), 1);
}

void TestTestPage::confirmCountsTheTicksAgain() {
    Window window;
    QVERIFY(startAndTick(window, {MuscularDystrophy, Ulcer}));
    window.click(QStringLiteral("b1"));
    // Unticked after b1 had already found vitamin E through it, so a result remembered from b1
    // would be wrong.
    clickCheckBox(window.cb(), MuscularDystrophy);

    window.click(QStringLiteral("b2"));
    QVERIFY(window.p.messages.informed.isEmpty());
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo1"))),
             QStringList{QStringLiteral("В12 (цианокобаламин)")});
    // The four foods of B12 listed in wholeTest for the ulcer alone; vitamin E's foods are gone
    // along with the vitamin.
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))).size(), 4);
}

void TestTestPage::doubleClickShowsNote_data() {
    // True when b1 is pressed before the double click, which greys each item but the one ticked.
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("note");

    QTest::newRow("anaemia: three lines") << false << Anaemia << AnaemiaNote;
    QTest::newRow("stomatitis: one line") << false << Stomatitis << StomatitisNote;
    QTest::newRow("no note: the hint goes") << false << MuscularDystrophy << QStringList();
    // Greyed items cannot be ticked, but their notes must stay readable.
    QTest::newRow("greyed starred item, narrowed") << true << Ulcer << UlcerNote;
    QTest::newRow("ticked item without note, narrowed")
        << true << MuscularDystrophy << QStringList();
}

void TestTestPage::doubleClickShowsNote() {
    QFETCH(bool, narrowed);
    QFETCH(int, index);
    QFETCH(QStringList, note);

    Window window;
    QVERIFY(startAndTick(window, {MuscularDystrophy}));
    if (narrowed)
        window.click(QStringLiteral("b1"));
    SymptomList* list = window.cb();
    // Checks the setup: before narrowing each item is enabled, afterwards MuscularDystrophy alone.
    // The ulcer row really does meet a grey item.
    QCOMPARE(list->isItemEnabled(index), !narrowed || index == MuscularDystrophy);
    const QList<bool> ticks = list->tickedFlags();
    const QList<bool> enabled = enabledFlags(list);
    // Which buttons are enabled depends on whether the list was narrowed, so the state is recorded
    // here and not written out as a constant.
    const QStringList buttons = {QString::number(window.button(QStringLiteral("b1"))->isEnabled()),
                                 QString::number(window.button(QStringLiteral("b2"))->isEnabled()),
                                 QString::number(window.button(QStringLiteral("b3"))->isEnabled())};

    doubleClickText(list, index);
    // A double click selects the item even when it is greyed.
    QCOMPARE(list->selectedIndex(), index);
    // For an item without a note the expected list is empty: the hint must go and not stay as if
    // it were the note.
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), note);
    QCOMPARE(list->tickedFlags(), ticks);
    QCOMPARE(enabledFlags(list), enabled);
    QCOMPARE((QStringList{QString::number(window.button(QStringLiteral("b1"))->isEnabled()),
                          QString::number(window.button(QStringLiteral("b2"))->isEnabled()),
                          QString::number(window.button(QStringLiteral("b3"))->isEnabled())}),
             buttons);
    QVERIFY(window.memo(QStringLiteral("Memo2"))->isVisible());
    QVERIFY(window.p.messages.informed.isEmpty());
}

void TestTestPage::doubleClickSelectsFirst() {
    Window window;
    QVERIFY(startAndTick(window, {}));
    SymptomList* list = window.cb();
    // Selects an item without a note first, so that Memo2 is empty when the next double click
    // comes.
    doubleClickText(list, MuscularDystrophy);
    QCOMPARE(list->selectedIndex(), MuscularDystrophy);

    // A double click that arrives alone still reads the item under the pointer.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, textPoint(list, Anaemia));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, textPoint(list, Anaemia));
    QCOMPARE(list->selectedIndex(), Anaemia);
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), AnaemiaNote);
}

void TestTestPage::doubleClickWithoutSelectionChangesNothing() {
    Window window;
    QVERIFY(startAndTick(window, {Anaemia}));
    SymptomList* list = window.cb();
    // The ticked item has a note, so a handler that looked at ticks instead of the selection would
    // show it and fail below.
    list->clearSelection();
    QCOMPARE(list->selectedIndex(), -1);
    const QStringList page = pageState(window);

    // Every point of the list lies on an item, so only the list's own event can come without one.
    emit list->dblClick();
    QCOMPARE(pageState(window), page);
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), QStringList{HintText});
}

void TestTestPage::restartAfterResult() {
    Window window;
    QVERIFY(runToResult(window, {MuscularDystrophy, Ulcer}));
    // Kept to compare after the restart, which resets the list and Memo2 but not Memo1.
    const QString result = window.memo(QStringLiteral("Memo1"))->toPlainText();

    window.click(QStringLiteral("Button5"));
    SymptomList* list = window.cb();
    QVERIFY(list->isVisible());
    // Ticks and greying from the finished test must both be gone, or they would count in the next
    // one.
    QCOMPARE(list->tickedFlags(), flagsAt({}));
    QCOMPARE(enabledFlags(list), QList<bool>(96, true));
    QCOMPARE(window.label(QStringLiteral("Label1"))->text(), QStringLiteral("Симптомы:"));
    QCOMPARE(window.label(QStringLiteral("Label2"))->text(), QStringLiteral("Справка"));
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo2"))), QStringList{HintText});
    QVERIFY(window.button(QStringLiteral("b1"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b2"))->isEnabled());
    QVERIFY(!window.button(QStringLiteral("b3"))->isEnabled());
    // The old result stays under the list, and its scroll bar stays on.
    QCOMPARE(window.memo(QStringLiteral("Memo1"))->toPlainText(), result);
    QCOMPARE(window.memo(QStringLiteral("Memo1"))->verticalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOn);

    // A new test runs as the first did.
    clickCheckBox(list, Anaemia);
    window.click(QStringLiteral("b1"));
    window.click(QStringLiteral("b2"));
    QCOMPARE(linesOf(window.memo(QStringLiteral("Memo1"))),
             QStringList{QStringLiteral("Е (токоферол)")});
    QVERIFY(window.p.messages.informed.isEmpty());
}

void TestTestPage::restartTwiceEqualsOnce() {
    Window window;
    QVERIFY(startAndTick(window, {MuscularDystrophy, Ulcer}));
    window.click(QStringLiteral("b1"));
    // Leaves the page with a note, a selection and a narrowed list, so the restart has something
    // of each to deal with.
    doubleClickText(window.cb(), Ulcer);

    window.click(QStringLiteral("Button5"));
    // Taken after the first restart, as this is the state that the second must leave unchanged.
    const QStringList once = pageState(window);
    window.click(QStringLiteral("Button5"));
    QCOMPARE(pageState(window), once);
    QCOMPARE(window.cb()->tickedFlags(), flagsAt({}));
    // A restart clears the ticks but keeps the selected item.
    QCOMPARE(window.cb()->selectedIndex(), Ulcer);
    QVERIFY(window.p.messages.informed.isEmpty());
}

// Defines main and runs the private slots in their order of declaration; the moc include below is
// needed because the class lives in this .cpp file.
QTEST_MAIN(TestTestPage)
#include "tst_testpage.moc"
