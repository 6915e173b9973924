// SPDX-License-Identifier: GPL-3.0-or-later
// What an open journal's history is read from, the same for the window and for a report made
// without one.
#pragma once

#include "journal/history.h"
#include "journal/journal.h"

#include <QDate>
#include <QList>

namespace JournalHistory {

// The journal as it is open now, with its events, and the daily copies kept of its file. Until
// today's first save, the file as it was read or last written is what today's copy will be; since
// the events began, each day's end is their projection up to it.
Sources sourcesOf(const Journal& journal, const QDate& today, QList<DailyCopy> copies);

} // namespace JournalHistory
