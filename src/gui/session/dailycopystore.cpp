// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a journal for every day it was saved, in the per-user data folder.
#include "session/dailycopystore.h"

#include "journal/dailycopies.h"
#include "platform/atomicwrite.h"
#include "platform/fileidentity.h"
#include "platform/privatestate.h"
#include "platform/regularfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A copy is a journal; anything far larger was never one of ours.
constexpr qint64 MaxCopyBytes = 64 * 1024 * 1024;

// No value when the read gives no bytes; callers then pass over that day instead of failing.
std::optional<QByteArray> readCopy(const QString& path) {
    return RegularFile::read(path, MaxCopyBytes, QString()).bytes;
}

// A file whose name is not that of a day is left out, so it is neither read nor removed as a copy.
// A folder that does not exist gives an empty list.
QList<QDate> daysIn(const QDir& folder) {
    QList<QDate> days;
    for (const QString& name : folder.entryList(QDir::Files))
        if (const std::optional<QDate> day = DailyCopies::dayOf(name))
            days.append(*day);
    return days;
}

} // namespace

DailyCopyStore::DailyCopyStore()
    : DailyCopyStore(QDir(PrivateState::dataFolder()).filePath(QStringLiteral("daily-copies"))) {}

DailyCopyStore::DailyCopyStore(const QString& folder) : m_folder(folder) {}

// The first 32 hex digits of the hash make a name of fixed length without characters from the
// path. Changing the key, the hash or the length would leave existing copies in folders no longer
// looked up.
QString DailyCopyStore::folderOf(const QString& journalPath) const {
    const QByteArray key = FileIdentity::key(journalPath).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash.left(32)));
}

QString DailyCopyStore::keepBeforeSave(const QString& journalPath, const QByteArray& oldBytes,
                                       const QDate& today, Today earlierCopy) {
    if (!DailyCopies::readsAsJournal(oldBytes))
        return {};
    const QString folder = folderOf(journalPath);
    const QString copyPath = QDir(folder).filePath(DailyCopies::fileName(today));
    if (earlierCopy == Today::Stays && QFileInfo::exists(copyPath))
        return {};
    // The reason is asked for right after the failure, before another system call can change it.
    if (!PrivateState::makeFolder(folder))
        return qt_error_string();
    const QString failure = AtomicWrite::replaceFile(
        copyPath, oldBytes, AtomicWrite::Durability::ToDisk, AtomicWrite::Access::Private);
    if (!failure.isEmpty())
        return failure;
    // Comes only after the new copy is written, so a failed write costs no older copy.
    removeOldCopies(folder);
    return {};
}

// Names are built again from the dates, so fileName must give back the name that dayOf read.
void DailyCopyStore::removeOldCopies(const QString& folder) const {
    const QDir dir(folder);
    for (const QDate& day : DailyCopies::daysToRemove(daysIn(dir)))
        QFile::remove(dir.filePath(DailyCopies::fileName(day)));
}

std::optional<DailyCopyStore::Copy>
DailyCopyStore::newestGoodCopy(const QString& journalPath) const {
    const QDir dir(folderOf(journalPath));
    QList<QDate> days = daysIn(dir);
    std::sort(days.begin(), days.end(), std::greater<>());
    // Newest first: if the copy of the 17th is damaged and that of the 16th reads well, the 16th
    // is returned.
    for (const QDate& day : days) {
        const std::optional<QByteArray> bytes = readCopy(dir.filePath(DailyCopies::fileName(day)));
        if (bytes && DailyCopies::readsAsJournal(*bytes))
            return Copy{day, *bytes};
    }
    return std::nullopt;
}

QList<DailyCopyStore::Copy> DailyCopyStore::readableCopies(const QString& journalPath) const {
    const QDir dir(folderOf(journalPath));
    QList<QDate> days = daysIn(dir);
    std::sort(days.begin(), days.end());
    QList<Copy> copies;
    for (const QDate& day : days) {
        const std::optional<QByteArray> bytes = readCopy(dir.filePath(DailyCopies::fileName(day)));
        // An unreadable copy is left out, so the list may have gaps between its days.
        if (bytes)
            copies.append({day, *bytes});
    }
    return copies;
}
