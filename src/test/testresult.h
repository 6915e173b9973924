// What a confirmed test shows: the detected vitamins and the foods that supply them.
#pragma once

#include "knowledge/scorevector.h"

#include <QStringList>

struct TestResult {
    QStringList vitamins; // display names in ResultOrder
    QStringList foods;    // the union of their sources, alphabetical, each once
};

TestResult BuildResult(const ScoreVector& scores);
