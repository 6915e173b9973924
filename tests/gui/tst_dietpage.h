// Drives the diet page of a real main window on scripted edges, the way a user would.
#pragma once

#include "Unit1.h"
#include "fixtures.h"
#include "reportlist.h"
#include "scripted.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>

namespace DietPage {

inline const QString Needed = QStringLiteral("требуется");
inline const QString InProgress = QStringLiteral("в процессе");
inline const QString NotNeeded = QStringLiteral("не нужно");
inline const QString LoadFailed = QStringLiteral("Ошибка при загрузке данных!");
inline const QString AlreadyMarked = QStringLiteral("Сегодня уже был отмечен данный элемент!");
inline const QString SaveQuestion = QStringLiteral("Сохранить изменения в ");
inline const QString SaveCaption = QStringLiteral("Сохранить");
inline const QString SavedCaption = QStringLiteral("Изменения внесены");
inline const QString CompareCaption = QStringLiteral("Сравнить");
inline const QString OkCaption = QStringLiteral("ok");

inline constexpr RowColour White = 0xFFFFFF;
inline constexpr RowColour Lime = 0x00FF00;
inline constexpr RowColour LightRed = 0xFF6666;
inline constexpr RowColour SkyBlue = 0xA6CAF0;
inline constexpr RowColour MoneyGreen = 0xC0DCC0;
inline constexpr RowColour Silver = 0xC0C0C0;
inline constexpr RowColour Unrated = 0x000000;

inline const QString VitaminE = QStringLiteral("Е (токоферол)");
inline const QString VitaminB12 = QStringLiteral("В12 (цианокобаламин)");
inline const QString VitaminH = QStringLiteral("Н (биотин)");
inline const QString VitaminD = QStringLiteral("D (кальциферол)");
inline const QString VitaminK = QStringLiteral("К (филлохинон)");

// An intake line written by hand: the name padded with spaces to 30 characters, then (count,date).
inline QString intakeLine(const QString& name, const QString& count, const QString& date) {
    QString line = name + QLatin1Char(' ');
    while (line.size() < 30)
        line += QLatin1Char(' ');
    return line + QLatin1Char('(') + count + QLatin1Char(',') + date + QLatin1Char(')');
}

// The lines of a results file of a test on testDate, without the empty line a test leaves at the
// end, as a journal has them after its first save.
inline QStringList journalLines(const QStringList& vitamins, const QStringList& foods,
                                const QString& testDate = QStringLiteral("05.03.2012")) {
    QStringList lines{QStringLiteral("Результаты тестирования ") + testDate, QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString()};
    lines += vitamins;
    lines += QStringList{QString(), QString(), QStringLiteral("Источники:"), QString()};
    lines += foods;
    return lines;
}

// The ten foods of the example result, in file order.
inline QStringList exampleFoods() {
    return Fixtures::exampleResult().mid(10, 10);
}

// The example result as the journal save writes it: every food as an intake line, with the
// count and date given for it in marks ({count, date}) or (0,) otherwise.
inline QStringList exampleJournal(const QHash<QString, QStringList>& marks = {}) {
    QStringList lines = Fixtures::exampleResult().mid(0, 10);
    for (const QString& food : exampleFoods()) {
        const QStringList mark = marks.value(food, {QStringLiteral("0"), QString()});
        lines.append(intakeLine(food, mark.at(0), mark.at(1)));
    }
    return lines;
}

// The bytes a journal must have on disk: Windows-1251, every line ended by CR LF.
inline QByteArray fileBytes(const QStringList& lines) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QByteArray(encoder.encode(line)) + "\r\n";
    return bytes;
}

// The main window with the controls of its diet page found by their names.
class Window {
public:
    explicit Window(TestPlatform& platform) : m_platform(platform), form(platform.platform()) {
        LV = form.findChild<ReportList*>(QStringLiteral("LV"));
        LV1 = form.findChild<ReportList*>(QStringLiteral("LV1"));
        b4 = form.findChild<QPushButton*>(QStringLiteral("b4"));
        b5 = form.findChild<QPushButton*>(QStringLiteral("b5"));
        b6 = form.findChild<QPushButton*>(QStringLiteral("b6"));
        Button1 = form.findChild<QPushButton*>(QStringLiteral("Button1"));
        Button2 = form.findChild<QPushButton*>(QStringLiteral("Button2"));
        Button3 = form.findChild<QPushButton*>(QStringLiteral("Button3"));
        Button4 = form.findChild<QPushButton*>(QStringLiteral("Button4"));
        st1 = form.findChild<QLabel*>(QStringLiteral("st1"));
        st2 = form.findChild<QLabel*>(QStringLiteral("st2"));
        Panel2 = form.findChild<QWidget*>(QStringLiteral("Panel2"));
        N1 = form.findChild<QAction*>(QStringLiteral("N1"));
        N3 = form.findChild<QAction*>(QStringLiteral("N3"));
    }

    bool complete() const {
        return LV && LV1 && b4 && b5 && b6 && Button1 && Button2 && Button3 && Button4 && st1 &&
               st2 && Panel2 && N1 && N3;
    }

    // Shows the window and opens the diet page through the menu.
    bool showDietPage() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return false;
        chooseMenu(N3);
        return Panel2->isVisible();
    }

    void chooseMenu(QAction* action) {
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // "Загрузить данные" with the open dialog answering path.
    void load(const QString& path) {
        m_platform.dialogs.openPaths.enqueue(path);
        click(b4);
    }

    static void clickRow(ReportList* list, int row) {
        list->scrollToItem(list->row(row));
        const QModelIndex index = list->model()->index(row, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    static void clickHeader(ReportList* list, int section) {
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    static int rowOf(const ReportList* list, const QString& caption) {
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->row(i)->text(0) == caption)
                return i;
        return -1;
    }

    // Selects the food row with that caption by a click, then presses the button.
    void pressOnFood(const QString& food, QPushButton* button) {
        clickRow(LV, rowOf(LV, food));
        click(button);
    }
    void mark(const QString& food) { pressOnFood(food, b5); }

    static QStringList texts(const ReportList* list, int column) {
        QStringList result;
        for (int i = 0; i < list->rowCount(); ++i)
            result.append(list->row(i)->text(column));
        return result;
    }

    static QList<RowColour> colours(const ReportList* list) {
        QList<RowColour> result;
        for (int i = 0; i < list->rowCount(); ++i)
            result.append(ReportList::rowColour(list->row(i)));
        return result;
    }

    // True when every cell of the row is painted on the row's colour.
    static bool paintedInRowColour(const ReportList* list, int row) {
        const QTreeWidgetItem* item = list->row(row);
        const QColor colour = QColor::fromRgb(ReportList::rowColour(item));
        for (int column = 0; column < list->columnCount(); ++column)
            if (item->background(column).color() != colour)
                return false;
        return true;
    }

    // The captions of the food rows painted in colour.
    QStringList foodsIn(RowColour colour) const {
        QStringList result;
        for (int i = 0; i < LV->rowCount(); ++i)
            if (ReportList::rowColour(LV->row(i)) == colour)
                result.append(LV->row(i)->text(0));
        return result;
    }

private:
    TestPlatform& m_platform;

public:
    TForm1 form;
    ReportList* LV = nullptr;
    ReportList* LV1 = nullptr;
    QPushButton* b4 = nullptr;
    QPushButton* b5 = nullptr;
    QPushButton* b6 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* st1 = nullptr;
    QLabel* st2 = nullptr;
    QWidget* Panel2 = nullptr;
    QAction* N1 = nullptr;
    QAction* N3 = nullptr;
};

} // namespace DietPage
