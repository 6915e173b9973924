// SPDX-License-Identifier: GPL-3.0-or-later
// Marks not yet saved, as a record that outlives the process.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct UnsavedMarks {
    QString journalPath;
    QDateTime madeAt;
    // The journal as it was on disk when the marks began, and as a save would write it now.
    QByteArray loadedBytes;
    QByteArray markedBytes;
    // The events not yet in the events file beside the journal; empty in records of an earlier
    // version, which only had the two journals.
    QStringList eventLines;

    bool operator==(const UnsavedMarks&) const = default;
};

namespace UnsavedMarksRecord {

QByteArray encode(const UnsavedMarks& marks);
// nullopt for anything this program did not write, or wrote only in part.
std::optional<UnsavedMarks> decode(const QByteArray& record);

} // namespace UnsavedMarksRecord
