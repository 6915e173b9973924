// SPDX-License-Identifier: GPL-3.0-or-later
// A mark the running program leaves for its installer, which must not replace or remove files
// the program has open.
#pragma once

namespace RunningMark {

// From now until the process ends, holds the named mutexes the installer and the uninstaller
// look for: "Local\Velunar.Running" in the user's own session and "Global\Velunar.Running" for
// an installation for all users, which other sessions' programs use too. Elsewhere than on
// Windows it does nothing.
void holdUntilExit();

} // namespace RunningMark
