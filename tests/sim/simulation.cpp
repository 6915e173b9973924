// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation.h"

#include "journal/markevents.h"
#include "journalfiles.h"
#include "resultsfile/textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// A file that is absent or cannot be opened reads as empty bytes, so callers do not see the
// difference.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the content directly, without passing through a window's files, so the faults armed
// there do not touch it. If the file cannot be opened, nothing is written and nobody is told.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

JournalRead readJournal(const QString& path) {
    return ResultsFile::readJournal(ResultsFile::decodeLines(readFile(path)));
}

// "<journal>-<window>.marks": the window whose record it is.
QString windowOfRecord(const QString& key) {
    // For "my-journal-B2.marks" the chop leaves "my-journal-B2", and the part after the last
    // hyphen is "B2". Searching from the end lets the journal's own name hold hyphens.
    QString name = QFileInfo(key).fileName();
    name.chop(QStringLiteral(".marks").size());
    return name.mid(name.lastIndexOf(u'-') + 1);
}

// The day after the last intake in the starting journal, so each food there can still be marked on
// the first day.
const QDate Start(2026, 12, 17);

} // namespace

// The two answers given by a button are shown in the program's own language; "later" stands for
// giving none.
const char* answerName(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return "Да";
    case Answer::No:
        return "Нет";
    case Answer::Later:
        return "later";
    }
    return "";
}

// The steps name a food by its index in this list, so its order decides which food a drawn number
// means.
const QStringList& Simulation::foods() {
    return Example::Foods;
}

// Both computers start with the same journal, synced, one window each.
Simulation::Simulation() : m_time(Start, QTime(9, 0)) {
    // The counts and dates must agree with the days given to the ledger below: 2 and 02.12.2026
    // for the 1st and 2nd, 3 and 16.12.2026 for the 14th to the 16th. Otherwise finalProblems()
    // would report a difference that no step made.
    const QStringList lines = JournalFiles::exampleJournal(
        {{QStringLiteral("миндаль"), {QStringLiteral("2"), QStringLiteral("02.12.2026")}},
         {QStringLiteral("рыба"), {QStringLiteral("3"), QStringLiteral("16.12.2026")}}});
    for (const QDate& day : {QDate(2026, 12, 1), QDate(2026, 12, 2)})
        m_ledger.addSaved(QStringLiteral("миндаль"), day);
    for (const QDate& day : {QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 16)})
        m_ledger.addSaved(QStringLiteral("рыба"), day);
    for (int index = 0; index < 2; ++index) {
        m_computers[index] = std::make_unique<Computer>(index, m_time);
        writeFile(m_computers[index]->journalPath(), ResultsFile::encodeLines(lines));
        writeFile(m_computers[index]->otherJournalPath(),
                  ResultsFile::encodeLines(JournalFiles::exampleJournal()));
    }
    m_sync.start(*m_computers[0], *m_computers[1]);
    // Only the journal itself is reported to the ledger; other files the sync carries are passed
    // over. The lambda holds this, so the simulation must stay where it was built.
    m_sync.carried = [this](const QString& name, int from, int to) {
        if (name == QFileInfo(m_computers[from]->journalPath()).fileName())
            m_ledger.journalCarried(from, to);
    };
    // Windows open last, when the files are on disk and the sync has started.
    for (auto& computer : m_computers)
        openJournal(*computer, startWindow(*computer), Answer::Yes);
}

// The windows' callbacks hold this simulation and their computer, so the windows go first, while
// both still exist.
Simulation::~Simulation() {
    for (auto& computer : m_computers)
        computer->windows.clear();
}

// The index wraps, so index 1 with a single window open gives window 0. There must be at least one
// window, or the remainder would divide by zero.
Window& Simulation::window(int computer, int index) {
    auto& windows = m_computers[computer]->windows;
    return *windows[std::size_t(index) % windows.size()];
}

// The number only grows, so no id returns on the same computer and the ledger can tell a dead
// window's marks from those of its successor. The returned reference survives later additions to
// the list, because the list holds pointers.
Window& Simulation::startWindow(Computer& computer) {
    const QString id = computer.name + QString::number(++computer.windowsStarted);
    computer.windows.push_back(std::make_unique<Window>(computer, id));
    Window& window = *computer.windows.back();
    // The ledger hears of a journal write through this hook, apart from the result of the save.
    // The id is copied, while the computer is held by reference and must outlive the window.
    window.files.journalWritten = [this, &computer, id] {
        m_ledger.journalWritten(computer.index, id);
    };
    return window;
}

void Simulation::openJournal(Computer& computer, Window& window, Answer answer) {
    // Loading over unsaved marks declines them, as the page asks first.
    if (window.session->hasUnsavedMarks())
        m_ledger.declined(window.owner);
    const JournalSession::LoadOutcome outcome = window.session->load(computer.journalPath());
    // The file does not read as a journal, so its daily copy is opened and saved at once to put a
    // good file back. The questions below are not asked on this path.
    if (outcome.kind == JournalSession::LoadOutcome::NotAJournal) {
        if (window.session->openDailyCopy())
            saveWindow(computer, window);
        return;
    }
    if (outcome.kind != JournalSession::LoadOutcome::Loaded) {
        // Notes become problems in finalProblems(), so a failed load fails the run at its end, not
        // at this step.
        m_notes.append(computer.name + QStringLiteral(": could not load: ") + outcome.failure);
        return;
    }
    // Marks left by dead windows are settled before any foreign copy is merged.
    answerLeftMarks(computer, window, answer);
    // A copy another computer left waits a week before it is offered.
    const QDate today = computer.clock.today();
    // The age is counted with this computer's own clock, so one that runs a week or more ahead
    // offers a copy early. Any answer but "Yes" leaves the copies where they are.
    for (const JournalSession::ForeignCopy& copy : window.session->foreignCopies()) {
        if (answer != Answer::Yes ||
            copy.madeOn.daysTo(today) < JournalSession::ForeignCopyWaitDays)
            continue;
        // The merge reports its result as a save does, so unless it failed the ledger is told of a
        // save.
        if (window.session->mergeForeignCopy(copy.path).kind != JournalSession::SaveOutcome::Failed)
            noteSaved(computer, window);
    }
    settle();
}

// Each record is answered both to the session and to the ledger. If only one of them heard, the
// ledger would later expect marks that are gone, or miss marks that are there.
void Simulation::answerLeftMarks(Computer& computer, Window& window, Answer answer) {
    const JournalSession::LeftMarks left = window.session->findLeftMarks();
    for (const QString& aside : left.keptAside)
        m_notes.append(computer.name + QStringLiteral(": a record was kept aside: ") + aside);
    for (const JournalSession::LeftRecord& record : left.records) {
        const QString dead = windowOfRecord(record.key);
        // Marks a save had already written are not the user's to restore or decline.
        if (!m_ledger.hasRecord(dead))
            m_notes.append(
                computer.name +
                QStringLiteral(": asked to restore marks the journal holds (window %1)").arg(dead));
        switch (answer) {
        case Answer::Yes: {
            // On success the marks pass to this window in the ledger and still need a save. On
            // failure the ledger keeps them under the dead window.
            const JournalSession::RestoreOutcome outcome = window.session->restore(record.key);
            if (outcome.kind == JournalSession::RestoreOutcome::Restored)
                m_ledger.restoredInto(dead, window.owner);
            else
                m_notes.append(computer.name + QStringLiteral(": restore failed: ") +
                               outcome.failure);
            break;
        }
        case Answer::No:
            window.session->dropLeftMarks(record.key);
            m_ledger.declinedRecord(dead);
            break;
        // Nothing is told to either side, so the record stays and a later opening can ask again;
        // finish() does so with "Yes".
        case Answer::Later:
            break;
        }
    }
}

// As "Сохранить" on the page: a journal that no longer reads is replaced by its newest good copy
// with the marks made here, once the user says "Да".
bool Simulation::saveWindow(Computer& computer, Window& window) {
    // The save is tried a second time only when the first failed, named a daily copy, and that
    // copy could be opened. A second failure is final and leaves the ledger untouched.
    JournalSession::SaveOutcome outcome = window.session->save();
    if (outcome.kind == JournalSession::SaveOutcome::Failed && outcome.dailyCopyDay &&
        window.session->openDailyCopy())
        outcome = window.session->save();
    if (outcome.kind == JournalSession::SaveOutcome::Failed)
        return false;
    noteSaved(computer, window);
    return true;
}

// A save that found its very bytes on disk writes nothing, yet the file is now that save's: what
// it counts is what the window saved.
void Simulation::noteSaved(Computer& computer, Window& window) {
    // For a save that did write, the hook set in startWindow() has already reported it; this call
    // covers the save that wrote nothing.
    m_ledger.journalWritten(computer.index, window.owner);
    m_ledger.saved(window.owner, computer.index);
}

// The owner is read before the window is erased. The index must be a real one, already wrapped by
// the caller, and references to that window are dead afterwards.
void Simulation::crash(Computer& computer, std::size_t index) {
    m_ledger.died(computer.windows.at(index)->owner);
    computer.windows.erase(computer.windows.begin() + qsizetype(index));
}

// Lets the windows react to changed files until nothing changes. A reaction may itself write a
// file that the next round has to show to the others; five rounds keep two windows from answering
// each other without end.
void Simulation::settle() {
    for (int round = 0; round < 5; ++round) {
        bool changed = false;
        for (auto& computer : m_computers) {
            // The flag is taken and cleared first, so a delivery counts for one round.
            const bool received = std::exchange(computer->received, false);
            // noteChanges() stands first so that it runs each time. Behind the flag it would be
            // skipped after a delivery, and the same change could be seen again a round later.
            if (!computer->noteChanges() && !received)
                continue;
            changed = true;
            for (auto& window : computer->windows)
                window->watch.folderChanged();
        }
        if (!changed)
            break;
    }
    for (auto& computer : m_computers) {
        const JournalRead read = readJournal(computer->journalPath());
        // Damage counts as mended only when the journal reads and has all its foods, since a cut
        // journal reads too.
        if (read.ok && read.foods.size() == foods().size())
            m_harmedOutside[computer->index] = false;
    }
    noteOutsideFilesSaved();
}

// Looks for a save event whose digest is that of a file another program made. From then on the
// events explain that file as a save, and the ledger is told so about the intake. Both computers
// are searched, because either may hold the event.
void Simulation::noteOutsideFilesSaved() {
    if (m_outsideFiles.isEmpty())
        return;
    for (const auto& computer : m_computers) {
        const QString eventsPath = JournalSession::eventsPathOf(computer->journalPath());
        const MarkEventLog::Read read = MarkEventLog::read(readFile(eventsPath));
        for (const MarkEvent& event : read.log.events())
            if (event.kind == MarkEvent::Kind::Saved &&
                m_outsideFiles.contains(event.journalDigest))
                m_ledger.explainedBySave(m_outsideFiles.value(event.journalDigest));
    }
}

// The food's index is turned into a name and then into a row of the journal this window has
// loaded, as the rows need not follow the order of foods(). A food without a row makes the step do
// nothing.
void Simulation::mark(int computer, int index, int food) {
    Window& window = this->window(computer, index);
    const QString name = foods().at(food);
    const QList<FoodRow>& rows = window.session->journal().foods();
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [&](const FoodRow& row) { return row.name == name; });
    if (row == rows.cend())
        return;
    // Other outcomes made no new mark, so the ledger is not told of them.
    if (window.session->markEaten(int(row - rows.cbegin())) == Journal::MarkOutcome::Marked) {
        const QList<MarkEvent>& events = window.session->journal().events().events();
        // The mark's event, if it made one, is the last in the list. Without it the ledger gets an
        // empty id.
        const QString id = !events.isEmpty() && events.last().kind == MarkEvent::Kind::Intake
                               ? events.last().id
                               : QString();
        // The day comes from the window's clock, which may run weeks ahead, because that is the
        // date the user sees.
        m_ledger.mark(window.owner, computer, name, window.clock.today(), id);
        m_ledger.recorded(window.owner);
    }
    settle();
}

void Simulation::takeBack(int computer, int index, int food) {
    Window& window = this->window(computer, index);
    const QString name = foods().at(food);
    const QList<FoodRow>& rows = window.session->journal().foods();
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [&](const FoodRow& row) { return row.name == name; });
    if (row == rows.cend())
        return;
    // The length before the "-1" separates the events it appended from the older ones, so a target
    // of an earlier "-1" is not counted again.
    const qsizetype before = window.session->journal().events().events().size();
    if (window.session->takeBack(int(row - rows.cbegin()))) {
        // What the "-1" named: the program's choice, which the ledger checks.
        QStringList targets;
        const QList<MarkEvent>& events = window.session->journal().events().events();
        for (qsizetype i = before; i < events.size(); ++i)
            if (events.at(i).kind == MarkEvent::Kind::TakeBack)
                targets.append(events.at(i).target);
        m_ledger.takeBack(window.owner, computer, name, targets);
        m_ledger.recorded(window.owner);
    }
    settle();
}

void Simulation::save(int computer, int index, SaveFault fault, Answer answer) {
    Computer& pc = *m_computers[computer];
    // The place is worked out once and used again for the crash, as the window is erased by
    // position.
    const std::size_t at = std::size_t(index) % pc.windows.size();
    Window& window = *pc.windows[at];
    // A crash after the record's removal belongs to the recovery side, so the files get no fault
    // and the next line arms it there.
    window.files.armed = fault == SaveFault::CrashAfterRecord ? SaveFault::None : fault;
    window.recovery.crashAfterRemoval = fault == SaveFault::CrashAfterRecord;
    try {
        // A simulated crash leaves saveWindow() as an exception, before noteSaved() is reached.
        // The handler therefore tells the ledger itself.
        saveWindow(pc, window);
    } catch (const SimulatedCrash&) {
        // What the crashed save had written is on disk.
        if (fault != SaveFault::CrashBeforeWrite)
            m_ledger.saved(window.owner, computer);
        crash(pc, at);
        openJournal(pc, startWindow(pc), answer);
        return;
    }
    // Disarmed even if the fault never struck, or it would hit a later save of this window. After
    // a crash this is not needed, since the window is gone.
    window.files.armed = SaveFault::None;
    window.recovery.crashAfterRemoval = false;
    settle();
}

void Simulation::saveElsewhereAndBack(int computer, int index, Answer answer) {
    Computer& pc = *m_computers[computer];
    Window& window = this->window(computer, index);
    const QString elsewhere = pc.root.filePath(QStringLiteral("копия.doc"));
    if (window.session->saveElsewhere(elsewhere).kind == JournalSession::SaveOutcome::Failed)
        return;
    // The marks went into the copy and not into this journal, so the ledger stops expecting them
    // here.
    m_ledger.declined(window.owner);
    openJournal(pc, window, answer);
}

void Simulation::loadOtherAndBack(int computer, int index, bool saveFirst, Answer answer) {
    Computer& pc = *m_computers[computer];
    Window& window = this->window(computer, index);
    if (window.session->hasUnsavedMarks()) {
        // If the save asked for fails, the window stays on its journal with its marks, as a user
        // would not go on and lose them.
        if (saveFirst && !saveWindow(pc, window))
            return;
        // Reached after "Нет" as well as after a save that succeeded, whose marks the ledger has
        // already counted as saved.
        m_ledger.declined(window.owner);
    }
    window.session->load(pc.otherJournalPath());
    settle();
    openJournal(pc, window, answer);
}

// A save that fails is passed over and its marks stay unsaved. The closing afterStep() carries the
// saved files to the other computer, if online, before the caller moves a clock.
void Simulation::saveEveryWindow(Computer& computer) {
    for (auto& window : computer.windows)
        if (window->session->hasUnsavedMarks())
            saveWindow(computer, *window);
    afterStep();
}

void Simulation::passTime(int minutes, bool saveFirst) {
    const QDateTime later = m_time.addSecs(qint64(minutes) * 60);
    // Saving comes before the time moves, so the files are written under the old date. From 09:00,
    // 899 minutes end at 23:59 and save nothing, while 900 reach midnight and save every window
    // with unsaved marks.
    if (saveFirst && later.date() != m_time.date())
        for (auto& computer : m_computers)
            saveEveryWindow(*computer);
    m_time = later;
}

void Simulation::setClockWrong(int computer, int weeks, bool saveFirst) {
    if (saveFirst)
        saveEveryWindow(*m_computers[computer]);
    // The offset replaces an earlier one and does not add to it: two weeks make 14 days whatever
    // was set before. The shared time and the other computer are not touched.
    m_computers[computer]->clockOffsetDays = 7 * weeks;
}

void Simulation::setClockRight(int computer, bool saveFirst) {
    if (saveFirst)
        saveEveryWindow(*m_computers[computer]);
    // After a clock that ran ahead, this computer's date jumps back, so its later marks may be
    // dated before earlier ones.
    m_computers[computer]->clockOffsetDays = 0;
}

// The number of windows stays the same, but the new one goes to the end of the list: with two
// open, a crash of window 0 makes the old window 1 the new 0.
void Simulation::crashAndStart(int computer, int index, Answer answer) {
    Computer& pc = *m_computers[computer];
    crash(pc, std::size_t(index) % pc.windows.size());
    openJournal(pc, startWindow(pc), answer);
}

// Changes the journal as a program that knows nothing of the events would: only the food's count
// and date, with no event written. The ledger is told apart, so that the intake is still expected.
void Simulation::outsideRewrite(int computer, int food) {
    Computer& pc = *m_computers[computer];
    const QStringList lines = ResultsFile::decodeLines(readFile(pc.journalPath()));
    JournalRead read = ResultsFile::readJournal(lines);
    const QString today = pc.clock.today().toString(u"dd.MM.yyyy");
    const auto entry = std::find_if(read.foods.begin(), read.foods.end(),
                                    [&](const FoodEntry& e) { return e.name == foods().at(food); });
    // A food already dated today is left alone, as a food has at most one intake a day.
    if (!read.ok || entry == read.foods.end() || entry->date == today)
        return;
    // For example, рыба with 3 and 16.12.2026 becomes 4 and 17.12.2026.
    ++entry->count;
    entry->date = today;
    const std::optional<QStringList> rewritten = ResultsFile::rebuildFoodSection(lines, read.foods);
    if (!rewritten)
        return;
    // Bytes a save wrote are that save's wherever they come from (a backup put back, a sync
    // program's older version): the events know what came after it. Another program's intake
    // that happens to make them again, on either computer, is not one the program can tell, so
    // none is made.
    const QByteArray bytes = ResultsFile::encodeLines(*rewritten);
    for (const auto& either : m_computers) {
        const QString eventsPath = JournalSession::eventsPathOf(either->journalPath());
        if (MarkEventLog::read(readFile(eventsPath)).log.isSavedJournal(bytes))
            return;
    }
    writeFile(pc.journalPath(), bytes);
    const QString digest = MarkEventLog::digestOf(bytes);
    // The same bytes can arise on both computers, when each had the same journal and got the same
    // intake on the same day. That is one intake for the ledger, not two.
    if (m_outsideFiles.contains(digest))
        m_ledger.sameOutside(computer, m_outsideFiles.value(digest));
    else
        m_outsideFiles.insert(digest, m_ledger.addOutside(computer, entry->name, pc.clock.today()));
    settle();
}

// While online the answer is no, since each step ends with a sync. The day is the computer's own,
// so a wrong clock changes which intakes meet.
bool Simulation::markMeetsOutsideApart(int computer, int food) const {
    const Computer& pc = *m_computers[computer];
    return !m_sync.online && m_ledger.outsideApart(computer, foods().at(food), pc.clock.today());
}

bool Simulation::outsideMeetsMarkApart(int computer, int food) const {
    const Computer& pc = *m_computers[computer];
    return !m_sync.online && m_ledger.markedApart(computer, foods().at(food), pc.clock.today());
}

void Simulation::damageJournal(int computer, int index, bool cut) {
    Computer& pc = *m_computers[computer];
    const QByteArray before = readFile(pc.journalPath());
    // The length is given because the third byte is zero; without it the text would end after two
    // bytes.
    QByteArray harmed("\xff\xfe\x00garbage\r\n", 12);
    if (cut) {
        // Cut right after the fifth food's line.
        const QStringList lines = ResultsFile::decodeLines(before);
        harmed = ResultsFile::encodeLines(lines.mid(0, 15));
    }
    writeFile(pc.journalPath(), harmed);
    // Tells journalProblem() to pass over this computer. settle() takes the flag back once the
    // journal is whole.
    m_harmedOutside[computer] = true;
    // The windows see the harmed file before the save, as they would if another program had
    // written it.
    settle();
    saveWindow(pc, window(computer, index));
    settle();
    // With no good copy to open (nothing was saved yet), the other program puts the file back as
    // it was: a cut journal reads, but without its last foods.
    const JournalRead after = readJournal(pc.journalPath());
    if (!after.ok || after.foods.size() != foods().size()) {
        writeFile(pc.journalPath(), before);
        settle();
    }
}

void Simulation::goOffline() {
    m_sync.online = false;
}

void Simulation::goOnline() {
    m_sync.online = true;
    sync();
}

// Each exchange is followed by settle(), since what arrives can make a window write files that the
// next exchange has to carry. It stops when an exchange reports nothing more, or after five.
void Simulation::sync() {
    for (int round = 0; round < 5 && m_sync.exchange(*m_computers[0], *m_computers[1]); ++round) {
        if (m_sync.online)
            m_ledger.synced();
        settle();
    }
    if (m_sync.online)
        m_ledger.synced();
}

void Simulation::openWindow(int computer, Answer answer) {
    Computer& pc = *m_computers[computer];
    // At most two windows per computer, the same limit as in SimState. It also covers a window
    // that stayed open because its closing save failed.
    if (pc.windows.size() >= 2)
        return;
    openJournal(pc, startWindow(pc), answer);
}

void Simulation::closeWindow(int computer, int index) {
    Computer& pc = *m_computers[computer];
    // The last window stays open, so that window() always has one to choose.
    if (pc.windows.size() < 2)
        return;
    const std::size_t at = std::size_t(index) % pc.windows.size();
    Window& window = *pc.windows[at];
    // A failed save keeps the window open although SimState now counts one. Later steps still
    // work, as their indexes wrap and openWindow() stops at two.
    if (window.session->hasUnsavedMarks() && !saveWindow(pc, window))
        return;
    pc.windows.erase(pc.windows.begin() + qsizetype(at));
    settle();
}

void Simulation::afterStep() {
    if (m_sync.online)
        sync();
}

// Brings the world to rest before finalProblems() judges it: the sync is online, every window is
// on its journal and saved, and the questions put off are answered. Three rounds give what one
// computer restores time to reach the other and be answered there.
void Simulation::finish() {
    goOnline();
    for (int round = 0; round < 3; ++round) {
        for (auto& computer : m_computers) {
            for (auto& window : computer->windows) {
                // A window can be left on another file when an earlier load failed.
                if (window->session->path() != computer->journalPath())
                    openJournal(*computer, *window, Answer::Yes);
                if (window->session->hasUnsavedMarks() && !saveWindow(*computer, *window))
                    m_notes.append(computer->name + QStringLiteral(": the last save failed"));
                sync();
            }
        }
        // A new start answers every question left.
        for (auto& computer : m_computers) {
            Window& fresh = startWindow(*computer);
            openJournal(*computer, fresh, Answer::Yes);
            if (fresh.session->hasUnsavedMarks() && !saveWindow(*computer, fresh))
                m_notes.append(computer->name + QStringLiteral(": the last save failed"));
            // The fresh window was added last, so this closes it and the computer's own windows
            // remain.
            computer->windows.pop_back();
            sync();
        }
    }
}

// Asked after each step; an empty result means no problem. Only reading and the number of foods
// are checked here, as counts may rightly differ until the computers have synced.
QString Simulation::journalProblem() const {
    for (const auto& computer : m_computers) {
        if (m_harmedOutside[computer->index])
            continue;
        const JournalRead read = readJournal(computer->journalPath());
        if (!read.ok)
            return computer->name + QStringLiteral("'s journal does not read as a journal");
        if (read.foods.size() != foods().size())
            return computer->name + QStringLiteral("'s journal lost foods");
    }
    return {};
}

// Compares both computers with the ledger once finish() has run. It gathers all differences and
// does not stop at the first, so one failure shows the whole picture.
QStringList Simulation::finalProblems() const {
    QStringList problems = m_notes + m_ledger.wrongTakeBacks();
    const QMap<QString, Ledger::Expected> expected = m_ledger.expected();
    for (const auto& computer : m_computers) {
        const JournalRead read = readJournal(computer->journalPath());
        if (!read.ok)
            problems.append(computer->name + QStringLiteral("'s journal does not read"));
        for (const QString& food : foods()) {
            const auto entry = std::find_if(read.foods.cbegin(), read.foods.cend(),
                                            [&](const FoodEntry& e) { return e.name == food; });
            const Ledger::Expected want = expected.value(food);
            // A missing food gets the count -1, which no real number of intakes equals, so it is
            // reported like a wrong count.
            const Ledger::Expected have =
                entry == read.foods.cend() ? Ledger::Expected{-1, QStringLiteral("missing")}
                                           : Ledger::Expected{qsizetype(entry->count), entry->date};
            if (have != want)
                problems.append(QStringLiteral("%1: %2 (%3,%4), the user's intakes make (%5,%6)")
                                    .arg(computer->name, food)
                                    .arg(have.count)
                                    .arg(have.date)
                                    .arg(want.count)
                                    .arg(want.date));
        }
        const QFileInfo journal(computer->journalPath());
        // Hidden files are listed too, so a temporary file left behind by a save or a merge is
        // found.
        for (const QString& name : QDir(computer->syncFolder).entryList(QDir::Files | QDir::Hidden))
            if (name != journal.fileName() &&
                name != journal.fileName() + QStringLiteral(".отметки"))
                problems.append(computer->name + QStringLiteral(": left in the sync folder: ") +
                                name);
        // The second star also catches names that go on after ".marks", such as a record set aside
        // under a longer name.
        for (const QString& name :
             QDir(computer->recordsFolder()).entryList({QStringLiteral("*.marks*")}, QDir::Files))
            problems.append(computer->name +
                            QStringLiteral(": a record of unsaved marks is left: ") + name);
    }
    // These records are still open in the ledger: no save, restore or refusal has settled them.
    for (const QString& dead : m_ledger.openRecords())
        problems.append(
            QStringLiteral("the marks window %1 left were never offered back").arg(dead));
    return problems;
}
