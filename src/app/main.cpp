// SPDX-License-Identifier: GPL-3.0-or-later
// Велунар: a report from the command line, or the window.
#include "platform/runningmark.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    // Any start, a report's too, has the program's files open.
    RunningMark::holdUntilExit();
    return Startup::run(argc, argv);
}
