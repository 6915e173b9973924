// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of a results file and the reading and writing of its sections.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One row of the food section: a food, how many times it was eaten, and when last.
struct FoodEntry {
    QString name;
    std::uint64_t count = 0; // written as decimal text between "(" and ","
    QString date;            // the "Последний прием" text, empty while never eaten

    bool operator==(const FoodEntry&) const = default;
};

// A results file read as a journal.
struct JournalRead {
    // False when the header has no date, the vitamin section does not end, or a food's count is
    // no whole number.
    bool ok = false;
    // Set as soon as the header date was read, also when a later step failed.
    std::optional<QDate> testDate;
    QStringList vitamins;
    QList<FoodEntry> foods;
};

// The vitamin section of a results file as a reader found it.
struct VitaminSection {
    bool headingFound = false; // the heading stands on line 1 or later
    QStringList lines;         // the vitamin lines in file order
    bool closed = false;       // an empty line ended the section before the end of the file
};

namespace ResultsFile {

// How the line two below the vitamin heading is read: a journal takes it whatever it holds, a
// comparison lets an empty one end the section.
enum class FirstVitaminLine { TakenAsItIs, MayEndTheSection };

inline const QString ResultHeaderPrefix = QStringLiteral("Результаты тестирования ");
inline const QString VitaminHeading = QStringLiteral("Выявлен авитаминоз:");
inline const QString FoodHeading = QStringLiteral("Источники:");

// Width of the name field of an intake line.
inline constexpr int IntakeNameField = 30;

// The lines a test result is saved as: header, vitamin section, food section, final empty line.
QStringList testResultLines(const QDate& testDate, const QStringList& vitaminLines,
                            const QStringList& foodLines);

// Position of the first line equal to heading, letter case ignored; -1 when there is none.
qsizetype findHeading(const QStringList& lines, const QString& heading);

// The vitamin lines from the second line below the heading up to the first empty line.
VitaminSection readVitaminSection(const QStringList& lines, FirstVitaminLine first);

// Reads the test date, the vitamin section and the food section of a journal's lines.
JournalRead readJournal(const QStringList& lines);

// The date text of the first line: 10 characters from the 24th character after its first "=", or
// after its first character when it has none.
QString headerDateText(const QString& firstLine);

// One food line, plain or intake form, as a row; nullopt when its count text is no whole number.
std::optional<FoodEntry> readFoodLine(const QString& line);

// An intake count: a decimal whole number from 0 up that fits 64 bits; nullopt for anything else,
// a sign or a space included.
std::optional<std::uint64_t> readCount(const QString& text);

// The intake line of a row: name padded to 30 characters (at least one space), "(count,date)".
QString intakeLine(const FoodEntry& food);

// The journal's lines with everything from the second line below the food heading replaced by one
// intake line per row; nullopt when the lines have no food heading.
std::optional<QStringList> rebuildFoodSection(const QStringList& lines,
                                              const QList<FoodEntry>& foods);

// The day of the diet: 1 on the day of the test.
qint64 dietDay(const QDate& testDate, const QDate& today);

// "1й день" and so on.
QString dayLabel(qint64 day);

} // namespace ResultsFile
