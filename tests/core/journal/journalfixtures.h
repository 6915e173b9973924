// SPDX-License-Identifier: GPL-3.0-or-later
// Journals the journal suites load: the worked example and small files built from rows.
#pragma once

#include "example.h"
#include "journal/journal.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(FoodEntry)
Q_DECLARE_METATYPE(QList<FoodEntry>)
Q_DECLARE_METATYPE(VitaminState)
Q_DECLARE_METATYPE(QList<VitaminState>)

inline char* toString(const FoodEntry& food) {
    return QTest::toString(food.name + u'|' + food.count + u'|' + food.date);
}

inline char* toString(VitaminState state) {
    switch (state) {
    case VitaminState::NotRated:
        return qstrdup("NotRated");
    case VitaminState::Needed:
        return qstrdup("Needed");
    case VitaminState::InProgress:
        return qstrdup("InProgress");
    case VitaminState::Enough:
        return qstrdup("Enough");
    case VitaminState::FromComparison:
        return qstrdup("FromComparison");
    }
    return qstrdup("?");
}

namespace JournalFixtures {

// The day of the example test and the day after it, when its journal is kept.
inline const QDate TestDay(2012, 3, 5);
inline const QDate NextDay(2012, 3, 6);

inline const QString& E = Example::VitaminE;
inline const QString& B12 = Example::VitaminB12;
inline const QString D = QStringLiteral("D (кальциферол)");

inline const QStringList& ExampleFoods = Example::Foods;

// The example as the test writes it: E and B12 found on 05.03.2012, the foods as plain lines.
inline QStringList exampleLines() {
    QStringList lines{QStringLiteral("Результаты тестирования 05.03.2012"),
                      QString(),
                      QStringLiteral("Выявлен авитаминоз:"),
                      QString(),
                      E,
                      B12,
                      QString(),
                      QString(),
                      QStringLiteral("Источники:"),
                      QString()};
    lines += ExampleFoods;
    lines.append(QString());
    return lines;
}

inline QByteArray exampleBytes() {
    return ResultsFile::encodeLines(exampleLines());
}

inline FoodEntry food(const QString& name, const QString& count = QStringLiteral("0"),
                      const QString& date = QString()) {
    return {name, count, date};
}

// An intake line written out here rather than by the core: the name padded to 30 characters with
// at least one space, then "(count,date)".
inline QString intake(const QString& name, const QString& count, const QString& date) {
    return name.leftJustified(29) + u' ' + u'(' + count + u',' + date + u')';
}

inline QString intake(const FoodEntry& row) {
    return intake(row.name, row.count, row.date);
}

// A journal of a test on TestDay: the vitamin section holds the captions given (there is none
// when there are none) and the foods stand as intake lines, as after a save.
inline QStringList journalLines(const QStringList& vitamins, const QList<FoodEntry>& foods) {
    QStringList lines{QStringLiteral("Результаты тестирования 05.03.2012"), QString()};
    if (!vitamins.isEmpty()) {
        lines += {QStringLiteral("Выявлен авитаминоз:"), QString()};
        lines += vitamins;
        lines += {QString(), QString()};
    }
    lines += {QStringLiteral("Источники:"), QString()};
    for (const FoodEntry& row : foods)
        lines.append(intake(row));
    return lines;
}

inline QByteArray journalBytes(const QStringList& vitamins, const QList<FoodEntry>& foods) {
    return ResultsFile::encodeLines(journalLines(vitamins, foods));
}

inline QList<VitaminState> vitaminStates(const Journal& journal) {
    QList<VitaminState> states;
    for (const Journal::VitaminRow& row : journal.vitamins())
        states.append(row.state);
    return states;
}

inline QStringList vitaminCaptions(const Journal& journal) {
    QStringList captions;
    for (const Journal::VitaminRow& row : journal.vitamins())
        captions.append(row.caption);
    return captions;
}

// One flag per food row: is it highlighted.
inline QList<bool> highlightFlags(const Journal& journal) {
    QList<bool> flags;
    for (int row = 0; row < journal.foods().size(); ++row)
        flags.append(journal.foodState(row) == FoodState::Highlighted);
    return flags;
}

} // namespace JournalFixtures
