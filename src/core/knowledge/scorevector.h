// SPDX-License-Identifier: GPL-3.0-or-later
// The 13 per-vitamin counters shared by the symptom test and the vitamin rating.
#pragma once

#include "knowledge/vitamins.h"

#include <array>
#include <cstdint>

class ScoreVector {
public:
    static constexpr unsigned Max = 255;

    quint8 operator[](VitaminId id) const { return m_counters[Knowledge::indexOf(id)]; }

    // Adds amount to one counter; a counter that would pass 255 stays at 255.
    void add(VitaminId id, std::uint64_t amount);

    void clear() { m_counters.fill(0); }

    bool operator==(const ScoreVector&) const = default;

private:
    std::array<quint8, Knowledge::VitaminCount> m_counters{};
};
