// SPDX-License-Identifier: GPL-3.0-or-later
// The vitamins each food credits when the diet journal is rated.
#include "knowledge/contributions.h"

#include "knowledge/foods.h"

namespace Knowledge {

const QList<VitaminId>& foodContributions(int foodIndex) {
    using V = VitaminId;
    // Rows follow foodCatalogue(); бананы, бобовые and облепиха deliberately differ from their
    // source lists.
    static const QList<QList<VitaminId>> table = {
        {V::B9, V::C, V::A},                       // абрикосы
        {V::E, V::B9, V::B1, V::PP},               // арахис
        {V::H, V::B9, V::B6, V::PP},               // бананы
        {V::B9, V::C, V::A},                       // бобовые
        {V::C},                                    // болгарский перец
        {V::B5, V::B1, V::B2, V::A},               // горох
        {V::B9, V::B6, V::B1, V::PP},              // грецкие орехи
        {V::B9, V::B6, V::B5, V::PP, V::B2},       // гречневая крупа
        {V::B9, V::B2},                            // грибы
        {V::B9, V::C, V::A},                       // дыня
        {V::E, V::B9, V::B6, V::B5, V::PP, V::B2}, // зеленые овощи
        {V::K},                                    // зеленый чай
        {V::B1},                                   // изюм
        {V::B1, V::C, V::PP, V::B2, V::A},         // капуста брокколи
        {V::B1, V::C, V::K},                       // капуста брюссельская
        {V::B6, V::C, V::B2},                      // капуста кочанная
        {V::B12, V::K},                            // капуста морская
        {V::B5, V::K},                             // капуста цветная
        {V::B6, V::PP},                            // картофель
        {V::D, V::K, V::A},                        // крапива
        {V::B6, V::PP},                            // кукуруза
        {V::E, V::B9, V::B1, V::PP, V::B2},        // миндаль
        {V::B12, V::B9, V::PP, V::B2, V::D},       // молочные продукты
        {V::B9, V::B6, V::PP, V::A},               // морковь
        {V::B1},                                   // мята
        {V::C, V::B2, V::A},                       // облепиха
        {V::E, V::B9, V::B5, V::B2, V::A},         // овес
        {V::B9},                                   // отруби
        {V::C, V::A},                              // персики
        {V::B1, V::PP, V::D, V::A},                // петрушка
        {V::C}, // печеный картофель в мундире
        {V::B12, V::H, V::B9, V::B5, V::B1, V::PP, V::B2}, // пивные дрожжи
        {V::B6},                                           // пшено
        {V::E},                                            // растительные масла
        {V::B6, V::B1},                                    // рис
        {V::B12, V::B9, V::B6, V::B5, V::B1, V::PP, V::B2, V::D, V::A}, // рыба
        {V::B1, V::C},                   // смородина черная
        {V::B1},                         // спаржа
        {V::H, V::C, V::PP, V::K},       // томаты
        {V::B9},                         // тыква
        {V::B9, V::PP},                  // финики
        {V::B9, V::B5, V::B1, V::PP},    // фундук
        {V::C},                          // хурма
        {V::B9, V::B1, V::C},            // цитрусовые
        {V::B1},                         // чернослив
        {V::E, V::B1, V::C, V::K, V::A}, // шиповник
        {V::H, V::K, V::A},              // шпинат
        {V::B1, V::A},                   // щавель
        {V::C},                          // яблоки
    };
    static const QList<VitaminId> none;
    return foodIndex >= 0 && foodIndex < table.size() ? table[foodIndex] : none;
}

void creditIntake(ScoreVector& scores, const QString& text, std::uint64_t amount) {
    const std::optional<int> food = findFood(text);
    if (!food)
        return;
    for (VitaminId id : foodContributions(*food))
        scores.add(id, amount);
}

} // namespace Knowledge
