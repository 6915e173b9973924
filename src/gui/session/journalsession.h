// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal file and everything that keeps its marks: its path, the watch on it, the
// record of unsaved marks, loading, merging, saving and the remembered path. No widgets: its
// operations say how they went, and the page asks the user and shows the journal.
#pragma once

#include "journal/history.h"
#include "journal/journal.h"
#include "journal/unsavedmarks.h"
#include "platform/edges.h"
#include "resultsfile/otherencodings.h"
#include "session/dailycopystore.h"
#include "session/ownsavestore.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

class JournalSession : public QObject {
    Q_OBJECT
public:
    explicit JournalSession(const Platform& platform, QObject* parent = nullptr);
    // Ids of new events; random ones unless a test sets its own.
    void setNewId(MarkEvents::NewId newId);
    // The file of the journal's events: beside it, with a name any sync program carries.
    static QString eventsPathOf(const QString& journalPath);
    ~JournalSession() override;

    // The events file beside a journal and the sync programs' copies of it, added to the journal's
    // events, whose projection its rows become; nothing is written. An events file that cannot be
    // read adds nothing: the events then begin from the rows.
    struct EventsOnDisk {
        std::optional<MarkEventLog> file; // nullopt when it exists and cannot be read
        std::optional<QByteArray> bytes;  // the file as read; nullopt when there is none
        QStringList copies;               // copies taken in, to go once the union is written
    };
    static EventsOnDisk takeInEventsBeside(const QString& journalPath, FileStore& files,
                                           Journal& journal, const QDate& today);

    const Journal& journal() const { return m_journal; }
    // For what changes only the rows' order or highlights, or the comparison.
    Journal& journal() { return m_journal; }
    // The open journal's full path; empty until one was loaded.
    QString path() const { return m_path; }
    // The file name as the page shows it: what follows the last "\", "/" or ":", so that a
    // Windows path reads the same on every system.
    QString fileName() const;
    bool hasUnsavedMarks() const { return m_journal.hasUnsavedMarks(); }
    // True when path names the journal that is open and read here.
    bool isOpen(const QString& path) const;
    // A path as given on a command line or by a drop, made full against the current folder.
    static QString absolutePath(const QString& path);

    struct LoadOutcome {
        enum Kind { Loaded, NotAJournal, Failed, NothingRemembered } kind;
        QString failure; // the message of Failed; of NothingRemembered, when it cannot be reached
        QString notice;  // of Loaded: what the user is told once about the file
    };
    // Reads the file and opens it; a file that cannot be read changes nothing here.
    LoadOutcome load(const QString& path);
    // The journal remembered from the last run, when its file exists.
    LoadOutcome loadRemembered();
    // A name beside the journal that no file has yet, as "журнал (2).doc", for marks that cannot
    // go into the journal itself.
    QString freePathBesideJournal() const;
    // Remembers the open journal for the next start, while its file exists.
    void remember();

    Journal::MarkOutcome markEaten(int foodRow);
    bool takeBack(int foodRow);

    // Marks of the open journal that an earlier window left unsaved.
    struct LeftRecord {
        QString key;
        QString madeAt; // "dd.MM.yyyy HH:mm"
    };
    struct LeftMarks {
        QList<LeftRecord> records; // oldest first
        QStringList keptAside;     // where records that could not be read were moved
    };
    LeftMarks findLeftMarks();
    struct RestoreOutcome {
        enum Kind { Restored, Unplaced, KeptAside } kind;
        QString failure; // the message of Unplaced and KeptAside
    };
    RestoreOutcome restore(const QString& key);
    // The user declined those marks, or kept them elsewhere.
    void dropLeftMarks(const QString& key);
    // Writes the journal as the left marks had it to another file; empty, or the failure.
    QString keepLeftMarksIn(const QString& key, const QString& path);

    struct SaveOutcome {
        enum Kind { Saved, Merged, Failed } kind;
        QString failure;         // the message of Failed
        bool canSaveElsewhere{}; // Failed, and the marks could go to another file
        // Failed as the file no longer reads as a journal: the day of its newest good copy.
        std::optional<QDate> dailyCopyDay{};
    };
    // Writes the journal to its file, merging what another program wrote there meanwhile.
    SaveOutcome save();
    // Writes the marks to another file, which becomes the open and remembered journal.
    SaveOutcome saveElsewhere(const QString& path);
    // The user chose to lose the unsaved marks: their record goes.
    void discardMarks();

    struct CompareOutcome {
        enum Kind { Compared, NoComparison, Failed } kind;
        QString failure;
    };
    CompareOutcome compareWith(const QString& path);

    // Where the copies of every day and this computer's saves are kept: the user's data folder
    // unless another is set before the first load.
    void keepCopiesIn(const QString& folder);

    // The day of the newest copy of the open journal that reads as one, when the journal itself
    // no longer does.
    std::optional<QDate> dailyCopyDay();
    // Opens that copy in place of the damaged journal: its path stays, and the copy waits to be
    // saved there. Marks made here since the load are added to it where their foods are. False
    // when there is no copy.
    bool openDailyCopy();

    // What the open journal's history is read from: the journal, today and its daily copies.
    JournalHistory::Sources historySources();
    // The journal as it stood at the end of an earlier day becomes the open one, its path
    // unchanged and its foods waiting to be saved; that save keeps the journal it replaces as
    // today's copy, so that the step can be taken back the same way. False when the history
    // tells nothing of the day.
    bool openAsOf(const QDate& day);

    // Conflict copies another computer made of the open journal, left for it this long before the
    // user is asked to take them in here.
    static constexpr int ForeignCopyWaitDays = 7;
    struct ForeignCopy {
        QString path;
        QDate madeOn; // as the copy's name says
    };
    // Conflict copies made by another computer, found when the journal was opened or changed.
    QList<ForeignCopy> foreignCopies() const { return m_foreignCopies; }
    // Takes in what such a copy shows, the larger count and the later date of each food, saves
    // and removes the copy.
    SaveOutcome mergeForeignCopy(const QString& path);

signals:
    // The open journal's path changed: a load, or a save to another file.
    void pathChanged();
    // A sync program had set aside this computer's save made at savedAt as a conflict copy; its
    // marks are now in the journal, saved, and the copy is gone.
    void ownCopyMerged(const QDateTime& savedAt);

private:
    void setPath(const QString& path);
    void takeInOutsideChange();
    struct JournalRead {
        FileStore::ReadResult file;
        std::optional<ResultsFile::OtherEncoding> recodedFrom;
    };
    JournalRead readJournalFile(const QString& path) const;
    EventsOnDisk takeInEventsFromDisk();
    void takeInJournalFromDisk(const QByteArray& bytes,
                               const std::optional<MarkEventLog>& known = std::nullopt);
    void keepOutsideChanges();
    void keepOutsideChangeBesideMarks(const EventsOnDisk& events);
    MarkEventLog beganEvents() const;
    QList<FoodEntry> lastSeenRows() const;
    bool needsWriting(const QByteArray& diskBytes) const;
    std::optional<QByteArray> baseOfOwnConflictCopy();
    void keepUnsavedMarks();
    void finishSave(bool shown = true);
    SaveOutcome failed(const QString& failure) const;
    SaveOutcome writeJournal(bool shown = true);
    SaveOutcome damaged();
    void takeInConflictCopies();
    DailyCopyStore& dailyCopies();
    OwnSaveStore& ownSaves();

    Platform m_platform;
    Journal m_journal;
    QString m_path;
    // Records found for the open journal and not yet answered, by key.
    QHash<QString, UnsavedMarks> m_leftMarks;
    // Made at the first need, so that a start without a journal reads no folder.
    QString m_copiesFolder;
    std::unique_ptr<DailyCopyStore> m_dailyCopies;
    std::unique_ptr<OwnSaveStore> m_ownSaves;
    QList<ForeignCopy> m_foreignCopies;
    // The open journal is a daily copy standing in for a damaged file, which its save replaces.
    bool m_replacesDamaged = false;
    bool m_takingInCopies = false;
    // The events file as this window last read or wrote it.
    MarkEventLog m_eventsOnDisk;
    // The last whole file this window met on disk while marks waited here (another program's or
    // another computer's), and the journal it had read then: the next change of another program
    // most likely starts from it.
    struct SeenFile {
        QByteArray read;
        QByteArray seen;
    };
    std::optional<SeenFile> m_seenOutside;
    MarkEvents::NewId m_newId;
    // The open journal is an earlier day's, which its save puts in place of today's.
    bool m_replacesToday = false;
};
