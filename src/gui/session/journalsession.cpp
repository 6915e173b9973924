// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal's file: loading, watching, keeping unsaved marks, merging and saving.
#include "session/journalsession.h"

#include "texts.h"

#include <QDir>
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
    return !m_path.isEmpty() && !m_journal.lines().isEmpty() && !path.isEmpty() &&
           QFileInfo(absolutePath(path)) == QFileInfo(m_path);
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
    // The dialogs then start where the journal is, whichever way it came.
    m_platform.dialogs.useFolderOf(path);
    const Journal::LoadOutcome outcome = m_journal.load(*read.bytes, m_platform.clock.today());
    setPath(path);
    return {outcome == Journal::LoadOutcome::Loaded ? LoadOutcome::Loaded
                                                    : LoadOutcome::NotAJournal,
            {}};
}

JournalSession::LoadOutcome JournalSession::loadRemembered() {
    const JournalSetting::Value remembered = m_platform.setting.read();
    if (!remembered.error.isEmpty())
        return {LoadOutcome::Failed, Texts::settingFailedMessage(remembered.error)};
    if (!m_platform.files.isFile(remembered.path))
        return {LoadOutcome::NothingRemembered, {}};
    return load(remembered.path);
}

void JournalSession::remember() {
    if (m_platform.files.isFile(m_path))
        m_platform.setting.write(m_path);
}

// Another program changed the journal: with no marks waiting it is shown as it is now; with marks,
// the save merges them into it. A file caught half written, or no journal any more, is left for
// the next change or the save to find.
void JournalSession::takeInOutsideChange() {
    if (m_path.isEmpty() || hasUnsavedMarks())
        return;
    const FileStore::ReadResult read = m_platform.files.read(m_path);
    if (!read.bytes || m_journal.matchesDisk(*read.bytes))
        return;
    const QDate today = m_platform.clock.today();
    if (Journal().load(*read.bytes, today) != Journal::LoadOutcome::Loaded)
        return;
    m_journal.load(*read.bytes, today);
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
        if (QFileInfo(marks->journalPath) != QFileInfo(m_path))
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

// The file is read first: bytes another program wrote since this window read or wrote it are
// merged with the marks made here, never written over.
JournalSession::SaveOutcome JournalSession::save() {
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
            return failed(Texts::notAJournalAnymoreMessage(m_path));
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
    const QString error = m_platform.files.write(m_path, *bytes);
    if (!error.isEmpty())
        return failed(Texts::writeFailedMessage(m_path, error));
    finishSave();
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
