// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's vitamin rows as a table: vitamin and status, coloured by each row's rating.
#pragma once

#include <QAbstractTableModel>

class Journal;

class VitaminListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { VitaminColumn, StatusColumn, ColumnCount };

    // Follows the journal from now on; the journal outlives the model.
    explicit VitaminListModel(const Journal& journal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the cells; Background and Foreground: the row's colours (a foreground only for a
    // dark row); ToolTip and AccessibleDescription: the row's explanation; RowColours::RgbRole: the
    // row's colour as a number.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showChangedRows();

    const Journal& m_journal;
    int m_rowCount = 0;
};
