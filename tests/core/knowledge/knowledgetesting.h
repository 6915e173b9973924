// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the knowledge base suites: metatypes, readable score vectors, encodings.
#pragma once

#include "knowledge/scorevector.h"
#include "systemcodepage.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QTest>

#include <initializer_list>
#include <utility>

Q_DECLARE_METATYPE(VitaminId)
Q_DECLARE_METATYPE(ScoreVector)

inline const char* codeOf(VitaminId id) {
    static const char* const codes[Knowledge::VitaminCount] = {
        "E", "B12", "H", "B9", "B6", "B5", "B1", "C", "PP", "B2", "D", "K", "A"};
    return codes[Knowledge::indexOf(id)];
}

// QCOMPARE prints score vectors through this, so a failure shows every counter.
inline char* toString(const ScoreVector& scores) {
    QByteArray text;
    for (VitaminId id : Knowledge::AllVitamins)
        text += QByteArray(codeOf(id)) + '=' + QByteArray::number(scores[id]) + ' ';
    return qstrdup(text.trimmed().constData());
}

inline char* toString(VitaminId id) {
    return qstrdup(codeOf(id));
}

// A score vector with the given counters and every other counter at 0.
inline ScoreVector scoresOf(std::initializer_list<std::pair<VitaminId, int>> counters) {
    ScoreVector scores;
    for (const auto& [id, value] : counters)
        scores.add(id, static_cast<std::uint64_t>(value));
    return scores;
}

// The bytes a text takes in results files.
inline QByteArray windows1251(const QString& text) {
    return SystemCodePage::encode(text).value_or(QByteArray());
}

inline bool isCyrillicLetter(QChar c) {
    return c.isLetter() && c.unicode() >= 0x0400 && c.unicode() <= 0x04FF;
}
