// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal's file: loading, watching, keeping unsaved marks, merging and saving.
#include "session/journalsession.h"

#include "journal/copymerging.h"
#include "journal/cutshort.h"
#include "journal/dailycopies.h"
#include "journal/historysources.h"
#include "journal/syncconflicts.h"
#include "platform/fileidentity.h"
#include "resultsfile/textlines.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace {

QString randomId() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

// A journal that reads, and reads to its end.
bool readsWhole(const QByteArray& bytes) {
    return DailyCopies::readsAsJournal(bytes);
}

QList<FoodEntry> foodsIn(const QByteArray& bytes) {
    return ResultsFile::readJournal(ResultsFile::decodeLines(bytes)).foods;
}

} // namespace

JournalSession::JournalSession(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform), m_newId(randomId) {
    m_journal.setNewId(m_newId);
    connect(&m_platform.watch, &FileWatch::changed, this, &JournalSession::takeInOutsideChange);
}

void JournalSession::setNewId(MarkEvents::NewId newId) {
    m_newId = std::move(newId);
    m_journal.setNewId(m_newId);
}

// A journal whose name already fills what the file system allows gives a shortened name: file
// systems take 255 bytes (Linux) or 255 characters (Windows) per name.
QString JournalSession::eventsPathOf(const QString& journalPath) {
    const QString suffix = QStringLiteral(".отметки");
    const QString journalName = QFileInfo(journalPath).fileName();
    QString name = journalName;
    while (!name.isEmpty() &&
           (QFile::encodeName(name + suffix).size() > 255 ||
            (name + suffix).toUtf8().size() > 255 || (name + suffix).size() > 255))
        name.chop(1);
    return journalPath.left(journalPath.size() - journalName.size()) + name + suffix;
}

JournalSession::~JournalSession() {
    m_platform.watch.watch({});
}

QString JournalSession::fileName() const {
    const qsizetype cut =
        std::max({m_path.lastIndexOf(u'\\'), m_path.lastIndexOf(u'/'), m_path.lastIndexOf(u':')});
    return m_path.mid(cut + 1);
}

QString JournalSession::absolutePath(const QString& path) {
    // A full path stays as it came (the dialogs, the drop and the command line give the system's
    // own form); one relative to the current folder is made full, with backslashes on Windows.
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool JournalSession::isOpen(const QString& path) const {
    if (m_path.isEmpty() || m_journal.lines().isEmpty() || path.isEmpty())
        return false;
    const QString full = absolutePath(path);
    return FileIdentity::same(full, m_path) || FileIdentity::key(full) == FileIdentity::key(m_path);
}

void JournalSession::setPath(const QString& path) {
    m_path = path;
    m_platform.watch.watch(path);
    emit pathChanged();
}

// A journal that another program saved again in UTF-8 or UTF-16 (Notepad's choices) is read as the
// same text in Windows-1251, which its next save writes.
JournalSession::JournalRead JournalSession::readJournalFile(const QString& path) const {
    JournalRead read{m_platform.files.read(path), std::nullopt};
    if (read.file.bytes)
        if (std::optional<ResultsFile::Recoded> recoded =
                ResultsFile::recodedFromOtherEncoding(*read.file.bytes)) {
            read.file.bytes = std::move(recoded->bytes);
            read.recodedFrom = recoded->from;
        }
    return read;
}

JournalSession::LoadOutcome JournalSession::load(const QString& givenPath) {
    const QString path = absolutePath(givenPath);
    const JournalRead journalRead = readJournalFile(path);
    const FileStore::ReadResult& read = journalRead.file;
    if (!read.bytes)
        return {LoadOutcome::Failed, Texts::readFailedMessage(path, read.error), {}};
    // Marks still unsaved here were declined when the load was asked for: their record goes too.
    if (hasUnsavedMarks())
        m_platform.recovery.remove(m_path);
    m_leftMarks.clear();
    m_replacesDamaged = false;
    m_replacesToday = false;
    // The dialogs then start where the journal is, whichever way it came.
    m_platform.dialogs.useFolderOf(path);
    m_eventsOnDisk = {};
    Journal::LoadOutcome outcome = m_journal.load(*read.bytes, m_platform.clock.today());
    // A journal that lost its end shows nothing of what is left: its copy is offered instead.
    if (outcome == Journal::LoadOutcome::Loaded && JournalRules::isCutShort(*read.bytes)) {
        m_journal.load({}, m_platform.clock.today());
        outcome = Journal::LoadOutcome::Unreadable;
    }
    setPath(path);
    if (outcome == Journal::LoadOutcome::Loaded) {
        takeInJournalFromDisk(*read.bytes);
        if (JournalRules::rowsMissing(m_journal.events(), foodsIn(*read.bytes))) {
            m_journal.load({}, m_platform.clock.today());
            outcome = Journal::LoadOutcome::Unreadable;
        }
    }
    // A copy that a sync program made while the program was closed.
    takeInConflictCopies();
    if (outcome != Journal::LoadOutcome::Loaded)
        return {LoadOutcome::NotAJournal, {}, {}};
    return {LoadOutcome::Loaded,
            {},
            journalRead.recodedFrom
                ? Texts::otherEncodingNotice(fileName(), *journalRead.recodedFrom)
                : QString()};
}

JournalSession::LoadOutcome JournalSession::loadRemembered() {
    const JournalSetting::Value remembered = m_platform.setting.read();
    if (!remembered.error.isEmpty())
        return {LoadOutcome::Failed, Texts::settingFailedMessage(remembered.error), {}};
    if (!m_platform.files.isFile(remembered.path)) {
        // A file deleted from its folder is let go without a word; one whose folder or drive is
        // not there now (a memory stick, a network drive) is named, for the user to bring back.
        const bool unreachable = !remembered.path.isEmpty() &&
                                 !QFileInfo::exists(remembered.path) &&
                                 !QFileInfo(remembered.path).absoluteDir().exists();
        return {LoadOutcome::NothingRemembered,
                unreachable ? Texts::rememberedUnreachableMessage(remembered.path) : QString(),
                {}};
    }
    return load(remembered.path);
}

QString JournalSession::freePathBesideJournal() const {
    if (m_path.isEmpty())
        return {};
    const QFileInfo journal(m_path);
    const QString suffix = journal.suffix().isEmpty() ? QString() : u'.' + journal.suffix();
    for (int number = 2;; ++number) {
        const QString path = journal.dir().filePath(
            QStringLiteral("%1 (%2)%3").arg(journal.completeBaseName()).arg(number).arg(suffix));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return QDir::toNativeSeparators(path);
    }
}

void JournalSession::remember() {
    if (m_platform.files.isFile(m_path))
        m_platform.setting.write(m_path);
}

// Another program changed the journal: with no marks waiting it is shown as it is now; with marks,
// the save merges them into it. A file caught half written, or no journal any more, is left for
// the next change or the save to find.
// A change in the journal's folder may also be a sync program's conflict copy of it, looked at
// once the journal here is the one on disk.
void JournalSession::takeInOutsideChange() {
    if (m_path.isEmpty() || m_takingInCopies)
        return;
    // Marks waiting here meet the file at the save; the other computers' events are shown now,
    // and another program's change is kept as events at once.
    if (hasUnsavedMarks()) {
        if (m_journal.hasEvents()) {
            const EventsOnDisk events = takeInEventsFromDisk();
            keepOutsideChangeBesideMarks(events);
        }
        return;
    }
    const FileStore::ReadResult read = readJournalFile(m_path).file;
    if (!read.bytes || !readsWhole(*read.bytes) ||
        JournalRules::rowsMissing(m_journal.events(), foodsIn(*read.bytes)))
        return;
    if (!m_journal.matchesDisk(*read.bytes) || !m_journal.hasEvents()) {
        // What this window knew stays: the file's changes are told against it.
        const std::optional<MarkEventLog> known =
            m_journal.hasEvents() ? std::optional(m_journal.events()) : std::nullopt;
        m_journal.load(*read.bytes, m_platform.clock.today());
        m_eventsOnDisk = {};
        takeInJournalFromDisk(*read.bytes, known);
    } else {
        takeInEventsFromDisk();
    }
    takeInConflictCopies();
}

JournalSession::EventsOnDisk JournalSession::takeInEventsFromDisk() {
    EventsOnDisk found =
        takeInEventsBeside(m_path, m_platform.files, m_journal, m_platform.clock.today());
    if (found.bytes)
        m_eventsOnDisk = *found.file;
    return found;
}

JournalSession::EventsOnDisk JournalSession::takeInEventsBeside(const QString& journalPath,
                                                                FileStore& files, Journal& journal,
                                                                const QDate& today) {
    EventsOnDisk found;
    const QString eventsPath = eventsPathOf(journalPath);
    if (files.isFile(eventsPath)) {
        const FileStore::ReadResult read = files.read(eventsPath);
        const MarkEventLog::Read events =
            read.bytes && read.bytes->size() <= MarkEventLog::SizeLimit
                ? MarkEventLog::read(*read.bytes)
                : MarkEventLog::Read{};
        if (events.isEventsFile) {
            found.file = events.log;
            found.bytes = read.bytes;
        }
    } else {
        found.file = MarkEventLog{};
    }
    if (found.file)
        journal.takeInEvents(*found.file, today);
    else
        journal.takeInEvents({}, today);
    // Versions of the events file that a sync program set aside: their union is exact.
    const QFileInfo eventsFile(eventsPath);
    const QDir folder = eventsFile.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QString copyPath = folder.filePath(name);
        if (!SyncConflicts::recognise(eventsFile.fileName(), name) ||
            QFileInfo(copyPath).isSymLink())
            continue;
        const FileStore::ReadResult read = files.read(copyPath);
        if (!read.bytes || read.bytes->size() > MarkEventLog::SizeLimit)
            continue;
        const MarkEventLog::Read copy = MarkEventLog::read(*read.bytes);
        if (!copy.isEventsFile)
            continue;
        journal.takeInEvents(copy.log, today);
        found.copies.append(copyPath);
    }
    return found;
}

// The journal as read from disk meets its events: a file no save of them wrote shows changes of
// another program, which become events, so that nothing it shows is lost.
void JournalSession::takeInJournalFromDisk(const QByteArray& bytes,
                                           const std::optional<MarkEventLog>& known) {
    const bool hadEvents = m_platform.files.isFile(eventsPathOf(m_path));
    const QDate today = m_platform.clock.today();
    if (known)
        m_journal.takeInEvents(*known, today);
    takeInEventsFromDisk();
    if ((!hadEvents && !known) || m_journal.events().isSavedJournal(bytes))
        return;
    const QString digest = MarkEventLog::digestOf(bytes);
    const std::optional<QByteArray> base = baseOfOwnConflictCopy();
    const QList<MarkEvent> changes =
        base ? MarkEvents::changesSince(m_journal.events(), foodsIn(*base), foodsIn(bytes), digest,
                                        today, m_newId)
             : MarkEvents::changesToMatch(m_journal.events(), foodsIn(bytes), digest, today,
                                          m_newId);
    m_journal.addEvents(changes);
    if (!changes.isEmpty() && !hasUnsavedMarks())
        keepOutsideChanges();
}

// The journal changed by another program while marks wait here: the change becomes events, written
// beside those already on disk, without the marks, which wait for the user's save.
void JournalSession::keepOutsideChangeBesideMarks(const EventsOnDisk& events) {
    const FileStore::ReadResult read = readJournalFile(m_path).file;
    if (!events.file || !read.bytes || !readsWhole(*read.bytes) ||
        JournalRules::rowsMissing(m_journal.events(), foodsIn(*read.bytes)))
        return;
    // The next change of another program starts from this file, whoever wrote it: a file that
    // came from another computer shows its last dates, which the events may date later.
    const QList<FoodEntry> lastSeen = lastSeenRows();
    const bool explained =
        m_journal.matchesDisk(*read.bytes) || m_journal.events().isSavedJournal(*read.bytes);
    m_seenOutside = SeenFile{m_journal.diskBytes(), *read.bytes};
    if (explained)
        return;
    // Before the first save the change goes beside the events this window began from, as the
    // save would write them: a sync program may set this file aside before any save.
    const MarkEventLog saved = events.file->hasStart() ? *events.file : beganEvents();
    const QList<MarkEvent> changes = MarkEvents::outsideChanges(
        saved, m_journal.events().nextSeq(), lastSeen, foodsIn(*read.bytes),
        MarkEventLog::digestOf(*read.bytes), m_platform.clock.today(), m_newId);
    if (changes.isEmpty())
        return;
    m_journal.addEvents(changes);
    MarkEventLog kept = saved;
    for (const MarkEvent& change : changes)
        kept.add(change);
    if (m_platform.files.writeBeside(eventsPathOf(m_path), kept.encodeAfter(*events.file), m_path)
            .isEmpty())
        m_eventsOnDisk = kept;
}

// The journal as this window last saw it on disk: read or saved, or a file met since while marks
// waited.
QList<FoodEntry> JournalSession::lastSeenRows() const {
    if (m_seenOutside && m_seenOutside->read == m_journal.diskBytes())
        return foodsIn(m_seenOutside->seen);
    return foodsIn(m_journal.diskBytes());
}

// The events this window began from: the start read from the file and the file itself, without
// the marks made here since.
MarkEventLog JournalSession::beganEvents() const {
    MarkEventLog began;
    for (const MarkEvent& event : m_journal.events().events())
        if (event.kind == MarkEvent::Kind::Start || event.kind == MarkEvent::Kind::Saved)
            began.add(event);
    return began;
}

// Another program's change lives only in the journal file, which a sync program may yet set aside
// for another computer's: its events are written at once, beside the journal that shows them.
void JournalSession::keepOutsideChanges() {
    const QString eventsPath = eventsPathOf(m_path);
    MarkEventLog::Read onDisk;
    onDisk.isEventsFile = true;
    if (m_platform.files.isFile(eventsPath)) {
        const FileStore::ReadResult read = m_platform.files.read(eventsPath);
        if (!read.bytes)
            return;
        onDisk = MarkEventLog::read(*read.bytes);
        if (!onDisk.isEventsFile)
            return;
    }
    const MarkEventLog events = m_journal.events();
    if (m_platform.files.writeBeside(eventsPath, events.encodeAfter(onDisk.log), m_path).isEmpty())
        m_eventsOnDisk = events;
}

// A file that took the place of one of this computer's saves, which the sync program set aside
// as a conflict copy, was made by the other computer from what that save started from: the
// journal before it.
std::optional<QByteArray> JournalSession::baseOfOwnConflictCopy() {
    const QFileInfo journalFile(m_path);
    const QDir folder = journalFile.absoluteDir();
    std::optional<QList<OwnSaveStore::Save>> saves;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const QString copyPath = folder.filePath(name);
        if (!SyncConflicts::recognise(journalFile.fileName(), name) ||
            QFileInfo(copyPath).isSymLink())
            continue;
        const FileStore::ReadResult read = m_platform.files.read(copyPath);
        if (!read.bytes || !m_journal.events().isSavedJournal(*read.bytes))
            continue;
        if (!saves)
            saves = ownSaves().saves(m_path);
        for (const OwnSaveStore::Save& save : std::as_const(*saves))
            if (save.saved == *read.bytes)
                return save.base;
    }
    return std::nullopt;
}

// The journal on disk is behind its events (another computer's file, kept by the sync program),
// or the events gained lines from a copy: the projection is written.
bool JournalSession::needsWriting(const QByteArray& diskBytes) const {
    return JournalRules::entriesOf(m_journal.foods()) != foodsIn(diskBytes);
}

Journal::MarkOutcome JournalSession::markEaten(int foodRow) {
    const Journal::MarkOutcome outcome = m_journal.markEaten(foodRow, m_platform.clock.today());
    if (outcome == Journal::MarkOutcome::Marked)
        keepUnsavedMarks();
    return outcome;
}

bool JournalSession::takeBack(int foodRow) {
    if (!m_journal.takeBack(foodRow, m_platform.clock.today()))
        return false;
    keepUnsavedMarks();
    return true;
}

// Each change is kept outside the journal at once, so that a crash, a signal or a lost display
// takes no mark with it.
void JournalSession::keepUnsavedMarks() {
    const std::optional<QByteArray> marked = m_journal.bytesToSave();
    if (!marked)
        return;
    const UnsavedMarks marks{m_path, m_platform.clock.now(), m_journal.diskBytes(), *marked,
                             m_journal.events().linesMissingFrom(m_eventsOnDisk)};
    m_platform.recovery.write(m_path, UnsavedMarksRecord::encode(marks));
}

// Records that cannot be read are moved aside, once, for the user to find; a record of another
// journal whose name happens to match stays where it is.
JournalSession::LeftMarks JournalSession::findLeftMarks() {
    LeftMarks left;
    m_leftMarks.clear();
    if (m_journal.lines().isEmpty())
        return left;
    QList<std::pair<QDateTime, QString>> found;
    for (const RecoveryStore::Found& record : m_platform.recovery.find(m_path)) {
        const std::optional<UnsavedMarks> marks =
            record.bytes ? UnsavedMarksRecord::decode(*record.bytes) : std::nullopt;
        if (!marks) {
            const QString aside = m_platform.recovery.keepAside(record.key);
            if (!aside.isEmpty())
                left.keptAside.append(aside);
            continue;
        }
        if (FileIdentity::key(marks->journalPath) != FileIdentity::key(m_path) &&
            !FileIdentity::same(marks->journalPath, m_path))
            continue;
        // Marks the events already hold (a save that ended before its record went) are not
        // asked about again.
        if (!marks->eventLines.isEmpty() && m_journal.hasEvents() &&
            std::all_of(marks->eventLines.cbegin(), marks->eventLines.cend(),
                        [&](const QString& line) { return m_journal.events().contains(line); })) {
            m_platform.recovery.drop(record.key);
            continue;
        }
        m_leftMarks.insert(record.key, *marks);
        found.append({marks->madeAt, record.key});
    }
    std::sort(found.begin(), found.end());
    for (const auto& [madeAt, key] : std::as_const(found))
        left.records.append({key, madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"))});
    return left;
}

JournalSession::RestoreOutcome JournalSession::restore(const QString& key) {
    const auto marks = m_leftMarks.constFind(key);
    if (marks == m_leftMarks.cend())
        return {RestoreOutcome::Restored, {}};
    if (!marks->eventLines.isEmpty() && m_journal.hasEvents()) {
        const QStringList lines = marks->eventLines;
        QStringList header{MarkEventLog::Header};
        const MarkEventLog::Read read =
            MarkEventLog::read(ResultsFile::encodeLines(header + lines));
        // A mark whose food has no row here any more is named, never hidden in the events.
        const QList<FoodKey> rows = MarkEvents::keysOf(JournalRules::entriesOf(m_journal.foods()));
        QStringList unplaced;
        for (const MarkEvent& event : read.log.events()) {
            const bool mark =
                event.kind == MarkEvent::Kind::Intake || event.kind == MarkEvent::Kind::TakeBack;
            if (mark && !rows.contains(event.food) && !unplaced.contains(event.food.name))
                unplaced.append(event.food.name);
        }
        if (!unplaced.isEmpty())
            return {RestoreOutcome::Unplaced, Texts::unplacedMarksMessage(m_path, unplaced)};
        m_journal.takeInEvents(read.log, m_platform.clock.today());
        m_journal.markUnsaved();
        dropLeftMarks(key);
        keepUnsavedMarks();
        return {RestoreOutcome::Restored, {}};
    }
    QStringList unplaced;
    switch (m_journal.restoreMarks(marks->loadedBytes, marks->markedBytes, m_platform.clock.today(),
                                   &unplaced)) {
    case Journal::MergeOutcome::Merged:
        dropLeftMarks(key);
        keepUnsavedMarks();
        return {RestoreOutcome::Restored, {}};
    case Journal::MergeOutcome::MarksUnplaced:
        return {RestoreOutcome::Unplaced, Texts::unplacedMarksMessage(m_path, unplaced)};
    case Journal::MergeOutcome::NotAJournal:
        break;
    }
    // The record holds no journal this program can read: it is kept for the user to look at.
    m_leftMarks.remove(key);
    return {RestoreOutcome::KeptAside,
            Texts::keptAsideMessage({m_platform.recovery.keepAside(key)})};
}

void JournalSession::dropLeftMarks(const QString& key) {
    m_leftMarks.remove(key);
    m_platform.recovery.drop(key);
}

QString JournalSession::keepLeftMarksIn(const QString& key, const QString& path) {
    const auto marks = m_leftMarks.constFind(key);
    if (marks == m_leftMarks.cend())
        return {};
    const QString error = m_platform.files.write(path, marks->markedBytes);
    if (!error.isEmpty())
        return Texts::writeFailedMessage(path, error);
    dropLeftMarks(key);
    return {};
}

JournalSession::SaveOutcome JournalSession::failed(const QString& failure) const {
    return {SaveOutcome::Failed, failure, m_journal.bytesToSave().has_value()};
}

JournalSession::SaveOutcome JournalSession::damaged() {
    SaveOutcome outcome = failed(Texts::notAJournalAnymoreMessage(m_path));
    outcome.dailyCopyDay = dailyCopyDay();
    return outcome;
}

JournalSession::SaveOutcome JournalSession::save() {
    const SaveOutcome outcome = writeJournal();
    if (outcome.kind != SaveOutcome::Failed)
        takeInConflictCopies();
    return outcome;
}

// The file is read first, and the events beside it: what another window or computer added is
// united with the events made here, and a change no event explains becomes one, so the journal
// written is the projection of everything and nothing is written over. The events go first: a
// journal on disk is always explained by the events file. The first save of a day keeps the bytes
// it replaces as that day's copy.
JournalSession::SaveOutcome JournalSession::writeJournal(bool shown) {
    if (!m_journal.hasFoods())
        return {SaveOutcome::Saved, {}, false};
    const QDate today = m_platform.clock.today();
    bool merged = false;
    const JournalRead journalOnDisk = readJournalFile(m_path);
    const FileStore::ReadResult& onDisk = journalOnDisk.file;
    if (!onDisk.bytes && m_platform.files.isFile(m_path))
        return failed(Texts::readFailedMessage(m_path, onDisk.error));
    const QString eventsPath = eventsPathOf(m_path);
    const EventsOnDisk events = takeInEventsFromDisk();
    if (!events.file)
        return failed(Texts::readFailedMessage(eventsPath, Texts::NotEventsReason));
    if (onDisk.bytes && !m_journal.matchesDisk(*onDisk.bytes)) {
        const bool whole = readsWhole(*onDisk.bytes) &&
                           !JournalRules::rowsMissing(m_journal.events(), foodsIn(*onDisk.bytes));
        // A daily copy opened in place of the damaged file is written over it.
        if (!whole && !m_replacesDamaged)
            return damaged();
        if (whole) {
            merged = hasUnsavedMarks();
            // What another program changed since the save of this computer that a sync program
            // set aside started, or else since the journal the saved events make: a save from
            // elsewhere may have come after this window read the file.
            // The other computer's file holds its marks, which count once a day; another
            // program's gain of a day already counted is an intake more.
            if (!m_journal.events().isSavedJournal(*onDisk.bytes)) {
                const QList<FoodEntry> read = lastSeenRows();
                const std::optional<QByteArray> conflictBase = baseOfOwnConflictCopy();
                const QString digest = MarkEventLog::digestOf(*onDisk.bytes);
                if (!conflictBase && events.file->hasStart())
                    m_journal.addEvents(
                        MarkEvents::outsideChanges(*events.file, m_journal.events().nextSeq(), read,
                                                   foodsIn(*onDisk.bytes), digest, today, m_newId));
                else
                    m_journal.addEvents(MarkEvents::changesSince(
                        m_journal.events(), conflictBase ? foodsIn(*conflictBase) : read,
                        foodsIn(*onDisk.bytes), digest, today, m_newId));
            }
            QStringList unplaced;
            if (m_journal.takeInDiskLines(*onDisk.bytes, *events.file, today, &unplaced) ==
                Journal::MergeOutcome::MarksUnplaced)
                return failed(Texts::unplacedMarksMessage(m_path, unplaced));
        }
    }
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes)
        return {SaveOutcome::Failed, Texts::writeFailedMessage(m_path, Texts::NoFoodSectionReason),
                false};
    m_journal.noteSaving(*bytes, today);
    const MarkEventLog written = m_journal.events();
    const QByteArray eventsBytes = written.encodeAfter(*events.file);
    // A file that holds these very bytes is left as it is: a sync program sees nothing new.
    const bool eventsChanged = eventsBytes != events.file->encode() || !events.bytes;
    if (eventsChanged) {
        // The user knows the journal, not its events: a failure names the journal.
        const QString error = m_platform.files.writeBeside(eventsPath, eventsBytes, m_path);
        if (!error.isEmpty())
            return failed(Texts::writeFailedMessage(m_path, error));
    }
    // A journal in another encoding is written in the program's own, even with the same text.
    if (onDisk.bytes != bytes || journalOnDisk.recodedFrom) {
        // Neither the copy nor the record of the save may stop the save itself.
        if (onDisk.bytes && readsWhole(*onDisk.bytes))
            dailyCopies().keepBeforeSave(m_path, *onDisk.bytes, today,
                                         m_replacesToday ? DailyCopyStore::Today::Replaced
                                                         : DailyCopyStore::Today::Stays);
        const QString error = m_platform.files.write(m_path, *bytes);
        if (!error.isEmpty()) {
            // A save that did not happen leaves no marks behind: the user may still decline them.
            if (eventsChanged && events.bytes)
                m_platform.files.write(eventsPath, *events.bytes);
            else if (eventsChanged)
                QFile::remove(eventsPath);
            return failed(Texts::writeFailedMessage(m_path, error));
        }
    }
    m_eventsOnDisk = written;
    finishSave(shown);
    for (const QString& copy : events.copies)
        QFile::remove(copy);
    if (shown)
        ownSaves().add(m_path, {m_platform.clock.now(), onDisk.bytes.value_or(*bytes), *bytes});
    return {merged ? SaveOutcome::Merged : SaveOutcome::Saved, {}, false};
}

JournalSession::SaveOutcome JournalSession::saveElsewhere(const QString& givenPath) {
    const QString path = absolutePath(givenPath);
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes)
        return {SaveOutcome::Failed, Texts::writeFailedMessage(path, Texts::NoFoodSectionReason),
                false};
    // The journal takes its events along, so that its counts stay explained where it now lives.
    if (m_journal.hasEvents()) {
        const QString eventsPath = eventsPathOf(path);
        const FileStore::ReadResult there = m_platform.files.read(eventsPath);
        const MarkEventLog::Read thereRead =
            there.bytes ? MarkEventLog::read(*there.bytes) : MarkEventLog::Read{};
        m_journal.noteSaving(*bytes, m_platform.clock.today());
        const QString error = m_platform.files.writeBeside(
            eventsPath, m_journal.events().encodeAfter(thereRead.log), path);
        if (!error.isEmpty())
            return failed(Texts::writeFailedMessage(eventsPath, error));
        m_eventsOnDisk = m_journal.events();
    }
    const QString error = m_platform.files.write(path, *bytes);
    if (!error.isEmpty())
        return failed(Texts::writeFailedMessage(path, error));
    m_platform.recovery.remove(m_path);
    setPath(path);
    finishSave();
    remember();
    return {SaveOutcome::Saved, {}, false};
}

void JournalSession::finishSave(bool shown) {
    m_replacesDamaged = false;
    m_replacesToday = false;
    m_journal.markSaved(shown);
    // A save the program made by itself had no marks of this window to save: records found for
    // the journal still wait for their answer.
    if (shown)
        m_platform.recovery.remove(m_path);
}

void JournalSession::discardMarks() {
    m_platform.recovery.remove(m_path);
}

JournalSession::CompareOutcome JournalSession::compareWith(const QString& path) {
    const FileStore::ReadResult read = readJournalFile(path).file;
    if (!read.bytes)
        return {CompareOutcome::Failed, Texts::readFailedMessage(path, read.error)};
    if (!m_journal.compareWith(*read.bytes))
        return {CompareOutcome::NoComparison, {}};
    return {CompareOutcome::Compared, {}};
}

void JournalSession::keepCopiesIn(const QString& folder) {
    m_copiesFolder = folder;
    m_dailyCopies.reset();
    m_ownSaves.reset();
}

DailyCopyStore& JournalSession::dailyCopies() {
    if (!m_dailyCopies)
        m_dailyCopies = m_copiesFolder.isEmpty()
                            ? std::make_unique<DailyCopyStore>()
                            : std::make_unique<DailyCopyStore>(
                                  QDir(m_copiesFolder).filePath(QStringLiteral("daily-copies")));
    return *m_dailyCopies;
}

OwnSaveStore& JournalSession::ownSaves() {
    if (!m_ownSaves)
        m_ownSaves = m_copiesFolder.isEmpty()
                         ? std::make_unique<OwnSaveStore>()
                         : std::make_unique<OwnSaveStore>(
                               QDir(m_copiesFolder).filePath(QStringLiteral("own-saves")));
    return *m_ownSaves;
}

std::optional<QDate> JournalSession::dailyCopyDay() {
    if (m_path.isEmpty())
        return std::nullopt;
    const std::optional<DailyCopyStore::Copy> copy = dailyCopies().newestGoodCopy(m_path);
    return copy ? std::optional<QDate>(copy->day) : std::nullopt;
}

bool JournalSession::openDailyCopy() {
    if (m_path.isEmpty())
        return false;
    const std::optional<DailyCopyStore::Copy> copy = dailyCopies().newestGoodCopy(m_path);
    if (!copy)
        return false;
    const QByteArray loaded = m_journal.diskBytes();
    const std::optional<QByteArray> marked =
        hasUnsavedMarks() ? m_journal.bytesToSave() : std::nullopt;
    const MarkEventLog mine = m_journal.events();
    const bool hadEvents = m_journal.hasEvents();
    const QDate today = m_platform.clock.today();
    m_journal.load(copy->bytes, today);
    if (hadEvents || m_platform.files.isFile(eventsPathOf(m_path))) {
        // The copy's header and vitamins, with every intake its events hold: those saved since
        // the copy and those made here.
        if (hadEvents)
            m_journal.takeInEvents(mine, today);
        takeInEventsFromDisk();
        m_journal.markUnsaved();
    } else if (!marked ||
               m_journal.restoreMarks(loaded, *marked, today) != Journal::MergeOutcome::Merged) {
        // The copy waits to be saved where the journal is, with the marks made here when their
        // foods are in it; with none it is marked changed as it is.
        m_journal.restoreMarks(copy->bytes, copy->bytes, today);
    }
    m_replacesDamaged = true;
    m_foreignCopies.clear();
    keepUnsavedMarks();
    return true;
}

// A sync program's copy of the journal that a save of its events wrote is explained by the
// events, which the copies of the events file bring: it goes once the union is written. Copies
// that no save of these events wrote (another program, an older version) are other computers'
// and wait for the user. The union is written at once only while no marks wait here: the user's
// own marks are saved when the user says so.
void JournalSession::takeInConflictCopies() {
    // The message about a copy taken in may run an event loop, in which the watch reports the
    // save that took it in.
    if (m_takingInCopies)
        return;
    m_foreignCopies.clear();
    if (m_path.isEmpty() || m_journal.lines().isEmpty() || !m_journal.hasEvents())
        return;
    m_takingInCopies = true;
    const EventsOnDisk events = takeInEventsFromDisk();
    QList<QDateTime> takenBack;
    QStringList explained;
    const QFileInfo journalFile(m_path);
    const QDir folder = journalFile.absoluteDir();
    std::optional<QList<OwnSaveStore::Save>> saves;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const std::optional<SyncConflicts::ConflictCopy> conflict =
            SyncConflicts::recognise(journalFile.fileName(), name);
        const QString copyPath = folder.filePath(name);
        // A link may point anywhere: only files the sync program wrote are read or removed.
        if (!conflict || QFileInfo(copyPath).isSymLink())
            continue;
        const FileStore::ReadResult read = m_platform.files.read(copyPath);
        if (!read.bytes)
            continue;
        if (m_journal.events().isSavedJournal(*read.bytes)) {
            explained.append(copyPath);
            if (!saves)
                saves = ownSaves().saves(m_path);
            const auto own = std::find_if(saves->cbegin(), saves->cend(), [&](const auto& save) {
                return save.saved == *read.bytes;
            });
            if (own != saves->cend() && !m_journal.matchesDisk(*read.bytes))
                takenBack.append(own->madeAt);
            continue;
        }
        if (JournalRules::isCopyOfSameTest(m_journal.lines(),
                                           ResultsFile::decodeLines(*read.bytes)))
            // A name without a day (OneDrive's) is dated by the file.
            m_foreignCopies.append({copyPath, conflict->date.isValid()
                                                  ? conflict->date
                                                  : QFileInfo(copyPath).lastModified().date()});
    }
    const bool pending =
        !events.copies.isEmpty() || !explained.isEmpty() || needsWriting(m_journal.diskBytes());
    bool written = false;
    if (pending && events.file && !hasUnsavedMarks())
        written = writeJournal(false).kind != SaveOutcome::Failed;
    if (written) {
        for (const QString& copy : std::as_const(explained))
            QFile::remove(copy);
        if (saves && !takenBack.isEmpty()) {
            saves->removeIf(
                [&](const OwnSaveStore::Save& save) { return takenBack.contains(save.madeAt); });
            ownSaves().replace(m_path, *saves);
        }
    }
    m_takingInCopies = false;
    if (written)
        for (const QDateTime& savedAt : std::as_const(takenBack))
            emit ownCopyMerged(savedAt);
}

JournalSession::SaveOutcome JournalSession::mergeForeignCopy(const QString& path) {
    const FileStore::ReadResult read = m_platform.files.read(path);
    if (!read.bytes)
        return failed(Texts::readFailedMessage(path, read.error));
    const QStringList copyLines = ResultsFile::decodeLines(*read.bytes);
    const std::optional<QByteArray> current = m_journal.bytesToSave();
    if (!current || !JournalRules::isCopyOfSameTest(m_journal.lines(), copyLines))
        return failed(Texts::LoadFailedMessage);
    const QList<FoodEntry> merged = JournalRules::mergeCopyAlone(
        JournalRules::entriesOf(m_journal.foods()), ResultsFile::readJournal(copyLines).foods);
    const std::optional<QStringList> mergedLines =
        ResultsFile::rebuildFoodSection(m_journal.lines(), merged);
    if (!mergedLines)
        return failed(Texts::LoadFailedMessage);
    // The copy's rows as changes to the rows here: nothing counts twice.
    m_journal.restoreMarks(*current, ResultsFile::encodeLines(*mergedLines),
                           m_platform.clock.today());
    keepUnsavedMarks();
    const SaveOutcome outcome = writeJournal();
    if (outcome.kind != SaveOutcome::Failed) {
        QFile::remove(path);
        m_foreignCopies.removeIf([&](const ForeignCopy& copy) { return copy.path == path; });
    }
    return outcome;
}

JournalHistory::Sources JournalSession::historySources() {
    const QDate today = m_platform.clock.today();
    if (m_path.isEmpty() || m_journal.lines().isEmpty())
        return {m_journal.lines(),
                JournalRules::entriesOf(m_journal.foods()),
                today,
                {},
                std::nullopt,
                {}};
    QList<JournalHistory::DailyCopy> copies;
    for (const DailyCopyStore::Copy& copy : dailyCopies().readableCopies(m_path))
        copies.append({copy.day, copy.bytes});
    return JournalHistory::sourcesOf(m_journal, today, std::move(copies));
}

bool JournalSession::openAsOf(const QDate& day) {
    if (day >= m_platform.clock.today() || !m_journal.hasFoods())
        return false;
    const std::optional<QList<FoodEntry>> foods =
        JournalHistory::foodsAtEndOf(historySources(), day);
    if (!foods)
        return false;
    m_journal.replaceFoods(*foods, m_platform.clock.today());
    m_replacesToday = true;
    keepUnsavedMarks();
    return true;
}
