// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom questionnaire: its texts, weights, detection thresholds and reference notes.
#pragma once

#include "knowledge/scorevector.h"

#include <QList>
#include <QStringList>

#include <utility>

struct SymptomWeight {
    VitaminId vitamin;
    quint8 amount;
};

namespace Knowledge {

inline constexpr int SymptomCount = 96;

// The 96 symptom texts in the order the check list shows them.
const QStringList& symptomCatalogue();

// The counters one ticked symptom raises.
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
