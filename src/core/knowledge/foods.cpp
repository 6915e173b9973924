// SPDX-License-Identifier: GPL-3.0-or-later
// The food records and the look-up by name.
#include "knowledge/foods.h"

namespace Knowledge {

// Holds the food records and finds a food by its name. A food's position in the list is its index:
// findFood returns it, foodContributions takes it to reach the credited vitamins, and creditIntake
// joins the two, so three intakes of "рис" add 3 to B6 and 3 to B1. The list is built on the first
// call and lives until the program ends, which is why references to it can be handed out.
// Inserting a record shifts the index of every one after it, so an index holds only for this list
// as it stands.
const QList<Food>& foods() {
    using V = VitaminId;
    // Alphabetical. The credited vitamins of бананы, бобовые and облепиха deliberately differ from
    // the vitamins whose source lists name them.
    static const QList<Food> records = {
        {QStringLiteral("абрикосы"), {V::B9, V::C, V::A}},
        {QStringLiteral("арахис"), {V::E, V::B9, V::B1, V::PP}},
        {QStringLiteral("бананы"), {V::H, V::B9, V::B6, V::PP}},
        {QStringLiteral("бобовые"), {V::B9, V::C, V::A}},
        {QStringLiteral("болгарский перец"), {V::C}},
        {QStringLiteral("горох"), {V::B5, V::B1, V::B2, V::A}},
        {QStringLiteral("грецкие орехи"), {V::B9, V::B6, V::B1, V::PP}},
        {QStringLiteral("гречневая крупа"), {V::B9, V::B6, V::B5, V::PP, V::B2}},
        {QStringLiteral("грибы"), {V::B9, V::B2}},
        {QStringLiteral("дыня"), {V::B9, V::C, V::A}},
        {QStringLiteral("зеленые овощи"), {V::E, V::B9, V::B6, V::B5, V::PP, V::B2}},
        {QStringLiteral("зеленый чай"), {V::K}},
        {QStringLiteral("изюм"), {V::B1}},
        {QStringLiteral("капуста брокколи"), {V::B1, V::C, V::PP, V::B2, V::A}},
        {QStringLiteral("капуста брюссельская"), {V::B1, V::C, V::K}},
        {QStringLiteral("капуста кочанная"), {V::B6, V::C, V::B2}},
        {QStringLiteral("капуста морская"), {V::B12, V::K}},
        {QStringLiteral("капуста цветная"), {V::B5, V::K}},
        {QStringLiteral("картофель"), {V::B6, V::PP}},
        {QStringLiteral("крапива"), {V::D, V::K, V::A}},
        {QStringLiteral("кукуруза"), {V::B6, V::PP}},
        {QStringLiteral("миндаль"), {V::E, V::B9, V::B1, V::PP, V::B2}},
        {QStringLiteral("молочные продукты"), {V::B12, V::B9, V::PP, V::B2, V::D}},
        {QStringLiteral("морковь"), {V::B9, V::B6, V::PP, V::A}},
        {QStringLiteral("мята"), {V::B1}},
        {QStringLiteral("облепиха"), {V::C, V::B2, V::A}},
        {QStringLiteral("овес"), {V::E, V::B9, V::B5, V::B2, V::A}},
        {QStringLiteral("отруби"), {V::B9}},
        {QStringLiteral("персики"), {V::C, V::A}},
        {QStringLiteral("петрушка"), {V::B1, V::PP, V::D, V::A}},
        {QStringLiteral("печеный картофель в мундире"), {V::C}},
        {QStringLiteral("пивные дрожжи"), {V::B12, V::H, V::B9, V::B5, V::B1, V::PP, V::B2}},
        {QStringLiteral("пшено"), {V::B6}},
        {QStringLiteral("растительные масла"), {V::E}},
        {QStringLiteral("рис"), {V::B6, V::B1}},
        {QStringLiteral("рыба"), {V::B12, V::B9, V::B6, V::B5, V::B1, V::PP, V::B2, V::D, V::A}},
        {QStringLiteral("смородина черная"), {V::B1, V::C}},
        {QStringLiteral("спаржа"), {V::B1}},
        {QStringLiteral("томаты"), {V::H, V::C, V::PP, V::K}},
        {QStringLiteral("тыква"), {V::B9}},
        {QStringLiteral("финики"), {V::B9, V::PP}},
        {QStringLiteral("фундук"), {V::B9, V::B5, V::B1, V::PP}},
        {QStringLiteral("хурма"), {V::C}},
        {QStringLiteral("цитрусовые"), {V::B9, V::B1, V::C}},
        {QStringLiteral("чернослив"), {V::B1}},
        {QStringLiteral("шиповник"), {V::E, V::B1, V::C, V::K, V::A}},
        {QStringLiteral("шпинат"), {V::H, V::K, V::A}},
        {QStringLiteral("щавель"), {V::B1, V::A}},
        {QStringLiteral("яблоки"), {V::C}},
    };
    return records;
}

// The names are copied from the records once, in the same order, so position i here and index i in
// foods() mean the same food. Keeping no second list of names means a new record shows up here by
// itself.
const QStringList& foodCatalogue() {
    static const QStringList names = [] {
        QStringList list;
        for (const Food& food : foods())
            list.append(food.name);
        return list;
    }();
    return names;
}

// Scans from the front and returns the first match's position: "бананы" gives 2. "абрикосы" gives
// 0, a valid index, so callers must test the optional itself and not the number in it.
std::optional<int> findFood(const QString& text) {
    const QList<Food>& records = foods();
    for (int i = 0; i < records.size(); ++i) {
        // The comparison is exact, case and spaces included: "Бананы" or a name with a trailing
        // space matches no record.
        if (records[i].name == text)
            return i;
    }
    // creditIntake returns early on this, so a journal row with a name outside the list adds
    // nothing to the sums.
    return std::nullopt;
}

} // namespace Knowledge
