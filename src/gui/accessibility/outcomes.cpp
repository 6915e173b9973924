// SPDX-License-Identifier: GPL-3.0-or-later
// The vitamins whose status a command changed.
#include "accessibility/outcomes.h"

#include "texts.h"

#include <algorithm>

namespace Outcomes {

// Works out what a command changed by comparing status texts taken before and after it, and words
// the result for speech. The caller takes vitaminStatuses before the command and passes that list
// to intake once the journal has changed, because intake takes the second list itself. A load is
// worded without any comparison.
QList<VitaminStatus> vitaminStatuses(const Journal& journal) {
    QList<VitaminStatus> statuses;
    statuses.reserve(journal.vitamins().size());
    for (int i = 0; i < journal.vitamins().size(); ++i)
        statuses.append({journal.vitamins().at(i).caption, journal.status(i)});
    return statuses;
}

QStringList statusChanges(const QList<VitaminStatus>& before, const QList<VitaminStatus>& after) {
    QStringList changes;
    for (const VitaminStatus& now : after) {
        // Matched by caption, not by row: from A=x, B=y to B=y, A=z only A is reported. A vitamin
        // missing from after is passed over.
        const auto was = std::find_if(before.cbegin(), before.cend(), [&](const VitaminStatus& s) {
            return s.vitamin == now.vitamin;
        });
        if (was == before.cend() || was->status != now.status)
            changes.append(Texts::vitaminStatusAnnouncement(now.vitamin, now.status));
    }
    return changes;
}

QString loaded(const Journal& journal, Journal::LoadOutcome outcome, const QString& fileName) {
    if (outcome == Journal::LoadOutcome::Unreadable)
        return {};
    return Texts::loadedAnnouncement(fileName, journal.dayLabel());
}

QString intake(const Journal& journal, int foodRow, const QList<VitaminStatus>& before) {
    if (foodRow < 0 || foodRow >= journal.foods().size())
        return {};
    return Texts::withStatusChanges(Texts::intakeAnnouncement(journal.foods().at(foodRow)),
                                    statusChanges(before, vitaminStatuses(journal)));
}

} // namespace Outcomes
