// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style list over a table model: grid lines, whole rows selected, a header of fixed
// column widths. The rows' texts, colours, tooltips and descriptions are the model's.
#pragma once

#include "look.h"

#include <QModelIndex>
#include <QTreeView>

#include <optional>

class ReportList : public QTreeView {
    Q_OBJECT
public:
    // One row of the list, held like a pointer to an item: what tests, tools and benchmarks
    // point at and read.
    class Row {
    public:
        Row() = default;
        Row(const QAbstractItemView* view, const QModelIndex& index)
            : m_view(view), m_index(index) {}
        const Row* operator->() const { return this; }
        bool operator==(const Row& other) const { return m_index == other.m_index; }
        bool isValid() const { return m_index.isValid(); }
        QModelIndex index() const { return m_index; }
        QString text(int column) const;
        QVariant data(int column, int role) const;
        bool isSelected() const;

    private:
        const QAbstractItemView* m_view = nullptr;
        QPersistentModelIndex m_index;
    };

    // The model stays the caller's; the columns get the widths given, in order.
    ReportList(QAbstractItemModel* model, const QList<int>& columnWidths,
               QWidget* parent = nullptr);

    int rowCount() const;
    int columnCount() const;
    Row row(int index) const;
    static Look::Rgb rowColour(const Row& row);
    QString toolTipOf(int row) const;

    // The position of the selected row; nullopt when none is selected.
    std::optional<int> selectedPosition() const;
    Row selectedRow() const;
    void setCurrentItem(const Row& row);
    QRect visualItemRect(const Row& row) const;
    void scrollToItem(const Row& row, ScrollHint hint = EnsureVisible);

signals:
    // The list took the focus, after it did all it does on that itself.
    void focusEntered(Qt::FocusReason reason);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
