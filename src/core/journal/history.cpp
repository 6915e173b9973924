// SPDX-License-Identifier: GPL-3.0-or-later
// The journal over time, day by day, from its copies, its events and its foods today.
#include "journal/history.h"

#include "journal/copymerging.h"
#include "journal/rating.h"
#include "knowledge/vitamins.h"
#include "resultsfile/textlines.h"

#include <QHash>

#include <algorithm>

namespace JournalHistory {

namespace {

struct RatedVitamin {
    QString caption;
    VitaminId id;
};

QList<RatedVitamin> ratedVitamins(const QStringList& captions) {
    QList<RatedVitamin> vitamins;
    for (const QString& caption : captions)
        if (const std::optional<VitaminId> id = Knowledge::findVitamin(caption))
            vitamins.append({caption, *id});
    return vitamins;
}

// The days the copies tell about. A copy dated D holds the journal as the last save before D left
// it: no save came between that save's day and D, or that day would have a copy of its own, so the
// copy tells every day from the day before the previous copy's up to D - 1. A copy that is no
// journal of this very test tells nothing; the events, where there are any, tell their days.
class CopyDays {
public:
    CopyDays(const Sources& sources, const QDate& firstDay, const QDate& lastDay) {
        const QDate end = sources.eventsBegin && sources.foodsAtEndOf
                              ? std::min(lastDay, *sources.eventsBegin)
                              : lastDay;
        const JournalRead journal = ResultsFile::readJournal(sources.journalLines);
        for (const DailyCopy& copy : sources.copies) {
            const QDate day = copy.day.addDays(-1);
            if (day < firstDay || day >= end || m_foods.contains(day))
                continue;
            const QStringList lines = ResultsFile::decodeLines(copy.bytes);
            const JournalRead read = ResultsFile::readJournal(lines);
            if (!JournalRules::isCopyOfSameTest(sources.journalLines, journal, lines, read))
                continue;
            m_foods.insert(day, read.foods);
            m_days.append(day);
        }
        std::sort(m_days.begin(), m_days.end());
    }

    // The foods at the end of the day as the first copy made after it tells them; null when no
    // copy was made after it.
    const QList<FoodEntry>* at(const QDate& day) const {
        const auto next = std::lower_bound(m_days.cbegin(), m_days.cend(), day);
        return next == m_days.cend() ? nullptr : &*m_foods.constFind(*next);
    }
    // The foods as the newest copy before the day tells them; null when there is none.
    const QList<FoodEntry>* before(const QDate& day) const {
        const auto next = std::lower_bound(m_days.cbegin(), m_days.cend(), day);
        return next == m_days.cbegin() ? nullptr : &*m_foods.constFind(*std::prev(next));
    }

private:
    QHash<QDate, QList<FoodEntry>> m_foods;
    QList<QDate> m_days;
};

QList<VitaminState> rate(const QList<RatedVitamin>& vitamins, const QList<FoodEntry>& foods) {
    const ScoreVector sums = JournalRules::sumIntake(JournalRules::rowsOf(foods));
    QList<VitaminState> states;
    states.reserve(vitamins.size());
    for (const RatedVitamin& vitamin : vitamins)
        states.append(JournalRules::rateVitamin(sums[vitamin.id]));
    return states;
}

QList<Change> changesOf(const QList<VitaminState>& states, const QDate& firstDay) {
    QList<Change> changes;
    for (int i = 0; i < states.size(); ++i)
        if (changes.isEmpty() || changes.last().state != states.at(i))
            changes.append({states.at(i), firstDay.addDays(i)});
    return changes;
}

} // namespace

History build(const Sources& sources) {
    const JournalRead read = ResultsFile::readJournal(sources.journalLines);
    if (!read.ok || !read.testDate || !sources.today.isValid())
        return {};
    History history;
    history.lastDay = sources.today;
    // A clock that stands before the test leaves only today to show.
    history.firstDay = std::min(*read.testDate, sources.today);
    const QList<RatedVitamin> vitamins = ratedVitamins(read.vitamins);
    for (const RatedVitamin& vitamin : vitamins)
        history.vitamins.append({vitamin.caption, {}, {}});

    const CopyDays fromCopies(sources, history.firstDay, history.lastDay);
    const bool withEvents = sources.eventsBegin && sources.foodsAtEndOf;
    // The test wrote every count as 0.
    QList<VitaminState> states = rate(vitamins, {});
    const QList<FoodEntry>* rated = nullptr;
    const int days = history.dayCount();
    for (VitaminHistory& vitamin : history.vitamins)
        vitamin.states.reserve(days);
    for (int column = 0; column < days; ++column) {
        const QDate day = history.day(column);
        if (day == history.lastDay) {
            states = rate(vitamins, sources.todaysFoods);
        } else if (withEvents && day >= *sources.eventsBegin) {
            states = rate(vitamins, sources.foodsAtEndOf(day));
        } else if (const QList<FoodEntry>* foods = fromCopies.at(day)) {
            // Days told by one copy are rated once.
            if (foods != rated)
                states = rate(vitamins, *foods);
            rated = foods;
        }
        // After the last copy, a day that nothing tells about kept the statuses of the day before.
        for (int v = 0; v < vitamins.size(); ++v)
            history.vitamins[v].states.append(states.at(v));
    }
    for (VitaminHistory& vitamin : history.vitamins)
        vitamin.changes = changesOf(vitamin.states, history.firstDay);
    return history;
}

std::optional<QList<FoodEntry>> foodsAtEndOf(const Sources& sources, const QDate& day) {
    const JournalRead read = ResultsFile::readJournal(sources.journalLines);
    if (!read.ok || !read.testDate || !sources.today.isValid())
        return std::nullopt;
    const QDate firstDay = std::min(*read.testDate, sources.today);
    if (day < firstDay || day > sources.today)
        return std::nullopt;
    if (day == sources.today)
        return sources.todaysFoods;
    if (sources.eventsBegin && sources.foodsAtEndOf && day >= *sources.eventsBegin)
        return sources.foodsAtEndOf(day);
    const CopyDays fromCopies(sources, firstDay, sources.today);
    if (const QList<FoodEntry>* foods = fromCopies.at(day))
        return *foods;
    if (const QList<FoodEntry>* foods = fromCopies.before(day))
        return *foods;
    QList<FoodEntry> uneaten = read.foods;
    for (FoodEntry& food : uneaten)
        food = {food.name, 0, {}};
    return uneaten;
}

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

QString changesLine(const VitaminHistory& vitamin) {
    QStringList changes;
    for (const Change& change : vitamin.changes)
        changes.append(QStringLiteral("%1 с %2").arg(JournalRules::statusText(change.state),
                                                     dayText(change.since)));
    return vitamin.caption + QStringLiteral(": ") + changes.join(QStringLiteral(", "));
}

QStringList changesLines(const History& history) {
    QStringList lines;
    for (const VitaminHistory& vitamin : history.vitamins)
        lines.append(changesLine(vitamin));
    return lines;
}

} // namespace JournalHistory
