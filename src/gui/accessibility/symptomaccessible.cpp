// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom list as assistive technology sees it: a list of check boxes.
#include "accessibility/symptomaccessible.h"

#include "accessibility/accessibility.h"
#include "models/symptomlistmodel.h"
#include "widgets/symptomlist.h"

#include <QAbstractItemModel>
#include <QWindow>

SymptomListAccessible::SymptomListAccessible(SymptomList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

SymptomListAccessible::~SymptomListAccessible() {
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

SymptomList* SymptomListAccessible::list() const {
    return static_cast<SymptomList*>(widget());
}

// The items only: the scroll bars move the view, not the choice.
int SymptomListAccessible::childCount() const {
    return list()->count();
}

// Each item keeps one interface, so that an event about it names the object already known.
QAccessibleInterface* SymptomListAccessible::child(int index) const {
    if (index < 0 || index >= list()->count())
        return nullptr;
    if (const auto found = m_items.constFind(index); found != m_items.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* item = new SymptomItemAccessible(list(), index);
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int SymptomListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const SymptomItemAccessible*>(child);
    return item && item->list() == list() ? item->row() : -1;
}

QAccessibleInterface* SymptomListAccessible::childAt(int x, int y) const {
    const QPoint point = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = list()->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* SymptomListAccessible::focusChild() const {
    if (!list()->hasFocus() || list()->currentRow() < 0)
        return nullptr;
    return child(list()->currentRow());
}

SymptomItemAccessible::SymptomItemAccessible(SymptomList* list, int row)
    : m_list(list), m_row(row) {}

bool SymptomItemAccessible::isValid() const {
    return m_list && m_row < m_list->count();
}

QWindow* SymptomItemAccessible::window() const {
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SymptomItemAccessible::parent() const {
    return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
}

QString SymptomItemAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name)
        return {};
    return m_list->item(m_row).text();
}

QRect SymptomItemAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect shown = m_list->visualRect(m_list->item(m_row).index());
    return {m_list->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
}

QAccessible::State SymptomItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    if (!m_list->isVisible())
        state.invisible = true;
    else if (!m_list->viewport()->rect().intersects(
                 m_list->visualRect(m_list->item(m_row).index())))
        state.offscreen = true;
    state.checkable = true;
    state.checked = m_list->isTicked(m_row);
    // A greyed-out symptom can still be chosen to read its note, but no longer ticked.
    state.disabled = !m_list->isItemEnabled(m_row);
    state.selectable = true;
    state.focusable = true;
    state.selected = m_list->selectionModel()->isRowSelected(m_row, m_list->rootIndex());
    state.focused = m_list->hasFocus() && m_list->currentRow() == m_row;
    return state;
}

void* SymptomItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList SymptomItemAccessible::actionNames() const {
    if (!isValid())
        return {};
    QStringList names{setFocusAction()};
    if (m_list->isItemEnabled(m_row))
        names.prepend(toggleAction());
    return names;
}

// As Space would: the item becomes the current one and, while it is in use, changes its tick.
void SymptomItemAccessible::doAction(const QString& actionName) {
    if (!isValid())
        return;
    m_list->setCurrentRow(m_row);
    if (actionName == setFocusAction())
        m_list->setFocus(Qt::OtherFocusReason);
    else if (actionName == toggleAction())
        m_list->model()->setData(m_list->item(m_row).index(),
                                 m_list->isTicked(m_row) ? Qt::Unchecked : Qt::Checked,
                                 Qt::CheckStateRole);
}

QStringList SymptomItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == toggleAction())
        return {QStringLiteral("Space")};
    return {};
}

SymptomStateReporter::SymptomStateReporter(QAbstractItemView* list) : QObject(list), m_list(list) {
    connect(list->model(), &QAbstractItemModel::dataChanged, this, &SymptomStateReporter::report);
}

// The model names what changed: the tick by its check state, the greying by its own role. Each
// change goes on its own, as a bridge reports only one state per event.
void SymptomStateReporter::report(const QModelIndex& first, const QModelIndex& last,
                                  const QList<int>& roles) {
    QAccessible::State changed;
    changed.disabled = roles.contains(SymptomListModel::GreyedRole);
    changed.checked = roles.contains(Qt::CheckStateRole);
    for (int row = first.row(); row <= last.row(); ++row) {
        for (const bool checked : {false, true}) {
            QAccessible::State one;
            one.checked = checked && changed.checked;
            one.disabled = !checked && changed.disabled;
            if (!one.checked && !one.disabled)
                continue;
            QAccessibleStateChangeEvent event(m_list, one);
            event.setChild(row);
            Accessibility::sendEvent(&event);
        }
    }
}
