// SPDX-License-Identifier: GPL-3.0-or-later
// The command line velunar.com hands on to velunar.exe: the same arguments, untouched.
#pragma once

#include <string>
#include <string_view>

namespace LauncherCommandLine {

// The arguments of a Windows command line, as written, without the program's own name before
// them and the blanks after it. The name ends as the C runtime ends it: at the first blank
// outside quotes.
std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine);

// The command line that starts the program at programPath with the same arguments as the given
// one: every argument reaches it exactly as it reached the launcher, so no file name can turn into
// another argument.
std::wstring forProgram(std::wstring_view programPath, std::wstring_view launcherCommandLine);

// True when the first argument is one of the program's commands, as the program itself decides:
// "--report", "--help", "--version", or an option it does not know (anything but "--" that starts
// with "--"). The command then belongs to the console, which waits for its answer and its status.
// Anything else opens the window and gives the prompt back.
bool asksForCommand(std::wstring_view firstArgument);

} // namespace LauncherCommandLine
