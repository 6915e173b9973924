// SPDX-License-Identifier: GPL-3.0-or-later
// What a command's outcome adds for a screen reader beyond the command's own words: the vitamins
// whose status it changed.
#pragma once

#include "journal/journal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Outcomes {

// Each vitamin row's caption with its "Лечение" text, as the diet page shows them.
struct VitaminStatus {
    QString vitamin;
    QString status;
    bool operator==(const VitaminStatus&) const = default;
};
QList<VitaminStatus> vitaminStatuses(const Journal& journal);

// "Е (токоферол): не нужно" for each vitamin of after whose status differs from before, in the
// order of after; a vitamin new in after counts as changed.
QStringList statusChanges(const QList<VitaminStatus>& before, const QList<VitaminStatus>& after);

// What a load says: the file's name and the day of the diet; nothing for a file that is no
// journal, whose message says so.
QString loaded(const Journal& journal, Journal::LoadOutcome outcome, const QString& fileName);

// What "Отметить" or "-1" on foodRow says: the row's name, count and date, then the vitamins
// whose status changed since before.
QString intake(const Journal& journal, int foodRow, const QList<VitaminStatus>& before);

} // namespace Outcomes
