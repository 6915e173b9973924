// SPDX-License-Identifier: GPL-3.0-or-later
// A file's identity from the system: stat() on Linux, GetFileInformationByHandle() on Windows.
#include "platform/fileidentity.h"

#include "platform/win32path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#else
#include <sys/stat.h>
#endif

namespace FileIdentity {

std::optional<Identity> of(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
#ifdef Q_OS_WIN
    // No access asked and every sharing allowed: a file that Word or a scanner holds is still
    // told; a folder opens only with backup semantics.
    HANDLE handle = CreateFileW(Win32Path::of(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return Identity{information.dwVolumeSerialNumber,
                    (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
#else
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{quint64(status.st_dev), quint64(status.st_ino)};
#endif
}

bool same(const QString& path, const QString& otherPath) {
    const std::optional<Identity> identity = of(path);
    return identity && identity == of(otherPath);
}

QString key(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
#ifdef Q_OS_WIN
    const QString cleaned = QDir::cleanPath(absolute);
    const std::wstring native = Win32Path::of(cleaned);
    const wchar_t* name = native.c_str();
    // Short 8.3 parts made long: the name asks for its own room first.
    std::wstring longName(GetLongPathNameW(name, nullptr, 0), L'\0');
    const DWORD length =
        longName.empty() ? 0 : GetLongPathNameW(name, longName.data(), DWORD(longName.size()));
    const QString named = length > 0 && length < longName.size()
                              ? QDir::fromNativeSeparators(Win32Path::withoutPrefix(
                                    QString::fromWCharArray(longName.data(), length)))
                              : cleaned;
    return named.toLower();
#else
    return absolute;
#endif
}

} // namespace FileIdentity
