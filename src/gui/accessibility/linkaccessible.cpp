// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible side of a link label: the link role, its address and the action that follows it.
#include "accessibility/linkaccessible.h"

#include "widgets/linklabel.h"

LinkAccessible::LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

// The name is what the link says; its address, shown as its tooltip, is its value.
QString LinkAccessible::text(QAccessible::Text t) const {
    const auto* link = static_cast<const LinkLabel*>(widget());
    switch (t) {
    case QAccessible::Name:
        return link->accessibleName().isEmpty() ? link->text() : link->accessibleName();
    case QAccessible::Value:
        return link->toolTip();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State LinkAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
}

QStringList LinkAccessible::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void LinkAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        static_cast<LinkLabel*>(widget())->activate();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList LinkAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction())
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
