// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the daily copies of a journal: their names, which are kept, which bytes may be one.
#include "journal/dailycopies.h"

#include "journal/cutshort.h"
#include "resultsfile/resultsfile.h"
#include "resultsfile/textlines.h"

#include <QRegularExpression>

#include <algorithm>

namespace DailyCopies {

namespace {

const QString DayFormat = QStringLiteral("yyyy-MM-dd");
const QString Extension = QStringLiteral(".doc");

} // namespace

QString fileName(const QDate& day) {
    return day.toString(DayFormat) + Extension;
}

std::optional<QDate> dayOf(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{4}-\d\d-\d\d\.doc$)"));
    if (!pattern.match(name).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(name.left(10), DayFormat);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

QList<QDate> daysToRemove(QList<QDate> days) {
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.size() <= KeptDays + 1)
        return {};
    // The first stays; of the rest, the newest KeptDays stay.
    return days.mid(1, days.size() - 1 - KeptDays);
}

bool readsAsJournal(const QByteArray& bytes) {
    return ResultsFile::readJournal(ResultsFile::decodeLines(bytes)).ok &&
           !JournalRules::isCutShort(bytes);
}

bool readsAsMarkedJournal(const QByteArray& bytes) {
    const JournalRead read = ResultsFile::readJournal(ResultsFile::decodeLines(bytes));
    return read.ok &&
           std::any_of(read.foods.cbegin(), read.foods.cend(), [](const FoodEntry& food) {
               return food.count > 0 || !food.date.isEmpty();
           });
}

} // namespace DailyCopies
