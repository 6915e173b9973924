// SPDX-License-Identifier: GPL-3.0-or-later
// Signs that a journal lost its end.
#include "journal/cutshort.h"

#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QSet>

namespace JournalRules {

namespace {

bool foodLineCut(const QStringList& lines) {
    const qsizetype heading = lines.indexOf(ResultsFile::FoodHeading);
    for (qsizetype at = heading + 2; heading >= 0 && at < lines.size(); ++at)
        if (lines.at(at).contains(u'(') && !lines.at(at).contains(u')'))
            return true;
    return false;
}

} // namespace

bool isCutShort(const QByteArray& bytes) {
    // The program ends every line with CR LF; other editors may end them with CR or LF alone.
    if (bytes.isEmpty() || !(bytes.endsWith('\n') || bytes.endsWith('\r')))
        return !bytes.isEmpty();
    const QStringList lines = ResultsFile::decodeLines(bytes);
    const JournalRead read = ResultsFile::readJournal(lines);
    if (!read.ok)
        return false;
    if (!lines.contains(ResultsFile::FoodHeading) && !read.vitamins.isEmpty())
        return true;
    return foodLineCut(lines);
}

bool rowsMissing(const MarkEventLog& events, const QList<FoodEntry>& rows) {
    QSet<FoodKey> named;
    for (const MarkEvent& event : events.events())
        if (event.kind == MarkEvent::Kind::Start || event.kind == MarkEvent::Kind::Intake)
            named.insert(event.food);
    if (rows.size() >= named.size())
        return false;
    for (const FoodKey& key : MarkEvents::keysOf(rows))
        named.remove(key);
    return !named.isEmpty();
}

} // namespace JournalRules
