// SPDX-License-Identifier: GPL-3.0-or-later
// The display names of the vitamins and the look-up by name.
#include "knowledge/vitamins.h"

namespace Knowledge {

namespace {

// Results files carry these exact characters: only the B of B9 and B5 and the D are Latin, every
// other capital is Cyrillic.
const std::array<QString, VitaminCount>& displayNames() {
    static const std::array<QString, VitaminCount> names = {
        QStringLiteral("Е (токоферол)"),             // E
        QStringLiteral("В12 (цианокобаламин)"),      // B12
        QStringLiteral("Н (биотин)"),                // H
        QStringLiteral("B9 (фолиевая кислота)"),     // B9
        QStringLiteral("В6 (пиридоксин)"),           // B6
        QStringLiteral("B5 (пантотеновая кислота)"), // B5
        QStringLiteral("В1 (тиамин)"),               // B1
        QStringLiteral("С (аскорбиновая кислота)"),  // C
        QStringLiteral("РР (никотиновая кислота)"),  // PP
        QStringLiteral("В2 (рибофлавин)"),           // B2
        QStringLiteral("D (кальциферол)"),           // D
        QStringLiteral("К (филлохинон)"),            // K
        QStringLiteral("А (ретинол)"),               // A
    };
    return names;
}

} // namespace

QString displayName(VitaminId id) {
    return displayNames()[indexOf(id)];
}

std::optional<VitaminId> findVitamin(const QString& text) {
    for (VitaminId id : ResultOrder) {
        if (displayNames()[indexOf(id)] == text)
            return id;
    }
    return std::nullopt;
}

} // namespace Knowledge
