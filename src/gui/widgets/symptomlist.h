// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom check list: a list view over the symptoms' model, greyed-out symptoms drawn greyed.
#pragma once

#include <QListView>
#include <QModelIndex>

#include <optional>

// Unlike a disabled item, a greyed-out symptom stays selectable and answers double clicks; it is
// only drawn greyed and cannot be ticked or unticked by the user.
class SymptomList : public QListView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 19;

    // One symptom of the list, held like a pointer to an item: what tests and tools point at.
    class Item {
    public:
        explicit Item(const QModelIndex& index) : m_index(index) {}
        const Item* operator->() const { return this; }
        QModelIndex index() const { return m_index; }
        QString text() const { return m_index.data().toString(); }
        QVariant data(int role) const { return m_index.data(role); }

    private:
        QModelIndex m_index;
    };

    // The model stays the caller's; greyed-out symptoms answer SymptomListModel::GreyedRole.
    explicit SymptomList(QAbstractItemModel* model, QWidget* parent = nullptr);

    int count() const;
    Item item(int index) const;
    bool isTicked(int index) const;
    bool isItemEnabled(int index) const;
    QList<bool> tickedFlags() const;
    int currentRow() const;
    void setCurrentRow(int index);
    // The selected symptom's index; nullopt when none is selected.
    std::optional<int> selectedIndex() const;
    void scrollToItem(const Item& item, ScrollHint hint = EnsureVisible);

signals:
    // A double click anywhere on the list, after the item under the pointer became selected, or
    // Enter or the context-menu key on the selected item.
    void noteRequested();
    // The list took the focus, after it did all it does on that itself.
    void focusEntered(Qt::FocusReason reason);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
