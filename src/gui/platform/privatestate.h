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

} // namespace PrivateState
