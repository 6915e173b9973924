// SPDX-License-Identifier: GPL-3.0-or-later
// What a report of a test or of a journal says, row by row; how it looks is the window's business.
#pragma once

#include "journal/history.h"
#include "journal/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Journal;

namespace Report {

inline const QString TestTitle = QStringLiteral("Велунар: результаты теста");
inline const QString JournalTitle = QStringLiteral("Велунар: дневник питания");
inline const QString NotADoctor =
    QStringLiteral("Программа не заменяет врача. Отчёт составлен по ответам на вопросы теста и по "
                   "отметкам в дневнике питания; диагноз и лечение назначает врач.");

// The column captions of the diet page's lists, which the journal's report repeats.
inline const QString FoodColumn = QStringLiteral("Питание");
inline const QString CountColumn = QStringLiteral("Принято");
inline const QString LastDateColumn = QStringLiteral("Последний прием");
inline const QString VitaminColumn = QStringLiteral("Авитаминоз");
inline const QString StatusColumn = QStringLiteral("Лечение");

// The sums the whole length of a bar stands for: three equal stretches, one per status.
inline constexpr int BarScale = 6;

// Where a sum stands along a bar, from 0 (empty) to 1 (full); sums beyond the scale fill it.
double barPosition(int sum);

// A vitamin's sum drawn as a bar against the rating's thresholds.
struct Bar {
    int sum = 0;
    double length = 0;        // the filled part, barPosition(sum)
    bool beyondScale = false; // the sum lies past the end of the bar
    bool operator==(const Bar&) const = default;
};

struct Row {
    QStringList cells;
    // A row that names the group of rows below it.
    bool subheading = false;
    // A rated vitamin row, painted in its status colour.
    std::optional<VitaminState> state;
    std::optional<Bar> bar;
    bool operator==(const Row&) const = default;
};

// The days of a journal's history drawn as a grid: a row per vitamin, a cell per day in the colour
// of its status at the end of that day.
inline constexpr int HistoryDays = 60;
struct Grid {
    QDate firstDay; // of the first column
    QStringList captions;
    QList<QList<VitaminState>> states; // per row, a state per day
    int dayCount() const { return states.isEmpty() ? 0 : int(states.first().size()); }
    bool operator==(const Grid&) const = default;
};

struct Section {
    QString heading;
    // A paragraph under the heading, above the rows.
    QString text;
    // Captions of the columns; none for a plain list.
    QStringList columns;
    QList<Row> rows;
    // A picture between the text and the rows.
    std::optional<Grid> grid = std::nullopt;
    bool operator==(const Section&) const = default;
};

struct Document {
    QString title;
    // Dates and the day of the diet, one line each under the title.
    QStringList facts;
    QList<Section> sections;
    QString closing;
    bool operator==(const Document&) const = default;
};

// The report of a test on testDate with these symptoms ticked (one flag per symptom index).
Document forTest(const QList<bool>& ticked, const QDate& testDate);

// The report of an open journal made on today; with its history, a section "История" follows the
// journal's tables: the last HistoryDays days as a grid and every change as a line.
Document forJournal(const Journal& journal, const QDate& today,
                    const JournalHistory::History* history = nullptr);

// "Отчёт Велунар 08.03.2012.pdf": the name a report made on that day is offered under.
QString fileName(const QDate& today);

} // namespace Report
