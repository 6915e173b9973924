// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's history as a table: a row per vitamin, a column per day, each cell in the colour of
// the vitamin's status at the end of that day.
#pragma once

#include "journal/history.h"

#include <QAbstractTableModel>

class HistoryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistoryModel(QObject* parent = nullptr);

    // Shows another history in place of the one before.
    void setHistory(JournalHistory::History history);
    const JournalHistory::History& history() const { return m_history; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // No text: Background and RowColours::RgbRole give the status colour; ToolTip and
    // AccessibleText say "<caption>, дд.мм.гггг: <status>".
    QVariant data(const QModelIndex& index, int role) const override;
    // Columns: "дд.мм" (the whole day as their tooltip); rows: the vitamin's caption.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Е (токоферол), 14.12.2026: не нужно".
    QString cellText(int row, int column) const;

private:
    JournalHistory::History m_history;
};
