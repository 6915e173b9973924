// SPDX-License-Identifier: GPL-3.0-or-later
// DD.MM.YYYY dates, written and read without the locale.
#include "resultsfile/dates.h"

namespace ResultsFile {

namespace {

// Converts between QDate and ten-character text by fixed positions, so the locale plays no part.
// Dates with years 1 to 9999 survive the trip out and back; failure is an empty string when
// writing and an invalid QDate when reading.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return {};
    // Digit by digit: a long events file formats a date on every line it reads.
    const int year = date.year();
    if (year >= 1 && year <= 9999) {
        // Keeps the last digit only: for 2012, year / 10 is 201 and gives 1. Day 8 gets its
        // leading zero from 8 / 10.
        const auto digit = [](int value) { return QChar(u'0' + value % 10); };
        const QChar text[10] = {digit(date.day() / 10),
                                digit(date.day()),
                                u'.',
                                digit(date.month() / 10),
                                digit(date.month()),
                                u'.',
                                digit(year / 1000),
                                digit(year / 100),
                                digit(year / 10),
                                digit(year)};
        return QString(text, 10);
    }
    // Years outside four digits still get text, but parseDate() refuses it for its length or its
    // minus sign.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text) {
    if (text.size() != 10 || text.at(2) != u'.' || text.at(5) != u'.')
        return {};
    // Checked first because toInt() alone would accept a sign or a space, as in "+8".
    for (qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isAsciiDigit(text.at(i)))
            return {};
    }
    const int day = text.sliced(0, 2).toInt();
    const int month = text.sliced(3, 2).toInt();
    const int year = text.sliced(6, 4).toInt();
    // Refuses well-formed text that names no real day, such as 31.02.2012.
    if (!QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

} // namespace ResultsFile
