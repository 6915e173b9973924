// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own arguments, read before Qt sees any: a file name is never taken for an option
// of Qt's.
#pragma once

#include <QStringList>

namespace CommandLine {

// The arguments after the program's name, as they were given: on Windows from the wide command
// line, where argv has only the 8-bit code page and a Cyrillic name arrives as question marks.
QStringList arguments(int argc, char* argv[]);

// How a window start splits its arguments: "velunar FILE" opens FILE whatever it looks like;
// "velunar [QT OPTIONS] -- FILE" gives Qt the options before "--".
struct WindowStart {
    QString file;   // empty for none
    int qtArgc = 1; // argv[0] and Qt's options, the first qtArgc entries of argv
};
WindowStart windowStart(int argc, char* argv[]);

// What a command line asks for, decided by its first argument alone: "--report", "--help" and
// "--version" are commands; any other first argument that starts with "--" (but "--" itself) is an
// option the program does not know; anything else starts the window. A file whose name starts
// with "--" opens after "--".
enum class Command { Window, Report, Help, Version, UnknownOption };
Command command(int argc, char* argv[]);

// What "--help" prints: how the program is started from a terminal.
QString helpText();
// "velunar 1.0.0", what "--version" prints.
QString versionLine();
// The line for an option the program does not know.
QString unknownOptionLine(const QString& option);

} // namespace CommandLine
