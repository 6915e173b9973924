// A report-style list whose rows carry a caption, text cells and a background colour.
#include "reportlist.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The role under which column 0 keeps the row's colour number, apart from the brush used for
// painting.
constexpr int ColourRole = Qt::UserRole + 1;

// Draws the grid lines between cells.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The cell is painted first, since its background would cover the lines. Each cell draws only
    // its right and bottom edges, so neighbours never double a line. save() and restore() keep the
    // grey pen from leaking into later painting.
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

ReportList::ReportList(const QList<Column>& columns, QWidget* parent) : QTreeWidget(parent) {
    // The view does not take ownership of a delegate; the parent passed here deletes it.
    setItemDelegate(new GridDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setColumnCount(columns.size());
    QStringList titles;
    for (const Column& column : columns)
        titles.append(column.title);
    setHeaderLabels(titles);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    // Widths can be set only now that setColumnCount has made the columns.
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
}

// Constructing the item with the list as parent appends it as the last row and gives the list
// ownership. It must happen before colouring, so that setRowColour finds the column count of the
// list.
QTreeWidgetItem* ReportList::addRow(const QStringList& texts, RowColour colour) {
    auto* row = new QTreeWidgetItem(this, texts);
    setRowColour(row, colour);
    return row;
}

// A row that never got a colour gives 0.
RowColour ReportList::rowColour(const QTreeWidgetItem* row) {
    return row->data(0, ColourRole).toUInt();
}

void ReportList::setRowColour(QTreeWidgetItem* row, RowColour colour) {
    row->setData(0, ColourRole, colour);
    const QBrush brush{QColor::fromRgb(colour)};
    // A row with two texts in a list of four columns has a columnCount() of 2, so the list is
    // asked and all four cells are coloured. A row outside any list can only count its own cells.
    const int columns = row->treeWidget() ? row->treeWidget()->columnCount() : row->columnCount();
    for (int column = 0; column < columns; ++column)
        row->setBackground(column, brush);
}

QTreeWidgetItem* ReportList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection mode allows one row at most, so the first is the whole selection.
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

// Gives one text per row, empty cells included, so index i in the result is row i.
QStringList ReportList::columnTexts(int column) const {
    QStringList texts;
    for (int i = 0; i < rowCount(); ++i)
        texts.append(row(i)->text(column));
    return texts;
}
