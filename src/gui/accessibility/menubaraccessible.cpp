// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar as assistive technology sees it.
#include "accessibility/menubaraccessible.h"

#include <QAction>
#include <QMenuBar>
#include <QWindow>

// Presents each action of a menu bar as a child object that a screen reader can query and press.
// The bar's interface makes a child when its index is first asked for, registers it with Qt and
// keeps the id in m_items, which it gives up on its own destruction. An item stores no caption,
// geometry or state: it reads them from the bar and the action at each query. Both are held by
// guarded pointers, so once either is destroyed the item turns invalid and its text, rectangle and
// actions come back empty.
MenuBarAccessible::MenuBarAccessible(QMenuBar* menuBar)
    : QAccessibleWidget(menuBar, QAccessible::MenuBar) {}

MenuBarAccessible::~MenuBarAccessible() {
    // Registering an item handed it to Qt's cache; deleting by id frees the item itself as well.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

QMenuBar* MenuBarAccessible::menuBar() const {
    return static_cast<QMenuBar*>(widget());
}

int MenuBarAccessible::childCount() const {
    // Hidden actions and separators count too, which keeps the numbering the same here, in child
    // and in indexOfChild.
    return int(menuBar()->actions().size());
}

// The index is the action's place in the bar, as the bar's own focus events count it; each action
// keeps one interface, so that those events name the object already known.
QAccessibleInterface* MenuBarAccessible::child(int index) const {
    const QList<QAction*> actions = menuBar()->actions();
    if (index < 0 || index >= actions.size())
        return nullptr;
    QAction* action = actions.at(index);
    if (const auto found = m_items.constFind(action); found != m_items.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* item = new MenuBarItemAccessible(menuBar(), action);
    m_items.insert(action, QAccessible::registerAccessibleInterface(item));
    return item;
}

int MenuBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // A null or foreign interface fails the cast and gives -1, as does an item whose action has
    // left the bar.
    const auto* item = dynamic_cast<const MenuBarItemAccessible*>(child);
    return item ? int(menuBar()->actions().indexOf(item->action())) : -1;
}

MenuBarItemAccessible::MenuBarItemAccessible(QMenuBar* menuBar, QAction* action)
    : m_menuBar(menuBar), m_action(action) {}

QAction* MenuBarItemAccessible::action() const {
    return m_action;
}

QObject* MenuBarItemAccessible::object() const {
    return m_action;
}

bool MenuBarItemAccessible::isValid() const {
    return m_menuBar && m_action;
}

QWindow* MenuBarItemAccessible::window() const {
    return m_menuBar ? m_menuBar->window()->windowHandle() : nullptr;
}

QAccessibleInterface* MenuBarItemAccessible::parent() const {
    return m_menuBar ? QAccessible::queryAccessibleInterface(m_menuBar.data()) : nullptr;
}

QString MenuBarItemAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return m_action->text().remove(u'&').trimmed();
    case QAccessible::Accelerator:
        return m_action->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

QRect MenuBarItemAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect inBar = m_menuBar->actionGeometry(m_action);
    // Accessibility works in screen coordinates, while actionGeometry is relative to the bar: with
    // the bar at (100, 50), an item at (40, 0) is reported at (140, 50).
    return QRect(m_menuBar->mapToGlobal(inBar.topLeft()), inBar.size());
}

QAccessible::State MenuBarItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    state.focusable = true;
    state.invisible = !m_menuBar->isVisible() || !m_action->isVisible();
    state.disabled = !m_action->isEnabled();
    // An action is no widget and cannot hold the focus, so the bar's active entry stands for it.
    state.focused = m_menuBar->activeAction() == m_action;
    return state;
}

void* MenuBarItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast must come before the conversion to void*: with two base classes the action part has
    // its own address, and Qt casts the pointer straight back to that type.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList MenuBarItemAccessible::actionNames() const {
    return isValid() && m_action->isEnabled() ? QStringList{pressAction()} : QStringList();
}

void MenuBarItemAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && isValid() && m_action->isEnabled())
        m_action->trigger();
}

QStringList MenuBarItemAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName != pressAction() || !isValid() || m_action->shortcut().isEmpty())
        return {};
    return {m_action->shortcut().toString(QKeySequence::NativeText)};
}
