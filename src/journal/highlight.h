// Which food rows supply the chosen vitamin.
#pragma once

#include <QList>
#include <QStringList>

#include <optional>

// One flag per food row: true for the vitamin's sources; nullopt when the caption names no
// vitamin.
std::optional<QList<bool>> SourceHighlights(const QString& vitaminCaption,
                                            const QStringList& foodNames);
