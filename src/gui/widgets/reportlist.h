// SPDX-License-Identifier: GPL-3.0-or-later
// A report-style list whose rows carry a caption, text cells and a background colour.
#pragma once

#include "look.h"

#include <QTreeWidget>

#include <functional>
#include <optional>

class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int width;
    };
    // What one row shows: its cells from the caption on, and its background.
    struct Row {
        QStringList texts;
        Look::Rgb colour = Look::White;
    };

    ReportList(const QList<Column>& columns, QWidget* parent = nullptr);

    int rowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }

    // Shows rows in place of the current ones. Rows that stay keep their items, so the selection
    // of a row that is still there survives.
    void showRows(const QList<Row>& rows);

    static Look::Rgb rowColour(const QTreeWidgetItem* row);

    // The tooltip of a row is asked for when the pointer rests on it, so it always tells the
    // state of that moment and costs nothing while the rows change.
    void setToolTipSource(std::function<QString(int row)> source);
    QString toolTipOf(int row) const;
    // The accessible description of a row, asked for in the same way; without a source of its
    // own a row is described by its tooltip.
    void setDescriptionSource(std::function<QString(int row)> source);
    QString descriptionOf(int row) const;

    // The position of the selected row; nullopt when none is selected.
    std::optional<int> selectedPosition() const;
    QTreeWidgetItem* selectedRow() const;

protected:
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::function<QString(int)> m_toolTipSource;
    std::function<QString(int)> m_descriptionSource;
    static void setRowColour(QTreeWidgetItem* row, Look::Rgb colour);
};
