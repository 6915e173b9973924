// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file's bytes so that a failure leaves the old file whole, and so that a file shared
// with others keeps its owner, links and permissions.
#pragma once

#include <QByteArray>
#include <QString>

namespace AtomicWrite {

// ToDisk waits until the bytes are on the disk itself, so that they outlive a power cut too;
// Cache leaves that to the system, enough for what only has to outlive the process.
enum class Durability { ToDisk, Cache };

// AsUsual gives a new file the permissions the user's files get; Private keeps a new file to the
// user alone (0600).
enum class Access { AsUsual, Private };

// Writes bytes to the file at path; empty on success, otherwise the reason.
// - A regular file of the user's own with one link (or no file yet) is replaced: the bytes go to
//   a temporary file with a short name in the same folder, which then takes the file's
//   permissions and is renamed over it.
// - A file with another owner, more links or an access control list is written in place after
//   its old bytes are kept in the user's data folder (keptCopyPath()); a failed write puts the old
//   bytes back. The file stays the same file, with its owner, group, links and permissions.
// - Symbolic links are followed, chains too, except a link of another user in a shared folder
//   that anyone may write to and only owners may delete from (as the kernel refuses to).
// - A folder, device, FIFO or socket is never replaced.
QString replaceFile(const QString& path, const QByteArray& bytes,
                    Durability durability = Durability::ToDisk, Access access = Access::AsUsual);

// As replaceFile(), but where no file is at path yet, the new one takes the permissions and the
// group of companion, a file it belongs with: whoever may write a shared journal may then write
// the files that travel with it.
QString replaceFileBeside(const QString& path, const QByteArray& bytes, const QString& companion);

// Where the old bytes of the file at path are kept when it is written in place; empty when the
// user has no data folder.
QString keptCopyPath(const QString& path);

} // namespace AtomicWrite
