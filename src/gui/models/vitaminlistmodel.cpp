// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's vitamin rows as a table: vitamin and status, coloured by each row's rating.
#include "models/vitaminlistmodel.h"

#include "journal/explanations.h"
#include "journal/journal.h"
#include "look.h"
#include "models/rowcolours.h"
#include "texts.h"

VitaminListModel::VitaminListModel(const Journal& journal, QObject* parent)
    : QAbstractTableModel(parent), m_journal(journal), m_rowCount(int(journal.vitamins().size())) {
    connect(&journal, &Journal::loaded, this, [this] {
        beginResetModel();
        m_rowCount = int(m_journal.vitamins().size());
        endResetModel();
    });
    // The page's widgets may outlive the journal by a moment as the window goes.
    connect(&journal, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_rowCount = 0;
        endResetModel();
    });
    connect(&journal, &Journal::vitaminsChanged, this, &VitaminListModel::showChangedRows);
}

int VitaminListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int VitaminListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant VitaminListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= m_rowCount || row >= m_journal.vitamins().size())
        return {};
    const Journal::VitaminRow& vitamin = m_journal.vitamins().at(row);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case VitaminColumn:
            return vitamin.caption;
        case StatusColumn:
            return m_journal.status(row);
        default:
            return {};
        }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return Explanations::vitamin(m_journal, row);
    default:
        return RowColours::data(Look::rowColour(vitamin.state), role);
    }
}

QVariant VitaminListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case VitaminColumn:
        return Texts::VitaminColumnCaption;
    case StatusColumn:
        return Texts::StatusColumnCaption;
    default:
        return {};
    }
}

// Ratings change in place; a comparison adds rows after the journal's own or takes them away
// again, so the rows before them, and a selection among them, stay.
void VitaminListModel::showChangedRows() {
    const int rows = int(m_journal.vitamins().size());
    if (rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
    } else if (rows < m_rowCount) {
        beginRemoveRows({}, rows, m_rowCount - 1);
        m_rowCount = rows;
        endRemoveRows();
    }
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}
