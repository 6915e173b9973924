// SPDX-License-Identifier: GPL-3.0-or-later
// The journals the core benchmarks load: large food lists with counts and dates on every row.
#pragma once

#include "knowledge/foods.h"
#include "knowledge/vitamins.h"
#include "resultsfile/dates.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <cstdint>

namespace Journals {

inline const QDate TestDay(2012, 3, 5);

// The first vitamins of the report order, so that a comparison with every vitamin finds the rest
// missing and searches the whole journal for each of them.
inline constexpr int VitaminRows = 7;

// A saved journal of a test on TestDay with foodRows rows: the catalogue's foods over and over,
// counts base + 0 to foodRows - 1 in a shuffled order (so that sorting has work to do) and a date
// on every row. A large base lets a benchmark take intakes back as often as it runs.
inline QByteArray saved(int foodRows, std::uint64_t base = 0) {
    QStringList vitamins;
    for (int row = 0; row < VitaminRows; ++row)
        vitamins.append(Knowledge::displayName(Knowledge::ResultOrder[row]));
    QList<FoodEntry> foods;
    for (int row = 0; row < foodRows; ++row) {
        const QString name = Knowledge::foodCatalogue().at(row % Knowledge::FoodCount);
        // 7919 is a prime that divides neither 255 nor 1000, so the counts are all different.
        const std::uint64_t count = base + std::uint64_t(row) * 7919 % std::uint64_t(foodRows);
        const QString date = ResultsFile::formatDate(TestDay.addDays(row % 365));
        foods.append({name, count, date});
    }
    QStringList lines = ResultsFile::testResultLines(TestDay, vitamins, {});
    lines = *ResultsFile::rebuildFoodSection(lines, foods);
    return ResultsFile::encodeLines(lines);
}

// Another results file, of a test that found every vitamin.
inline QByteArray everyVitamin() {
    QStringList vitamins;
    for (VitaminId id : Knowledge::ResultOrder)
        vitamins.append(Knowledge::displayName(id));
    return ResultsFile::encodeLines(
        ResultsFile::testResultLines(TestDay.addDays(-30), vitamins, Knowledge::foodCatalogue()));
}

} // namespace Journals
