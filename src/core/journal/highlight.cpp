// SPDX-License-Identifier: GPL-3.0-or-later
// The food rows to paint lime for a chosen vitamin row.
#include "journal/highlight.h"

#include "knowledge/sources.h"
#include "knowledge/vitamins.h"

namespace JournalRules {

std::optional<QList<bool>> sourceHighlights(const QString& vitaminCaption,
                                            const QStringList& foodNames) {
    const std::optional<VitaminId> id = Knowledge::findVitamin(vitaminCaption);
    if (!id)
        return std::nullopt;
    QList<bool> flags;
    flags.reserve(foodNames.size());
    for (const QString& name : foodNames)
        flags.append(Knowledge::isSourceOf(name, *id));
    return flags;
}

} // namespace JournalRules
