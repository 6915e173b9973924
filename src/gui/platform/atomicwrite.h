// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's bytes so that a failure leaves the old file whole.
#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicWrite {

// Writes the bytes to a temporary file with a short name in the same folder, flushes it to the
// disk and renames it over path. Empty on success, otherwise the system's reason (or fallback
// where the system gave none). Through a symbolic link the file it names is replaced.
QString replaceFile(const QString& path, const QByteArray& bytes);

} // namespace AtomicWrite
