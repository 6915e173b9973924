// The food rows to paint lime for a chosen vitamin row.
#include "journal/highlight.h"

#include "knowledge/sources.h"
#include "knowledge/vitamins.h"

std::optional<QList<bool>> SourceHighlights(const QString& vitaminCaption,
                                            const QStringList& foodNames) {
    const std::optional<VitaminId> id = FindVitamin(vitaminCaption);
    if (!id)
        return std::nullopt;
    QList<bool> flags;
    flags.reserve(foodNames.size());
    for (const QString& name : foodNames)
        flags.append(IsSourceOf(name, *id));
    return flags;
}
