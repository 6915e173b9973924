// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's food rows as a table: food, count and last date, coloured by each row's state.
#pragma once

#include <QAbstractTableModel>

class Journal;

class FoodListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FoodColumn, CountColumn, LastDateColumn, ColumnCount };

    // Follows the journal from now on; the journal outlives the model.
    explicit FoodListModel(const Journal& journal, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the cells; Background and Foreground: the row's colours (a foreground only for a
    // dark row); ToolTip: the row's explanation; AccessibleDescription: that explanation, said
    // after "highlighted" for a highlighted source; RowColours::RgbRole: the row's colour as a
    // number.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void showChangedRows();

    const Journal& m_journal;
    int m_rowCount = 0;
};
