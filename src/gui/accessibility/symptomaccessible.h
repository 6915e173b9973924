// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom list as assistive technology sees it: a list of check boxes, each ticked or not and
// greyed out or not as the list shows it.
#pragma once

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QHash>
#include <QObject>
#include <QPointer>

class SymptomList;

// Qt 6.4's own item interfaces take the tick from the model, but report a greyed-out symptom as
// one in use (it stays enabled, so that its note can be read) and give a list item no check-box
// role or toggle action; these tell the symptoms as the list shows them.
class SymptomListAccessible : public QAccessibleWidget {
public:
    explicit SymptomListAccessible(SymptomList* list);
    ~SymptomListAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    SymptomList* list() const;
    mutable QHash<int, QAccessible::Id> m_items;
};

class SymptomItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SymptomItemAccessible(SymptomList* list, int row);

    int row() const { return m_row; }
    const SymptomList* list() const { return m_list; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<SymptomList> m_list;
    int m_row;
};

// Sends the state-change events of the items as the model announces them: a tick given or taken,
// by the user or by the questionnaire, and an item greyed out or back in use. Qt 6.4 tells a
// screen reader of neither: its list view passes a change of the model's data on as a table
// change only.
class SymptomStateReporter : public QObject {
    Q_OBJECT
public:
    explicit SymptomStateReporter(QAbstractItemView* list);

private:
    void report(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

    QAbstractItemView* m_list;
};
