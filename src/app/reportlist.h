// A report-style list whose rows carry a caption, text cells and a background colour.
#pragma once

#include "journal/rowcolours.h"

#include <QTreeWidget>

class ReportList : public QTreeWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int width;
    };

    ReportList(const QList<Column>& columns, QWidget* parent = nullptr);

    int rowCount() const { return topLevelItemCount(); }
    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }
    QTreeWidgetItem* rowOf(const QModelIndex& index) const { return itemFromIndex(index); }
    QTreeWidgetItem* addRow(const QStringList& texts, RowColour colour);

    static RowColour rowColour(const QTreeWidgetItem* row);
    static void setRowColour(QTreeWidgetItem* row, RowColour colour);

    // The selected row, nullptr when none is selected.
    QTreeWidgetItem* selectedRow() const;
    // The texts of one column, first row first.
    QStringList columnTexts(int column) const;
};
