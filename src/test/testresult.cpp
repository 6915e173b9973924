// The detected vitamins of a confirmed test and the foods recommended for them.
#include "test/testresult.h"

#include "knowledge/sources.h"
#include "knowledge/symptoms.h"

#include <algorithm>

namespace {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Follows the same case rule as the sort, so names equal here stand next to each other after it.
bool equalIgnoringCase(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

TestResult BuildResult(const ScoreVector& scores) {
    TestResult result;
    for (VitaminId id : ResultOrder) {
        if (!IsDetected(scores, id))
            continue;
        result.vitamins.append(DisplayName(id));
        result.foods.append(VitaminSources(id));
    }
    // Sorting must come first, because unique drops only neighbouring repeats. Stability keeps, of
    // names differing only in case, the one from the vitamin earliest in ResultOrder.
    std::stable_sort(result.foods.begin(), result.foods.end(), lessIgnoringCase);
    const auto end = std::unique(result.foods.begin(), result.foods.end(), equalIgnoringCase);
    // unique leaves the list at its old length; this cuts off the leftover tail.
    result.foods.erase(end, result.foods.end());
    return result;
}
