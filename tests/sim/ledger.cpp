// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger.h"

#include <algorithm>

// The returned index is the intake's id everywhere else. Nothing is ever removed from m_intakes,
// so an id stays valid. The list leaves out madeOn, which keeps its -1 until mark() sets it.
int Ledger::add(const QString& food, const QDate& day) {
    m_intakes.append({food, day, ++m_order, false, false, {}, {}, {}, false, false, {}, {}});
    return int(m_intakes.size() - 1);
}

void Ledger::addSaved(const QString& food, const QDate& day) {
    Intake& intake = m_intakes[add(food, day)];
    intake.saved = true;
    intake.seenOn = {0, 1};
    intake.inFileOn = {0, 1};
}

int Ledger::addOutside(int computer, const QString& food, const QDate& day) {
    // Asks whether this computer's own file already shows the day. With rice on the 5th in the
    // file of computer 0, another rice on the 5th added there is counted apart and expected()
    // gives 2; if only computer 1's file has it, the two share the day and give 1.
    const bool counted = std::any_of(m_intakes.cbegin(), m_intakes.cend(), [&](const Intake& i) {
        return i.saved && !i.explained && !i.takenBackOn.contains(computer) &&
               i.inFileOn.contains(computer) && i.food == food && i.day == day;
    });
    Intake& intake = m_intakes[add(food, day)];
    intake.saved = true;
    intake.seenOn = {computer};
    intake.inFileOn = {computer};
    intake.countedApart = counted;
    return int(m_intakes.size() - 1);
}

void Ledger::sameOutside(int computer, int intake) {
    m_intakes[intake].seenOn.insert(computer);
    m_intakes[intake].inFileOn.insert(computer);
}

bool Ledger::markedApart(int computer, const QString& food, const QDate& day) const {
    return std::any_of(m_intakes.cbegin(), m_intakes.cend(), [&](const Intake& i) {
        // An unsaved mark has an empty seenOn, so it matches as well.
        return i.madeOn >= 0 && i.madeOn != computer && !i.seenOn.contains(computer) &&
               i.food == food && i.day == day;
    });
}

bool Ledger::outsideApart(int computer, const QString& food, const QDate& day) const {
    return std::any_of(m_intakes.cbegin(), m_intakes.cend(), [&](const Intake& i) {
        // The start's intakes also have madeOn -1, but they are seen on both computers from the
        // outset and so never match.
        return i.madeOn < 0 && i.saved && !i.seenOn.contains(computer) && i.food == food &&
               i.day == day;
    });
}

void Ledger::explainedBySave(int intake) {
    // The entry is flagged rather than removed, which would shift the ids after it.
    m_intakes[intake].explained = true;
}

void Ledger::journalWritten(int computer, const QString& window) {
    for (Intake& intake : m_intakes)
        if (intake.saved && intake.seenOn.contains(computer))
            intake.inFileOn.insert(computer);
    // The window's marks are not saved yet, so the loop above passes them over. A "-1" has intake
    // -1 and adds nothing to the file.
    for (const Change& change : m_pending.value(window).changes)
        if (change.intake >= 0)
            m_intakes[change.intake].inFileOn.insert(computer);
}

void Ledger::journalCarried(int from, int to) {
    for (Intake& intake : m_intakes) {
        if (intake.inFileOn.contains(from))
            intake.inFileOn.insert(to);
        else
            intake.inFileOn.remove(to);
    }
}

void Ledger::mark(const QString& window, int computer, const QString& food, const QDate& day,
                  const QString& eventId) {
    // Must run before the change is queued below, or the intake would be listed as known to
    // itself.
    const QList<int> knew = knownBy(window, computer, food);
    const int intake = add(food, day);
    m_intakes[intake].eventId = eventId;
    m_intakes[intake].knewWhenMade = knew;
    m_intakes[intake].madeOn = computer;
    m_pending[window].changes.append({intake, {}, {}, food, m_intakes[intake].order});
}

// The saved intakes the window's computer holds, and the window's own unsaved ones, less those
// the window took back already.
QList<int> Ledger::knownBy(const QString& window, int computer, const QString& food) const {
    QList<int> known;
    QSet<int> takenBackHere;
    const QList<Change> changes = m_pending.value(window).changes;
    for (const Change& change : changes) {
        if (change.intake >= 0)
            known.append(change.intake);
        for (int id : change.takesBack)
            takenBackHere.insert(id);
    }
    for (int id = 0; id < m_intakes.size(); ++id) {
        const Intake& intake = m_intakes.at(id);
        // Tests takenBackOn, not takenBack: a "-1" saved on the other computer leaves the intake
        // known here until synced().
        if (intake.saved && !intake.explained && !intake.takenBackOn.contains(computer) &&
            intake.seenOn.contains(computer))
            known.append(id);
    }
    // Filtering comes last because a later change may take back a mark collected earlier.
    known.removeIf(
        [&](int id) { return m_intakes.at(id).food != food || takenBackHere.contains(id); });
    return known;
}

std::optional<int> Ledger::chosenByProgram(const QString& window, const QList<int>& known,
                                           const QStringList& targets) {
    QList<int> named;
    for (int id = 0; id < m_intakes.size(); ++id)
        if (!m_intakes.at(id).eventId.isEmpty() && targets.contains(m_intakes.at(id).eventId))
            named.append(id);
    if (named.isEmpty())
        return std::nullopt;
    const int chosen = named.first();
    // The intake the program saw as the newest goes with the others of its day, which marks made
    // later may have known.
    const auto newest = [&](int id) {
        // If B was marked knowing A, naming A alone fails and naming B passes. If neither knew the
        // other, either passes.
        return std::none_of(known.cbegin(), known.cend(), [&](int other) {
            return !named.contains(other) && m_intakes.at(other).knewWhenMade.contains(id);
        });
    };
    const bool oneDay = std::all_of(named.cbegin(), named.cend(), [&](int id) {
        return known.contains(id) && m_intakes.at(id).day == m_intakes.at(chosen).day;
    });
    // One newest intake among those named is enough, but every one must be known and of the same
    // day.
    if (!oneDay || std::none_of(named.cbegin(), named.cend(), newest)) {
        m_wrongTakeBacks.append(
            QStringLiteral("%1's -1 of %2 took back an intake of %3 the window could not mean")
                .arg(window, m_intakes.at(chosen).food,
                     m_intakes.at(chosen).day.toString(u"dd.MM.yyyy")));
        // After a wrong choice is noted, takeBack() falls back to the latest made, so the model
        // can go on.
        return std::nullopt;
    }
    return chosen;
}

void Ledger::takeBack(const QString& window, int computer, const QString& food,
                      const QStringList& targets) {
    const QList<int> known = knownBy(window, computer, food);
    // The change hides all known intakes of the food, not just those taken back. With none known
    // it is still queued, with empty lists.
    Change change{-1, {}, known, food, ++m_order};
    if (!known.isEmpty()) {
        const std::optional<int> named = chosenByProgram(window, known, targets);
        const int chosen =
            named ? *named : *std::max_element(known.cbegin(), known.cend(), [&](int a, int b) {
                return m_intakes.at(a).order < m_intakes.at(b).order;
            });
        // The one count the user saw goes: the intakes of that day that count as one, or else
        // the chosen one, counted apart.
        for (int id : known)
            if (m_intakes.at(id).day == m_intakes.at(chosen).day && !m_intakes.at(id).countedApart)
                change.takesBack.append(id);
        // Reached when the chosen intake is itself counted apart and no ordinary one of its day is
        // known.
        if (change.takesBack.isEmpty())
            change.takesBack.append(chosen);
    }
    m_pending[window].changes.append(change);
}

void Ledger::recorded(const QString& window) {
    const auto pending = m_pending.find(window);
    if (pending != m_pending.end())
        pending->recordedCount = pending->changes.size();
}

void Ledger::apply(const QList<Change>& changes, int computer) {
    for (const Change& change : changes) {
        if (change.intake >= 0) {
            Intake& intake = m_intakes[change.intake];
            intake.saved = true;
            intake.seenOn.insert(computer);
        }
        for (int id : change.takesBack) {
            // takenBack drops the intake from expected() at once, while takenBackOn limits who
            // knows of it until a sync.
            m_intakes[id].takenBack = true;
            m_intakes[id].takenBackOn.insert(computer);
        }
        for (int id : change.hides)
            m_hidden.insert(id);
    }
}

void Ledger::saved(const QString& window, int computer) {
    // Taking the changes out of m_pending keeps a second save from applying them again.
    apply(m_pending.take(window).changes, computer);
}

void Ledger::declined(const QString& window) {
    m_pending.remove(window);
}

void Ledger::died(const QString& window) {
    const Pending pending = m_pending.take(window);
    // Without this test an empty record would be created and hasRecord() would report it. With
    // five changes, three of them recorded, the first three are kept and two are lost.
    if (pending.recordedCount > 0)
        m_records[window] += pending.changes.mid(0, pending.recordedCount);
}

void Ledger::restoredInto(const QString& deadWindow, const QString& window) {
    Pending& pending = m_pending[window];
    pending.changes += m_records.take(deadWindow);
    // The window's own earlier changes count as recorded now too.
    pending.recordedCount = pending.changes.size();
}

void Ledger::declinedRecord(const QString& deadWindow) {
    m_records.remove(deadWindow);
}

void Ledger::synced() {
    // inFileOn stays as it is; only journalWritten() and journalCarried() move what the files
    // count.
    for (Intake& intake : m_intakes) {
        if (intake.saved)
            intake.seenOn = {0, 1};
        if (intake.takenBack)
            intake.takenBackOn = {0, 1};
    }
}

QMap<QString, Ledger::Expected> Ledger::expected() const {
    QMap<QString, QSet<QDate>> days;
    QMap<QString, qsizetype> apart;
    QMap<QString, QDate> lastDays;
    for (int id = 0; id < m_intakes.size(); ++id) {
        const Intake& intake = m_intakes.at(id);
        if (!intake.saved || intake.takenBack || intake.explained)
            continue;
        if (intake.countedApart)
            ++apart[intake.food];
        else
            days[intake.food].insert(intake.day);
        // Hiding affects the date, not the count. With intakes on the 3rd and 5th, a "-1" on the
        // 5th hides both: the count is 1 and the date empty.
        if (!m_hidden.contains(id))
            lastDays[intake.food] = std::max(lastDays.value(intake.food), intake.day);
    }
    QMap<QString, Expected> expected;
    // A food may appear in several key lists; inserting it again writes the same value. A food
    // with no remaining intake gets no entry.
    for (const QString& food : lastDays.keys() + days.keys() + apart.keys())
        expected.insert(food, {days.value(food).size() + apart.value(food),
                               lastDays.value(food).toString(u"dd.MM.yyyy")});
    return expected;
}
