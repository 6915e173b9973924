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
    m_lines = ResultsFile::decodeLines(bytes);
    const JournalRead read = ResultsFile::readJournal(m_lines);
    if (read.testDate)
        m_dayLabel = ResultsFile::dayLabel(ResultsFile::dietDay(*read.testDate, today));
    if (!read.ok) {
        empty();
        emit loaded();
        return LoadOutcome::Unreadable;
    }
    m_vitamins.clear();
    for (const QString& caption : read.vitamins)
        m_vitamins.append({caption, VitaminState::NotRated});
    m_foods = read.foods;
    m_loadedFoods = read.foods;
    m_highlighted = QList<bool>(m_foods.size(), false);
    const bool rated = rateVitamins();
    if (!rated)
        empty();
    emit loaded();
    return rated ? LoadOutcome::Loaded : LoadOutcome::Unreadable;
}

FoodState Journal::foodState(int row) const {
    return isFoodRow(row) && m_highlighted.at(row) ? FoodState::Highlighted : FoodState::Plain;
}

QString Journal::status(int vitaminRow) const {
    if (vitaminRow < 0 || vitaminRow >= m_vitamins.size())
        return {};
    return JournalRules::statusText(m_vitamins.at(vitaminRow).state);
}

// Rates every row that names a vitamin; rows from a comparison stay as they are so that ending the
// comparison finds them, and a caption that names no vitamin stays not rated.
bool Journal::rateVitamins() {
    const std::optional<ScoreVector> sums = JournalRules::sumIntake(m_foods);
    if (!sums)
        return false;
    for (VitaminRow& row : m_vitamins) {
        if (row.state == VitaminState::FromComparison)
            continue;
        if (const std::optional<VitaminId> id = Knowledge::findVitamin(row.caption))
            row.state = JournalRules::rateVitamin((*sums)[*id]);
    }
    return true;
}

void Journal::empty() {
    m_lines.clear();
    m_foods.clear();
    m_loadedFoods.clear();
    m_highlighted.clear();
    m_vitamins.clear();
}

void Journal::markModified() {
    setSaveState(SaveState::Modified);
}

void Journal::setSaveState(SaveState state) {
    if (state == m_saveState)
        return;
    m_saveState = state;
    emit saveStateChanged();
}

Journal::MarkOutcome Journal::markEaten(int foodRow, const QDate& today) {
    if (!isFoodRow(foodRow))
        return MarkOutcome::NothingSelected;
    switch (JournalRules::markEaten(m_foods[foodRow], today)) {
    case JournalRules::MarkResult::AlreadyToday:
        return MarkOutcome::AlreadyMarkedToday;
    case JournalRules::MarkResult::BadCount:
        // Loading rates every count, so a loaded row always holds a number.
        return MarkOutcome::NothingSelected;
    case JournalRules::MarkResult::Marked:
        break;
    }
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return MarkOutcome::Marked;
}

bool Journal::takeBack(int foodRow) {
    if (!isFoodRow(foodRow) || !JournalRules::takeBack(m_foods[foodRow]))
        return false;
    rateVitamins();
    emit foodsChanged();
    emit vitaminsChanged();
    markModified();
    return true;
}

void Journal::sortFoodsByCount() {
    QStringList counts;
    counts.reserve(m_foods.size());
    for (const FoodEntry& food : m_foods)
        counts.append(food.count);
    const QList<int> order = JournalRules::sortByCount(counts);
    QList<FoodEntry> foods;
    QList<bool> highlighted;
    foods.reserve(order.size());
    highlighted.reserve(order.size());
    for (int position : order) {
        foods.append(m_foods.at(position));
        highlighted.append(m_highlighted.at(position));
    }
    m_foods = std::move(foods);
    m_highlighted = std::move(highlighted);
    emit foodsChanged();
}

void Journal::highlightSourcesOf(int vitaminRow) {
    if (vitaminRow < 0 || vitaminRow >= m_vitamins.size())
        return;
    QStringList names;
    names.reserve(m_foods.size());
    for (const FoodEntry& food : m_foods)
        names.append(food.name);
    if (const auto flags =
            JournalRules::sourceHighlights(m_vitamins.at(vitaminRow).caption, names)) {
        m_highlighted = *flags;
        emit foodsChanged();
    }
}

void Journal::clearHighlights() {
    if (!m_highlighted.contains(true))
        return;
    m_highlighted.fill(false);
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
    const std::optional<QStringList> lines = ResultsFile::rebuildFoodSection(m_lines, m_foods);
    if (!lines)
        return std::nullopt;
    return ResultsFile::encodeLines(*lines);
}

void Journal::markSaved() {
    if (const std::optional<QStringList> lines =
            ResultsFile::rebuildFoodSection(m_lines, m_foods)) {
        m_lines = *lines;
        m_diskBytes = ResultsFile::encodeLines(m_lines);
    }
    m_loadedFoods = m_foods;
    setSaveState(SaveState::Saved);
}

Journal::MergeOutcome Journal::mergeWithDisk(const QByteArray& diskBytes, const QDate& today) {
    return takeInDisk(m_loadedFoods, m_foods, diskBytes, today);
}

Journal::MergeOutcome Journal::restoreMarks(const QByteArray& loadedBytes,
                                            const QByteArray& markedBytes,
                                            const QByteArray& diskBytes, const QDate& today) {
    const JournalRead loaded = ResultsFile::readJournal(ResultsFile::decodeLines(loadedBytes));
    const JournalRead marked = ResultsFile::readJournal(ResultsFile::decodeLines(markedBytes));
    if (!loaded.ok || !marked.ok)
        return MergeOutcome::NotAJournal;
    return takeInDisk(loaded.foods, marked.foods, diskBytes, today);
}

// The disk's header, vitamins and foods stand; only the changes from loaded to mine are added to
// its foods. Rows a comparison added stay at the end of the vitamins.
Journal::MergeOutcome Journal::takeInDisk(const QList<FoodEntry>& loadedFoods,
                                          const QList<FoodEntry>& mine, const QByteArray& diskBytes,
                                          const QDate& today) {
    const QStringList lines = ResultsFile::decodeLines(diskBytes);
    const JournalRead read = ResultsFile::readJournal(lines);
    if (!read.ok || !ResultsFile::rebuildFoodSection(lines, read.foods))
        return MergeOutcome::NotAJournal;
    QList<FoodEntry> foods = JournalRules::mergeFoods(loadedFoods, mine, read.foods);
    if (!JournalRules::sumIntake(foods))
        return MergeOutcome::NotAJournal;

    QList<VitaminRow> vitamins;
    for (const QString& caption : read.vitamins)
        vitamins.append({caption, VitaminState::NotRated});
    for (const VitaminRow& row : std::as_const(m_vitamins))
        if (row.state == VitaminState::FromComparison)
            vitamins.append(row);

    m_lines = lines;
    m_diskBytes = diskBytes;
    m_loadedFoods = read.foods;
    m_foods = std::move(foods);
    m_highlighted = QList<bool>(m_foods.size(), false);
    m_vitamins = std::move(vitamins);
    m_dayLabel = ResultsFile::dayLabel(ResultsFile::dietDay(*read.testDate, today));
    rateVitamins();
    emit loaded();
    markModified();
    return MergeOutcome::Merged;
}
