// SPDX-License-Identifier: GPL-3.0-or-later
// The record of unsaved marks: a tag, a version and the four fields in QDataStream's form.
#include "journal/unsavedmarks.h"

#include <QDataStream>
#include <QIODevice>

namespace UnsavedMarksRecord {

namespace {

// Packs unsaved marks into one byte record and reads them back. The stream holds no field names,
// so decode must read in exactly the order encode writes, and it returns marks only when the whole
// record fits.
constexpr quint32 Tag = 0x56454c4d; // "VELM"
constexpr quint16 Version = 2;
constexpr quint16 VersionWithoutEvents = 1;
// Pinned on both sides, so a newer Qt's default stream format can't make older records unreadable.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;

} // namespace

QByteArray encode(const UnsavedMarks& marks) {
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out << Tag << Version << marks.journalPath << marks.madeAt.toUTC() << marks.loadedBytes
        << marks.markedBytes << marks.eventLines;
    return record;
}

std::optional<UnsavedMarks> decode(const QByteArray& record) {
    QDataStream in(record);
    in.setVersion(StreamVersion);
    quint32 tag = 0;
    quint16 version = 0;
    in >> tag >> version;
    if (in.status() != QDataStream::Ok || tag != Tag ||
        (version != Version && version != VersionWithoutEvents))
        return std::nullopt;
    UnsavedMarks marks;
    in >> marks.journalPath >> marks.madeAt >> marks.loadedBytes >> marks.markedBytes;
    // A version 1 record ends after markedBytes; reading a list there would fail the status check
    // below.
    if (version == Version)
        in >> marks.eventLines;
    // Bytes left over reject the record just as a short read does.
    if (in.status() != QDataStream::Ok || !in.atEnd() || marks.journalPath.isEmpty())
        return std::nullopt;
    marks.madeAt = marks.madeAt.toLocalTime();
    return marks;
}

} // namespace UnsavedMarksRecord
