// SPDX-License-Identifier: GPL-3.0-or-later
// What a row of the diet page stands for; the window chooses how each state looks.
#pragma once

// A vitamin row: rated from the intake counts, not rated (a caption that names no vitamin), or
// added from another results file by a comparison.
enum class VitaminState { NotRated, Needed, InProgress, Enough, FromComparison };

// A food row: plain, or one of the sources of the chosen vitamin.
enum class FoodState { Plain, Highlighted };
