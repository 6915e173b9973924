// SPDX-License-Identifier: GPL-3.0-or-later
// What the journal suites need beside the shared journal files: rows built in code, journals
// built from them, and readings of a Journal's rows.
#pragma once

#include "journal/journal.h"
#include "journalfiles.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(FoodRow)
Q_DECLARE_METATYPE(QList<FoodRow>)
Q_DECLARE_METATYPE(VitaminState)
Q_DECLARE_METATYPE(QList<VitaminState>)

inline char* toString(const FoodRow& food) {
    const bool lit = food.state == FoodState::Highlighted;
    return QTest::toString(food.name + u'|' + QString::number(food.count) + u'|' + food.date +
                           (lit ? QStringLiteral("|lit") : QString()));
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
inline const QString& D = JournalFiles::VitaminD;

inline const QStringList& ExampleFoods = Example::Foods;

using namespace JournalFiles;

// The example as the test writes it: E and B12 found on 05.03.2012, the foods as plain lines.
inline QByteArray exampleBytes() {
    return ResultsFile::encodeLines(exampleResult());
}

inline FoodEntry food(const QString& name, std::uint64_t count = 0,
                      const QString& date = QString()) {
    return {name, count, date};
}

// A food row of a journal, lit or not.
inline FoodRow row(const FoodEntry& entry, FoodState state = FoodState::Plain) {
    return {entry, state};
}

inline QString intake(const FoodEntry& row) {
    return intakeLine(row.name, QString::number(row.count), row.date);
}

// A journal of a test on TestDay: the vitamin section holds the captions given (there is none
// when there are none) and the foods stand as intake lines, as after a save.
inline QStringList journalLinesOf(const QStringList& vitamins, const QList<FoodEntry>& foods) {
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
    return ResultsFile::encodeLines(journalLinesOf(vitamins, foods));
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
    for (const FoodRow& food : journal.foods())
        flags.append(food.state == FoodState::Highlighted);
    return flags;
}

// What the journal's rows say in the file.
inline QList<FoodEntry> entries(const Journal& journal) {
    return JournalRules::entriesOf(journal.foods());
}

} // namespace JournalFixtures
