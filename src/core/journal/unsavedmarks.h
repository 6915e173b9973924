// SPDX-License-Identifier: GPL-3.0-or-later
// Marks not yet saved, as a record that outlives the process.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct UnsavedMarks {
    QString journalPath;
    QDateTime madeAt;
    // The journal as it was on disk when the marks began, and as a save would write it now.
    QByteArray loadedBytes;
    QByteArray markedBytes;

    bool operator==(const UnsavedMarks&) const = default;
};

namespace UnsavedMarksRecord {

QByteArray encode(const UnsavedMarks& marks);
// nullopt for anything this program did not write, or wrote only in part.
std::optional<UnsavedMarks> decode(const QByteArray& record);

} // namespace UnsavedMarksRecord
