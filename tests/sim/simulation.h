// SPDX-License-Identifier: GPL-3.0-or-later
// Two computers sharing one journal through a sync folder, used as a user would use the program:
// every action goes through a window's session, and the ledger notes what the user meant.
#pragma once

#include "ledger.h"
#include "simworld.h"

#include <QHash>
#include <QStringList>

#include <array>

// The answer to "Найдены несохранённые отметки … Восстановить?".
enum class Answer { Yes, No, Later };
const char* answerName(Answer answer);

class Simulation {
public:
    Simulation();
    ~Simulation();

    static const QStringList& foods();

    void mark(int computer, int window, int food);
    void takeBack(int computer, int window, int food);
    // A save that meets the fault; a crash is followed by a new start that answers the question.
    void save(int computer, int window, SaveFault fault, Answer answer);
    void saveElsewhereAndBack(int computer, int window, Answer answer);
    // Another journal loaded, saving the marks first or not, and then this one again.
    void loadOtherAndBack(int computer, int window, bool saveFirst, Answer answer);
    // With saveFirst, every window saves before its day changes, as a user who saves before bed.
    void passTime(int minutes, bool saveFirst);
    void setClockWrong(int computer, int weeks, bool saveFirst);
    void setClockRight(int computer, bool saveFirst);
    // The window dies without a word; a new start, with an id of its own, loads the journal and
    // answers the question.
    void crashAndStart(int computer, int window, Answer answer);
    // Another program counts one more intake of the food today.
    void outsideRewrite(int computer, int food);
    // Offline, the mark would be of a food and day another program gave the other computer's
    // journal, or that program's intake of a food and day the other computer marked: a save there
    // may make the very file of that program (see KnownFaults).
    bool markMeetsOutsideApart(int computer, int food) const;
    bool outsideMeetsMarkApart(int computer, int food) const;
    // Another program garbles or cuts the journal; the window's next save finds it.
    void damageJournal(int computer, int window, bool cut);
    void goOffline();
    void goOnline();
    void sync();
    // Online, the sync program carries each step's changes before the next step.
    void afterStep();
    void openWindow(int computer, Answer answer);
    void closeWindow(int computer, int window);

    // Both online, every question answered "Да", every window saved, synced until still.
    void finish();
    // What is wrong with a journal on disk now; empty when both read as whole journals.
    QString journalProblem() const;
    // What differs from the ledger after finish().
    QStringList finalProblems() const;

private:
    Window& window(int computer, int index);
    Window& startWindow(Computer& computer);
    void openJournal(Computer& computer, Window& window, Answer answer);
    void answerLeftMarks(Computer& computer, Window& window, Answer answer);
    bool saveWindow(Computer& computer, Window& window);
    void noteSaved(Computer& computer, Window& window);
    void repairDamaged(Computer& computer, Window& window);
    void crash(Computer& computer, std::size_t index);
    void saveEveryWindow(Computer& computer);
    // Tells every window whose folder changed, as the file watch would, until nothing changes.
    void settle();
    // Files another program made that a save has made since, by the saves either computer's
    // events hold.
    void noteOutsideFilesSaved();

    QDateTime m_time;
    std::array<std::unique_ptr<Computer>, 2> m_computers;
    SyncProgram m_sync;
    Ledger m_ledger;
    // Another program harmed the journal there, and the program has not yet written it whole.
    std::array<bool, 2> m_harmedOutside{};
    // The files another program made, by their digest, with the intake each made.
    QHash<QString, int> m_outsideFiles;
    QStringList m_notes;
};
