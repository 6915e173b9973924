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
// A fault found is mended with its sequence as a row of tst_sequences, or named here with that
// sequence until it is.
// - "outside-beside-a-mark-apart": offline, another program's intake of a food and day that the
//   other computer marked apart, or a mark of a food and day of another program's intake there,
//   whichever comes second. That computer's save may write the very bytes of the other
//   program's file; once the events meet, the program takes that file for the save's, and a "-1"
//   made here of the other program's intake takes back nothing: "B: mark миндаль; sync goes
//   offline; A: another program adds an intake of миндаль; B: save; A: -1 миндаль" ends with
//   миндаль (3,17.12.2026) where the user's intakes make (2,).
inline const QStringList KnownFaults{QStringLiteral("outside-beside-a-mark-apart")};
bool isDrawn(const QString& operation);

// The next step of a sequence.
rc::Gen<StepPtr> nextStep(const SimState& state);
