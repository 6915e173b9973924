// The journals the core benchmarks read: the worked example and one with 255 food rows.
#pragma once

#include "knowledge/foods.h"
#include "knowledge/vitamins.h"
#include "test/dates.h"
#include "test/resultsfile.h"
#include "test/textlines.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace Journals {

// The example test of 05.03.2012 (E and B12) after the journal was saved on its second day.
inline QByteArray example() {
    const QStringList vitamins = {QStringLiteral("Е (токоферол)"),
                                  QStringLiteral("В12 (цианокобаламин)")};
    const QList<FoodEntry> foods = {
        {QStringLiteral("арахис"), QStringLiteral("2"), QStringLiteral("06.03.2012")},
        {QStringLiteral("зеленые овощи"), QStringLiteral("0"), QString()},
        {QStringLiteral("капуста морская"), QStringLiteral("0"), QString()},
        {QStringLiteral("миндаль"), QStringLiteral("0"), QString()},
        {QStringLiteral("молочные продукты"), QStringLiteral("0"), QString()},
        {QStringLiteral("овес"), QStringLiteral("0"), QString()},
        {QStringLiteral("пивные дрожжи"), QStringLiteral("0"), QString()},
        {QStringLiteral("растительные масла"), QStringLiteral("0"), QString()},
        {QStringLiteral("рыба"), QStringLiteral("1"), QStringLiteral("06.03.2012")},
        {QStringLiteral("шиповник"), QStringLiteral("0"), QString()},
    };
    QStringList lines = ResultsFileLines(QDate(2012, 3, 5), vitamins, {});
    lines = *RebuildFoodSection(lines, foods);
    return EncodeLines(lines);
}

// Every vitamin and 255 food rows, the most a food list holds: the catalogue's foods over and
// over, with counts up to 254 and a date on every row that has a count.
inline QByteArray rows255() {
    QStringList vitamins;
    for (VitaminId id : ResultOrder)
        vitamins.append(DisplayName(id));
    QList<FoodEntry> foods;
    const QDate first(2012, 3, 5);
    for (int row = 0; row < 255; ++row) {
        const QString name = FoodCatalogue().at(row % FoodCount);
        const QString date = row == 0 ? QString() : FormatDate(first.addDays(row));
        foods.append({name, QString::number(row), date});
    }
    QStringList lines = ResultsFileLines(first, vitamins, {});
    lines = *RebuildFoodSection(lines, foods);
    return EncodeLines(lines);
}

} // namespace Journals
