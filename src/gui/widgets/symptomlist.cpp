// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom check list: items with a ticked and an enabled flag of their own.
#include "widgets/symptomlist.h"

#include "accessibility/accessibility.h"
#include "accessibility/symptomaccessible.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int EnabledRole = Qt::UserRole + 1;

// Draws disabled symptoms greyed and keeps every row the same height.
class SymptomDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), SymptomList::RowHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(EnabledRole).toBool()) {
            option->state &= ~QStyle::State_Enabled;
            option->palette.setCurrentColorGroup(QPalette::Disabled);
        }
    }
};

} // namespace

SymptomList::SymptomList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new SymptomDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_stateReporter = new SymptomStateReporter(this);
}

// The reporter goes first: the model, emptied as the list is destroyed, would otherwise tell it
// of rows of a list that is no longer one.
SymptomList::~SymptomList() {
    delete m_stateReporter;
}

void SymptomList::setSymptoms(const QStringList& texts) {
    clear();
    for (const QString& text : texts) {
        auto* row = new QListWidgetItem(text);
        row->setCheckState(Qt::Unchecked);
        row->setData(EnabledRole, true);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        addItem(row);
    }
}

bool SymptomList::isTicked(int index) const {
    return item(index)->checkState() == Qt::Checked;
}

void SymptomList::setTicked(int index, bool ticked) {
    item(index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool SymptomList::isItemEnabled(int index) const {
    return item(index)->data(EnabledRole).toBool();
}

void SymptomList::setItemEnabled(int index, bool enabled) {
    QListWidgetItem* row = item(index);
    row->setData(EnabledRole, enabled);
    Qt::ItemFlags flags = row->flags();
    flags.setFlag(Qt::ItemIsUserCheckable, enabled);
    row->setFlags(flags);
}

QList<bool> SymptomList::tickedFlags() const {
    QList<bool> flags;
    for (int i = 0; i < count(); ++i)
        flags.append(isTicked(i));
    return flags;
}

int SymptomList::selectedIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.constFirst());
}

void SymptomList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    emit noteRequested();
}

void SymptomList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        emit noteRequested();
        event->accept();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void SymptomList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    Accessibility::enterAtCurrentRow(this, event->reason(), selectedIndex());
}
