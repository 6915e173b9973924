// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom check list: items with a ticked and an enabled flag of their own.
#pragma once

#include <QListWidget>

class SymptomStateReporter;

// Unlike a disabled QListWidgetItem, a disabled symptom stays selectable and answers double
// clicks; it is only drawn greyed and cannot be ticked or unticked by the user.
class SymptomList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 19;

    explicit SymptomList(QWidget* parent = nullptr);
    ~SymptomList() override;

    void setSymptoms(const QStringList& texts);
    bool isTicked(int index) const;
    void setTicked(int index, bool ticked);
    bool isItemEnabled(int index) const;
    void setItemEnabled(int index, bool enabled);
    QList<bool> tickedFlags() const;
    // The selected item's index, -1 when none is selected.
    int selectedIndex() const;

signals:
    // A double click anywhere on the list, after the item under the pointer became selected, or
    // Enter or the context-menu key on the selected item.
    void noteRequested();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    SymptomStateReporter* m_stateReporter = nullptr;
};
