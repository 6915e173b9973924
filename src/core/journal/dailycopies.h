// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the daily copies of a journal: their names, which are kept, which bytes may be one.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace DailyCopies {

// How many of the newest copies are kept, besides the first one ever made: more than a year of
// days, for the journal's history and a way back to any of them. A journal is about 1 KB.
inline constexpr int KeptDays = 400;

// "2026-12-17.doc": sorts by day, and opens as a results file wherever it is copied to.
QString fileName(const QDate& day);

// The day a copy's file name stands for; nullopt for any other name.
std::optional<QDate> dayOf(const QString& fileName);

// The days whose copies go once a copy of each of days exists: all but the newest KeptDays and the
// oldest, which holds the journal as the test wrote it.
QList<QDate> daysToRemove(QList<QDate> days);

// Only bytes that read as a journal are worth a copy: a damaged file must never push a good copy
// out.
bool readsAsJournal(const QByteArray& bytes);

// Bytes of a journal in which some food was marked as eaten: what a new test's result must not
// replace unasked.
bool readsAsMarkedJournal(const QByteArray& bytes);

} // namespace DailyCopies
