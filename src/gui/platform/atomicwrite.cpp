// SPDX-License-Identifier: GPL-3.0-or-later
// Atomic replacement of a file through a short temporary name and a rename.
#include "platform/atomicwrite.h"

#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#include <unistd.h>
#endif

namespace AtomicWrite {

namespace {

// The reason the system gave for the last failed call, in its own words; errno and
// GetLastError() are read before anything else can change them.
QString lastSystemReason() {
#ifdef Q_OS_WIN
    const DWORD code = GetLastError();
#else
    const int code = errno;
#endif
    return code != 0 ? qt_error_string(int(code)) : QString();
}

QString accessDeniedReason() {
#ifdef Q_OS_WIN
    return qt_error_string(ERROR_ACCESS_DENIED);
#else
    return qt_error_string(EACCES);
#endif
}

QString orOurs(const QString& systemReason) {
    return systemReason.isEmpty() ? Texts::CannotWriteReason : systemReason;
}

// A device's failure by its code: the reason Qt took from the system, or ours when there was none.
QString reasonOf(const QFileDevice& file, const QString& fallback) {
    if (file.error() == QFileDevice::NoError || file.errorString().isEmpty())
        return fallback;
    return file.errorString();
}

// The journal's own name may already fill what the file system allows; the temporary one is
// short whatever the journal is called.
bool openTemporary(QFile& file, const QString& folder) {
    constexpr int Attempts = 16;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString name =
            QStringLiteral(".velunar-%1.tmp")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(file.fileName()))
            return false;
    }
    return false;
}

// A write the system cut short is tried on, so that the next call fails with the reason.
bool writeAll(QFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Flushes the bytes to the disk, so that the rename never points at a file still in the cache
// when the power goes.
bool flushToDisk(QFile& file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
    return true;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Replaces target by source in one step; empty on success, otherwise the system's reason.
QString renameOver(const QString& source, const QString& target) {
#ifdef Q_OS_WIN
    const bool moved =
        MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(source).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    const bool moved =
        ::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
#endif
    if (moved)
        return {};
    return orOurs(lastSystemReason());
}

} // namespace

QString replaceFile(const QString& path, const QByteArray& bytes, Durability durability) {
    const QFileInfo given(path);
    const QString target = given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath();
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return Texts::IsFolderReason;
    // A journal made read-only is left alone, although the rename could replace it.
    if (targetInfo.exists() && !targetInfo.isWritable())
        return accessDeniedReason();

    QFile temporary;
    if (!openTemporary(temporary, targetInfo.absolutePath()))
        return reasonOf(temporary, Texts::CannotCreateReason);
    QString failure;
    if (!writeAll(temporary, bytes))
        failure = reasonOf(temporary, Texts::CannotWriteReason);
    else if (durability == Durability::ToDisk && !flushToDisk(temporary))
        failure = orOurs(lastSystemReason());
    // The new file keeps the permissions the journal had.
    if (failure.isEmpty() && targetInfo.exists())
        temporary.setPermissions(QFile::permissions(target));
    temporary.close();
    if (failure.isEmpty())
        failure = renameOver(temporary.fileName(), target);
    if (!failure.isEmpty())
        QFile::remove(temporary.fileName());
    return failure;
}

} // namespace AtomicWrite
