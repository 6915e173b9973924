// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom questionnaire: one record per symptom, the detection thresholds and the scoring.
#pragma once

#include "knowledge/scorevector.h"

#include <QList>
#include <QStringList>

#include <array>

struct SymptomWeight {
    VitaminId vitamin;
    quint8 amount;
};

namespace Knowledge {

// One symptom of the check list: its text, the counters it raises when ticked, and the reference
// note lines a double click shows (only the starred symptoms have them).
struct Symptom {
    QString text;
    QList<SymptomWeight> weights;
    QStringList notes = {};
};

// A vitamin counts as lacking when its counter is greater than `above`.
struct DetectionThreshold {
    VitaminId vitamin;
    quint8 above;
};

inline constexpr int SymptomCount = 96;

// One threshold per vitamin, in VitaminId order.
inline constexpr std::array<DetectionThreshold, VitaminCount> DetectionThresholds = {{
    {VitaminId::E, 0},
    {VitaminId::B12, 4},
    {VitaminId::H, 1},
    {VitaminId::B9, 3},
    {VitaminId::B6, 1},
    {VitaminId::B5, 1},
    {VitaminId::B1, 1},
    {VitaminId::C, 3},
    {VitaminId::PP, 4},
    {VitaminId::B2, 2},
    {VitaminId::D, 1},
    {VitaminId::K, 0},
    {VitaminId::A, 0},
}};

// The 96 symptoms in the order the check list shows them.
const QList<Symptom>& symptoms();

// The 96 symptom texts in the order the check list shows them.
const QStringList& symptomCatalogue();

// The counters one ticked symptom raises; empty for an index outside the catalogue.
const QList<SymptomWeight>& symptomWeights(int index);

// A vitamin counts as lacking when its counter is greater than this.
quint8 detectionThreshold(VitaminId id);

// The counters for the ticked symptoms; ticked holds one flag per symptom index (missing flags
// count as unticked).
ScoreVector countSymptoms(const QList<bool>& ticked);

bool isDetected(const ScoreVector& scores, VitaminId id);

// True when at least one vitamin is detected.
bool anyDetected(const ScoreVector& scores);

// The note lines of a starred symptom; empty for every other index.
QStringList referenceNotes(int index);

} // namespace Knowledge
