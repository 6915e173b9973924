// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style list over a table model: grid lines, whole rows selected, fixed column widths.
#include "widgets/reportlist.h"

#include "models/rowcolours.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// Draws the grid lines between cells.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(QColor(0xD0, 0xD0, 0xD0));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

} // namespace

ReportList::ReportList(QAbstractItemModel* model, const QList<int>& columnWidths, QWidget* parent)
    : QTreeView(parent) {
    setItemDelegate(new GridDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setModel(model);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // The widths go in unannounced: the view lays itself out when it is first shown, whereas
    // each announced width would lay out the header of a list still hidden at start-up.
    const QSignalBlocker quiet(header());
    for (int i = 0; i < columnWidths.size(); ++i)
        setColumnWidth(i, columnWidths.at(i));
}

int ReportList::rowCount() const {
    return model()->rowCount();
}

int ReportList::columnCount() const {
    return model()->columnCount();
}

ReportList::Row ReportList::row(int index) const {
    return Row(this, model()->index(index, 0));
}

Look::Rgb ReportList::rowColour(const Row& row) {
    return row.data(0, RowColours::RgbRole).toUInt();
}

QString ReportList::toolTipOf(int row) const {
    return model()->index(row, 0).data(Qt::ToolTipRole).toString();
}

std::optional<int> ReportList::selectedPosition() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst().row();
}

ReportList::Row ReportList::selectedRow() const {
    const std::optional<int> position = selectedPosition();
    return position ? row(*position) : Row();
}

void ReportList::setCurrentItem(const Row& row) {
    setCurrentIndex(row.index());
}

// The whole row, all its cells, as a tree widget gives an item's rectangle.
QRect ReportList::visualItemRect(const Row& row) const {
    const QModelIndex first = row.index();
    const QModelIndex last = first.sibling(first.row(), columnCount() - 1);
    return visualRect(first).united(visualRect(last));
}

void ReportList::scrollToItem(const Row& row, ScrollHint hint) {
    scrollTo(row.index(), hint);
}

void ReportList::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    emit focusEntered(event->reason());
}

QString ReportList::Row::text(int column) const {
    return data(column, Qt::DisplayRole).toString();
}

QVariant ReportList::Row::data(int column, int role) const {
    return m_index.isValid() ? m_index.sibling(m_index.row(), column).data(role) : QVariant();
}

bool ReportList::Row::isSelected() const {
    return m_index.isValid() && m_view &&
           m_view->selectionModel()->isRowSelected(m_index.row(), m_index.parent());
}
