// SPDX-License-Identifier: GPL-3.0-or-later
// Saturating addition for the per-vitamin counters.
#include "knowledge/scorevector.h"

void ScoreVector::add(VitaminId id, std::uint64_t amount) {
    quint8& counter = m_counters[Knowledge::indexOf(id)];
    // Compare before adding so that a huge amount cannot overflow the sum either.
    counter = amount >= Max - counter ? Max : static_cast<quint8>(counter + amount);
}
