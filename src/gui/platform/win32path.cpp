// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32path.h"

#include <QDir>
#include <QFileInfo>

namespace Win32Path {

namespace {

// MAX_PATH less the room of an 8.3 name: CreateDirectoryW's limit, the lowest of the calls'.
constexpr qsizetype ShortLimit = 260 - 12;

const QString ExtendedPrefix = QStringLiteral("\\\\?\\");
const QString DevicePrefix = QStringLiteral("\\\\.\\");
const QString ExtendedUncPrefix = QStringLiteral("\\\\?\\UNC\\");
const QString UncPrefix = QStringLiteral("\\\\");

} // namespace

std::wstring of(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() < ShortLimit || native.startsWith(ExtendedPrefix) ||
        native.startsWith(DevicePrefix))
        return native.toStdWString();
    // The extended form is taken literally: no "..", no "/" and no relative part.
    const QString absolute =
        QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (absolute.startsWith(UncPrefix))
        return (ExtendedUncPrefix + absolute.mid(UncPrefix.size())).toStdWString();
    return (ExtendedPrefix + absolute).toStdWString();
}

QString withoutPrefix(const QString& nativePath) {
    if (nativePath.startsWith(ExtendedUncPrefix))
        return UncPrefix + nativePath.mid(ExtendedUncPrefix.size());
    if (nativePath.startsWith(ExtendedPrefix))
        return nativePath.mid(ExtendedPrefix.size());
    return nativePath;
}

} // namespace Win32Path
