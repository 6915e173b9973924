// SPDX-License-Identifier: GPL-3.0-or-later
// velunar.exe writes its messages in UTF-8 when they do not go to a console; a console shows
// them in its own characters only through its wide-character call.
#pragma once

#include <windows.h>

#include <string_view>

namespace ConsoleRelay {

// How many of the bytes end on a whole UTF-8 character: a character cut by the end of a read is
// left for the next read. A broken sequence counts as whole, so it never holds the output back.
std::size_t wholeCharactersLength(std::string_view utf8);

// Copies what arrives through the pipe to the console until the pipe's other end closes.
void relay(HANDLE pipe, HANDLE console);

} // namespace ConsoleRelay
