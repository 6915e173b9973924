// SPDX-License-Identifier: GPL-3.0-or-later
// The open diet journal as a document: the file's lines, its food and vitamin rows, their states
// and whether marks wait to be saved.
#pragma once

#include "journal/markevents.h"
#include "journal/rows.h"
#include "resultsfile/resultsfile.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// Every change is announced, so that whatever shows the journal follows it without being told.
class Journal : public QObject {
    Q_OBJECT
public:
    explicit Journal(QObject* parent = nullptr) : QObject(parent) {}

    struct VitaminRow {
        QString caption;
        VitaminState state = VitaminState::NotRated;
        bool operator==(const VitaminRow&) const = default;
    };

    enum class LoadOutcome { Loaded, Unreadable };
    // NotAJournal: the file on disk no longer reads as a journal; MarksUnplaced: a food marked
    // here has no row on disk any more. In both cases nothing was changed.
    enum class MergeOutcome { Merged, NotAJournal, MarksUnplaced };
    enum class MarkOutcome { Marked, AlreadyMarkedToday, NoSuchRow };
    // Clean: nothing marked yet; Modified: marks wait to be saved; Saved: the last marks are on
    // disk.
    enum class SaveState { Clean, Modified, Saved };
    // What the compare button does now.
    enum class ComparisonStep { Nothing, ChooseFile, End };

    // Replaces the rows by those of a results file and rates the vitamins. Unreadable leaves no
    // rows and no lines; the day label changes as soon as the file's test date was read. The
    // save state and the comparison mode are left as they are.
    LoadOutcome load(const QByteArray& bytes, const QDate& today);

    // The bytes the journal was loaded from or last saved as: what the file held when this
    // window last read or wrote it.
    const QByteArray& diskBytes() const { return m_diskBytes; }
    bool matchesDisk(const QByteArray& bytes) const { return bytes == m_diskBytes; }
    // Takes in the file as it is on disk now, which changed outside the program, and adds to it
    // the marks made here since the load or the last save; the marks stay unsaved. With
    // MarksUnplaced, unplacedFoods receives the foods whose marks found no row.
    MergeOutcome mergeWithDisk(const QByteArray& diskBytes, const QDate& today,
                               QStringList* unplacedFoods = nullptr);
    // The same for marks kept from an earlier run: the changes from the journal as it was loaded
    // then to the journal as it was marked, added to the rows as they are now.
    MergeOutcome restoreMarks(const QByteArray& loadedBytes, const QByteArray& markedBytes,
                              const QDate& today, QStringList* unplacedFoods = nullptr);

    // The rows become these foods, as the journal stood on an earlier day; they wait to be saved.
    void replaceFoods(const QList<FoodEntry>& foods, const QDate& today);

    const QStringList& lines() const { return m_lines; }
    const QList<FoodRow>& foods() const { return m_foods; }
    const QList<VitaminRow>& vitamins() const { return m_vitamins; }
    // The "Лечение" text of a vitamin row.
    QString status(int vitaminRow) const;
    // "1й день" on the day of the test; empty until a test date was read.
    QString dayLabel() const { return m_dayLabel; }

    // Counts one intake of the food today, at most once a day.
    MarkOutcome markEaten(qsizetype foodRow, const QDate& today);
    // Takes one intake back and forgets the last date; false when there was none to take.
    bool takeBack(qsizetype foodRow, const QDate& today = {});

    // The events behind the counts, once they began: every mark and take-back is one, and the
    // rows are their projection.
    const MarkEventLog& events() const { return m_events; }
    bool hasEvents() const { return m_eventsBegun; }
    // Where the ids of new events come from.
    void setNewId(MarkEvents::NewId newId) { m_newId = std::move(newId); }
    // Adds what another version of the events holds (the events file, a sync program's copy of
    // it, a record of unsaved marks); events already here add nothing. Without a start, the
    // events begin from the rows as they are. The rows become the projection.
    void takeInEvents(const MarkEventLog& other, const QDate& today);
    // Adds events that explain what the journal on disk shows beyond the events.
    void addEvents(const QList<MarkEvent>& events);
    // The digest of the bytes about to be written is kept among the events, so that the file is
    // known as their projection wherever it travels.
    void noteSaving(const QByteArray& bytes, const QDate& today);
    // Takes the journal on disk as the one to write: its header, vitamins and rows stand, with
    // the counts and dates of the events. MarksUnplaced when a food marked here and not yet saved
    // has no row there.
    MergeOutcome takeInDiskLines(const QByteArray& diskBytes, const MarkEventLog& saved,
                                 const QDate& today, QStringList* unplacedFoods = nullptr);
    // Foods marked or taken back here whose events are not in the given log.
    QStringList foodsMarkedBeyond(const MarkEventLog& saved) const;
    // Fewest intakes first; equal counts keep their order, and highlights move with their rows.
    void sortFoodsByCount();

    // Highlights the sources of the vitamin a row names; a caption that names no vitamin changes
    // nothing.
    void highlightSourcesOf(int vitaminRow);
    void clearHighlights();

    ComparisonStep comparisonStep() const;
    bool isComparing() const { return m_comparing; }
    // Adds the vitamins that another results file lists and this journal does not; false, with
    // nothing changed, when that file has no vitamin section below its first line.
    bool compareWith(const QByteArray& otherBytes);
    void endComparison();

    // What the save button shows; it outlives a load, as the button does.
    SaveState saveState() const { return m_saveState; }
    // Marks made, taken back or restored since the journal was loaded or saved: what a save would
    // add to the file. Unlike the save state, a load clears it.
    bool hasUnsavedMarks() const { return m_unsavedMarks; }
    bool hasFoods() const { return !m_foods.isEmpty(); }
    // The file to write: its lines with the food section rebuilt from the rows; nullopt when the
    // lines have no food section.
    std::optional<QByteArray> bytesToSave() const;
    // The bytes of bytesToSave() are on disk now; a save the program made by itself (the file
    // brought up to its events) leaves the save button as it was.
    void markSaved(bool shown = true);
    // What the rows show now waits to be saved.
    void markUnsaved();

signals:
    // The rows were replaced (a load, or the disk's journal taken in): nothing of the old rows,
    // their selection or their highlights stands. The day of the diet may have changed too.
    void loaded();
    // Counts, dates, order or highlights of the food rows changed.
    void foodsChanged();
    // Ratings of the vitamin rows changed, or rows came or went with a comparison.
    void vitaminsChanged();
    void saveStateChanged();
    void comparisonChanged();

private:
    void setSaveState(SaveState state);
    bool isFoodRow(qsizetype row) const { return row >= 0 && row < m_foods.size(); }
    void rateVitamins();
    MergeOutcome takeInDisk(const QList<FoodEntry>& loadedFoods, const QList<FoodEntry>& mine,
                            const QByteArray& diskBytes, const QDate& today,
                            QStringList* unplacedFoods);
    void clear();
    void markModified();
    void projectEvents();
    MarkEvent newEvent(MarkEvent::Kind kind, qsizetype foodRow, const QDate& day) const;

    QStringList m_lines;
    QByteArray m_diskBytes;
    // The foods as the file on disk held them, to tell this window's changes from the disk's.
    QList<FoodEntry> m_loadedFoods;
    QList<FoodRow> m_foods;
    QList<VitaminRow> m_vitamins;
    QString m_dayLabel;
    bool m_comparing = false;
    SaveState m_saveState = SaveState::Clean;
    bool m_unsavedMarks = false;
    MarkEventLog m_events;
    bool m_eventsBegun = false;
    MarkEvents::NewId m_newId;
};
