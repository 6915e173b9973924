// SPDX-License-Identifier: GPL-3.0-or-later
// What a confirmed test shows: the detected vitamins and the foods that supply them.
#pragma once

#include "knowledge/scorevector.h"

#include <QStringList>

struct TestResult {
    QStringList vitamins; // display names in Knowledge::ResultOrder
    QStringList foods;    // the union of their sources, alphabetical, each once
};

namespace Questionnaire {

TestResult buildResult(const ScoreVector& scores);

} // namespace Questionnaire
