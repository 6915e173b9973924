// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two names lead to the same file, as the system decides it: the device and inode on
// Linux, the volume's serial number and the file's index on Windows. A short 8.3 name, another
// letter case, a hard link or a symbolic link all name the file they lead to.
#pragma once

#include <QString>

#include <optional>

namespace FileIdentity {

struct Identity {
    quint64 volume = 0;
    quint64 file = 0;
    friend bool operator==(const Identity& a, const Identity& b) {
        return a.volume == b.volume && a.file == b.file;
    }
};

// The identity of the existing file or folder at path, following links; nullopt when there is
// none or the system cannot tell.
std::optional<Identity> of(const QString& path);

// True when both paths lead to one existing file.
bool same(const QString& path, const QString& otherPath);

// The full path as the system compares names, for keying what is kept of a journal: on Windows
// without letter case and with an existing file's short 8.3 names made long; elsewhere as it is.
QString key(const QString& path);

} // namespace FileIdentity
