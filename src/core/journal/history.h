// SPDX-License-Identifier: GPL-3.0-or-later
// The journal over time: where each vitamin stood at the end of every day from the test to today,
// and the days on which it changed.
#pragma once

#include "journal/rows.h"
#include "resultsfile/resultsfile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace JournalHistory {

// A daily copy of the journal: the bytes the first save of that day replaced, so the journal as
// it stood at the end of the day before.
struct DailyCopy {
    QDate day;
    QByteArray bytes;
};

// Everything the history is read from; nothing here touches a file or the clock.
struct Sources {
    // The open journal: its lines (the header with the test's date, the vitamin captions) and its
    // foods as they are now, which are today's.
    QStringList journalLines;
    QList<FoodEntry> todaysFoods;
    QDate today;
    // The journal's daily copies, in any order.
    QList<DailyCopy> copies;
    // From this day on, the journal's foods at the end of each day come from foodsAtEndOf rather
    // than from the copies; without it the copies alone tell the days before today.
    std::optional<QDate> eventsBegin;
    std::function<QList<FoodEntry>(const QDate&)> foodsAtEndOf;
};

// A status a vitamin took and the day it began.
struct Change {
    VitaminState state = VitaminState::Needed;
    QDate since;
    bool operator==(const Change&) const = default;
};

struct VitaminHistory {
    QString caption;
    // One per day from the history's first day to its last.
    QList<VitaminState> states;
    // Oldest first; the first one begins on the first day.
    QList<Change> changes;
    bool operator==(const VitaminHistory&) const = default;
};

struct History {
    // The test's date (or today, when the clock stands before it) and today.
    QDate firstDay;
    QDate lastDay;
    // The journal's vitamins that the rating rates, in the journal's order.
    QList<VitaminHistory> vitamins;

    int dayCount() const { return firstDay.isValid() ? int(firstDay.daysTo(lastDay)) + 1 : 0; }
    QDate day(int column) const { return firstDay.addDays(column); }
    bool operator==(const History&) const = default;
};

// An empty history when the journal's lines do not read as a journal.
History build(const Sources& sources);

// The journal's foods at the end of a day of its history, as the sources tell them: a day that
// nothing tells about stood as the day before it, and the test's date with nothing to tell as the
// test left the foods, uneaten. nullopt for a day outside the history or a journal that does not
// read as one.
std::optional<QList<FoodEntry>> foodsAtEndOf(const Sources& sources, const QDate& day);

// "Е (токоферол): требуется с 05.12.2026, в процессе с 08.12.2026".
QString changesLine(const VitaminHistory& vitamin);
QStringList changesLines(const History& history);

// "дд.мм.гггг", as the lines and the cells write a day.
QString dayText(const QDate& day);

} // namespace JournalHistory
