// libFuzzer target: any bytes taken the whole way a journal goes, from disk to disk and back.
#include "journal/comparison.h"
#include "journal/marking.h"
#include "journal/rating.h"
#include "journal/sorting.h"
#include "test/resultsfile.h"
#include "test/textlines.h"

#include <QDate>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// The rating as the window runs it after a load; false when the window would empty the journal.
bool rates(const JournalRead& journal) {
    QList<VitaminRow> rows;
    for (const QString& caption : journal.vitamins)
        rows.append({caption, QString(), RowColours::Black});
    return EvaluateIntake(journal.foods, rows);
}

// The rows in the order "Сортировать" shows them, which is the order "Сохранить" writes.
QList<FoodEntry> sortedByCount(const QList<FoodEntry>& foods) {
    QStringList counts;
    for (const FoodEntry& food : foods)
        counts.append(food.count);
    const QList<int> order = SortByCount(counts);
    require(order.size() == foods.size(), "the sort loses or adds rows");
    QList<FoodEntry> sorted;
    QList<bool> taken(foods.size(), false);
    for (int position : order) {
        require(position >= 0 && position < foods.size() && !taken.at(position),
                "the sort order is no permutation");
        taken[position] = true;
        sorted.append(foods.at(position));
    }
    return sorted;
}

// "Сохранить": the rebuilt lines as the bytes that land on disk.
QByteArray save(const QStringList& lines, const QList<FoodEntry>& foods, QStringList& rebuilt) {
    const std::optional<QStringList> result = RebuildFoodSection(lines, foods);
    require(result.has_value(), "a journal with food rows has no food section to rebuild");
    rebuilt = *result;
    return EncodeLines(rebuilt);
}

void checkSaved(const QStringList& lines, const JournalRead& read) {
    QList<FoodEntry> foods = read.foods;
    // A mark of the first row, as "Отметить" makes it before the save.
    MarkEaten(foods.first(), Today);
    foods = sortedByCount(foods);

    QStringList rebuilt;
    const QByteArray bytes = save(lines, foods, rebuilt);
    const QStringList reread = DecodeLines(bytes);
    require(reread == rebuilt, "the saved lines do not read back as written");

    const qsizetype heading = FindHeading(lines, FoodHeading);
    const QStringList head = lines.first(std::min(heading + 2, lines.size()));
    require(reread.first(head.size()) == head, "the lines above the food rows changed");

    const JournalRead second = ReadJournal(reread);
    require(second.testDate == read.testDate, "the test date changed");
    // Only a vitamin section that ends above the food rows is untouched by the save.
    const JournalRead headAlone = ReadJournal(head);
    if (headAlone.ok && headAlone.vitamins == read.vitamins) {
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

    // A journal the program wrote itself must come back byte for byte from a save without marks.
    if (allWriteBack(second.foods) && rates(second)) {
        QStringList again;
        require(save(reread, second.foods, again) == bytes, "a second save changed the file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = DecodeLines(bytes);
    require(DecodeLines(EncodeLines(lines)) == lines, "lines do not survive being written");

    // Every line of a file is a line of itself, so comparing a file with itself finds nothing.
    const ComparisonRead self = CompareVitamins(lines, lines);
    require(self.missing.isEmpty(), "a file lacks its own vitamin lines");

    const JournalRead read = ReadJournal(lines);
    if (!read.ok || read.foods.isEmpty() || !rates(read))
        return 0;
    checkSaved(lines, read);
    return 0;
}
