// SPDX-License-Identifier: GPL-3.0-or-later
// An open journal's history sources: its rows, its daily copies and its events.
#include "journal/historysources.h"

#include "journal/rows.h"

#include <algorithm>

namespace JournalHistory {

Sources sourcesOf(const Journal& journal, const QDate& today, QList<DailyCopy> copies) {
    Sources sources{journal.lines(), JournalRules::entriesOf(journal.foods()),
                    today,           std::move(copies),
                    std::nullopt,    {}};
    if (std::none_of(sources.copies.cbegin(), sources.copies.cend(),
                     [&](const DailyCopy& copy) { return copy.day == today; }))
        sources.copies.append({today, journal.diskBytes()});
    // Exact on every computer that shares the journal, whatever copies this one kept.
    if (journal.hasEvents()) {
        const MarkEventLog events = journal.events();
        sources.eventsBegin = events.firstDay();
        const QList<FoodEntry> rows = sources.todaysFoods;
        sources.foodsAtEndOf = [events, rows](const QDate& day) {
            return events.projectUpTo(rows, day);
        };
    }
    return sources;
}

} // namespace JournalHistory
