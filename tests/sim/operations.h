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
    // A "-1" on one computer while the other marked the same food unsaved: the count is right,
    // but the last date stays empty, as "-1" leaves it, where the other computer's mark has a day.
    // The events cannot tell which marks the "-1" knew of.
    QStringLiteral("take-back"),
    // A new start that gets the dead window's id, which takes over its record. Windows are now
    // known by random ids of their own, so no start meets this; it is drawn only on demand.
    QStringLiteral("reused-window-id"),
    // Another program that adds an intake on a day already marked: the journal keeps the count
    // the file shows, where the ledger counts once a day.
    QStringLiteral("outside-rewrite"),
};
bool isDrawn(const QString& operation);

// The next step of a sequence.
rc::Gen<StepPtr> nextStep(const SimState& state);
