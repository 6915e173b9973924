// The symptom questionnaire: its texts, weights, detection thresholds and reference notes.
#pragma once

#include "knowledge/scorevector.h"

#include <QList>
#include <QStringList>

#include <utility>

inline constexpr int SymptomCount = 96;

struct SymptomWeight {
    VitaminId vitamin;
    quint8 amount;
};

// The 96 symptom texts in the order the check list shows them.
const QStringList& SymptomCatalogue();

// The counters one ticked symptom raises.
const QList<SymptomWeight>& SymptomWeights(int index);

// A vitamin counts as lacking when its counter is greater than this.
quint8 DetectionThreshold(VitaminId id);

// The counters for the ticked symptoms; ticked holds one flag per symptom index (missing flags
// count as unticked).
ScoreVector CountSymptoms(const QList<bool>& ticked);

bool IsDetected(const ScoreVector& scores, VitaminId id);

// True when at least one vitamin is detected.
bool AnyDetected(const ScoreVector& scores);

// The note lines of a starred symptom; empty for every other index.
QStringList ReferenceNotes(int index);
