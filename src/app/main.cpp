// SPDX-License-Identifier: GPL-3.0-or-later
// Велунар: a report from the command line, or the window.
#include "startup.h"

int main(int argc, char* argv[]) {
    return Startup::run(argc, argv);
}
