// Rating the vitamins of a journal from the intake counts of its foods.
#pragma once

#include "journal/rowcolours.h"
#include "knowledge/scorevector.h"
#include "test/resultsfile.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

inline const QString StatusNeeded = QStringLiteral("требуется");
inline const QString StatusInProgress = QStringLiteral("в процессе");
inline const QString StatusNotNeeded = QStringLiteral("не нужно");

// An intake count: a decimal whole number from 0 up; nullopt for anything else.
std::optional<std::uint64_t> ParseCount(const QString& text);

struct VitaminRating {
    QString status;
    RowColour colour;
    bool operator==(const VitaminRating&) const = default;
};

// Below 2 is lacking, above 3 is enough.
VitaminRating RateVitamin(quint8 sum);

// One row of the vitamin list.
struct VitaminRow {
    QString caption;
    QString status; // the "Лечение" text
    RowColour colour = RowColours::Black;
    bool operator==(const VitaminRow&) const = default;
};

// Per-vitamin sums of the intake counts; nullopt when a count is no whole number.
std::optional<ScoreVector> SumIntake(const QList<FoodEntry>& foods);

// Rates every row that names a vitamin, leaving comparison rows (silver) and unknown captions as
// they are; false, with the rows untouched, when a count is no whole number.
bool EvaluateIntake(const QList<FoodEntry>& foods, QList<VitaminRow>& vitamins);
