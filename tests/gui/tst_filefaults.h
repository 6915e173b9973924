// A main window driven by clicks, and journal files with their folders, for the file fault suites.
#pragma once

#include "Unit1.h"
#include "apptexts.h"
#include "fixtures.h"
#include "reportlist.h"
#include "scripted.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace FileFaults {

inline const QString VitaminE = QStringLiteral("Е (токоферол)");
inline const QString VitaminB12 = QStringLiteral("В12 (цианокобаламин)");

// An intake line as the journal save writes it.
inline QString intakeLine(const QString& name, const QString& count, const QString& date) {
    QString line = name + QLatin1Char(' ');
    while (line.size() < 30)
        line += QLatin1Char(' ');
    return line + QLatin1Char('(') + count + QLatin1Char(',') + date + QLatin1Char(')');
}

// The lines of a results file of a test on 05.03.2012 with these sections, without an empty last
// line, as a journal has them after a save.
inline QStringList journalLines(const QStringList& vitamins, const QStringList& foods) {
    QStringList lines{QStringLiteral("Результаты тестирования 05.03.2012"), QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString()};
    lines += vitamins;
    lines += QStringList{QString(), QString(), QStringLiteral("Источники:"), QString()};
    lines += foods;
    return lines;
}

// Every entry below a folder with a digest of its bytes, so a test can tell that nothing on disk
// changed, appeared or went away.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path, it.fileInfo().isFile()
                                 ? QCryptographicHash::hash(Fixtures::readBytes(path),
                                                            QCryptographicHash::Sha256)
                                 : QByteArray("folder"));
    }
    return entries;
}

// The main window with the diet page's controls found by their object names.
class Window {
public:
    explicit Window(const Platform& platform, ScriptedDialogs& dialogs)
        : form(platform), m_dialogs(dialogs) {
        LV = form.findChild<ReportList*>(QStringLiteral("LV"));
        LV1 = form.findChild<ReportList*>(QStringLiteral("LV1"));
        b4 = form.findChild<QPushButton*>(QStringLiteral("b4"));
        b5 = form.findChild<QPushButton*>(QStringLiteral("b5"));
        Button1 = form.findChild<QPushButton*>(QStringLiteral("Button1"));
        Button4 = form.findChild<QPushButton*>(QStringLiteral("Button4"));
        st1 = form.findChild<QLabel*>(QStringLiteral("st1"));
        st2 = form.findChild<QLabel*>(QStringLiteral("st2"));
        Panel2 = form.findChild<QWidget*>(QStringLiteral("Panel2"));
        N3 = form.findChild<QAction*>(QStringLiteral("N3"));
    }

    bool complete() const {
        return LV && LV1 && b4 && b5 && Button1 && Button4 && st1 && st2 && Panel2 && N3;
    }

    bool show() {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    // "Рацион питания" from the menu bar.
    void chooseDietMenu() {
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(N3).center());
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // "Загрузить данные" with the open dialog answering path.
    void load(const QString& path) {
        m_dialogs.openPaths.enqueue(path);
        click(b4);
    }

    // "Сравнить" with the open dialog answering path.
    void compare(const QString& path) {
        m_dialogs.openPaths.enqueue(path);
        click(Button4);
    }

    // Selects a food row by a click on it and presses "Отметить".
    void mark(int row) {
        LV->scrollToItem(LV->row(row));
        const QRect rect = LV->visualRect(LV->model()->index(row, 0));
        QTest::mouseClick(LV->viewport(), Qt::LeftButton, {}, rect.center());
        click(b5);
    }

    static QStringList texts(const ReportList* list, int column) {
        QStringList result;
        for (int i = 0; i < list->rowCount(); ++i)
            result.append(list->row(i)->text(column));
        return result;
    }

    // The food rows as "name|count|date", to compare whole rows at once.
    QStringList foodRows() const {
        QStringList rows;
        for (int i = 0; i < LV->rowCount(); ++i) {
            const QTreeWidgetItem* row = LV->row(i);
            rows.append(row->text(0) + u'|' + row->text(1) + u'|' + row->text(2));
        }
        return rows;
    }

    QStringList silverRows() const {
        QStringList rows;
        for (int i = 0; i < LV1->rowCount(); ++i) {
            if (ReportList::rowColour(LV1->row(i)) == RowColours::Silver)
                rows.append(LV1->row(i)->text(0));
        }
        return rows;
    }

    TForm1 form;
    ReportList* LV = nullptr;
    ReportList* LV1 = nullptr;
    QPushButton* b4 = nullptr;
    QPushButton* b5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* st1 = nullptr;
    QLabel* st2 = nullptr;
    QWidget* Panel2 = nullptr;
    QAction* N3 = nullptr;

private:
    ScriptedDialogs& m_dialogs;
};

} // namespace FileFaults
