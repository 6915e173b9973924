// SPDX-License-Identifier: GPL-3.0-or-later
// Results files and journals as the core and window suites write them out by hand: the lines of
// the example result, intake lines and whole journals. Written here rather than by the program, so
// that what the program reads and writes is checked against them.
#pragma once

#include "example.h"
#include "resultsfile/resultsfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(FoodEntry)
Q_DECLARE_METATYPE(QList<FoodEntry>)

inline char* toString(const FoodEntry& food) {
    return QTest::toString(food.name + u'|' + QString::number(food.count) + u'|' + food.date);
}

namespace JournalFiles {

inline const QString& VitaminE = Example::VitaminE;
inline const QString& VitaminB12 = Example::VitaminB12;
inline const QString VitaminH = QStringLiteral("Н (биотин)");
inline const QString VitaminD = QStringLiteral("D (кальциферол)");
inline const QString VitaminK = QStringLiteral("К (филлохинон)");

// The result of a test on 05.03.2012 that detected E and B12, as the program writes it.
inline QStringList exampleResult() {
    QStringList lines{QStringLiteral("Результаты тестирования 05.03.2012"),
                      QString(),
                      QStringLiteral("Выявлен авитаминоз:"),
                      QString(),
                      VitaminE,
                      VitaminB12,
                      QString(),
                      QString(),
                      QStringLiteral("Источники:"),
                      QString()};
    lines += Example::Foods;
    lines.append(QString());
    return lines;
}

// The ten foods of the example result, in file order.
inline QStringList exampleFoods() {
    return Example::Foods;
}

// An intake line as the journal save writes it: the name padded with spaces to 30 characters
// (at least one space), then (count,date).
inline QString intakeLine(const QString& name, const QString& count, const QString& date) {
    QString line = name + u' ';
    while (line.size() < 30)
        line += u' ';
    return line + u'(' + count + u',' + date + u')';
}

// The lines of a results file of a test on testDate, without the empty line a test leaves at the
// end, as a journal has them after its first save.
inline QStringList journalLines(const QStringList& vitamins, const QStringList& foodLines,
                                const QString& testDate = QStringLiteral("05.03.2012")) {
    QStringList lines{QStringLiteral("Результаты тестирования ") + testDate, QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString()};
    lines += vitamins;
    lines += QStringList{QString(), QString(), QStringLiteral("Источники:"), QString()};
    lines += foodLines;
    return lines;
}

// The example result as the journal save writes it: every food as an intake line, with the
// count and date given for it in marks ({count, date}) or (0,) otherwise.
inline QStringList exampleJournal(const QHash<QString, QStringList>& marks = {}) {
    QStringList lines = exampleResult().mid(0, 10);
    for (const QString& food : exampleFoods()) {
        const QStringList mark = marks.value(food, {QStringLiteral("0"), QString()});
        lines.append(intakeLine(food, mark.at(0), mark.at(1)));
    }
    return lines;
}

} // namespace JournalFiles
