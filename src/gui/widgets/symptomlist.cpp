// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom check list: a list view over the symptoms' model, greyed-out symptoms drawn greyed.
#include "widgets/symptomlist.h"

#include "models/symptomlistmodel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// Draws greyed-out symptoms greyed and keeps every row the same height.
class SymptomDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the width comes from the content; the fixed height replaces whatever the style would
    // suggest.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), SymptomList::RowHeight};
    }

protected:
    // The base fills the option from the model first, then greying is laid over it. This changes
    // the drawing alone: the item's flags in the model are untouched.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(SymptomListModel::GreyedRole).toBool()) {
            option->state &= ~QStyle::State_Enabled;
            option->palette.setCurrentColorGroup(QPalette::Disabled);
        }
    }
};

} // namespace

SymptomList::SymptomList(QAbstractItemModel* model, QWidget* parent) : QListView(parent) {
    setItemDelegate(new SymptomDelegate(this));
    // The view may measure one item and reuse its size for the rest, which relies on the
    // delegate's constant height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(model);
}

int SymptomList::count() const {
    return model()->rowCount();
}

SymptomList::Item SymptomList::item(int index) const {
    return Item(model()->index(index, 0));
}

bool SymptomList::isTicked(int index) const {
    return item(index).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Reads the same role as the delegate, so the answer matches what is drawn; a row without that
// value counts as enabled.
bool SymptomList::isItemEnabled(int index) const {
    return !item(index).data(SymptomListModel::GreyedRole).toBool();
}

// Flags stand in row order: with three rows and only the second ticked, the result is false, true,
// false.
QList<bool> SymptomList::tickedFlags() const {
    QList<bool> flags;
    for (int i = 0; i < count(); ++i)
        flags.append(isTicked(i));
    return flags;
}

// Gives -1 when there is no current item, the row of an invalid index.
int SymptomList::currentRow() const {
    return currentIndex().row();
}

void SymptomList::setCurrentRow(int index) {
    setCurrentIndex(model()->index(index, 0));
}

// Asks the selection, not the current index, since a row can stay current after the selection is
// cleared.
std::optional<int> SymptomList::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst().row();
}

void SymptomList::scrollToItem(const Item& item, ScrollHint hint) {
    scrollTo(item.index(), hint);
}

// Emitted wherever the double click lands, blank space included, so a receiver can't assume a row
// was hit.
void SymptomList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    emit noteRequested();
}

// These keys stop here and never reach the base class, so Return and Enter don't trigger the
// view's own handling.
void SymptomList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        emit noteRequested();
        event->accept();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void SymptomList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    emit focusEntered(event->reason());
}
