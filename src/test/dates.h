// The one date form of results files and of the screen: DD.MM.YYYY, whatever the locale.
#pragma once

#include <QDate>
#include <QString>

QString FormatDate(const QDate& date);

// The date written as DD.MM.YYYY; an invalid QDate for any other text.
QDate ParseDate(const QString& text);
