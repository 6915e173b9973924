// SPDX-License-Identifier: GPL-3.0-or-later
// The food catalogue and the look-up by name.
#include "knowledge/foods.h"

namespace Knowledge {

const QStringList& foodCatalogue() {
    static const QStringList foods = {
        QStringLiteral("абрикосы"),
        QStringLiteral("арахис"),
        QStringLiteral("бананы"),
        QStringLiteral("бобовые"),
        QStringLiteral("болгарский перец"),
        QStringLiteral("горох"),
        QStringLiteral("грецкие орехи"),
        QStringLiteral("гречневая крупа"),
        QStringLiteral("грибы"),
        QStringLiteral("дыня"),
        QStringLiteral("зеленые овощи"),
        QStringLiteral("зеленый чай"),
        QStringLiteral("изюм"),
        QStringLiteral("капуста брокколи"),
        QStringLiteral("капуста брюссельская"),
        QStringLiteral("капуста кочанная"),
        QStringLiteral("капуста морская"),
        QStringLiteral("капуста цветная"),
        QStringLiteral("картофель"),
        QStringLiteral("крапива"),
        QStringLiteral("кукуруза"),
        QStringLiteral("миндаль"),
        QStringLiteral("молочные продукты"),
        QStringLiteral("морковь"),
        QStringLiteral("мята"),
        QStringLiteral("облепиха"),
        QStringLiteral("овес"),
        QStringLiteral("отруби"),
        QStringLiteral("персики"),
        QStringLiteral("петрушка"),
        QStringLiteral("печеный картофель в мундире"),
        QStringLiteral("пивные дрожжи"),
        QStringLiteral("пшено"),
        QStringLiteral("растительные масла"),
        QStringLiteral("рис"),
        QStringLiteral("рыба"),
        QStringLiteral("смородина черная"),
        QStringLiteral("спаржа"),
        QStringLiteral("томаты"),
        QStringLiteral("тыква"),
        QStringLiteral("финики"),
        QStringLiteral("фундук"),
        QStringLiteral("хурма"),
        QStringLiteral("цитрусовые"),
        QStringLiteral("чернослив"),
        QStringLiteral("шиповник"),
        QStringLiteral("шпинат"),
        QStringLiteral("щавель"),
        QStringLiteral("яблоки"),
    };
    return foods;
}

std::optional<int> findFood(const QString& text) {
    const QStringList& foods = foodCatalogue();
    for (int i = 0; i < foods.size(); ++i) {
        if (foods[i] == text)
            return i;
    }
    return std::nullopt;
}

} // namespace Knowledge
