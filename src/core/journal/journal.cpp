// SPDX-License-Identifier: GPL-3.0-or-later
// The open diet journal: loading, rating, marking, sorting, highlighting, comparing and saving.
#include "journal/journal.h"

#include "journal/comparison.h"
#include "journal/highlight.h"
#include "journal/marking.h"
#include "journal/merging.h"
#include "journal/rating.h"
#include "journal/sorting.h"
#include "knowledge/vitamins.h"
#include "resultsfile/dates.h"
#include "resultsfile/textlines.h"

#include <algorithm>

Journal::LoadOutcome Journal::load(const QByteArray& bytes, const QDate& today) {
    m_diskBytes = bytes;
    m_unsavedMarks = false;
    m_events = {};
    m_eventsBegun = false;
    m_lines = ResultsFile::decodeLines(bytes);
    const JournalRead read = ResultsFile::readJournal(m_lines);
    if (read.testDate)
        m_dayLabel = ResultsFile::dayLabel(ResultsFile::dietDay(*read.testDate, today));
    if (!read.ok) {
        clear();
        emit loaded();
        return LoadOutcome::Unreadable;
    }
    m_vitamins.clear();
    for (const QString& caption : read.vitamins)
        m_vitamins.append({caption, VitaminState::NotRated});
    m_foods = JournalRules::rowsOf(read.foods);
    m_loadedFoods = read.foods;
    rateVitamins();
    emit loaded();
    return LoadOutcome::Loaded;
}

QString Journal::status(int vitaminRow) const {
    if (vitaminRow < 0 || vitaminRow >= m_vitamins.size())
        return {};
    return JournalRules::statusText(m_vitamins.at(vitaminRow).state);
}

// Rates every row that names a vitamin; rows from a comparison stay as they are so that ending the
// comparison finds them, and a caption that names no vitamin stays not rated.
void Journal::rateVitamins() {
    const ScoreVector sums = JournalRules::sumIntake(m_foods);
    for (VitaminRow& row : m_vitamins) {
        if (row.state == VitaminState::FromComparison)
            continue;
        if (const std::optional<VitaminId> id = Knowledge::findVitamin(row.caption))
            row.state = JournalRules::rateVitamin(sums[*id]);
    }
}

void Journal::clear() {
    m_lines.clear();
    m_foods.clear();
    m_loadedFoods.clear();
    m_vitamins.clear();
}

void Journal::markModified() {
    m_unsavedMarks = true;
    setSaveState(SaveState::Modified);
}

void Journal::setSaveState(SaveState state) {
    if (state == m_saveState)
        return;
    m_saveState = state;
    emit saveStateChanged();
}

Journal::MarkOutcome Journal::markEaten(qsizetype foodRow, const QDate& today) {
    if (!isFoodRow(foodRow))
        return MarkOutcome::NoSuchRow;
    if (m_eventsBegun) {
        const FoodKey key = MarkEvents::keysOf(JournalRules::entriesOf(m_foods)).at(foodRow);
        if (m_foods.at(foodRow).date == ResultsFile::formatDate(today) ||
            m_events.hasIntakeOn(key, today))
            return MarkOutcome::AlreadyMarkedToday;
        m_events.add(newEvent(MarkEvent::Kind::Intake, foodRow, today));
        projectEvents();
        markModified();
        return MarkOutcome::Marked;
    }
    if (JournalRules::markEaten(m_foods[foodRow], today) == JournalRules::MarkResult::AlreadyToday)
        return MarkOutcome::AlreadyMarkedToday;
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return MarkOutcome::Marked;
}

bool Journal::takeBack(qsizetype foodRow, const QDate& today) {
    if (m_eventsBegun && isFoodRow(foodRow) && m_foods.at(foodRow).count > 0) {
        // One take-back per intake taken, all made by this one "-1". Each names what the date
        // shown here stems from: marks made where this window could not see them keep theirs.
        MarkEvent takeBack = newEvent(MarkEvent::Kind::TakeBack, foodRow, today);
        const QStringList targets = m_events.takeBackTargets(takeBack.food);
        takeBack.listsForgotten = true;
        for (const QString& source : m_events.lastDateSources(takeBack.food))
            if (!targets.contains(source))
                takeBack.forgets.append(source);
        for (const QString& target : targets.isEmpty() ? QStringList{QString()} : targets) {
            MarkEvent one = takeBack;
            one.id = m_newId();
            one.target = target;
            m_events.add(one);
        }
        projectEvents();
        markModified();
        return true;
    }
    if (!isFoodRow(foodRow) || !JournalRules::takeBack(m_foods[foodRow]))
        return false;
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return true;
}

void Journal::sortFoodsByCount() {
    QList<std::uint64_t> counts;
    counts.reserve(m_foods.size());
    for (const FoodRow& food : std::as_const(m_foods))
        counts.append(food.count);
    QList<FoodRow> sorted;
    sorted.reserve(m_foods.size());
    for (int position : JournalRules::sortByCount(counts))
        sorted.append(m_foods.at(position));
    m_foods = std::move(sorted);
    emit foodsChanged();
}

void Journal::highlightSourcesOf(int vitaminRow) {
    if (vitaminRow < 0 || vitaminRow >= m_vitamins.size())
        return;
    if (JournalRules::highlightSources(m_foods, m_vitamins.at(vitaminRow).caption))
        emit foodsChanged();
}

void Journal::clearHighlights() {
    bool changed = false;
    for (FoodRow& food : m_foods) {
        changed |= food.state != FoodState::Plain;
        food.state = FoodState::Plain;
    }
    if (changed)
        emit foodsChanged();
}

Journal::ComparisonStep Journal::comparisonStep() const {
    if (m_vitamins.isEmpty())
        return ComparisonStep::Nothing;
    return m_comparing ? ComparisonStep::End : ComparisonStep::ChooseFile;
}

bool Journal::compareWith(const QByteArray& otherBytes) {
    const ComparisonRead read =
        JournalRules::missingVitamins(ResultsFile::decodeLines(otherBytes), m_lines);
    if (!read.headingFound)
        return false;
    for (const QString& caption : read.missing)
        m_vitamins.append({caption, VitaminState::FromComparison});
    m_comparing = true;
    emit vitaminsChanged();
    emit comparisonChanged();
    return true;
}

void Journal::endComparison() {
    m_comparing = false;
    m_vitamins.removeIf(
        [](const VitaminRow& row) { return row.state == VitaminState::FromComparison; });
    emit vitaminsChanged();
    emit comparisonChanged();
}

std::optional<QByteArray> Journal::bytesToSave() const {
    const std::optional<QStringList> lines =
        ResultsFile::rebuildFoodSection(m_lines, JournalRules::entriesOf(m_foods));
    if (!lines)
        return std::nullopt;
    return ResultsFile::encodeLines(*lines);
}

void Journal::markSaved(bool shown) {
    m_loadedFoods = JournalRules::entriesOf(m_foods);
    if (const std::optional<QStringList> lines =
            ResultsFile::rebuildFoodSection(m_lines, m_loadedFoods)) {
        m_lines = *lines;
        m_diskBytes = ResultsFile::encodeLines(m_lines);
    }
    m_unsavedMarks = false;
    if (shown)
        setSaveState(SaveState::Saved);
}

void Journal::markUnsaved() {
    markModified();
}

Journal::MergeOutcome Journal::mergeWithDisk(const QByteArray& diskBytes, const QDate& today,
                                             QStringList* unplacedFoods) {
    return takeInDisk(m_loadedFoods, JournalRules::entriesOf(m_foods), diskBytes, today,
                      unplacedFoods);
}

// Marks of each record are added to the rows as they stand, so that records restored one after
// the other all count.
Journal::MergeOutcome Journal::restoreMarks(const QByteArray& loadedBytes,
                                            const QByteArray& markedBytes, const QDate& today,
                                            QStringList* unplacedFoods) {
    const JournalRead loaded = ResultsFile::readJournal(ResultsFile::decodeLines(loadedBytes));
    const JournalRead marked = ResultsFile::readJournal(ResultsFile::decodeLines(markedBytes));
    if (!loaded.ok || !marked.ok || m_lines.isEmpty())
        return MergeOutcome::NotAJournal;
    const JournalRules::MergedFoods merged = JournalRules::mergeFoods(
        loaded.foods, marked.foods, JournalRules::entriesOf(m_foods), today);
    if (!merged.unplaced.isEmpty()) {
        if (unplacedFoods)
            *unplacedFoods = merged.unplaced;
        return MergeOutcome::MarksUnplaced;
    }
    if (m_eventsBegun) {
        // Marks kept without events become events: what they changed, food by food.
        addEvents(MarkEvents::changesToMatch(m_events, merged.foods,
                                             MarkEventLog::digestOf(markedBytes), today, m_newId));
        markModified();
        return MergeOutcome::Merged;
    }
    m_foods = JournalRules::rowsOf(merged.foods);
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return MergeOutcome::Merged;
}

void Journal::replaceFoods(const QList<FoodEntry>& foods, const QDate& today) {
    if (m_eventsBegun) {
        // The journal's events stay whole: what differs from that day becomes events of its own,
        // so that a later merge cannot bring back what the user chose to leave behind.
        addEvents(MarkEvents::changesToMatch(m_events, foods, m_newId(), today, m_newId));
        markModified();
        return;
    }
    m_foods = JournalRules::rowsOf(foods);
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
}

// The disk's header, vitamins and foods stand; only the changes from loaded to mine are added to
// its foods. Rows a comparison added stay at the end of the vitamins.
Journal::MergeOutcome Journal::takeInDisk(const QList<FoodEntry>& loadedFoods,
                                          const QList<FoodEntry>& mine, const QByteArray& diskBytes,
                                          const QDate& today, QStringList* unplacedFoods) {
    const QStringList lines = ResultsFile::decodeLines(diskBytes);
    const JournalRead read = ResultsFile::readJournal(lines);
    if (!read.ok || !ResultsFile::rebuildFoodSection(lines, read.foods))
        return MergeOutcome::NotAJournal;
    const JournalRules::MergedFoods merged =
        JournalRules::mergeFoods(loadedFoods, mine, read.foods, today);
    // A mark is never dropped: the user decides where marks without a row go.
    if (!merged.unplaced.isEmpty()) {
        if (unplacedFoods)
            *unplacedFoods = merged.unplaced;
        return MergeOutcome::MarksUnplaced;
    }

    QList<VitaminRow> vitamins;
    for (const QString& caption : read.vitamins)
        vitamins.append({caption, VitaminState::NotRated});
    for (const VitaminRow& row : std::as_const(m_vitamins))
        if (row.state == VitaminState::FromComparison)
            vitamins.append(row);

    m_lines = lines;
    m_diskBytes = diskBytes;
    m_loadedFoods = read.foods;
    m_foods = JournalRules::rowsOf(merged.foods);
    m_vitamins = std::move(vitamins);
    m_dayLabel = ResultsFile::dayLabel(ResultsFile::dietDay(*read.testDate, today));
    rateVitamins();
    emit loaded();
    markModified();
    return MergeOutcome::Merged;
}

MarkEvent Journal::newEvent(MarkEvent::Kind kind, qsizetype foodRow, const QDate& day) const {
    MarkEvent event;
    event.kind = kind;
    event.id = m_newId();
    event.seq = m_events.nextSeq();
    event.day = day;
    event.food = MarkEvents::keysOf(JournalRules::entriesOf(m_foods)).at(foodRow);
    return event;
}

// The rows keep their order, names and highlights; only counts and dates follow the events.
void Journal::projectEvents() {
    const QList<FoodEntry> projected = m_events.project(JournalRules::entriesOf(m_foods));
    bool changed = false;
    for (qsizetype i = 0; i < m_foods.size(); ++i) {
        FoodRow& row = m_foods[i];
        if (row.count == projected.at(i).count && row.date == projected.at(i).date)
            continue;
        row.count = projected.at(i).count;
        row.date = projected.at(i).date;
        changed = true;
    }
    if (!changed)
        return;
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
}

void Journal::takeInEvents(const MarkEventLog& other, const QDate& today) {
    m_events.unite(other);
    if (!m_events.hasStart() && !m_foods.isEmpty()) {
        // The events begin from what the file held when this window read it; marks made here
        // since come after.
        const bool fromFile = m_loadedFoods.size() == m_foods.size();
        const QList<FoodEntry> begun = fromFile ? m_loadedFoods : JournalRules::entriesOf(m_foods);
        for (const MarkEvent& start : MarkEvents::startFrom(begun, today, 0, m_newId))
            m_events.add(start);
        // The file they begin from is explained by them: should a save stop after the events
        // and before the journal, the journal left on disk is not taken for another program's
        // change that undoes the marks.
        if (fromFile && !m_diskBytes.isEmpty())
            noteSaving(m_diskBytes, today);
    }
    m_eventsBegun = true;
    projectEvents();
}

void Journal::addEvents(const QList<MarkEvent>& events) {
    for (const MarkEvent& event : events)
        m_events.add(event);
    projectEvents();
}

void Journal::noteSaving(const QByteArray& bytes, const QDate& today) {
    if (m_events.isSavedJournal(bytes))
        return;
    // Two computers that write the same union write the same journal: their marks of it are one
    // line, so that their events files stay equal and a sync program sees no conflict.
    MarkEvent saved;
    saved.kind = MarkEvent::Kind::Saved;
    saved.id = MarkEventLog::digestOf("saved " + bytes);
    saved.seq = 0;
    saved.day = today;
    saved.journalDigest = MarkEventLog::digestOf(bytes);
    m_events.add(saved);
}

QStringList Journal::foodsMarkedBeyond(const MarkEventLog& saved) const {
    QStringList foods;
    for (const MarkEvent& event : m_events.events()) {
        const bool mark =
            event.kind == MarkEvent::Kind::Intake || event.kind == MarkEvent::Kind::TakeBack;
        if (mark && !saved.contains(MarkEventLog::line(event)) && !foods.contains(event.food.name))
            foods.append(event.food.name);
    }
    return foods;
}

Journal::MergeOutcome Journal::takeInDiskLines(const QByteArray& diskBytes,
                                               const MarkEventLog& saved, const QDate& today,
                                               QStringList* unplacedFoods) {
    const QStringList lines = ResultsFile::decodeLines(diskBytes);
    const JournalRead read = ResultsFile::readJournal(lines);
    if (!read.ok || !ResultsFile::rebuildFoodSection(lines, read.foods))
        return MergeOutcome::NotAJournal;
    // A mark is never dropped: the user decides where marks without a row go.
    const QList<FoodKey> keys = MarkEvents::keysOf(read.foods);
    QStringList unplaced;
    for (const MarkEvent& event : m_events.events()) {
        const bool mark =
            event.kind == MarkEvent::Kind::Intake || event.kind == MarkEvent::Kind::TakeBack;
        if (mark && !keys.contains(event.food) && !saved.contains(MarkEventLog::line(event)) &&
            !unplaced.contains(event.food.name))
            unplaced.append(event.food.name);
    }
    if (!unplaced.isEmpty()) {
        if (unplacedFoods)
            *unplacedFoods = unplaced;
        return MergeOutcome::MarksUnplaced;
    }
    QList<VitaminRow> vitamins;
    for (const QString& caption : read.vitamins)
        vitamins.append({caption, VitaminState::NotRated});
    for (const VitaminRow& row : std::as_const(m_vitamins))
        if (row.state == VitaminState::FromComparison)
            vitamins.append(row);
    m_lines = lines;
    m_diskBytes = diskBytes;
    m_loadedFoods = read.foods;
    m_foods = JournalRules::rowsOf(m_events.project(read.foods));
    m_vitamins = std::move(vitamins);
    m_dayLabel = ResultsFile::dayLabel(ResultsFile::dietDay(*read.testDate, today));
    rateVitamins();
    emit loaded();
    return MergeOutcome::Merged;
}
