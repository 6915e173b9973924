// SPDX-License-Identifier: GPL-3.0-or-later
// Which food rows supply the chosen vitamin.
#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace JournalRules {

// One flag per food row: true for the vitamin's sources; nullopt when the caption names no
// vitamin.
std::optional<QList<bool>> sourceHighlights(const QString& vitaminCaption,
                                            const QStringList& foodNames);

} // namespace JournalRules
