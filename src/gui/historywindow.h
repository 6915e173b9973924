// SPDX-License-Identifier: GPL-3.0-or-later
// The window "История — <file name>": each vitamin's status day by day, the days it changed, and
// the way back to the journal as it was on a chosen day.
#pragma once

#include "journal/history.h"

#include <QWidget>

class HistoryModel;
class JournalSession;
class Messages;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Modeless; it follows the open journal while it is shown, and Esc closes it.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // The session outlives the window.
    HistoryWindow(JournalSession& session, Messages& messages, QWidget* owner);

    // Shows the window in front, today's column chosen and in view.
    void showOver(QWidget* owner);
    // "Открыть журнал на этот день": after the question, the chosen day's journal is the open one.
    void openChosenDay();
    // The day of the chosen column, if any.
    std::optional<QDate> chosenDay() const;

    HistoryModel* model() const { return m_model; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Reads the copies again and redraws; the journal was loaded, saved or merged.
    void reread();
    // Redraws with today's foods as they are now: a mark or a take-back.
    void redraw();
    void showChosenDay();
    void chooseColumn(int column);

    JournalSession& m_session;
    Messages& m_messages;
    JournalHistory::Sources m_sources;
    HistoryModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    QPushButton* m_openDayButton = nullptr;
};
