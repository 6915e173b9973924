// SPDX-License-Identifier: GPL-3.0-or-later
// The 13 vitamins: identifiers, display names and the order of reporting.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

enum class VitaminId : quint8 { E, B12, H, B9, B6, B5, B1, C, PP, B2, D, K, A };

namespace Knowledge {

inline constexpr int VitaminCount = 13;

// Every vitamin in VitaminId order.
inline constexpr std::array<VitaminId, VitaminCount> AllVitamins = {
    VitaminId::E,  VitaminId::B12, VitaminId::H, VitaminId::B9, VitaminId::B6,
    VitaminId::B5, VitaminId::B1,  VitaminId::C, VitaminId::PP, VitaminId::B2,
    VitaminId::D,  VitaminId::K,   VitaminId::A};

// The order in which detected vitamins are reported: VitaminId order with H moved to the end.
inline constexpr std::array<VitaminId, VitaminCount> ResultOrder = {
    VitaminId::E,  VitaminId::B12, VitaminId::B9, VitaminId::B6, VitaminId::B5,
    VitaminId::B1, VitaminId::C,   VitaminId::PP, VitaminId::B2, VitaminId::D,
    VitaminId::K,  VitaminId::A,   VitaminId::H};

constexpr int indexOf(VitaminId id) {
    return static_cast<int>(id);
}

// True when a table of per-vitamin entries (each with a `vitamin` member) holds one entry for every
// vitamin in VitaminId order, so that it can be looked up by position.
template <typename Table> constexpr bool keyedInVitaminOrder(const Table& table) {
    if (table.size() != std::size_t(VitaminCount))
        return false;
    for (int i = 0; i < VitaminCount; ++i) {
        if (indexOf(table[std::size_t(i)].vitamin) != i)
            return false;
    }
    return true;
}

// The display name, which is also the vitamin's identifier in results files.
QString displayName(VitaminId id);

// The vitamin whose display name equals text exactly (same length, same characters).
std::optional<VitaminId> findVitamin(const QString& text);

} // namespace Knowledge
