// SPDX-License-Identifier: GPL-3.0-or-later
// The example test that the core and window suites share: on 05.03.2012 it found E and B12 and
// recommended ten foods. Also the foods of tests that found E and H, and B12, B9 and D.
#pragma once

#include <QString>
#include <QStringList>

namespace Example {

inline const QString VitaminE = QStringLiteral("Е (токоферол)");
inline const QString VitaminB12 = QStringLiteral("В12 (цианокобаламин)");

// The vitamins of the example, in the order the result reports them.
inline const QStringList Vitamins{VitaminE, VitaminB12};

// The ten foods of the example, in file order.
inline const QStringList Foods{QStringLiteral("арахис"),
                               QStringLiteral("зеленые овощи"),
                               QStringLiteral("капуста морская"),
                               QStringLiteral("миндаль"),
                               QStringLiteral("молочные продукты"),
                               QStringLiteral("овес"),
                               QStringLiteral("пивные дрожжи"),
                               QStringLiteral("растительные масла"),
                               QStringLiteral("рыба"),
                               QStringLiteral("шиповник")};

// The foods of a test that found E and H, in file order.
inline const QStringList EHFoods{QStringLiteral("арахис"),
                                 QStringLiteral("бобовые"),
                                 QStringLiteral("зеленые овощи"),
                                 QStringLiteral("миндаль"),
                                 QStringLiteral("овес"),
                                 QStringLiteral("пивные дрожжи"),
                                 QStringLiteral("растительные масла"),
                                 QStringLiteral("томаты"),
                                 QStringLiteral("шиповник"),
                                 QStringLiteral("шпинат")};

// The foods of a test that found B12, B9 and D: fish and dairy, which all three share, once.
inline const QStringList B12B9DFoods{QStringLiteral("абрикосы"),
                                     QStringLiteral("арахис"),
                                     QStringLiteral("бананы"),
                                     QStringLiteral("бобовые"),
                                     QStringLiteral("грецкие орехи"),
                                     QStringLiteral("гречневая крупа"),
                                     QStringLiteral("грибы"),
                                     QStringLiteral("дыня"),
                                     QStringLiteral("зеленые овощи"),
                                     QStringLiteral("капуста морская"),
                                     QStringLiteral("крапива"),
                                     QStringLiteral("миндаль"),
                                     QStringLiteral("молочные продукты"),
                                     QStringLiteral("морковь"),
                                     QStringLiteral("овес"),
                                     QStringLiteral("отруби"),
                                     QStringLiteral("петрушка"),
                                     QStringLiteral("пивные дрожжи"),
                                     QStringLiteral("рыба"),
                                     QStringLiteral("тыква"),
                                     QStringLiteral("финики"),
                                     QStringLiteral("фундук"),
                                     QStringLiteral("цитрусовые")};

} // namespace Example
