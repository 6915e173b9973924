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
    QStringLiteral("take-back"),   // a "-1" merged with another save gets its date back
    QStringLiteral("clock-ahead"), // a later mark's earlier day replaces the latest day
    // Marks unsaved, or left in a record put off, over midnight: once a day is judged by the day
    // of the save or the restore, not of the mark.
    QStringLiteral("unsaved-over-midnight"),
    // A crash between the journal's write and the record's removal: the next start asks to
    // restore what the journal holds (and on a later day counts it twice).
    QStringLiteral("crash-after-write"),
    QStringLiteral("offline"),          // several saves on each side offline, then online
    QStringLiteral("garbled-journal"),  // the daily copy loses the day's saves before it
    QStringLiteral("cut-journal"),      // a cut journal is read as a short one and saved so
    QStringLiteral("reused-window-id"), // a new start with the dead window's id takes its record
    // Another program rewrites the journal twice while two windows meet the files at different
    // moments: each takes the rewrites in as changes against what it knew, and the two changes of
    // one file can add up to more than the file showed.
    QStringLiteral("outside-rewrite"),
};
bool isDrawn(const QString& operation);

// The next step of a sequence.
rc::Gen<StepPtr> nextStep(const SimState& state);
