// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a test result as a results file, and reading and rewriting it as a journal.
#include "resultsfile/resultsfile.h"

#include "resultsfile/dates.h"

#include <limits>

namespace ResultsFile {

namespace {

// Where a header date starts in the text after "=" or after the first character. The header is
// "Результаты тестирования " (24 characters) and the date, so once the first character is dropped
// the date begins 23 characters in; a line with "=" counts from just after it instead, and the
// words before the date are never examined, so a header in other words still reads.
constexpr qsizetype HeaderDateOffset = 23;
constexpr qsizetype DateLength = 10;

bool isControlOrSpace(QChar c) {
    return c.unicode() <= 32;
}

QString trimControls(QString text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControlOrSpace(text.at(begin)))
        ++begin;
    while (end > begin && isControlOrSpace(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

// A heading counts for the readers only below the header line.
qsizetype findSectionForReading(const QStringList& lines, const QString& heading) {
    const qsizetype at = findHeading(lines, heading);
    return at >= 1 ? at : -1;
}

// nullopt when a food's count is no whole number.
std::optional<QList<FoodEntry>> readFoodSection(const QStringList& lines) {
    QList<FoodEntry> foods;
    const qsizetype heading = findSectionForReading(lines, FoodHeading);
    if (heading < 0)
        return foods;
    for (qsizetype at = heading + 2; at < lines.size() && !lines.at(at).isEmpty(); ++at) {
        std::optional<FoodEntry> food = readFoodLine(lines.at(at));
        if (!food)
            return std::nullopt;
        foods.append(std::move(*food));
    }
    return foods;
}

} // namespace

QStringList testResultLines(const QDate& testDate, const QStringList& vitaminLines,
                            const QStringList& foodLines) {
    QStringList lines{ResultHeaderPrefix + formatDate(testDate), QString(), VitaminHeading,
                      QString()};
    lines += vitaminLines;
    lines += {QString(), QString(), FoodHeading, QString()};
    lines += foodLines;
    lines.append(QString());
    return lines;
}

VitaminSection readVitaminSection(const QStringList& lines, FirstVitaminLine first) {
    VitaminSection section;
    const qsizetype heading = findSectionForReading(lines, VitaminHeading);
    if (heading < 0)
        return section;
    section.headingFound = true;
    qsizetype at = heading + 2;
    if (first == FirstVitaminLine::TakenAsItIs && at < lines.size())
        section.lines.append(lines.at(at++));
    for (; at < lines.size() && !lines.at(at).isEmpty(); ++at)
        section.lines.append(lines.at(at));
    section.closed = at < lines.size();
    return section;
}

qsizetype findHeading(const QStringList& lines, const QString& heading) {
    for (qsizetype at = 0; at < lines.size(); ++at) {
        if (QString::compare(lines.at(at), heading, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

QString headerDateText(const QString& firstLine) {
    const qsizetype equals = firstLine.indexOf(u'=');
    const QString text = equals >= 0 ? firstLine.sliced(equals + 1) : firstLine.mid(1);
    return text.mid(HeaderDateOffset, DateLength);
}

JournalRead readJournal(const QStringList& lines) {
    JournalRead read;
    if (lines.isEmpty())
        return read;

    const QDate date = parseDate(headerDateText(lines.first()));
    if (!date.isValid())
        return read;
    read.testDate = date;

    VitaminSection vitamins = readVitaminSection(lines, FirstVitaminLine::TakenAsItIs);
    // A journal's vitamin section must end with an empty line before the end of the file.
    if (vitamins.headingFound && !vitamins.closed)
        return read;

    std::optional<QList<FoodEntry>> foods = readFoodSection(lines);
    if (!foods)
        return read;
    read.vitamins = std::move(vitamins.lines);
    read.foods = std::move(*foods);
    read.ok = true;
    return read;
}

std::optional<FoodEntry> readFoodLine(const QString& line) {
    FoodEntry food;
    food.name = trimControls(line.left(IntakeNameField));

    const qsizetype open = line.indexOf(u'(');
    const qsizetype comma = line.indexOf(u',');
    const qsizetype close = line.indexOf(u')');
    // A plain food line: never eaten.
    if (open < 0 || comma < open)
        return food;
    const std::optional<std::uint64_t> count = readCount(line.sliced(open + 1, comma - open - 1));
    if (!count)
        return std::nullopt;
    food.count = *count;
    if (close > comma)
        food.date = line.sliced(comma + 1, close - comma - 1);
    return food;
}

std::optional<std::uint64_t> readCount(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const std::uint64_t digit = c.unicode() - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QString intakeLine(const FoodEntry& food) {
    QString line = food.name + u' ';
    while (line.size() < IntakeNameField)
        line += u' ';
    return line + u'(' + QString::number(food.count) + u',' + food.date + u')';
}

std::optional<QStringList> rebuildFoodSection(const QStringList& lines,
                                              const QList<FoodEntry>& foods) {
    const qsizetype heading = findHeading(lines, FoodHeading);
    if (heading < 0)
        return std::nullopt;
    QStringList rebuilt = lines.first(std::min(heading + 2, lines.size()));
    // The readers skip the line below the heading, so it must exist or the first row is lost.
    if (rebuilt.size() == heading + 1)
        rebuilt.append(QString());
    for (const FoodEntry& food : foods)
        rebuilt.append(intakeLine(food));
    return rebuilt;
}

qint64 dietDay(const QDate& testDate, const QDate& today) {
    return testDate.daysTo(today) + 1;
}

QString dayLabel(qint64 day) {
    return QString::number(day) + QStringLiteral("й день");
}

} // namespace ResultsFile
