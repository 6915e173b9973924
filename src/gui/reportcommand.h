// SPDX-License-Identifier: GPL-3.0-or-later
// "velunar --report JOURNAL OUTPUT.pdf": a journal's report written without a window; "-" as
// OUTPUT.pdf writes it to standard output.
#pragma once

namespace ReportCommand {

// Writes the report and returns the exit status: 0, or 1 with the reason on stderr. Reads and
// writes no setting, and needs no display.
int run(int argc, char* argv[]);

} // namespace ReportCommand
