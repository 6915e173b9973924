// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style list whose rows carry a caption, text cells and a background colour.
#include "widgets/reportlist.h"

#include "accessibility/accessibility.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr int ColourRole = Qt::UserRole + 1;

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

// A row that a screen reader finds described as a pointer finds it explained.
class DescribedRow : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override {
        if (role != Qt::AccessibleDescriptionRole)
            return QTreeWidgetItem::data(column, role);
        const auto* list = static_cast<const ReportList*>(treeWidget());
        return list
                   ? list->descriptionOf(list->indexOfTopLevelItem(const_cast<DescribedRow*>(this)))
                   : QString();
    }
};

} // namespace

ReportList::ReportList(const QList<Column>& columns, QWidget* parent) : QTreeWidget(parent) {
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
    // The widths go in unannounced: the view lays itself out when it is first shown, whereas
    // each announced width would lay out the header of a list still hidden at start-up.
    const QSignalBlocker quiet(header());
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
}

void ReportList::showRows(const QList<Row>& rows) {
    while (rowCount() > rows.size())
        delete takeTopLevelItem(rowCount() - 1);
    QList<QTreeWidgetItem*> added;
    for (int i = rowCount(); i < rows.size(); ++i)
        added.append(new DescribedRow());
    addTopLevelItems(added);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = row(i);
        const Row& shown = rows.at(i);
        for (int column = 0; column < columnCount(); ++column) {
            const QString text = shown.texts.value(column);
            if (item->text(column) != text)
                item->setText(column, text);
        }
        if (item->data(0, ColourRole).isNull() || rowColour(item) != shown.colour)
            setRowColour(item, shown.colour);
    }
}

Look::Rgb ReportList::rowColour(const QTreeWidgetItem* row) {
    return row->data(0, ColourRole).toUInt();
}

void ReportList::setRowColour(QTreeWidgetItem* row, Look::Rgb colour) {
    row->setData(0, ColourRole, colour);
    const QBrush brush{Look::colour(colour)};
    const int columns = row->treeWidget() ? row->treeWidget()->columnCount() : row->columnCount();
    // Only a dark row needs its own text colour; the others keep the list's.
    const QBrush text =
        Look::textOn(colour) == Look::Black ? QBrush() : QBrush(Look::colour(Look::textOn(colour)));
    for (int column = 0; column < columns; ++column) {
        row->setBackground(column, brush);
        row->setForeground(column, text);
    }
}

std::optional<int> ReportList::selectedPosition() const {
    QTreeWidgetItem* selected = selectedRow();
    if (!selected)
        return std::nullopt;
    return indexOfTopLevelItem(selected);
}

QTreeWidgetItem* ReportList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void ReportList::setToolTipSource(std::function<QString(int)> source) {
    m_toolTipSource = std::move(source);
}

QString ReportList::toolTipOf(int row) const {
    return m_toolTipSource && row >= 0 && row < rowCount() ? m_toolTipSource(row) : QString();
}

void ReportList::setDescriptionSource(std::function<QString(int)> source) {
    m_descriptionSource = std::move(source);
}

QString ReportList::descriptionOf(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_descriptionSource ? m_descriptionSource(row) : toolTipOf(row);
}

bool ReportList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !m_toolTipSource)
        return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? toolTipOf(index.row()) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}

void ReportList::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    Accessibility::enterAtCurrentRow(this, event->reason(), selectedPosition().value_or(-1));
}
