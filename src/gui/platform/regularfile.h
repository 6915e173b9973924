// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file that is a regular file, and never more of it than a limit.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace RegularFile {

struct Read {
    std::optional<QByteArray> bytes; // nullopt on failure
    QString error;                   // the reason, in words a user can read
};

// The file's bytes, when path names a regular file of at most maxBytes. A device, a FIFO or a
// socket is refused without waiting for it, and no more than maxBytes + 1 bytes are ever read,
// whatever size the file claims; tooLargeReason is the reason for a file above the limit.
Read read(const QString& path, qint64 maxBytes, const QString& tooLargeReason);

} // namespace RegularFile
