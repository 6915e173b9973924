// SPDX-License-Identifier: GPL-3.0-or-later
// This computer's saves of each journal, in private files of the per-user data folder.
#include "session/ownsavestore.h"

#include "platform/fileidentity.h"
#include "platform/privatestate.h"
#include "platform/regularfile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

namespace {

// Keeps a bounded list of saves per journal, each journal in one binary record file whose name is
// derived from the journal's path. Adding a save reads the whole record, appends, trims from the
// front and rewrites it through the same replacement step that callers use to keep a chosen
// subset. Reading and writing share one stream layout, so encode and decode must change together,
// with a new Version.
constexpr quint32 Magic = 0x56534156; // "VSAV"
constexpr quint32 Version = 1;
// Thirty saves of journals far larger than any real one.
constexpr qint64 MaxRecordBytes = 256 * 1024 * 1024;

QByteArray encode(const QList<OwnSaveStore::Save>& saves) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the stream format, since the way QDateTime is serialized depends on it; decode must
    // set the same one.
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << Version << quint32(saves.size());
    for (const OwnSaveStore::Save& save : saves)
        out << save.madeAt << save.base << save.saved;
    return bytes;
}

QList<OwnSaveStore::Save> decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version)
        return {};
    QList<OwnSaveStore::Save> saves;
    // The stream status ends the loop, not only the stored count: a record cut off in its third
    // save yields the first two.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        OwnSaveStore::Save save;
        in >> save.madeAt >> save.base >> save.saved;
        if (in.status() == QDataStream::Ok)
            saves.append(save);
    }
    return saves;
}

} // namespace

OwnSaveStore::OwnSaveStore()
    : OwnSaveStore(QDir(PrivateState::dataFolder()).filePath(QStringLiteral("own-saves"))) {}

OwnSaveStore::OwnSaveStore(const QString& folder) : m_folder(folder) {}

// 32 hex digits of the SHA-256 give a name of fixed length without path separators, whatever the
// journal's path holds.
QString OwnSaveStore::recordPath(const QString& journalPath) const {
    const QByteArray key = FileIdentity::key(journalPath).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash.left(32)) + QStringLiteral(".saves"));
}

QList<OwnSaveStore::Save> OwnSaveStore::saves(const QString& journalPath) const {
    const RegularFile::Read read = RegularFile::read(recordPath(journalPath), MaxRecordBytes, {});
    return read.bytes ? decode(*read.bytes) : QList<Save>();
}

QString OwnSaveStore::add(const QString& journalPath, const Save& save) {
    QList<Save> kept = saves(journalPath);
    kept.append(save);
    // New saves go last, so the oldest are at the front: with 31 saves, 31 - 30 = 1 is removed
    // from index 0.
    if (kept.size() > MaxSaves)
        kept.remove(0, kept.size() - MaxSaves);
    return replace(journalPath, kept);
}

QString OwnSaveStore::replace(const QString& journalPath, const QList<Save>& saves) {
    const QString path = recordPath(journalPath);
    // No saves means no file; one that is already absent counts as success.
    if (saves.isEmpty()) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return qt_error_string();
        return {};
    }
    if (!PrivateState::makeFolder(m_folder))
        return qt_error_string();
    return PrivateState::writeFile(path, encode(saves));
}
