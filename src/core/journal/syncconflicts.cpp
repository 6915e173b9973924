// SPDX-License-Identifier: GPL-3.0-or-later
// Recognising the copies that sync programs make of a journal when two computers changed it.
#include "journal/syncconflicts.h"

#include <QRegularExpression>
#include <QTime>

namespace SyncConflicts {

namespace {

struct NameParts {
    QString base;      // the name without its extension
    QString extension; // with its dot; empty when the name has none
};

// Sync programs put their mark before the last extension; a leading dot starts no extension.
NameParts splitName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= 0)
        return {fileName, QString()};
    return {fileName.left(dot), fileName.mid(dot)};
}

struct Pattern {
    Maker maker;
    // What comes between the journal's base name and its extension; captures "date" and, where
    // the name has one, "time".
    const char* mark;
    const char* dateFormat;
    const char* timeFormat;
};

constexpr Pattern Patterns[] = {
    {Maker::Syncthing, R"(\.sync-conflict-(?<date>\d{8})-(?<time>\d{6})-[A-Z0-9]+)", "yyyyMMdd",
     "HHmmss"},
    {Maker::Nextcloud, R"( \(conflicted copy (?<date>\d{4}-\d\d-\d\d) (?<time>\d{6})\))",
     "yyyy-MM-dd", "HHmmss"},
    {Maker::Nextcloud, R"(_conflict-(?<date>\d{8})-(?<time>\d{6}))", "yyyyMMdd", "HHmmss"},
    {Maker::Dropbox, R"( \([^()]+ conflicted copy (?<date>\d{4}-\d\d-\d\d)(?: \(\d+\))?\))",
     "yyyy-MM-dd", nullptr},
    // A computer's name is never digits alone, so "NAME-2" stays a user's own copy.
    {Maker::OneDrive, R"(-(?=[A-Z0-9-]*[A-Z])[A-Z0-9](?:[A-Z0-9-]{0,13}[A-Z0-9])?(?:-\d+)?)",
     nullptr, nullptr},
};

std::optional<QDate> readDate(const QRegularExpressionMatch& match, const Pattern& pattern) {
    if (!pattern.dateFormat)
        return QDate();
    const QDate date =
        QDate::fromString(match.captured(u"date"), QLatin1String(pattern.dateFormat));
    if (!date.isValid())
        return std::nullopt;
    if (pattern.timeFormat &&
        !QTime::fromString(match.captured(u"time"), QLatin1String(pattern.timeFormat)).isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<ConflictCopy> recognise(const QString& journalFileName, const QString& fileName) {
    if (journalFileName.isEmpty())
        return std::nullopt;
    const NameParts journal = splitName(journalFileName);
    for (const Pattern& pattern : Patterns) {
        const QRegularExpression name(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(journal.base) + QLatin1String(pattern.mark) +
            QRegularExpression::escape(journal.extension)));
        const QRegularExpressionMatch match = name.match(fileName);
        if (!match.hasMatch())
            continue;
        if (const std::optional<QDate> date = readDate(match, pattern))
            return ConflictCopy{pattern.maker, *date};
    }
    return std::nullopt;
}

} // namespace SyncConflicts
