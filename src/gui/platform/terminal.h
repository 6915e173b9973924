// SPDX-License-Identifier: GPL-3.0-or-later
// Lines for the terminal a command was started from.
#pragma once

#include <QByteArray>
#include <QString>

namespace Terminal {

// Writes the line to stderr: as UTF-8 to a file or a pipe, and on a Windows console in its own
// characters, whatever the console's code page.
void printError(const QString& line);

// Writes the text and a line end to stdout, in the same way.
void printOutput(const QString& text);

// Writes the bytes to stdout unchanged (no line ends translated); false when not all went out.
bool writeOutput(const QByteArray& bytes);

} // namespace Terminal
