// SPDX-License-Identifier: GPL-3.0-or-later
// The food sources of each vitamin.
#include "knowledge/sources.h"

#include <algorithm>

namespace Knowledge {

const QStringList& vitaminSources(VitaminId id) {
    static const std::array<QStringList, VitaminCount> sources = {{
        // E
        {
            QStringLiteral("растительные масла"),
            QStringLiteral("арахис"),
            QStringLiteral("миндаль"),
            QStringLiteral("овес"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("шиповник"),
        },
        // B12
        {
            QStringLiteral("рыба"),
            QStringLiteral("капуста морская"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("молочные продукты"),
        },
        // H
        {
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("томаты"),
            QStringLiteral("шпинат"),
            QStringLiteral("бобовые"),
        },
        // B9
        {
            QStringLiteral("рыба"),
            QStringLiteral("бобовые"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("молочные продукты"),
            QStringLiteral("морковь"),
            QStringLiteral("отруби"),
            QStringLiteral("гречневая крупа"),
            QStringLiteral("овес"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("грецкие орехи"),
            QStringLiteral("арахис"),
            QStringLiteral("фундук"),
            QStringLiteral("миндаль"),
            QStringLiteral("бананы"),
            QStringLiteral("цитрусовые"),
            QStringLiteral("дыня"),
            QStringLiteral("абрикосы"),
            QStringLiteral("тыква"),
            QStringLiteral("финики"),
            QStringLiteral("грибы"),
        },
        // B6
        {
            QStringLiteral("рыба"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("гречневая крупа"),
            QStringLiteral("пшено"),
            QStringLiteral("рис"),
            QStringLiteral("морковь"),
            QStringLiteral("бобовые"),
            QStringLiteral("бананы"),
            QStringLiteral("грецкие орехи"),
            QStringLiteral("капуста кочанная"),
            QStringLiteral("кукуруза"),
            QStringLiteral("картофель"),
        },
        // B5
        {
            QStringLiteral("рыба"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("гречневая крупа"),
            QStringLiteral("горох"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("фундук"),
            QStringLiteral("овес"),
            QStringLiteral("капуста цветная"),
        },
        // B1
        {
            QStringLiteral("рыба"),
            QStringLiteral("рис"),
            QStringLiteral("спаржа"),
            QStringLiteral("капуста брокколи"),
            QStringLiteral("капуста брюссельская"),
            QStringLiteral("горох"),
            QStringLiteral("изюм"),
            QStringLiteral("грецкие орехи"),
            QStringLiteral("арахис"),
            QStringLiteral("фундук"),
            QStringLiteral("миндаль"),
            QStringLiteral("цитрусовые"),
            QStringLiteral("чернослив"),
            QStringLiteral("шиповник"),
            QStringLiteral("смородина черная"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("петрушка"),
            QStringLiteral("щавель"),
            QStringLiteral("мята"),
        },
        // C
        {
            QStringLiteral("цитрусовые"),
            QStringLiteral("дыня"),
            QStringLiteral("капуста брокколи"),
            QStringLiteral("капуста брюссельская"),
            QStringLiteral("смородина черная"),
            QStringLiteral("капуста кочанная"),
            QStringLiteral("болгарский перец"),
            QStringLiteral("томаты"),
            QStringLiteral("яблоки"),
            QStringLiteral("абрикосы"),
            QStringLiteral("печеный картофель в мундире"),
            QStringLiteral("персики"),
            QStringLiteral("хурма"),
            QStringLiteral("облепиха"),
            QStringLiteral("шиповник"),
        },
        // PP
        {
            QStringLiteral("рыба"),
            QStringLiteral("молочные продукты"),
            QStringLiteral("капуста брокколи"),
            QStringLiteral("кукуруза"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("морковь"),
            QStringLiteral("томаты"),
            QStringLiteral("картофель"),
            QStringLiteral("финики"),
            QStringLiteral("петрушка"),
            QStringLiteral("бобовые"),
            QStringLiteral("гречневая крупа"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("грецкие орехи"),
            QStringLiteral("арахис"),
            QStringLiteral("фундук"),
            QStringLiteral("миндаль"),
        },
        // B2
        {
            QStringLiteral("рыба"),
            QStringLiteral("молочные продукты"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("гречневая крупа"),
            QStringLiteral("миндаль"),
            QStringLiteral("овес"),
            QStringLiteral("горох"),
            QStringLiteral("грибы"),
            QStringLiteral("капуста брокколи"),
            QStringLiteral("капуста кочанная"),
        },
        // D
        {
            QStringLiteral("рыба"),
            QStringLiteral("молочные продукты"),
            QStringLiteral("крапива"),
            QStringLiteral("петрушка"),
        },
        // K
        {
            QStringLiteral("капуста брюссельская"),
            QStringLiteral("капуста цветная"),
            QStringLiteral("шпинат"),
            QStringLiteral("капуста морская"),
            QStringLiteral("томаты"),
            QStringLiteral("шиповник"),
            QStringLiteral("крапива"),
            QStringLiteral("зеленый чай"),
        },
        // A
        {
            QStringLiteral("рыба"),
            QStringLiteral("морковь"),
            QStringLiteral("шпинат"),
            QStringLiteral("абрикосы"),
            QStringLiteral("капуста брокколи"),
            QStringLiteral("дыня"),
            QStringLiteral("персики"),
            QStringLiteral("крапива"),
            QStringLiteral("щавель"),
            QStringLiteral("петрушка"),
            QStringLiteral("шиповник"),
            QStringLiteral("горох"),
            QStringLiteral("овес"),
        },
    }};
    return sources[indexOf(id)];
}

bool isSourceOf(const QString& text, VitaminId id) {
    const QStringList& sources = vitaminSources(id);
    return std::any_of(sources.begin(), sources.end(),
                       [&text](const QString& food) { return food == text; });
}

} // namespace Knowledge
