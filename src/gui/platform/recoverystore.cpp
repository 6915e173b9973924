// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved marks in the per-user data folder: a short file name made from the journal's path.
#include "platform/recoverystore.h"

#include "platform/privatestate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A record is a few journals' worth of bytes; anything larger is no record of ours.
constexpr qint64 MaxRecordBytes = 16 * 1024 * 1024;

} // namespace

FolderRecoveryStore::FolderRecoveryStore()
    : FolderRecoveryStore(
          QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
              .filePath(QStringLiteral("unsaved-marks"))) {}

FolderRecoveryStore::FolderRecoveryStore(const QString& folder) : m_folder(folder) {}

QString FolderRecoveryStore::recordPath(const QString& journalPath) const {
    const QByteArray key = QFileInfo(journalPath).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash.left(32)) + QStringLiteral(".marks"));
}

std::optional<QByteArray> FolderRecoveryStore::read(const QString& journalPath) {
    const QString path = recordPath(journalPath);
    // Only a regular file is opened: anything else could hold the start-up forever.
    PrivateState::tightenFile(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxRecordBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool FolderRecoveryStore::write(const QString& journalPath, const QByteArray& record) {
    if (!PrivateState::makeFolder(m_folder))
        return false;
    // The record has to outlive the process, not a power cut: the journal's save does that.
    return PrivateState::writeFile(recordPath(journalPath), record).isEmpty();
}

void FolderRecoveryStore::remove(const QString& journalPath) {
    QFile::remove(recordPath(journalPath));
}
