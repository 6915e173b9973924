// SPDX-License-Identifier: GPL-3.0-or-later
// The one date form of results files and of the screen: DD.MM.YYYY, whatever the locale.
#pragma once

#include <QDate>
#include <QString>

namespace ResultsFile {

QString formatDate(const QDate& date);

// The date written as DD.MM.YYYY; an invalid QDate for any other text.
QDate parseDate(const QString& text);

} // namespace ResultsFile
