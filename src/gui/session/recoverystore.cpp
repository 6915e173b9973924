// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved marks in the per-user data folder: a file named for the journal's path and the window,
// and a lock file per window that says whether that window still runs.
#include "session/recoverystore.h"

#include "platform/fileidentity.h"
#include "platform/privatestate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

namespace {

// A record holds a journal twice, as loaded and as marked, and a journal may be as large as the
// program reads (64 MB); anything larger is no record of ours.
constexpr qint64 MaxRecordBytes = 2 * 64 * 1024 * 1024 + 1024 * 1024;

const QString RecordSuffix = QStringLiteral(".marks");
const QString KeptAsideSuffix = QStringLiteral(".unreadable");

// The windows of this process: a process id comes back after a restart or in a new container,
// so a window is known by an id of its own.
QSet<QString>& windowsOfThisProcess() {
    static QSet<QString> windows;
    return windows;
}

} // namespace

FolderRecoveryStore::FolderRecoveryStore()
    : FolderRecoveryStore(
          QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
              .filePath(QStringLiteral("unsaved-marks"))) {}

FolderRecoveryStore::FolderRecoveryStore(const QString& folder, const QString& owner)
    : m_folder(folder),
      m_owner(owner.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : owner) {
    windowsOfThisProcess().insert(m_owner);
}

FolderRecoveryStore::~FolderRecoveryStore() {
    windowsOfThisProcess().remove(m_owner);
}

QString FolderRecoveryStore::journalKey(const QString& journalPath) const {
    const QByteArray key = FileIdentity::key(journalPath).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

QString FolderRecoveryStore::recordPath(const QString& journalPath) const {
    return QDir(m_folder).filePath(journalKey(journalPath) + u'-' + m_owner + RecordSuffix);
}

QString FolderRecoveryStore::lockPath(const QString& owner) const {
    return QDir(m_folder).filePath(QStringLiteral("window-") + owner + QStringLiteral(".lock"));
}

// A window that ended without a word left its lock behind, naming a process that is gone: then
// the lock can be taken. A lock is never old enough to be taken from a window that still runs.
// A lock that names this very process belongs to a window of an earlier process that had the same
// id, unless a window of this process still has it.
bool FolderRecoveryStore::ownerIsGone(const QString& owner) const {
    if (windowsOfThisProcess().contains(owner))
        return false;
    QLockFile lock(lockPath(owner));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return true;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) &&
           pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName();
}

// Records are "<journal>-<window>.marks"; an earlier version wrote "<journal>.marks", whose
// window is long gone.
bool FolderRecoveryStore::isOwnersRecord(const QString& fileName, const QString& journal) const {
    const QString owner = fileName.mid(journal.size() + 1,
                                       fileName.size() - journal.size() - 1 - RecordSuffix.size());
    if (fileName == journal + RecordSuffix)
        return true;
    if (fileName.at(journal.size()) != u'-' || owner.isEmpty())
        return false;
    return owner == m_owner || ownerIsGone(owner);
}

QList<RecoveryStore::Found> FolderRecoveryStore::find(const QString& journalPath) {
    const QString journal = journalKey(journalPath);
    const QDir folder(m_folder);
    QList<Found> found;
    for (const QString& name : folder.entryList({journal + u'*' + RecordSuffix},
                                                QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!isOwnersRecord(name, journal))
            continue;
        const QString path = folder.filePath(name);
        PrivateState::tightenFile(path);
        Found record{path, std::nullopt};
        // Only a regular file is opened: anything else could hold the start-up forever.
        const QFileInfo info(path);
        QFile file(path);
        if (info.isFile() && !info.isSymLink() && info.size() <= MaxRecordBytes &&
            file.open(QIODevice::ReadOnly))
            record.bytes = file.readAll();
        found.append(record);
    }
    return found;
}

bool FolderRecoveryStore::write(const QString& journalPath, const QByteArray& record) {
    if (!PrivateState::makeFolder(m_folder))
        return false;
    if (!m_ownerLock) {
        m_ownerLock = std::make_unique<QLockFile>(lockPath(m_owner));
        m_ownerLock->setStaleLockTime(0);
        if (!m_ownerLock->tryLock(0))
            m_ownerLock.reset();
    }
    return PrivateState::writeFile(recordPath(journalPath), record).isEmpty();
}

void FolderRecoveryStore::remove(const QString& journalPath) {
    QFile::remove(recordPath(journalPath));
}

void FolderRecoveryStore::drop(const QString& key) {
    QFile::remove(key);
}

QString FolderRecoveryStore::keepAside(const QString& key) {
    QString aside = key + KeptAsideSuffix;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = key + u'-' + QString::number(n) + KeptAsideSuffix;
    return QFile::rename(key, aside) ? aside : QString();
}
