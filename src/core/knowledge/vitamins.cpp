// SPDX-License-Identifier: GPL-3.0-or-later
// The display names of the vitamins and the look-up by name.
#include "knowledge/vitamins.h"

#include <string_view>

namespace Knowledge {

namespace {

struct VitaminName {
    VitaminId vitamin;
    std::u16string_view name;
};

// Results files carry these exact characters: only the B of B9 and B5 and the D are Latin, every
// other capital is Cyrillic.
constexpr std::array<VitaminName, VitaminCount> NameTable = {{
    {VitaminId::E, u"Е (токоферол)"},
    {VitaminId::B12, u"В12 (цианокобаламин)"},
    {VitaminId::H, u"Н (биотин)"},
    {VitaminId::B9, u"B9 (фолиевая кислота)"},
    {VitaminId::B6, u"В6 (пиридоксин)"},
    {VitaminId::B5, u"B5 (пантотеновая кислота)"},
    {VitaminId::B1, u"В1 (тиамин)"},
    {VitaminId::C, u"С (аскорбиновая кислота)"},
    {VitaminId::PP, u"РР (никотиновая кислота)"},
    {VitaminId::B2, u"В2 (рибофлавин)"},
    {VitaminId::D, u"D (кальциферол)"},
    {VitaminId::K, u"К (филлохинон)"},
    {VitaminId::A, u"А (ретинол)"},
}};
static_assert(keyedInVitaminOrder(NameTable), "displayName() looks names up by position");

} // namespace

QString displayName(VitaminId id) {
    // The literals live as long as the program, so the text can be shared rather than copied.
    const std::u16string_view name = NameTable[std::size_t(indexOf(id))].name;
    return QString::fromRawData(reinterpret_cast<const QChar*>(name.data()),
                                qsizetype(name.size()));
}

std::optional<VitaminId> findVitamin(const QString& text) {
    for (VitaminId id : ResultOrder) {
        if (QStringView(NameTable[std::size_t(indexOf(id))].name) == text)
            return id;
    }
    return std::nullopt;
}

} // namespace Knowledge
