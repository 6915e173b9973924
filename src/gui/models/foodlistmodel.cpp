// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's food rows as a table: food, count and last date, coloured by each row's state.
#include "models/foodlistmodel.h"

#include "journal/explanations.h"
#include "journal/journal.h"
#include "look.h"
#include "models/rowcolours.h"
#include "texts.h"

// Serves the journal's food rows to a view, reading names, counts and dates from the journal on
// demand and keeping only the row count itself. That count changes only between beginResetModel
// and endResetModel, so views hear of every change in size. A load or the journal's destruction
// resets the model, while foodsChanged goes through showChangedRows, which settles for a repaint
// as long as the count is the same.
FoodListModel::FoodListModel(const Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), m_journal(journal), m_rowCount(int(journal.foods().size())) {
    connect(&journal, &Journal::loaded, this, [this] {
        beginResetModel();
        m_rowCount = int(m_journal.foods().size());
        endResetModel();
    });
    // The page's widgets may outlive the journal by a moment as the window goes.
    connect(&journal, &QObject::destroyed, this, [this] {
        beginResetModel();
        // With no rows left, data() returns at its m_rowCount test and never reaches m_journal,
        // which refers to a dead object from here on.
        m_rowCount = 0;
        endResetModel();
    });
    connect(&journal, &Journal::foodsChanged, this, &FoodListModel::showChangedRows);
}

int FoodListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int FoodListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FoodListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // The journal's list may differ in length from m_rowCount until its signal has been handled,
    // so both bound the row. m_rowCount is tested first to keep a destroyed journal from being
    // read.
    if (!index.isValid() || row >= m_rowCount || row >= m_journal.foods().size())
        return {};
    const FoodRow& food = m_journal.foods().at(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case FoodColumn:
            return food.name;
        case CountColumn:
            return QString::number(food.count);
        case LastDateColumn:
            return food.date;
        default:
            return {};
        }
    case Qt::ToolTipRole:
        return Explanations::food(m_journal, row);
    case Qt::AccessibleDescriptionRole:
        return Texts::foodDescription(food.state == FoodState::Highlighted,
                                      Explanations::food(m_journal, row));
    default:
        return RowColours::data(Look::rowColour(food.state), role);
    }
}

QVariant FoodListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case FoodColumn:
        return Texts::FoodColumnCaption;
    case CountColumn:
        return Texts::CountColumnCaption;
    case LastDateColumn:
        return Texts::LastDateColumnCaption;
    default:
        return {};
    }
}

// Counts, dates, order and highlights change in place: every cell may show something new, and a
// selected row stays selected.
void FoodListModel::showChangedRows() {
    const int rows = int(m_journal.foods().size());
    // A reset makes views drop their selection, so it is kept for a changed number of rows.
    if (rows != m_rowCount) {
        beginResetModel();
        m_rowCount = rows;
        endResetModel();
        return;
    }
    // For an empty list the last row would be -1, which gives no valid index.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}
