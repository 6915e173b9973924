// SPDX-License-Identifier: GPL-3.0-or-later
// The platform edges the main window works through; the real ones use Qt, tests script them.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// Plain messages, error messages and the one yes/no question, all captioned "Велунар".
class Messages {
public:
    virtual ~Messages() = default;
    virtual void inform(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // True for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // A failure told with an error's look, and a yes/no question after it; true for Yes.
    virtual bool askAfterError(const QString& text) = 0;
    enum class Choice { Yes, No, Cancel };
    // Yes, No and Cancel; Esc and the box's close button mean Cancel.
    virtual Choice askYesNoCancel(const QString& text) = 0;
};

// The save dialog of the test page and the open dialog of the diet page.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen full path, or nullopt when the user cancelled.
    virtual std::optional<QString> askSavePath() = 0;
    // The same dialog offering proposedPath, for marks that are not to go where the journal is.
    virtual std::optional<QString> askSavePathOffering(const QString& proposedPath) = 0;
    virtual std::optional<QString> askOpenPath() = 0;
    // The save dialog of a report, offering proposedName in the folder of the last file used.
    virtual std::optional<QString> askReportPath(const QString& proposedName) = 0;
    // Both dialogs start in the folder of this file next time, as in the folder of the last file
    // chosen in either.
    virtual void useFolderOf(const QString& path) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

// The remembered journal: one per-user text value.
class JournalSetting {
public:
    virtual ~JournalSetting() = default;
    struct Value {
        QString path;  // empty when nothing is stored
        QString error; // set when the stored value is not text
    };
    virtual Value read() = 0;
    virtual void write(const QString& path) = 0;
};

// Whole-file reads and writes; a failed write leaves the old file whole.
class FileStore {
public:
    virtual ~FileStore() = default;
    struct ReadResult {
        std::optional<QByteArray> bytes; // nullopt on failure
        QString error;                   // the system's reason, in words a user can read
    };
    virtual ReadResult read(const QString& path) = 0;
    // Empty on success, otherwise the system's reason.
    virtual QString write(const QString& path, const QByteArray& bytes) = 0;
    // As write(), for a file that belongs with companion: a new one is opened to the same people.
    virtual QString writeBeside(const QString& path, const QByteArray& bytes,
                                const QString& companion) {
        Q_UNUSED(companion);
        return write(path, bytes);
    }
    // True only for an existing file, never for a folder or an empty path.
    virtual bool isFile(const QString& path) = 0;
};

// Tells when a file changed on disk, also when another program replaced it by a rename.
class FileWatch : public QObject {
    Q_OBJECT
public:
    // Watches the file at path from now on, instead of the one before; an empty path watches
    // nothing.
    virtual void watch(const QString& path) = 0;

signals:
    // After each change of the watched file.
    void changed();
};

// Marks not yet saved, kept outside the journal so that they outlive the process: one record per
// window and journal. The records of a journal that windows now gone left behind are found again
// by the journal's path.
class RecoveryStore {
public:
    virtual ~RecoveryStore() = default;
    struct Found {
        QString key;                     // names the record to drop it or keep it aside
        std::optional<QByteArray> bytes; // nullopt when it could not be read
    };
    // This window's record of the journal and those whose window is gone.
    virtual QList<Found> find(const QString& journalPath) = 0;
    // This window's record; false when it could not be written.
    virtual bool write(const QString& journalPath, const QByteArray& record) = 0;
    virtual void remove(const QString& journalPath) = 0;
    // A found record the user has answered.
    virtual void drop(const QString& key) = 0;
    // Moves a found record that cannot be used out of the way, never deleting it: the path it
    // has now, empty when it could not be moved.
    virtual QString keepAside(const QString& key) = 0;
};

class WebOpener {
public:
    virtual ~WebOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

// The pause before loading another journal.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void pause(int milliseconds) = 0;
};

struct Platform {
    Messages& messages;
    FileDialogs& dialogs;
    Clock& clock;
    JournalSetting& setting;
    FileStore& files;
    WebOpener& web;
    Pause& pause;
    FileWatch& watch;
    RecoveryStore& recovery;
};
