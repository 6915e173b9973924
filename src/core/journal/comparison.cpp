// SPDX-License-Identifier: GPL-3.0-or-later
// The vitamin lines of another results file that the open journal lacks.
#include "journal/comparison.h"

#include "resultsfile/resultsfile.h"

#include <algorithm>

namespace JournalRules {

namespace {

// Compares whole lines without regard to case; spaces are not trimmed, so a trailing blank makes a
// line different.
bool containsLine(const QStringList& lines, const QString& line) {
    return std::any_of(lines.cbegin(), lines.cend(), [&line](const QString& candidate) {
        return QString::compare(candidate, line, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Each line is looked for among all lines of the journal, not just its vitamin section. A missing
// vitamin the other file lists twice is returned twice.
ComparisonRead missingVitamins(const QStringList& otherLines, const QStringList& journalLines) {
    const VitaminSection section = ResultsFile::readVitaminSection(
        otherLines, ResultsFile::FirstVitaminLine::MayEndTheSection);
    ComparisonRead read;
    read.headingFound = section.headingFound;
    for (const QString& line : section.lines) {
        if (!containsLine(journalLines, line))
            read.missing.append(line);
    }
    return read;
}

} // namespace JournalRules
