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
    if (JournalRules::markEaten(m_foods[foodRow], today) == JournalRules::MarkResult::AlreadyToday)
        return MarkOutcome::AlreadyMarkedToday;
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return MarkOutcome::Marked;
}

bool Journal::takeBack(qsizetype foodRow) {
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

void Journal::markSaved() {
    m_loadedFoods = JournalRules::entriesOf(m_foods);
    if (const std::optional<QStringList> lines =
            ResultsFile::rebuildFoodSection(m_lines, m_loadedFoods)) {
        m_lines = *lines;
        m_diskBytes = ResultsFile::encodeLines(m_lines);
    }
    m_unsavedMarks = false;
    setSaveState(SaveState::Saved);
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
    m_foods = JournalRules::rowsOf(merged.foods);
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return MergeOutcome::Merged;
}

void Journal::replaceFoods(const QList<FoodEntry>& foods) {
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
