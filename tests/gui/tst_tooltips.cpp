// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the diet page's tooltips: each row explains itself as the journal stands, and
// resting on a row shows that text.
#include "journal/explanations.h"
#include "windowsuite.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace Fixtures;

namespace {

// The one food these tests mark. It counts towards E and not towards B12, so marking it moves E's
// text while B12 still has nothing counted.
const QString Almonds = QStringLiteral("миндаль");

// Every row's tooltip, as each list gives it and as the journal explains it.
QStringList tooltipsOf(const ReportList* list) {
    QStringList tips;
    for (int i = 0; i < list->rowCount(); ++i)
        tips.append(list->toolTipOf(i));
    return tips;
}

// Texts are taken in journal order and later compared with the lists as a whole, so row i of a
// list must stand for entry i of the journal.
QStringList explanationsOf(const Journal& journal) {
    QStringList texts;
    for (int i = 0; i < journal.vitamins().size(); ++i)
        texts.append(Explanations::vitamin(journal, i));
    return texts;
}

QStringList foodExplanationsOf(const Journal& journal) {
    QStringList texts;
    for (int i = 0; i < journal.foods().size(); ++i)
        texts.append(Explanations::food(journal, i));
    return texts;
}

// The example journal with almonds marked on two days and E chosen.
bool showAlmondsTwice(WindowDriver& w) {
    // Failures are returned as false instead of being checked here, so that the calling test can
    // stop at its own QVERIFY.
    const QString path = w.platform.path(QStringLiteral("журнал.doc"));
    if (!writeLines(path, exampleResult()) || !w.showDietPage())
        return false;
    w.load(path);
    w.mark(Almonds);
    // The clock moves on before the second mark, so the two marks carry different days.
    w.platform.clock.date = QDate(2012, 3, 6);
    w.mark(Almonds);
    w.clickRow(w.vitaminList, WindowDriver::rowOf(w.vitaminList, VitaminE));
    // Column 1 holds the food's count. Seeing 2 there proves that both marks were taken before a
    // test relies on the texts for E at 2.
    return w.foodList->row(WindowDriver::rowOf(w.foodList, Almonds))->text(1) == u"2";
}

} // namespace

class TestTooltips : public WindowSuite {
    Q_OBJECT
private slots:
    void cleanup();
    void tooltipsFollowTheJournal();
    void restingOnARowShowsItsTooltip_data();
    void restingOnARowShowsItsTooltip();
    void restingBelowTheRowsShowsNothing();
};

// The tooltip is shared by the whole application, so one left open would be seen by the next test
// or data row. Hiding may take a moment, hence the wait.
void TestTooltips::cleanup() {
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestTooltips::tooltipsFollowTheJournal() {
    WindowDriver& w = window();
    const QString path = w.platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(w.showDietPage());
    w.load(path);
    const Journal& journal = w.window.dietPage()->journal();
    const int e = WindowDriver::rowOf(w.vitaminList, VitaminE);
    const int almonds = WindowDriver::rowOf(w.foodList, Almonds);

    QStringList vitaminTips = tooltipsOf(w.vitaminList);
    QStringList foodTips = tooltipsOf(w.foodList);
    // The fixed sizes keep the comparisons below from passing on two empty lists.
    QCOMPARE(vitaminTips.size(), 2);
    QCOMPARE(foodTips.size(), 10);
    QCOMPARE(vitaminTips, explanationsOf(journal));
    QCOMPARE(foodTips, foodExplanationsOf(journal));

    // Each step below changes what E has and what almonds bring, and the tooltips say so.
    const auto step = [&](const char* what, QPushButton* button, bool foodTipChanges) {
        w.pressOnFood(Almonds, button);
        const QStringList vitamins = tooltipsOf(w.vitaminList);
        const QStringList foods = tooltipsOf(w.foodList);
        QVERIFY2(vitamins.at(e) != vitaminTips.at(e), what);
        QCOMPARE(foods.at(almonds) != foodTips.at(almonds), foodTipChanges);
        QCOMPARE(vitamins, explanationsOf(journal));
        QCOMPARE(foods, foodExplanationsOf(journal));
        // The new texts become the baseline. Against the very first ones, the last step would find
        // almonds' text unchanged, as E is needed both times.
        vitaminTips = vitamins;
        foodTips = foods;
    };
    step("first mark", w.markButton, false);
    // A failed check inside the lambda leaves only the lambda, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    w.platform.clock.date = QDate(2012, 3, 6);
    step("second mark: E is in progress", w.markButton, true);
    if (QTest::currentTestFailed())
        return;
    step("-1: E is needed again", w.unmarkButton, true);
    if (QTest::currentTestFailed())
        return;
    // Two marks less one taken back leave 1, and E is in progress from 2, so 1 remains.
    QCOMPARE(vitaminTips.at(e),
             QStringLiteral("Набрано: 1. До «в процессе» осталось 1.\nЗасчитано: миндаль — 1."));
    QCOMPARE(foodTips.at(almonds), QStringLiteral("Содержит: Е (токоферол) — требуется"));
    QVERIFY(w.platform.messages.informed.isEmpty());
}

void TestTooltips::restingOnARowShowsItsTooltip_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // With 2 counted E is already in progress, and the text turns to the next limit: 4 in all, so
    // 2 remain.
    QTest::newRow("E, chosen")
        << QStringLiteral("LV1") << VitaminE
        << QStringLiteral("Набрано: 2. До «не нужно» осталось 2.\nЗасчитано: миндаль — 2.");
    QTest::newRow("B12, nothing eaten for it")
        << QStringLiteral("LV1") << VitaminB12
        << QStringLiteral("Набрано: 0. До «в процессе» осталось 2.\nПока ничего не засчитано. "
                          "Помогут: капуста морская, молочные продукты, пивные дрожжи.");
    // A food's text gives the state of the vitamin it contains: E has reached 2, while B12, in the
    // fish row below, is still at 0.
    QTest::newRow("almonds") << QStringLiteral("LV") << Almonds
                             << QStringLiteral("Содержит: Е (токоферол) — в процессе");
    QTest::newRow("fish") << QStringLiteral("LV") << QStringLiteral("рыба")
                          << QStringLiteral("Содержит: В12 (цианокобаламин) — требуется");
}

void TestTooltips::restingOnARowShowsItsTooltip() {
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    WindowDriver& w = window();
    QVERIFY(showAlmondsTwice(w));
    auto* rows = w.control<ReportList>(list);
    const int row = WindowDriver::rowOf(rows, caption);
    QVERIFY(row >= 0);
    // The text is checked before the popup, once against fixed words and once against the journal,
    // so a wrong text is told apart from a tooltip that fails to show.
    QCOMPARE(rows->toolTipOf(row), text);
    QCOMPARE(rows->toolTipOf(row), list == QLatin1String("LV1")
                                       ? Explanations::vitamin(w.window.dietPage()->journal(), row)
                                       : Explanations::food(w.window.dietPage()->journal(), row));

    // Item rectangles are in viewport coordinates, so the event goes to the viewport, with the
    // same point mapped to the screen for placing the tooltip.
    const QPoint at = rows->visualItemRect(rows->row(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, rows->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(rows->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QTRY_COMPARE(QToolTip::text(), text);
}

void TestTooltips::restingBelowTheRowsShowsNothing() {
    WindowDriver& w = window();
    QVERIFY(showAlmondsTwice(w));
    ReportList* list = w.vitaminList;
    const QRect last = list->visualItemRect(list->row(list->rowCount() - 1));
    // One row height under the last row. The two checks that follow make sure the point is still
    // inside the viewport and belongs to no row.
    const QPoint below(last.center().x(), last.bottom() + last.height());
    QVERIFY(list->viewport()->rect().contains(below));
    QVERIFY(!list->indexAt(below).isValid());

    // First a tooltip over a row, then the pointer rests where there is none.
    const QPoint onRow = last.center();
    // Without a visible tooltip to begin with, the final check would pass even if the second event
    // did nothing.
    QHelpEvent overRow(QEvent::ToolTip, onRow, list->viewport()->mapToGlobal(onRow));
    QCoreApplication::sendEvent(list->viewport(), &overRow);
    QTRY_VERIFY(QToolTip::isVisible());
    QHelpEvent help(QEvent::ToolTip, below, list->viewport()->mapToGlobal(below));
    QCoreApplication::sendEvent(list->viewport(), &help);
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestTooltips)
#include "tst_tooltips.moc"
