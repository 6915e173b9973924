// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal file and everything that keeps its marks: its path, the watch on it, the
// record of unsaved marks, loading, merging, saving and the remembered path. No widgets: its
// operations say how they went, and the page asks the user and shows the journal.
#pragma once

#include "journal/journal.h"
#include "journal/unsavedmarks.h"
#include "platform/edges.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class JournalSession : public QObject {
    Q_OBJECT
public:
    explicit JournalSession(const Platform& platform, QObject* parent = nullptr);
    ~JournalSession() override;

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
        QString failure; // the message of Failed
    };
    // Reads the file and opens it; a file that cannot be read changes nothing here.
    LoadOutcome load(const QString& path);
    // The journal remembered from the last run, when its file exists.
    LoadOutcome loadRemembered();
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

signals:
    // The open journal's path changed: a load, or a save to another file.
    void pathChanged();

private:
    void setPath(const QString& path);
    void takeInOutsideChange();
    void keepUnsavedMarks();
    void finishSave();
    SaveOutcome failed(const QString& failure) const;

    Platform m_platform;
    Journal m_journal;
    QString m_path;
    // Records found for the open journal and not yet answered, by key.
    QHash<QString, UnsavedMarks> m_leftMarks;
};
