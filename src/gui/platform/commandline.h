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

} // namespace CommandLine
