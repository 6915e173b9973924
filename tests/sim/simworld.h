// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated world the journal session runs in: one clock, computers with a sync folder and a
// private folder each, windows with edges that fail or crash on cue, and a sync program between
// the two sync folders that behaves as Syncthing does.
#pragma once

#include "platform/edges.h"
#include "platform/qtedges.h"
#include "session/journalsession.h"
#include "session/recoverystore.h"

#include <QDateTime>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Thrown by an edge where the process dies: the window goes without any further step.
struct SimulatedCrash {};

// What the next save of the journal meets.
enum class SaveFault {
    None,
    NoSpace,
    IoError,
    CrashBeforeWrite,
    CrashAfterWrite,
    CrashAfterRecord
};
const char* faultName(SaveFault fault);

// The world's time as one computer sees it: right, or some days off.
class SimClock : public Clock {
public:
    SimClock(const QDateTime& world, const qint64& offsetDays)
        : m_world(world), m_offsetDays(offsetDays) {}
    QDate today() const override { return now().date(); }
    QDateTime now() const override { return m_world.addDays(m_offsetDays); }

private:
    const QDateTime& m_world;
    const qint64& m_offsetDays;
};

// Real files; the armed fault strikes the next write of the journal or of its events.
class FaultyFileStore : public DiskFileStore {
public:
    SaveFault armed = SaveFault::None;
    QString journalPath;
    // Told after each write of the journal that reached the disk.
    std::function<void()> journalWritten;
    QString write(const QString& path, const QByteArray& bytes) override;

private:
    QString writeAndTell(const QString& path, const QByteArray& bytes);
};

// The window's record of unsaved marks in the computer's private folder; the armed crash strikes
// right after the record's removal.
class FaultyRecoveryStore : public RecoveryStore {
public:
    FaultyRecoveryStore(const QString& folder, const QString& owner) : m_store(folder, owner) {}
    bool crashAfterRemoval = false;
    QList<Found> find(const QString& journalPath) override { return m_store.find(journalPath); }
    bool write(const QString& journalPath, const QByteArray& record) override {
        return m_store.write(journalPath, record);
    }
    void remove(const QString& journalPath) override;
    void drop(const QString& key) override { m_store.drop(key); }
    QString keepAside(const QString& key) override { return m_store.keepAside(key); }

private:
    FolderRecoveryStore m_store;
};

// The session asks nothing itself; what it would tell is kept for a failing run to show.
class SilentMessages : public Messages {
public:
    QStringList told;
    void inform(const QString& text) override { told.append(text); }
    void error(const QString& text) override { told.append(text); }
    bool askYesNo(const QString& text) override;
    bool askAfterError(const QString& text) override;
    Choice askYesNoCancel(const QString& text) override;
};

class NoDialogs : public FileDialogs {
public:
    std::optional<QString> askSavePath() override { return std::nullopt; }
    std::optional<QString> askSavePathOffering(const QString&) override { return std::nullopt; }
    std::optional<QString> askOpenPath() override { return std::nullopt; }
    std::optional<QString> askReportPath(const QString&) override { return std::nullopt; }
    void useFolderOf(const QString&) override {}
};

class NoWeb : public WebOpener {
public:
    void open(const QUrl&) override {}
};

class NoPause : public Pause {
public:
    void pause(int) override {}
};

// The world says when the journal's folder changed.
class SimWatch : public FileWatch {
public:
    void watch(const QString&) override {}
    void folderChanged() { emit changed(); }
};

struct Computer;

// One window of the program: its edges and its session.
struct Window {
    Window(Computer& computer, const QString& owner);
    ~Window();
    Platform platform();

    const QString owner;
    SilentMessages messages;
    NoDialogs dialogs;
    SettingsJournalSetting setting;
    FaultyFileStore files;
    NoWeb web;
    NoPause pause;
    SimWatch watch;
    FaultyRecoveryStore recovery;
    Clock& clock;
    std::unique_ptr<JournalSession> session;
};

// A file as the sync program knows it: its bytes and when it was last changed, by its computer's
// clock.
struct FileVersion {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileVersion& other) const { return bytes == other.bytes; }
};
using FolderState = QMap<QString, FileVersion>;

struct Computer {
    Computer(int index, const QDateTime& world);
    QString journalPath() const;
    // A journal of its own beside the shared one, for saving elsewhere and loading another.
    QString otherJournalPath() const;
    QString recordsFolder() const;

    const int index;
    const QString name;   // "A", "B"
    const QString device; // the sync program's short device id
    QTemporaryDir root;
    QString syncFolder;
    QString privateFolder;
    qint64 clockOffsetDays = 0;
    SimClock clock;
    std::vector<std::unique_ptr<Window>> windows;
    int windowsStarted = 0;
    // The sync folder as last looked at, with the time each file changed.
    FolderState seen;
    // The sync program wrote or removed files there since the windows were last told.
    bool received = false;

    // Looks at the folder again: files that changed since take the clock's time. True when any did.
    bool noteChanges();
    FolderState currentFiles() const;
};

// Syncthing between the two sync folders: online, what changed on one side travels to the other;
// where both changed a file, the newer wins and the other is kept as
// NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT beside it, on both.
class SyncProgram {
public:
    bool online = true;
    // The folders are alike now.
    void start(Computer& a, Computer& b);
    // One exchange; true when any file was written.
    bool exchange(Computer& a, Computer& b);
    // Told when a file of one computer replaced the file of that name on the other.
    std::function<void(const QString& name, int from, int to)> carried;

    static QString conflictName(const QString& name, const QDateTime& at, const QString& device);

private:
    // Each file as both sides last agreed on it.
    QMap<QString, QByteArray> m_agreed;
};
