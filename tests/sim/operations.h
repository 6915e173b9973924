// SPDX-License-Identifier: GPL-3.0-or-later
// What a user, another program, the clock and the sync program do, drawn at random as RapidCheck
// commands over a Simulation; each step checks that the journals on disk still read.
#pragma once

#include "simulation.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QStringList>

#include <array>

// What the drawing needs to know of the world.
struct SimState {
    std::array<int, 2> windows{1, 1};
    bool online = true;
};

using Step = rc::state::Command<SimState, Simulation>;
using StepPtr = std::shared_ptr<const Step>;

// Operations that meet faults known in the keeping of marks, drawn only when the environment
// variable VELUNAR_SIM_KNOWN_FAULTS names them (comma-separated) or says "all".
inline const QStringList KnownFaults{
    // A "-1" names what the date its window showed stemmed from, so that a mark made where the
    // window could not see it keeps its day; the drawn take-backs still meet a fault in a longer
    // sequence (seed 20261218) that is yet to be shrunk.
    QStringLiteral("take-back"),
    // Another program that adds an intake on a day already marked: the journal keeps the count
    // the file shows, where the ledger counts once a day.
    QStringLiteral("outside-rewrite"),
};
bool isDrawn(const QString& operation);

// The next step of a sequence.
rc::Gen<StepPtr> nextStep(const SimState& state);
