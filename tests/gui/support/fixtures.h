// SPDX-License-Identifier: GPL-3.0-or-later
// Results files on disk for the window tests: their bytes, writing and reading them, and snapshots
// of a folder.
#pragma once

#include "journalfiles.h"
#include "resultsfile/textlines.h"
#include "systemcodepage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

namespace Fixtures {

using namespace JournalFiles;

// The bytes a results file must have on disk: Windows-1251, every line ended by CR LF. Encoded
// here rather than by the program, so that the program's own encoding is checked against it.
inline QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += SystemCodePage::encode(line).value_or(QByteArray("?unencodable?")) + "\r\n";
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeLines(const QString& path, const QStringList& lines) {
    return writeBytes(path, ResultsFile::encodeLines(lines));
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below a folder with a digest of its bytes, so a test can tell that nothing on disk
// changed, appeared or went away.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path,
                       it.fileInfo().isFile()
                           ? QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256)
                           : QByteArray("folder"));
    }
    return entries;
}

} // namespace Fixtures
