// SPDX-License-Identifier: GPL-3.0-or-later
// The model the simulated journals are checked against: every intake the user made, which window
// still holds it unsaved, which the user took back or declined, and what the journal must then
// show per food.
//
// The rules:
// - An intake is a food on a day (the marking computer's day). Intakes of one food on one day
//   count once, whichever windows or computers made them.
// - "-1" takes back one intake of that food the acting window knew of (its own unsaved ones, and
//   the saved ones of its computer, or of both computers once a sync ran), together with the others
//   it knew of on that same day: the one count the user saw goes (another program's intake counted
//   apart stays, unless nothing else counts that day). On one computer it is the one marked last,
//   whatever day a wrong clock gave the marks; of marks made apart on two computers, the program
//   picks one that no mark made knowing it came after.
// - A mark or a "-1" is the user's only once saved. Until then it waits in its window; when the
//   window dies it waits in the record the window left, as of the record's last write. Restoring
//   the record ("Да") hands it to the restoring window; "Нет", a save elsewhere or "Нет" to saving
//   before another journal is loaded declines it for good. What a save had already written when the
//   window died is saved, whatever is answered about its record.
// - A change another program made to the journal is an intake of its own, saved on that computer.
//   On a day the file it edited already counts for the food, it is an intake more, counted apart
//   from its day: the file showed one more, and the user may have typed it there. What a file
//   counts is what the program last wrote into it, or what the sync program carried there: a save
//   that lost a sync conflict waits in its conflict copy, counted by no journal until the union
//   is written. Another program's file that a save made too, on either computer, is that save's:
//   the save's events explain it, and it is no intake of its own.
// - The last date of a food is the latest day among its remaining intakes that no saved "-1" has
//   hidden, empty when there is none: the program forgets the date at "-1", and that hides every
//   intake of the food the window knew of then; an intake made where that window could not see it
//   (another window's or computer's, unsaved or not yet synced) keeps its day.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class Ledger {
public:
    struct Expected {
        qsizetype count = 0;
        QString date; // "dd.MM.yyyy", empty
        bool operator==(const Expected&) const = default;
    };

    // An intake the journal held from the start, known on every computer.
    void addSaved(const QString& food, const QDate& day);
    // Another program wrote an intake into the journal of that computer; its index.
    int addOutside(int computer, const QString& food, const QDate& day);
    // Another program made on that computer the very file that made the intake elsewhere: the
    // program knows a file by its bytes, and takes the two for one change.
    void sameOutside(int computer, int intake);
    // A save made the very file that made the intake: the program takes that file for the save's,
    // whose events explain it, and the intake for none of its own.
    void explainedBySave(int intake);
    // The window wrote its computer's journal: the file shows every intake saved there, and the
    // window's unsaved marks.
    void journalWritten(int computer, const QString& window);
    // The sync program replaced the journal of one computer by the other's.
    void journalCarried(int from, int to);

    // eventId: the id the program gave the intake, by which a "-1" names it.
    void mark(const QString& window, int computer, const QString& food, const QDate& day,
              const QString& eventId);
    // targets: what the program's "-1" named. Which intake a "-1" takes back is the program's
    // choice, checked here: one the window knew, that no mark made knowing it came after, with
    // every other of its day the window knew; its start's or another program's are chosen here
    // as the latest made.
    void takeBack(const QString& window, int computer, const QString& food,
                  const QStringList& targets);
    // The window's record now holds all it has unsaved.
    void recorded(const QString& window);
    // The window's unsaved changes are in the journal now.
    void saved(const QString& window, int computer);
    // The window's unsaved changes will never reach this journal.
    void declined(const QString& window);
    // The window died: what its record holds waits there; the rest is gone with it.
    void died(const QString& window);
    // The answers to a dead window's record.
    void restoredInto(const QString& deadWindow, const QString& window);
    void declinedRecord(const QString& deadWindow);
    bool hasRecord(const QString& deadWindow) const { return m_records.contains(deadWindow); }
    // Both computers now hold everything either saved.
    void synced();
    // Dead windows whose records were never answered.
    QStringList openRecords() const { return m_records.keys(); }
    // Whether the other computer holds a mark of the food on that day that this one has not seen.
    bool markedApart(int computer, const QString& food, const QDate& day) const;
    // Whether the other computer holds another program's intake of the food on that day that
    // this one has not seen.
    bool outsideApart(int computer, const QString& food, const QDate& day) const;
    // "-1"s that took back what the user could not have meant.
    const QStringList& wrongTakeBacks() const { return m_wrongTakeBacks; }

    QMap<QString, Expected> expected() const;

private:
    struct Intake {
        QString food;
        QDate day;
        int order = 0;
        bool saved = false;
        bool takenBack = false;
        QSet<int> seenOn;          // computers whose journal or events hold it
        QSet<int> inFileOn;        // computers whose journal file counts it
        QSet<int> takenBackOn;     // computers whose journal holds its take-back
        bool countedApart = false; // another program's, on a day already counted
        bool explained = false;    // another program's, whose file a save made too
        QString eventId;
        QList<int> knewWhenMade; // the intakes of the food its window knew then
        int madeOn = -1; // the computer of its mark; -1 for another program's and the start's
    };
    // A mark or a "-1" not yet saved.
    struct Change {
        int intake = -1;      // a mark
        QList<int> takesBack; // a "-1"
        QList<int> hides;     // the intakes whose day a "-1" forgot
        QString food;
        int order = 0;
    };
    struct Pending {
        QList<Change> changes;
        qsizetype recordedCount = 0; // how many of the changes the record holds
    };

    QList<int> knownBy(const QString& window, int computer, const QString& food) const;
    // The intake the program's "-1" named, once checked; nullopt when it named none of the
    // user's marks.
    std::optional<int> chosenByProgram(const QString& window, const QList<int>& known,
                                       const QStringList& targets);
    void apply(const QList<Change>& changes, int computer);
    int add(const QString& food, const QDate& day);

    QList<Intake> m_intakes;
    QHash<QString, Pending> m_pending;
    QHash<QString, QList<Change>> m_records;
    // Intakes whose day a saved "-1" forgot.
    QSet<int> m_hidden;
    QStringList m_wrongTakeBacks;
    int m_order = 0;
};
