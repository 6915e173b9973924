// SPDX-License-Identifier: GPL-3.0-or-later
// Every food against every vitamin: is it one of the vitamin's sources, does it credit the vitamin.
#pragma once

#include <array>

// Holds the expected answers as one row per food, in the same order as the positions in the food
// catalogue. A test picks the character at a vitamin's index in the marks and asks the two
// functions below what it means. The compiler refuses more than 49 rows, but with fewer the
// remaining entries would hold null pointers. It does not check the length of the marks either, so
// each text must keep its 13 characters.
struct FoodVitaminMarks {
    // Points to a string literal, which lives as long as the program, so nothing has to be freed.
    const char16_t* food;
    // One mark per vitamin in VitaminId order: x source and credited, + credited only, - source
    // only, . neither.
    const char* marks;
};

// clang-format off
inline constexpr std::array<FoodVitaminMarks, 49> FoodVitaminTable = {{
    // Mark columns: E B12 H B9 B6 B5 B1 C PP B2 D K A.
    {u"абрикосы",                     "...x...x....x"},
    {u"арахис",                       "x..x..x.x...."},
    {u"бананы",                       "..+xx...+...."},
    {u"бобовые",                      "..-x-..+-...+"},
    {u"болгарский перец",             ".......x....."},
    {u"горох",                        ".....xx..x..x"},
    {u"грецкие орехи",                "...xx.x.x...."},
    {u"гречневая крупа",              "...xxx..xx..."},
    {u"грибы",                        "...x.....x..."},
    {u"дыня",                         "...x...x....x"},
    {u"зеленые овощи",                "x..xxx..xx..."},
    {u"зеленый чай",                  "...........x."},
    {u"изюм",                         "......x......"},
    {u"капуста брокколи",             "......xxxx..x"},
    {u"капуста брюссельская",         "......xx...x."},
    {u"капуста кочанная",             "....x..x.x..."},
    {u"капуста морская",              ".x.........x."},
    {u"капуста цветная",              ".....x.....x."},
    {u"картофель",                    "....x...x...."},
    {u"крапива",                      "..........xxx"},
    {u"кукуруза",                     "....x...x...."},
    {u"миндаль",                      "x..x..x.xx..."},
    {u"молочные продукты",            ".x.x....xxx.."},
    {u"морковь",                      "...xx...x...x"},
    {u"мята",                         "......x......"},
    {u"облепиха",                     ".......x.+..+"},
    {u"овес",                         "x..x.x...x..x"},
    {u"отруби",                       "...x........."},
    {u"персики",                      ".......x....x"},
    {u"петрушка",                     "......x.x.x.x"},
    {u"печеный картофель в мундире",  ".......x....."},
    {u"пивные дрожжи",                ".xxx.xx.xx..."},
    {u"пшено",                        "....x........"},
    {u"растительные масла",           "x............"},
    {u"рис",                          "....x.x......"},
    {u"рыба",                         ".x.xxxx.xxx.x"},
    {u"смородина черная",             "......xx....."},
    {u"спаржа",                       "......x......"},
    {u"томаты",                       "..x....xx..x."},
    {u"тыква",                        "...x........."},
    {u"финики",                       "...x....x...."},
    {u"фундук",                       "...x.xx.x...."},
    {u"хурма",                        ".......x....."},
    {u"цитрусовые",                   "...x..xx....."},
    {u"чернослив",                    "......x......"},
    {u"шиповник",                     "x.....xx...xx"},
    {u"шпинат",                       "..x........xx"},
    {u"щавель",                       "......x.....x"},
    {u"яблоки",                       ".......x....."},
}};
// clang-format on

inline bool isSourceMark(char mark) {
    // For "бобовые" the marks "..-x-..+-...+" make the food a source of H, B9, B6 and PP. C and A
    // have a plus there, so they are credited without it being listed as their source.
    return mark == 'x' || mark == '-';
}

// In the same row B9, C and A are credited, while H, B6 and PP are not. Both functions answer true
// for x and false for a dot. A mistyped character also reads as neither, without any error.
inline bool isCreditMark(char mark) {
    return mark == 'x' || mark == '+';
}
