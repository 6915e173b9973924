// SPDX-License-Identifier: GPL-3.0-or-later
#include "ledger.h"

#include <algorithm>

int Ledger::add(const QString& food, const QDate& day) {
    m_intakes.append({food, day, ++m_order, false, false, {}});
    return int(m_intakes.size() - 1);
}

void Ledger::addSaved(const QString& food, const QDate& day) {
    Intake& intake = m_intakes[add(food, day)];
    intake.saved = true;
    intake.seenOn = {0, 1};
}

void Ledger::addOutside(int computer, const QString& food, const QDate& day) {
    Intake& intake = m_intakes[add(food, day)];
    intake.saved = true;
    intake.seenOn = {computer};
}

void Ledger::mark(const QString& window, int, const QString& food, const QDate& day) {
    const int intake = add(food, day);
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
        if (intake.saved && !intake.takenBack && intake.seenOn.contains(computer))
            known.append(id);
    }
    known.removeIf(
        [&](int id) { return m_intakes.at(id).food != food || takenBackHere.contains(id); });
    return known;
}

void Ledger::takeBack(const QString& window, int computer, const QString& food) {
    const QList<int> known = knownBy(window, computer, food);
    Change change{-1, {}, known, food, ++m_order};
    if (!known.isEmpty()) {
        const int latest = *std::max_element(known.cbegin(), known.cend(), [&](int a, int b) {
            return std::pair(m_intakes.at(a).day, m_intakes.at(a).order) <
                   std::pair(m_intakes.at(b).day, m_intakes.at(b).order);
        });
        for (int id : known)
            if (m_intakes.at(id).day == m_intakes.at(latest).day)
                change.takesBack.append(id);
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
        for (int id : change.takesBack)
            m_intakes[id].takenBack = true;
        for (int id : change.hides)
            m_hidden.insert(id);
    }
}

void Ledger::saved(const QString& window, int computer) {
    apply(m_pending.take(window).changes, computer);
}

void Ledger::declined(const QString& window) {
    m_pending.remove(window);
}

void Ledger::died(const QString& window) {
    const Pending pending = m_pending.take(window);
    if (pending.recordedCount > 0)
        m_records[window] += pending.changes.mid(0, pending.recordedCount);
}

void Ledger::restoredInto(const QString& deadWindow, const QString& window) {
    Pending& pending = m_pending[window];
    pending.changes += m_records.take(deadWindow);
    pending.recordedCount = pending.changes.size();
}

void Ledger::declinedRecord(const QString& deadWindow) {
    m_records.remove(deadWindow);
}

void Ledger::synced() {
    for (Intake& intake : m_intakes)
        if (intake.saved)
            intake.seenOn = {0, 1};
}

QMap<QString, Ledger::Expected> Ledger::expected() const {
    QMap<QString, QSet<QDate>> days;
    QMap<QString, QDate> lastDays;
    for (int id = 0; id < m_intakes.size(); ++id) {
        const Intake& intake = m_intakes.at(id);
        if (!intake.saved || intake.takenBack)
            continue;
        days[intake.food].insert(intake.day);
        if (!m_hidden.contains(id))
            lastDays[intake.food] = std::max(lastDays.value(intake.food), intake.day);
    }
    QMap<QString, Expected> expected;
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        expected.insert(it.key(), {it->size(), lastDays.value(it.key()).toString(u"dd.MM.yyyy")});
    return expected;
}
