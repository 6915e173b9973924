// SPDX-License-Identifier: GPL-3.0-or-later
#include "simworld.h"

#include "session/journalsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

// Builds the simulated world for journal sessions: stores that fail or crash on cue, windows wired
// to them, computers with their folders, and the exchange between two sync folders. A fault is
// armed beforehand and used up by the write or removal it strikes; a crash leaves as a thrown
// SimulatedCrash. Each computer remembers its sync folder in seen, and noteChanges compares the
// disk with it to stamp changed files with that computer's clock. SyncProgram then weighs both
// memories against the contents last agreed on, and updates folder, memory and agreement together
// so that its own writes don't look like new changes.
const char* faultName(SaveFault fault) {
    switch (fault) {
    case SaveFault::None:
        return "";
    case SaveFault::NoSpace:
        return " (no space left)";
    case SaveFault::IoError:
        return " (I/O error)";
    case SaveFault::CrashBeforeWrite:
        return " (crash before the write)";
    case SaveFault::CrashAfterWrite:
        return " (crash after the write)";
    case SaveFault::CrashAfterRecord:
        return " (crash after the record's removal)";
    }
    return "";
}

// A save writes the journal's events first, then the journal: the armed fault strikes the first
// of them that is written.
QString FaultyFileStore::write(const QString& path, const QByteArray& bytes) {
    if (path != journalPath && path != JournalSession::eventsPathOf(journalPath))
        return DiskFileStore::write(path, bytes);
    // Disarmed before it acts, so one fault strikes one write. With CrashAfterWrite on a save that
    // begins with the events, the events reach the disk and the journal stays as it was.
    const SaveFault fault = std::exchange(armed, SaveFault::None);
    switch (fault) {
    case SaveFault::NoSpace:
        return QStringLiteral("Нет места на устройстве");
    case SaveFault::IoError:
        return QStringLiteral("Ошибка ввода/вывода");
    case SaveFault::CrashBeforeWrite:
        throw SimulatedCrash{};
    case SaveFault::CrashAfterWrite: {
        // A real write failure is returned as an error instead of the crash, because nothing was
        // written for the crash to come after.
        const QString error = writeAndTell(path, bytes);
        if (error.isEmpty())
            throw SimulatedCrash{};
        return error;
    }
    // Here the write goes through as usual; the crash after a record's removal is thrown by
    // FaultyRecoveryStore::remove, which has a flag of its own.
    case SaveFault::CrashAfterRecord:
    case SaveFault::None:
        break;
    }
    return writeAndTell(path, bytes);
}

QString FaultyFileStore::writeAndTell(const QString& path, const QByteArray& bytes) {
    const QString error = DiskFileStore::write(path, bytes);
    // The events pass through here too but are not reported. The callback may be unset, and
    // calling an empty std::function would throw.
    if (error.isEmpty() && path == journalPath && journalWritten)
        journalWritten();
    return error;
}

void FaultyRecoveryStore::remove(const QString& journalPath) {
    m_store.remove(journalPath);
    // The record is already gone when this throws, and the flag is cleared first, so a later
    // removal runs through.
    if (std::exchange(crashAfterRemoval, false))
        throw SimulatedCrash{};
}

bool SilentMessages::askYesNo(const QString& text) {
    told.append(text);
    return true;
}

bool SilentMessages::askAfterError(const QString& text) {
    told.append(text);
    return true;
}

Messages::Choice SilentMessages::askYesNoCancel(const QString& text) {
    told.append(text);
    return Choice::Yes;
}

Window::Window(Computer& computer, const QString& owner)
    : owner(owner), setting(QDir(computer.privateFolder).filePath(QStringLiteral("settings.ini"))),
      recovery(computer.recordsFolder(), owner), clock(computer.clock) {
    // Set before the session exists, since write compares paths with it to tell which writes can
    // meet a fault.
    files.journalPath = computer.journalPath();
    session = std::make_unique<JournalSession>(platform());
    session->keepCopiesIn(computer.privateFolder);
}

// The session goes first: it still tells its edges that it stops watching.
Window::~Window() {
    session.reset();
}

Platform Window::platform() {
    return {messages, dialogs, clock, setting, files, web, pause, watch, recovery};
}

// The clock keeps references to the world's time and to clockOffsetDays, so a change to either
// shows at once, and the world's time must outlive the computer. Index 1 gives the name "B" and
// the device "BBBBBBB".
Computer::Computer(int index, const QDateTime& world)
    : index(index), name(QChar(u'A' + index)), device(QString(7, QChar(u'A' + index))),
      clock(world, clockOffsetDays) {
    syncFolder = root.filePath(QStringLiteral("sync"));
    privateFolder = root.filePath(QStringLiteral("private"));
    QDir().mkpath(syncFolder);
    QDir().mkpath(privateFolder);
}

QString Computer::journalPath() const {
    return QDir(syncFolder).filePath(QStringLiteral("журнал.doc"));
}

QString Computer::otherJournalPath() const {
    return root.filePath(QStringLiteral("другой.doc"));
}

QString Computer::recordsFolder() const {
    return QDir(privateFolder).filePath(QStringLiteral("unsaved-marks"));
}

FolderState Computer::currentFiles() const {
    FolderState files;
    const QDir folder(syncFolder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder.filePath(name));
        // The time is carried over from the last look; a name not seen before gets an invalid time
        // until noteChanges stamps it.
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, {file.readAll(), seen.value(name).modified});
    }
    return files;
}

bool Computer::noteChanges() {
    FolderState now = currentFiles();
    // The count catches plain removals, which the loop over present files cannot see. If x is
    // removed and z added, the counts match, but z is missing from seen and is found below.
    bool changed = now.size() != seen.size();
    for (auto it = now.begin(); it != now.end(); ++it) {
        const auto before = seen.constFind(it.key());
        if (before == seen.cend() || before->bytes != it->bytes) {
            it->modified = clock.now();
            changed = true;
        }
    }
    seen = now;
    return changed;
}

namespace {

void writeFile(Computer& computer, const QString& name, const FileVersion& version) {
    QFile file(QDir(computer.syncFolder).filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(version.bytes);
    // Remembering the version with its original time keeps the next noteChanges from taking this
    // write for a local change and restamping it.
    computer.seen.insert(name, version);
    computer.received = true;
}

void removeFile(Computer& computer, const QString& name) {
    QFile::remove(QDir(computer.syncFolder).filePath(name));
    computer.seen.remove(name);
    computer.received = true;
}

} // namespace

void SyncProgram::start(Computer& a, Computer& b) {
    a.noteChanges();
    b.noteChanges();
    m_agreed.clear();
    for (auto it = a.seen.cbegin(); it != a.seen.cend(); ++it)
        if (b.seen.value(it.key()).bytes == it->bytes)
            m_agreed.insert(it.key(), it->bytes);
}

QString SyncProgram::conflictName(const QString& name, const QDateTime& at, const QString& device) {
    // A name whose only dot comes first counts as having no extension, so the suffix goes at its
    // end; "a.b.doc" is split before ".doc".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return stem + QStringLiteral(".sync-conflict-") + at.toString(u"yyyyMMdd-HHmmss") + u'-' +
           device + extension;
}

bool SyncProgram::exchange(Computer& a, Computer& b) {
    if (!online)
        return false;
    a.noteChanges();
    b.noteChanges();
    // Agreed names are included so that a file gone from both sides is forgotten. Otherwise, made
    // again on one side with the same bytes, it would look unchanged there and removed on the
    // other, and be deleted.
    QStringList names = a.seen.keys() + b.seen.keys() + m_agreed.keys();
    names.removeDuplicates();
    bool wrote = false;
    for (const QString& name : std::as_const(names)) {
        const std::optional<FileVersion> onA =
            a.seen.contains(name) ? std::optional(a.seen.value(name)) : std::nullopt;
        const std::optional<FileVersion> onB =
            b.seen.contains(name) ? std::optional(b.seen.value(name)) : std::nullopt;
        const std::optional<QByteArray> agreed =
            m_agreed.contains(name) ? std::optional(m_agreed.value(name)) : std::nullopt;
        // Times are left out, so equal bytes with different times are no difference, while a
        // missing file still differs from an empty one.
        const auto bytesOf = [](const std::optional<FileVersion>& version) {
            return version ? std::optional(version->bytes) : std::nullopt;
        };
        if (bytesOf(onA) == bytesOf(onB)) {
            if (onA)
                m_agreed.insert(name, onA->bytes);
            else
                m_agreed.remove(name);
            continue;
        }
        const bool changedOnA = bytesOf(onA) != agreed;
        const bool changedOnB = bytesOf(onB) != agreed;
        // Which side's version both keep; a change wins over a removal, the newer over the older.
        Computer* winner = changedOnA ? &a : &b;
        Computer* loser = winner == &a ? &b : &a;
        if (changedOnA && changedOnB) {
            // Times come from each computer's own clock, so one running a day ahead can win with
            // the older change. On equal times A wins.
            if (!onA || (onB && onB->modified > onA->modified)) {
                winner = &b;
                loser = &a;
            }
        }
        // The losing version is kept beside the file, and travels too.
        if (changedOnA && changedOnB && loser->seen.contains(name)) {
            const FileVersion lost = loser->seen.value(name);
            const QString kept = conflictName(name, loser->clock.now(), loser->device);
            writeFile(*loser, kept, lost);
            writeFile(*winner, kept, lost);
            // Agreed at once, since the copy is now on both sides; the names being walked were
            // gathered earlier and do not include it.
            m_agreed.insert(kept, lost.bytes);
        }
        if (winner->seen.contains(name)) {
            const FileVersion version = winner->seen.value(name);
            writeFile(*loser, name, version);
            m_agreed.insert(name, version.bytes);
            if (carried)
                carried(name, winner->index, loser->index);
        } else {
            // Reached only when one side removed the file and the other left it as agreed; against
            // a change, the removal has lost above.
            removeFile(*loser, name);
            m_agreed.remove(name);
        }
        wrote = true;
    }
    return wrote;
}
