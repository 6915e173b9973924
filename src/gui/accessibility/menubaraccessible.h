// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar as assistive technology sees it: its commands named as they read, without the
// spaces that pad a caption on screen.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class QAction;
class QMenuBar;

// Qt names a menu bar's item by its caption as drawn, spaces included, and gives no way to name
// it otherwise; these items are Qt's own in every other respect.
class MenuBarAccessible : public QAccessibleWidget {
public:
    explicit MenuBarAccessible(QMenuBar* menuBar);
    ~MenuBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QMenuBar* menuBar() const;
    mutable QHash<QAction*, QAccessible::Id> m_items;
};

class MenuBarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuBarItemAccessible(QMenuBar* menuBar, QAction* action);

    QAction* action() const;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QMenuBar> m_menuBar;
    QPointer<QAction> m_action;
};
