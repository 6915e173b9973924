// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible side of a link label: the link role, its address and the action that follows it.
#pragma once

#include <QAccessibleWidget>

class LinkLabel;

class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
};
