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
// None is known now: a fault found is mended with its sequence as a row of tst_sequences, or
// named here with that sequence until it is.
inline const QStringList KnownFaults{};
bool isDrawn(const QString& operation);

// The next step of a sequence.
rc::Gen<StepPtr> nextStep(const SimState& state);
