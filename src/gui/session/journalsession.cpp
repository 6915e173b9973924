// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal's file: loading, watching, keeping unsaved marks, merging and saving.
#include "session/journalsession.h"

#include "journal/copymerging.h"
#include "journal/syncconflicts.h"
#include "platform/fileidentity.h"
#include "resultsfile/textlines.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

JournalSession::JournalSession(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform) {
    connect(&m_platform.watch, &FileWatch::changed, this, &JournalSession::takeInOutsideChange);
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

JournalSession::LoadOutcome JournalSession::load(const QString& givenPath) {
    const QString path = absolutePath(givenPath);
    const FileStore::ReadResult read = m_platform.files.read(path);
    if (!read.bytes)
        return {LoadOutcome::Failed, Texts::readFailedMessage(path, read.error)};
    // Marks still unsaved here were declined when the load was asked for: their record goes too.
    if (hasUnsavedMarks())
        m_platform.recovery.remove(m_path);
    m_leftMarks.clear();
    m_replacesDamaged = false;
    // The dialogs then start where the journal is, whichever way it came.
    m_platform.dialogs.useFolderOf(path);
    const Journal::LoadOutcome outcome = m_journal.load(*read.bytes, m_platform.clock.today());
    setPath(path);
    // A copy that a sync program made while the program was closed.
    takeInConflictCopies();
    return {outcome == Journal::LoadOutcome::Loaded ? LoadOutcome::Loaded
                                                    : LoadOutcome::NotAJournal,
            {}};
}

JournalSession::LoadOutcome JournalSession::loadRemembered() {
    const JournalSetting::Value remembered = m_platform.setting.read();
    if (!remembered.error.isEmpty())
        return {LoadOutcome::Failed, Texts::settingFailedMessage(remembered.error)};
    if (!m_platform.files.isFile(remembered.path)) {
        // A file deleted from its folder is let go without a word; one whose folder or drive is
        // not there now (a memory stick, a network drive) is named, for the user to bring back.
        const bool unreachable = !remembered.path.isEmpty() &&
                                 !QFileInfo::exists(remembered.path) &&
                                 !QFileInfo(remembered.path).absoluteDir().exists();
        return {LoadOutcome::NothingRemembered,
                unreachable ? Texts::rememberedUnreachableMessage(remembered.path) : QString()};
    }
    return load(remembered.path);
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
    if (m_path.isEmpty() || hasUnsavedMarks())
        return;
    const FileStore::ReadResult read = m_platform.files.read(m_path);
    if (!read.bytes)
        return;
    if (!m_journal.matchesDisk(*read.bytes)) {
        const QDate today = m_platform.clock.today();
        if (Journal().load(*read.bytes, today) != Journal::LoadOutcome::Loaded)
            return;
        m_journal.load(*read.bytes, today);
    }
    takeInConflictCopies();
}

Journal::MarkOutcome JournalSession::markEaten(int foodRow) {
    const Journal::MarkOutcome outcome = m_journal.markEaten(foodRow, m_platform.clock.today());
    if (outcome == Journal::MarkOutcome::Marked)
        keepUnsavedMarks();
    return outcome;
}

bool JournalSession::takeBack(int foodRow) {
    if (!m_journal.takeBack(foodRow))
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
    const UnsavedMarks marks{m_path, m_platform.clock.now(), m_journal.diskBytes(), *marked};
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

// The file is read first: bytes another program wrote since this window read or wrote it are
// merged with the marks made here, never written over. The first save of a day keeps the bytes it
// replaces as that day's copy, and each save is kept for as long as it may come back as a sync
// program's conflict copy.
JournalSession::SaveOutcome JournalSession::writeJournal() {
    if (!m_journal.hasFoods())
        return {SaveOutcome::Saved, {}, false};
    bool merged = false;
    const FileStore::ReadResult onDisk = m_platform.files.read(m_path);
    if (onDisk.bytes && !m_journal.matchesDisk(*onDisk.bytes)) {
        // Without marks of this window the save writes the file as it is now.
        merged = hasUnsavedMarks();
        QStringList unplaced;
        switch (m_journal.mergeWithDisk(*onDisk.bytes, m_platform.clock.today(), &unplaced)) {
        case Journal::MergeOutcome::Merged:
            break;
        case Journal::MergeOutcome::NotAJournal:
            // A daily copy opened in place of the damaged file is written over it.
            if (m_replacesDamaged) {
                merged = false;
                break;
            }
            return damaged();
        case Journal::MergeOutcome::MarksUnplaced:
            return failed(Texts::unplacedMarksMessage(m_path, unplaced));
        }
    } else if (!onDisk.bytes && m_platform.files.isFile(m_path)) {
        return failed(Texts::readFailedMessage(m_path, onDisk.error));
    }
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes)
        return {SaveOutcome::Failed, Texts::writeFailedMessage(m_path, Texts::NoFoodSectionReason),
                false};
    // Neither the copy nor the record of the save may stop the save itself.
    if (onDisk.bytes)
        dailyCopies().keepBeforeSave(m_path, *onDisk.bytes, m_platform.clock.today());
    const QByteArray base = onDisk.bytes.value_or(m_journal.diskBytes());
    const QString error = m_platform.files.write(m_path, *bytes);
    if (!error.isEmpty())
        return failed(Texts::writeFailedMessage(m_path, error));
    finishSave();
    ownSaves().add(m_path, {m_platform.clock.now(), base, *bytes});
    return {merged ? SaveOutcome::Merged : SaveOutcome::Saved, {}, false};
}

JournalSession::SaveOutcome JournalSession::saveElsewhere(const QString& givenPath) {
    const QString path = absolutePath(givenPath);
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes)
        return {SaveOutcome::Failed, Texts::writeFailedMessage(path, Texts::NoFoodSectionReason),
                false};
    const QString error = m_platform.files.write(path, *bytes);
    if (!error.isEmpty())
        return failed(Texts::writeFailedMessage(path, error));
    m_platform.recovery.remove(m_path);
    setPath(path);
    finishSave();
    remember();
    return {SaveOutcome::Saved, {}, false};
}

void JournalSession::finishSave() {
    m_replacesDamaged = false;
    m_journal.markSaved();
    m_platform.recovery.remove(m_path);
}

void JournalSession::discardMarks() {
    m_platform.recovery.remove(m_path);
}

JournalSession::CompareOutcome JournalSession::compareWith(const QString& path) {
    const FileStore::ReadResult read = m_platform.files.read(path);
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
    const QDate today = m_platform.clock.today();
    m_journal.load(copy->bytes, today);
    // The copy waits to be saved where the journal is, with the marks made here when their foods
    // are in it; with none it is marked changed as it is.
    if (!marked || m_journal.restoreMarks(loaded, *marked, today) != Journal::MergeOutcome::Merged)
        m_journal.restoreMarks(copy->bytes, copy->bytes, today);
    m_replacesDamaged = true;
    m_foreignCopies.clear();
    keepUnsavedMarks();
    return true;
}

namespace {

QList<FoodEntry> foodsIn(const QByteArray& bytes) {
    return ResultsFile::readJournal(ResultsFile::decodeLines(bytes)).foods;
}

} // namespace

// Copies are only taken in while no marks wait here: a merged copy is saved at once, and the
// user's own marks are saved when the user says so.
void JournalSession::takeInConflictCopies() {
    // The message about a copy taken in may run an event loop, in which the watch reports the
    // save that took it in.
    if (m_takingInCopies)
        return;
    m_foreignCopies.clear();
    if (m_path.isEmpty() || m_journal.lines().isEmpty() || hasUnsavedMarks())
        return;
    m_takingInCopies = true;
    QList<QDateTime> takenBack;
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
        if (!read.bytes || !JournalRules::isCopyOfSameTest(m_journal.lines(),
                                                           ResultsFile::decodeLines(*read.bytes)))
            continue;
        if (!saves)
            saves = ownSaves().saves(m_path);
        const auto own = std::find_if(saves->cbegin(), saves->cend(),
                                      [&](const auto& save) { return save.saved == *read.bytes; });
        if (own == saves->cend()) {
            // A name without a day (OneDrive's) is dated by the file.
            m_foreignCopies.append({copyPath, conflict->date.isValid()
                                                  ? conflict->date
                                                  : QFileInfo(copyPath).lastModified().date()});
            continue;
        }
        const std::optional<bool> merged = takeInOwnCopy(*own, copyPath);
        if (!merged)
            break;
        if (*merged)
            takenBack.append(own->madeAt);
    }
    if (!hasUnsavedMarks())
        forgetHeldSaves();
    m_takingInCopies = false;
    for (const QDateTime& savedAt : std::as_const(takenBack))
        emit ownCopyMerged(savedAt);
}

// The save's marks are added as the save on disk would have had them: its own day decides what a
// second mark of one day is. True when marks were added, false when there was nothing to add,
// nullopt when the save failed and the marks wait here.
std::optional<bool> JournalSession::takeInOwnCopy(const OwnSaveStore::Save& save,
                                                  const QString& copyPath) {
    // The journal here is that very save: the sync program has not yet put the other one in its
    // place.
    if (m_journal.diskBytes() == save.saved)
        return false;
    const bool held = JournalRules::holdsSave(foodsIn(save.base), foodsIn(save.saved),
                                              foodsIn(m_journal.diskBytes()));
    if (!held) {
        if (m_journal.restoreMarks(save.base, save.saved, save.madeAt.date()) !=
            Journal::MergeOutcome::Merged)
            return false;
        keepUnsavedMarks();
        if (writeJournal().kind == SaveOutcome::Failed)
            return std::nullopt;
    }
    QList<OwnSaveStore::Save> saves = ownSaves().saves(m_path);
    saves.removeIf([&](const OwnSaveStore::Save& kept) { return kept.saved == save.saved; });
    ownSaves().replace(m_path, saves);
    QFile::remove(copyPath);
    return !held;
}

// A save the journal on disk holds, made by this computer or built on by another, can no longer
// come back with marks of its own.
void JournalSession::forgetHeldSaves() {
    QList<OwnSaveStore::Save> saves = ownSaves().saves(m_path);
    const QList<FoodEntry> onDisk = foodsIn(m_journal.diskBytes());
    const qsizetype before = saves.size();
    saves.removeIf([&](const OwnSaveStore::Save& save) {
        return save.saved != m_journal.diskBytes() &&
               JournalRules::holdsSave(foodsIn(save.base), foodsIn(save.saved), onDisk);
    });
    if (saves.size() != before)
        ownSaves().replace(m_path, saves);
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
