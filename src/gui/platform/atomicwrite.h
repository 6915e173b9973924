// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's bytes so that a failure leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicWrite {

// ToDisk waits until the bytes are on the disk itself, so that they outlive a power cut too;
// Cache leaves that to the system, enough for what only has to outlive the process.
enum class Durability { ToDisk, Cache };

// Writes the bytes to a temporary file with a short name in the same folder and renames it over
// path. Empty on success, otherwise the system's reason (or ours where the system gave none).
// Through a symbolic link the file it names is replaced.
QString replaceFile(const QString& path, const QByteArray& bytes,
                    Durability durability = Durability::ToDisk);

} // namespace AtomicWrite
