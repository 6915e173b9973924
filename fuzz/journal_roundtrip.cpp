// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes taken the whole way a journal goes, from disk to disk and back.
#include "journal/comparison.h"
#include "journal/journal.h"
#include "journal/rating.h"
#include "knowledge/sources.h"
#include "knowledge/vitamins.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QDate>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const QDate Today(2012, 3, 6);

// An abort is what makes libFuzzer keep the input as a finding.
void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "journal round trip broken: %s\n", what);
    std::abort();
}

// The intake line finds its count and date by the first "(", "," and ")" of the line, so a name
// holding one of them cannot be written back as it was read.
bool writesBack(const FoodEntry& food) {
    for (QChar c : food.name) {
        if (c == u'(' || c == u',' || c == u')')
            return false;
    }
    return true;
}

bool allWriteBack(const QList<FoodEntry>& foods) {
    return std::all_of(foods.cbegin(), foods.cend(), writesBack);
}

QStringList captionsOf(const Journal& journal) {
    QStringList captions;
    for (const Journal::VitaminRow& row : journal.vitamins())
        captions.append(row.caption);
    return captions;
}

// Every vitamin row that names a vitamin carries the rating of the counts; the others none.
void requireRated(const Journal& journal) {
    const ScoreVector sums = JournalRules::sumIntake(journal.foods());
    for (int row = 0; row < journal.vitamins().size(); ++row) {
        const Journal::VitaminRow& vitamin = journal.vitamins().at(row);
        if (vitamin.state == VitaminState::FromComparison)
            continue;
        const std::optional<VitaminId> id = Knowledge::findVitamin(vitamin.caption);
        const VitaminState expected =
            id ? JournalRules::rateVitamin(sums[*id]) : VitaminState::NotRated;
        require(vitamin.state == expected, "a vitamin row is not rated from the counts");
        require(journal.status(row) == JournalRules::statusText(expected),
                "a status does not match its rating");
    }
}

// The sources of the first vitamin row lit, as a click on it lights them; nullopt when no row is
// there or its caption names no vitamin.
std::optional<VitaminId> highlightFirstVitamin(Journal& journal) {
    journal.clearHighlights();
    if (journal.vitamins().isEmpty())
        return std::nullopt;
    journal.highlightSourcesOf(0);
    return Knowledge::findVitamin(journal.vitamins().first().caption);
}

// "Сортировать": the same rows, fewest intakes first, each food keeping its highlight.
void checkSorted(Journal& journal, std::optional<VitaminId> lit) {
    QList<FoodRow> before = journal.foods();
    journal.sortFoodsByCount();
    const QList<FoodRow>& after = journal.foods();
    require(after.size() == before.size(), "the sort loses or adds rows");
    for (int row = 0; row < after.size(); ++row) {
        const qsizetype at = before.indexOf(after.at(row));
        require(at >= 0, "the sort made up a row");
        before.removeAt(at);
        if (row > 0)
            require(after.at(row - 1).count <= after.at(row).count, "the sort order is wrong");
        const bool source = lit && Knowledge::isSourceOf(after.at(row).name, *lit);
        require((after.at(row).state == FoodState::Highlighted) == source,
                "a highlight is not on a source of the vitamin");
    }
}

// A comparison with a file that lists every vitamin adds the ones the journal lacks at the end,
// and ending it leaves the rows as they were.
void checkComparison(Journal& journal) {
    const QList<Journal::VitaminRow> before = journal.vitamins();
    QStringList other{ResultsFile::ResultHeaderPrefix + QStringLiteral("01.02.2012"), QString(),
                      ResultsFile::VitaminHeading, QString()};
    for (VitaminId id : Knowledge::ResultOrder)
        other.append(Knowledge::displayName(id));
    other.append(QString());
    require(journal.compareWith(ResultsFile::encodeLines(other)), "the vitamin heading was missed");
    require(journal.comparisonStep() == Journal::ComparisonStep::End, "no comparison to end");
    require(journal.vitamins().first(before.size()) == before, "a comparison changed the rows");
    for (qsizetype row = before.size(); row < journal.vitamins().size(); ++row) {
        require(journal.vitamins().at(row).state == VitaminState::FromComparison,
                "an added row is not marked as compared");
    }
    journal.endComparison();
    require(journal.vitamins() == before, "ending the comparison did not restore the rows");
}

void checkSaved(const QStringList& lines, const JournalRead& read, Journal& journal) {
    const QString dayLabel = journal.dayLabel();

    // What the page does before "Сохранить": a mark of the first row, a take-back of the last,
    // the sources of the first vitamin lit, the sort, and a comparison begun and ended.
    require(journal.markEaten(0, Today) != Journal::MarkOutcome::NoSuchRow,
            "the first row could not be marked");
    journal.takeBack(journal.foods().size() - 1);
    requireRated(journal);
    checkSorted(journal, highlightFirstVitamin(journal));
    if (!journal.vitamins().isEmpty())
        checkComparison(journal);

    const std::optional<QByteArray> bytes = journal.bytesToSave();
    require(bytes.has_value(), "a journal with food rows has no food section to rebuild");
    const std::optional<QStringList> rebuilt =
        ResultsFile::rebuildFoodSection(lines, JournalRules::entriesOf(journal.foods()));
    const QStringList reread = ResultsFile::decodeLines(*bytes);
    require(rebuilt && reread == *rebuilt, "the saved lines do not read back as written");

    const qsizetype heading = ResultsFile::findHeading(lines, ResultsFile::FoodHeading);
    const QStringList head = lines.first(std::min(heading + 2, lines.size()));
    require(reread.first(head.size()) == head, "the lines above the food rows changed");

    journal.markSaved();
    require(journal.saveState() == Journal::SaveState::Saved, "the save was not taken note of");
    require(journal.lines() == reread, "the journal does not hold the lines on disk");

    const JournalRead second = ResultsFile::readJournal(reread);
    require(second.testDate == read.testDate, "the test date changed");
    // Only a vitamin section that ends above the food rows is untouched by the save, and only
    // names that write back give intake lines whose counts read again.
    const JournalRead headAlone = ResultsFile::readJournal(head);
    const QList<FoodEntry> foods = JournalRules::entriesOf(journal.foods());
    if (headAlone.ok && headAlone.vitamins == read.vitamins && allWriteBack(foods)) {
        require(second.ok, "a journal that loaded no longer loads after a save");
        require(second.vitamins == read.vitamins, "the vitamin rows changed");
    }
    if (!second.ok)
        return;

    require(second.foods.size() == foods.size(), "the number of food rows changed");
    for (qsizetype i = 0; i < foods.size(); ++i) {
        require(second.foods.at(i).name == foods.at(i).name, "a food name changed");
        if (writesBack(foods.at(i)))
            require(second.foods.at(i) == foods.at(i), "a food's count or date changed");
    }
    if (!allWriteBack(foods))
        return;

    // A journal the program wrote itself loads again as it was and comes back byte for byte from
    // a save without marks.
    Journal again;
    require(again.load(*bytes, Today) == Journal::LoadOutcome::Loaded,
            "the saved journal does not load");
    require(again.dayLabel() == dayLabel, "the day of the diet changed");
    require(captionsOf(again) == second.vitamins && JournalRules::entriesOf(again.foods()) == foods,
            "the saved journal has other rows");
    require(again.bytesToSave() == bytes, "a second save changed the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = ResultsFile::decodeLines(bytes);
    require(ResultsFile::decodeLines(ResultsFile::encodeLines(lines)) == lines,
            "lines do not survive being written");

    // Every line of a file is a line of itself, so comparing a file with itself finds nothing.
    const ComparisonRead self = JournalRules::missingVitamins(lines, lines);
    require(self.missing.isEmpty(), "a file lacks its own vitamin lines");

    Journal journal;
    if (journal.load(bytes, Today) != Journal::LoadOutcome::Loaded) {
        require(journal.lines().isEmpty() && journal.vitamins().isEmpty() && !journal.hasFoods(),
                "an unreadable journal left rows behind");
        return 0;
    }
    require(journal.lines() == lines, "the journal does not hold the file's lines");
    const JournalRead read = ResultsFile::readJournal(lines);
    require(captionsOf(journal) == read.vitamins &&
                JournalRules::entriesOf(journal.foods()) == read.foods,
            "the rows are not those of the file");
    requireRated(journal);
    if (!journal.hasFoods())
        return 0;
    checkSaved(lines, read, journal);
    return 0;
}
