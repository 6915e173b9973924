// SPDX-License-Identifier: GPL-3.0-or-later
// The vitamin lines of another results file that the open journal lacks.
#include "journal/comparison.h"

#include "resultsfile/resultsfile.h"

#include <algorithm>

namespace JournalRules {

namespace {

bool containsLine(const QStringList& lines, const QString& line) {
    return std::any_of(lines.cbegin(), lines.cend(), [&line](const QString& candidate) {
        return QString::compare(candidate, line, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

ComparisonRead missingVitamins(const QStringList& otherLines, const QStringList& journalLines) {
    ComparisonRead read;
    const qsizetype heading = ResultsFile::findHeading(otherLines, ResultsFile::VitaminHeading);
    if (heading < 1)
        return read;
    read.headingFound = true;
    for (qsizetype at = heading + 2; at < otherLines.size() && !otherLines.at(at).isEmpty(); ++at) {
        if (!containsLine(journalLines, otherLines.at(at)))
            read.missing.append(otherLines.at(at));
    }
    return read;
}

} // namespace JournalRules
