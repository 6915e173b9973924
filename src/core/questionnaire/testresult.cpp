// SPDX-License-Identifier: GPL-3.0-or-later
// The detected vitamins of a confirmed test and the foods recommended for them.
#include "questionnaire/testresult.h"

#include "knowledge/sources.h"
#include "knowledge/symptoms.h"

#include <algorithm>

namespace Questionnaire {

namespace {

// Walks Knowledge::ResultOrder, gathering the name and foods of each detected vitamin, then sorts
// the foods and drops repeats. Both comparisons must ignore letter case alike, since the removal
// sees neighbours only and relies on the sort to bring equals together.
bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

bool equalIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

TestResult buildResult(const ScoreVector& scores) {
    TestResult result;
    for (VitaminId id : Knowledge::ResultOrder) {
        if (!Knowledge::isDetected(scores, id))
            continue;
        result.vitamins.append(Knowledge::displayName(id));
        result.foods.append(Knowledge::vitaminSources(id));
    }
    std::stable_sort(result.foods.begin(), result.foods.end(), lessIgnoringCase);
    // Of equal foods the first is kept; the stable sort makes that the spelling met first in
    // ResultOrder.
    const auto end = std::unique(result.foods.begin(), result.foods.end(), equalIgnoringCase);
    result.foods.erase(end, result.foods.end());
    return result;
}

} // namespace Questionnaire
