// The diet page's reading aids: source highlighting, sorting and comparison.
#include "Unit1.h"

#include "apptexts.h"
#include "journal/comparison.h"
#include "journal/highlight.h"
#include "journal/sorting.h"
#include "reportlist.h"
#include "test/textlines.h"

#include <QPushButton>

// Paints the foods that are sources of the given vitamin. Flag i belongs to food row i, so the
// texts must be read in row order and the list must not change before the loop ends. If the lookup
// gives no value, the colours stay as they are.
void TForm1::LV1SelectItem(QTreeWidgetItem* row) {
    LV->clearSelection();
    if (row) {
        if (const auto lime = SourceHighlights(row->text(0), LV->columnTexts(0))) {
            for (int i = 0; i < LV->rowCount(); ++i)
                ReportList::setRowColour(LV->row(i),
                                         lime->at(i) ? RowColours::Lime : RowColours::White);
        }
    }
    LV->viewport()->update();
}

void TForm1::ClearHighlights() {
    LV->clearSelection();
    // Clearing this selection runs LV1SelectItem for the row that loses it, which can paint foods
    // lime again. The white loop therefore has to come after it.
    LV1->clearSelection();
    for (int i = 0; i < LV->rowCount(); ++i)
        ReportList::setRowColour(LV->row(i), RowColours::White);
    LV->viewport()->update();
}

void TForm1::Button2Click() {
    // The sort gives row positions, not texts: an order of 2, 0, 1 puts the old third row first.
    // The positions refer to the list as it was, so the row pointers are collected before it is
    // emptied.
    const QList<int> order = SortByCount(LV->columnTexts(CountColumn));
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < LV->rowCount(); ++i)
        rows.append(LV->row(i));
    // Taking an item detaches it without deleting it. Until it is added again, the pointer in rows
    // is the only hold on it.
    while (LV->rowCount() > 0)
        LV->takeTopLevelItem(0);
    for (int position : order)
        LV->addTopLevelItem(rows.at(position));
    LV->clearSelection();
}

// The button is a toggle whose caption is its state. The first click adds the missing vitamins in
// silver, and the next one removes the silver rows.
void TForm1::Button4Click() {
    if (LV1->rowCount() == 0)
        return;
    if (Button4->text() == CompareOkCaption) {
        Button4->setText(CompareCaption);
        // Runs from the end because removing row i moves the later rows up. Going forward, with
        // rows 3 and 4 both silver, the second would be skipped.
        for (int i = LV1->rowCount() - 1; i >= 0; --i)
            if (ReportList::rowColour(LV1->row(i)) == RowColours::Silver)
                delete LV1->takeTopLevelItem(i);
        return;
    }
    const std::optional<QString> path = m_platform.dialogs.askOpenPath();
    if (!path)
        return;
    m_compareList.clear();
    const FileStore::ReadResult read = m_platform.files.read(*path);
    if (!read.bytes) {
        m_platform.messages.error(readFailedMessage(*path, read.error));
        return;
    }
    m_compareList = DecodeLines(*read.bytes);
    const ComparisonRead comparison = CompareVitamins(m_compareList, m_workList);
    // The caption is still unchanged here, so the next click asks for a file again.
    if (!comparison.headingFound)
        return;
    for (const QString& vitamin : comparison.missing)
        LV1->addRow({vitamin}, RowColours::Silver);
    Button4->setText(CompareOkCaption);
}
