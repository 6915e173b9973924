// SPDX-License-Identifier: GPL-3.0-or-later
// The food sources of each vitamin.
#include "knowledge/sources.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace Knowledge {

namespace {

// Holds the foods that supply each vitamin as compile-time UTF-16 text and serves them as Qt
// string lists. The first call of vitaminSources() converts the whole table through toStringList()
// into one static array indexed by VitaminId; later calls only index that array. isSourceOf()
// searches those same lists, so whatever vitaminSources() returns for a vitamin also matches
// there. The order within a list is kept from the table to the caller, and nothing here sorts
// foods or merges them across vitamins.
struct SourceList {
    VitaminId vitamin;
    std::initializer_list<std::u16string_view> foods;
};

// One list per vitamin, each in the order the test and the journal show its foods.
constexpr std::array<SourceList, VitaminCount> SourceTable = {{
    {VitaminId::E,
     {
         u"растительные масла",
         u"арахис",
         u"миндаль",
         u"овес",
         u"зеленые овощи",
         u"шиповник",
     }},
    {VitaminId::B12,
     {
         u"рыба",
         u"капуста морская",
         u"пивные дрожжи",
         u"молочные продукты",
     }},
    {VitaminId::H,
     {
         u"пивные дрожжи",
         u"томаты",
         u"шпинат",
         u"бобовые",
     }},
    {VitaminId::B9,
     {
         u"рыба",          u"бобовые",       u"зеленые овощи",   u"молочные продукты",
         u"морковь",       u"отруби",        u"гречневая крупа", u"овес",
         u"пивные дрожжи", u"грецкие орехи", u"арахис",          u"фундук",
         u"миндаль",       u"бананы",        u"цитрусовые",      u"дыня",
         u"абрикосы",      u"тыква",         u"финики",          u"грибы",
     }},
    {VitaminId::B6,
     {
         u"рыба",
         u"зеленые овощи",
         u"гречневая крупа",
         u"пшено",
         u"рис",
         u"морковь",
         u"бобовые",
         u"бананы",
         u"грецкие орехи",
         u"капуста кочанная",
         u"кукуруза",
         u"картофель",
     }},
    {VitaminId::B5,
     {
         u"рыба",
         u"зеленые овощи",
         u"гречневая крупа",
         u"горох",
         u"пивные дрожжи",
         u"фундук",
         u"овес",
         u"капуста цветная",
     }},
    {VitaminId::B1,
     {
         u"рыба",
         u"рис",
         u"спаржа",
         u"капуста брокколи",
         u"капуста брюссельская",
         u"горох",
         u"изюм",
         u"грецкие орехи",
         u"арахис",
         u"фундук",
         u"миндаль",
         u"цитрусовые",
         u"чернослив",
         u"шиповник",
         u"смородина черная",
         u"пивные дрожжи",
         u"петрушка",
         u"щавель",
         u"мята",
     }},
    {VitaminId::C,
     {
         u"цитрусовые",
         u"дыня",
         u"капуста брокколи",
         u"капуста брюссельская",
         u"смородина черная",
         u"капуста кочанная",
         u"болгарский перец",
         u"томаты",
         u"яблоки",
         u"абрикосы",
         u"печеный картофель в мундире",
         u"персики",
         u"хурма",
         u"облепиха",
         u"шиповник",
     }},
    {VitaminId::PP,
     {
         u"рыба",
         u"молочные продукты",
         u"капуста брокколи",
         u"кукуруза",
         u"пивные дрожжи",
         u"морковь",
         u"томаты",
         u"картофель",
         u"финики",
         u"петрушка",
         u"бобовые",
         u"гречневая крупа",
         u"зеленые овощи",
         u"грецкие орехи",
         u"арахис",
         u"фундук",
         u"миндаль",
     }},
    {VitaminId::B2,
     {
         u"рыба",
         u"молочные продукты",
         u"зеленые овощи",
         u"пивные дрожжи",
         u"гречневая крупа",
         u"миндаль",
         u"овес",
         u"горох",
         u"грибы",
         u"капуста брокколи",
         u"капуста кочанная",
     }},
    {VitaminId::D,
     {
         u"рыба",
         u"молочные продукты",
         u"крапива",
         u"петрушка",
     }},
    {VitaminId::K,
     {
         u"капуста брюссельская",
         u"капуста цветная",
         u"шпинат",
         u"капуста морская",
         u"томаты",
         u"шиповник",
         u"крапива",
         u"зеленый чай",
     }},
    {VitaminId::A,
     {
         u"рыба",
         u"морковь",
         u"шпинат",
         u"абрикосы",
         u"капуста брокколи",
         u"дыня",
         u"персики",
         u"крапива",
         u"щавель",
         u"петрушка",
         u"шиповник",
         u"горох",
         u"овес",
     }},
}};
// A swapped, repeated or omitted vitamin stops the build. An omitted last entry, for instance,
// would be value-initialised to VitaminId::E, whose index 0 does not equal position 12. A repeated
// vitamin would otherwise overwrite its earlier list in vitaminSources() and leave another
// vitamin's list empty.
static_assert(keyedInVitaminOrder(SourceTable), "vitaminSources() looks lists up by position");

QStringList toStringList(std::initializer_list<std::u16string_view> foods) {
    QStringList list;
    list.reserve(int(foods.size()));
    // The cast relies on char16_t and QChar both being one 16-bit UTF-16 unit. The length is
    // passed explicitly because a string_view need not end in a null character. The constructor
    // copies the characters, so the resulting strings own their text.
    for (std::u16string_view food : foods)
        list.append(QString(reinterpret_cast<const QChar*>(food.data()), qsizetype(food.size())));
    return list;
}

} // namespace

// The lambda runs once, when the static is first initialised, and C++ makes concurrent first calls
// wait for it. The returned reference points into that static, so it stays valid while the program
// runs. The id is used as an unchecked index and must be one of the 13 enumerators.
const QStringList& vitaminSources(VitaminId id) {
    static const std::array<QStringList, VitaminCount> sources = [] {
        std::array<QStringList, VitaminCount> lists;
        for (const SourceList& entry : SourceTable)
            lists[indexOf(entry.vitamin)] = toStringList(entry.foods);
        return lists;
    }();
    return sources[indexOf(id)];
}

// Case and blanks count: for B5, "горох" gives true, while "Горох" or "горох" with a trailing
// blank gives false. Empty text matches nothing, since no list holds an empty name.
bool isSourceOf(const QString& text, VitaminId id) {
    const QStringList& sources = vitaminSources(id);
    return std::any_of(sources.begin(), sources.end(),
                       [&text](const QString& food) { return food == text; });
}

} // namespace Knowledge
