// SPDX-License-Identifier: GPL-3.0-or-later
// What the program keeps for one user only: folders nobody else may enter, files nobody else may
// read.
#pragma once

#include <QByteArray>
#include <QString>

namespace PrivateState {

// The program's per-user data folder, made when missing and closed to others; empty when it
// cannot be had.
QString dataFolder();

// Makes the folder and the folders missing on its way; those it makes, and the folder itself when
// it is the user's own, are closed to others (0700). False when the folder cannot be had.
bool makeFolder(const QString& path);

// True for a folder of the user's own, not a link, that nobody else may enter.
bool isPrivateFolder(const QString& path);

// A file of the user's own that others may read or write is made private (0600).
void tightenFile(const QString& path);

// Writes a file only the user may read (0600), to outlive the process rather than a power cut.
// Empty on success, otherwise the reason.
QString writeFile(const QString& path, const QByteArray& bytes);

// A terminal without a desktop session has no XDG_RUNTIME_DIR; Qt then takes the private folder
// runtime-<user> in the temporary folder and warns about it on stderr at every start. This names
// that same folder first, made when missing, when it is the user's alone (0700): the program then
// starts quietly. Anything else is left to Qt. Call before the application is made.
void nameRuntimeFolderWhenUnset();

} // namespace PrivateState
