// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's history as a table of coloured cells that a screen reader reads one by one.
#include "models/historymodel.h"

#include "journal/rating.h"
#include "look.h"
#include "models/rowcolours.h"

// Presents a history, held by value in the model, as a grid with vitamins as rows and days as
// columns. Data comes in through setHistory, which swaps the whole value inside one model reset,
// so the row and column counts change together. Cells carry a colour and a spoken text; cellText
// builds that text for data() and for callers outside the model.
HistoryModel::HistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryModel::setHistory(JournalHistory::History history) {
    beginResetModel();
    m_history = std::move(history);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_history.vitamins.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_history.dayCount();
}

QString HistoryModel::cellText(int row, int column) const {
    // Callers may pass any numbers here, so both ends of each range are checked; data() tests only
    // the upper ends, since a valid index has no negative row or column.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // The column was checked against dayCount() alone, so each vitamin's states must hold an entry
    // for every day.
    const JournalHistory::VitaminHistory& vitamin = m_history.vitamins.at(row);
    return QStringLiteral("%1, %2: %3")
        .arg(vitamin.caption, JournalHistory::dayText(m_history.day(column)),
             JournalRules::statusText(vitamin.states.at(column)));
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return cellText(index.row(), index.column());
    case Qt::BackgroundRole:
    case RowColours::RgbRole:
        return RowColours::data(
            Look::rowColour(m_history.vitamins.at(index.row()).states.at(index.column())), role);
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        const QDate day = m_history.day(section);
        if (role == Qt::DisplayRole)
            return day.toString(QStringLiteral("dd.MM"));
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return JournalHistory::dayText(day);
    }
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount() &&
        (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return m_history.vitamins.at(section).caption;
    // For the display role the base class answers with the section's number, counted from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
