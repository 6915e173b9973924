// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising the copies that sync programs make of a journal when two computers changed it.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace SyncConflicts {

// The sync programs whose conflict copies are known by their names.
enum class Maker { Syncthing, Nextcloud, Dropbox, OneDrive };

struct ConflictCopy {
    Maker maker;
    // The day the sync program made the copy, as its name says; invalid for a name without one
    // (OneDrive's).
    QDate date;
};

// Whether fileName (a name without its folder) is a conflict copy that a sync program made of the
// file named journalFileName in the same folder:
//   Syncthing   NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
//   Nextcloud   NAME (conflicted copy YYYY-MM-DD HHMMSS).EXT, older
//   NAME_conflict-YYYYMMDD-HHMMSS.EXT Dropbox     NAME (WHOSE conflicted copy YYYY-MM-DD).EXT, or
//   with " (N)" before the bracket OneDrive    NAME-COMPUTERNAME.EXT or NAME-COMPUTERNAME-N.EXT,
//   the computer's name as Windows
//               gives it: up to 15 capital Latin letters, digits and inner hyphens, not digits
//               alone
// NAME and EXT are the journal's own, letter for letter; the date and time must be real ones.
// OneDrive's form could be a name a user chose, so only content that reads as the same test makes
// such a file a copy.
std::optional<ConflictCopy> recognise(const QString& journalFileName, const QString& fileName);

} // namespace SyncConflicts
