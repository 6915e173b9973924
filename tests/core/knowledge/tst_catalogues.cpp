// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the vitamin and food catalogues and of the exact look-up by name.
#include "knowledgetesting.h"

#include "knowledge/foods.h"
#include "knowledge/vitamins.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// Checks both catalogues in two directions: from an id or position to its name, and from the name
// back again. The look-up is exact, so most rows of the two find tables are names that look right
// to a reader but differ in one character, a space or letter case. Names are also measured in the
// encoding of the results files, where each of their characters takes one byte. The tables repeat
// the catalogues in full, so a changed name or order has to be changed here too.
class TestCatalogues : public QObject {
    Q_OBJECT

private slots:
    void displayName_data();
    void displayName();
    void displayNamesHaveTheirForm();
    void onlyThreeLatinLettersInDisplayNames();
    void resultOrderMovesHToTheEnd();
    void findVitamin_data();
    void findVitamin();
    void food_data();
    void food();
    void foodNamesKeepTheirInvariants();
    void findFood_data();
    void findFood();
};

// The bytes column is the length of the whole encoded name, and codeBytes is how the encoded name
// must begin. The second shows whether a capital is Latin or Cyrillic, which cannot be seen on
// screen.
void TestCatalogues::displayName_data() {
    QTest::addColumn<VitaminId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QByteArray>("codeBytes");

    // The capitals are spelled as escapes so that a Latin look-alike cannot hide in this table.
    using V = VitaminId;
    // One letter, a space, two brackets and nine letters make the 13 bytes. C5 is the Cyrillic
    // capital in windows-1251; the Latin one would be 45.
    QTest::newRow("E") << V::E << QStringLiteral(u"\u0415 (токоферол)") << 13 << QByteArray("\xC5");
    // The byte literal is split because a hex escape takes in all hex digits that follow it:
    // written as one piece, "\xC212" would be a single escape too large for a char.
    QTest::newRow("B12") << V::B12
                         << QStringLiteral(u"\u0412"
                                           u"12 (цианокобаламин)")
                         << 20
                         << QByteArray("\xC2"
                                       "12");
    QTest::newRow("H") << V::H << QStringLiteral(u"\u041D (биотин)") << 10 << QByteArray("\xCD");
    // Here the B is Latin, unlike in B12, B6, B1 and B2, so the expected bytes are plain ASCII.
    QTest::newRow("B9") << V::B9
                        << QStringLiteral(u"\u0042"
                                          u"9 (фолиевая кислота)")
                        << 21 << QByteArray("B9");
    QTest::newRow("B6") << V::B6
                        << QStringLiteral(u"\u0412"
                                          u"6 (пиридоксин)")
                        << 15
                        << QByteArray("\xC2"
                                      "6");
    // The second of the two B codes written with a Latin letter.
    QTest::newRow("B5") << V::B5
                        << QStringLiteral(u"\u0042"
                                          u"5 (пантотеновая кислота)")
                        << 25 << QByteArray("B5");
    QTest::newRow("B1") << V::B1
                        << QStringLiteral(u"\u0412"
                                          u"1 (тиамин)")
                        << 11
                        << QByteArray("\xC2"
                                      "1");
    QTest::newRow("C") << V::C << QStringLiteral(u"\u0421 (аскорбиновая кислота)") << 24
                       << QByteArray("\xD1");
    // Both letters are Cyrillic, so the same byte is expected twice.
    QTest::newRow("PP") << V::PP << QStringLiteral(u"\u0420\u0420 (никотиновая кислота)") << 24
                        << QByteArray("\xD0\xD0");
    QTest::newRow("B2") << V::B2
                        << QStringLiteral(u"\u0412"
                                          u"2 (рибофлавин)")
                        << 15
                        << QByteArray("\xC2"
                                      "2");
    // The third and last code with a Latin letter.
    QTest::newRow("D") << V::D << QStringLiteral(u"\u0044 (кальциферол)") << 15 << QByteArray("D");
    QTest::newRow("K") << V::K << QStringLiteral(u"\u041A (филлохинон)") << 14
                       << QByteArray("\xCA");
    QTest::newRow("A") << V::A << QStringLiteral(u"\u0410 (ретинол)") << 11 << QByteArray("\xC0");
}

void TestCatalogues::displayName() {
    QFETCH(VitaminId, id);
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QByteArray, codeBytes);

    QCOMPARE(Knowledge::displayName(id), name);
    const QByteArray encoded = windows1251(Knowledge::displayName(id));
    QCOMPARE(encoded.size(), bytes);
    QCOMPARE(encoded.left(codeBytes.size()), codeBytes);
    // The space proves that the code ends here. Without this check the name of B12 would pass for
    // B1, as it begins with the same two bytes.
    QCOMPARE(encoded.at(codeBytes.size()), ' ');
    // Leads the expected name back to its id, so display and look-up cannot drift apart.
    QCOMPARE(Knowledge::findVitamin(name), std::optional<VitaminId>(id));
}

void TestCatalogues::displayNamesHaveTheirForm() {
    // Code, one space, the chemical name in lower-case Cyrillic (one or two words) in parentheses.
    const QRegularExpression form(QStringLiteral("^[^ ]{1,3} \\([а-я]+( [а-я]+)?\\)$"));
    QStringList names;
    for (VitaminId id : Knowledge::AllVitamins) {
        const QString name = Knowledge::displayName(id);
        QVERIFY2(form.match(name).hasMatch(), codeOf(id));
        // A repeated name would make the look-up by name ambiguous. The names seen so far are
        // searched one by one, which is fast enough for 13 vitamins.
        QVERIFY2(!names.contains(name), codeOf(id));
        names.append(name);
    }
}

void TestCatalogues::onlyThreeLatinLettersInDisplayNames() {
    // Collects every Latin letter with the code of its vitamin, then compares the whole list. An
    // additional Latin letter fails the test just as a missing one does.
    QStringList latin;
    for (VitaminId id : Knowledge::AllVitamins) {
        for (QChar c : Knowledge::displayName(id)) {
            // Digits, spaces and brackets are not letters and pass through both branches
            // unchecked.
            if (c.isLetter() && c.unicode() < 0x80)
                latin.append(QLatin1String(codeOf(id)) + u':' + c);
            else if (c.isLetter())
                QVERIFY2(isCyrillicLetter(c), codeOf(id));
        }
    }
    QCOMPARE(latin,
             QStringList({QStringLiteral("B9:B"), QStringLiteral("B5:B"), QStringLiteral("D:D")}));
}

void TestCatalogues::resultOrderMovesHToTheEnd() {
    // The expected order is derived from AllVitamins, so the other vitamins must keep their places
    // among themselves. A lost or repeated entry in ResultOrder fails as well.
    QList<VitaminId> expected(Knowledge::AllVitamins.begin(), Knowledge::AllVitamins.end());
    expected.removeOne(VitaminId::H);
    expected.append(VitaminId::H);
    QCOMPARE(QList<VitaminId>(Knowledge::ResultOrder.begin(), Knowledge::ResultOrder.end()),
             expected);
}

// Rows that expect no match carry V::E only as a filler, because the test reads the id just for
// rows with found set to true.
void TestCatalogues::findVitamin_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<VitaminId>("id");

    using V = VitaminId;
    // B9 and B5 are stored with a Latin B, so here the Cyrillic look-alike is the wrong one. From
    // B12 on it is the other way round.
    QTest::newRow("B9 with Latin B") << QStringLiteral(u"B9 (фолиевая кислота)") << true << V::B9;
    QTest::newRow("B9 with Cyrillic В") << QStringLiteral(u"\u0412"
                                                          u"9 (фолиевая кислота)")
                                        << false << V::E;
    QTest::newRow("B5 with Cyrillic В") << QStringLiteral(u"\u0412"
                                                          u"5 (пантотеновая кислота)")
                                        << false << V::E;
    QTest::newRow("B12 with Latin B") << QStringLiteral(u"B12 (цианокобаламин)") << false << V::E;
    QTest::newRow("B6 with Latin B") << QStringLiteral(u"B6 (пиридоксин)") << false << V::E;
    QTest::newRow("E with Latin E") << QStringLiteral(u"E (токоферол)") << false << V::E;
    QTest::newRow("C with Latin C") << QStringLiteral(u"C (аскорбиновая кислота)") << false << V::E;
    QTest::newRow("H with Latin H") << QStringLiteral(u"H (биотин)") << false << V::E;
    QTest::newRow("K with Latin K") << QStringLiteral(u"K (филлохинон)") << false << V::E;
    QTest::newRow("A with Latin A") << QStringLiteral(u"A (ретинол)") << false << V::E;
    QTest::newRow("PP with Latin P twice")
        << QStringLiteral(u"PP (никотиновая кислота)") << false << V::E;
    // One right letter out of two is not enough; the mixed spelling looks the same on screen.
    QTest::newRow("PP with one Latin P")
        << QStringLiteral(u"\u0420P (никотиновая кислота)") << false << V::E;
    QTest::newRow("D with Cyrillic Д") << QStringLiteral(u"\u0414 (кальциферол)") << false << V::E;
    // Spaces around the name are not trimmed before the comparison.
    QTest::newRow("trailing space") << QStringLiteral(u"\u041D (биотин) ") << false << V::E;
    QTest::newRow("leading space") << QStringLiteral(u" \u041D (биотин)") << false << V::E;
    QTest::newRow("chemical name in capitals")
        << QStringLiteral(u"\u041D (БИОТИН)") << false << V::E;
    // Case is not folded either, in the code or in the chemical name above.
    QTest::newRow("lower-case code") << QStringLiteral(u"\u043A (филлохинон)") << false << V::E;
    // The code and the chemical name do not match alone; the text must be the full display name.
    QTest::newRow("code alone") << QStringLiteral(u"\u041A") << false << V::E;
    QTest::newRow("chemical name alone") << QStringLiteral(u"филлохинон") << false << V::E;
    QTest::newRow("empty") << QString() << false << V::E;
    // A plain Latin D is right here, while K in the next row needs the Cyrillic letter.
    QTest::newRow("D found") << QStringLiteral(u"D (кальциферол)") << true << V::D;
    QTest::newRow("K found") << QStringLiteral(u"\u041A (филлохинон)") << true << V::K;
}

void TestCatalogues::findVitamin() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(VitaminId, id);

    const std::optional<VitaminId> result = Knowledge::findVitamin(text);
    QCOMPARE(result.has_value(), found);
    // An empty optional must not be dereferenced, so the id is compared only where a match was
    // expected and found.
    if (found)
        QCOMPARE(*result, id);
}

// Positions count from 0 and are the values findFood returns. A food put in the middle moves all
// later positions, here, in findFood_data and in the table of marks. The bytes equal the number of
// characters, spaces included: "болгарский перец" is 10 + 1 + 5 = 16.
void TestCatalogues::food_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");

    QTest::newRow("абрикосы") << 0 << QStringLiteral(u"абрикосы") << 8;
    QTest::newRow("арахис") << 1 << QStringLiteral(u"арахис") << 6;
    QTest::newRow("бананы") << 2 << QStringLiteral(u"бананы") << 6;
    QTest::newRow("бобовые") << 3 << QStringLiteral(u"бобовые") << 7;
    QTest::newRow("болгарский перец") << 4 << QStringLiteral(u"болгарский перец") << 16;
    QTest::newRow("горох") << 5 << QStringLiteral(u"горох") << 5;
    QTest::newRow("грецкие орехи") << 6 << QStringLiteral(u"грецкие орехи") << 13;
    QTest::newRow("гречневая крупа") << 7 << QStringLiteral(u"гречневая крупа") << 15;
    QTest::newRow("грибы") << 8 << QStringLiteral(u"грибы") << 5;
    QTest::newRow("дыня") << 9 << QStringLiteral(u"дыня") << 4;
    QTest::newRow("зеленые овощи") << 10 << QStringLiteral(u"зеленые овощи") << 13;
    QTest::newRow("зеленый чай") << 11 << QStringLiteral(u"зеленый чай") << 11;
    QTest::newRow("изюм") << 12 << QStringLiteral(u"изюм") << 4;
    QTest::newRow("капуста брокколи") << 13 << QStringLiteral(u"капуста брокколи") << 16;
    QTest::newRow("капуста брюссельская") << 14 << QStringLiteral(u"капуста брюссельская") << 20;
    QTest::newRow("капуста кочанная") << 15 << QStringLiteral(u"капуста кочанная") << 16;
    QTest::newRow("капуста морская") << 16 << QStringLiteral(u"капуста морская") << 15;
    QTest::newRow("капуста цветная") << 17 << QStringLiteral(u"капуста цветная") << 15;
    QTest::newRow("картофель") << 18 << QStringLiteral(u"картофель") << 9;
    QTest::newRow("крапива") << 19 << QStringLiteral(u"крапива") << 7;
    QTest::newRow("кукуруза") << 20 << QStringLiteral(u"кукуруза") << 8;
    QTest::newRow("миндаль") << 21 << QStringLiteral(u"миндаль") << 7;
    QTest::newRow("молочные продукты") << 22 << QStringLiteral(u"молочные продукты") << 17;
    QTest::newRow("морковь") << 23 << QStringLiteral(u"морковь") << 7;
    QTest::newRow("мята") << 24 << QStringLiteral(u"мята") << 4;
    QTest::newRow("облепиха") << 25 << QStringLiteral(u"облепиха") << 8;
    QTest::newRow("овес") << 26 << QStringLiteral(u"овес") << 4;
    QTest::newRow("отруби") << 27 << QStringLiteral(u"отруби") << 6;
    QTest::newRow("персики") << 28 << QStringLiteral(u"персики") << 7;
    QTest::newRow("петрушка") << 29 << QStringLiteral(u"петрушка") << 8;
    // The longest name: 7 + 9 + 1 + 7 letters and three spaces make 27.
    QTest::newRow("печеный картофель в мундире")
        << 30 << QStringLiteral(u"печеный картофель в мундире") << 27;
    QTest::newRow("пивные дрожжи") << 31 << QStringLiteral(u"пивные дрожжи") << 13;
    QTest::newRow("пшено") << 32 << QStringLiteral(u"пшено") << 5;
    QTest::newRow("растительные масла") << 33 << QStringLiteral(u"растительные масла") << 18;
    // The shortest name, with 3 letters.
    QTest::newRow("рис") << 34 << QStringLiteral(u"рис") << 3;
    QTest::newRow("рыба") << 35 << QStringLiteral(u"рыба") << 4;
    QTest::newRow("смородина черная") << 36 << QStringLiteral(u"смородина черная") << 16;
    QTest::newRow("спаржа") << 37 << QStringLiteral(u"спаржа") << 6;
    QTest::newRow("томаты") << 38 << QStringLiteral(u"томаты") << 6;
    QTest::newRow("тыква") << 39 << QStringLiteral(u"тыква") << 5;
    QTest::newRow("финики") << 40 << QStringLiteral(u"финики") << 6;
    QTest::newRow("фундук") << 41 << QStringLiteral(u"фундук") << 6;
    QTest::newRow("хурма") << 42 << QStringLiteral(u"хурма") << 5;
    QTest::newRow("цитрусовые") << 43 << QStringLiteral(u"цитрусовые") << 10;
    QTest::newRow("чернослив") << 44 << QStringLiteral(u"чернослив") << 9;
    QTest::newRow("шиповник") << 45 << QStringLiteral(u"шиповник") << 8;
    QTest::newRow("шпинат") << 46 << QStringLiteral(u"шпинат") << 6;
    QTest::newRow("щавель") << 47 << QStringLiteral(u"щавель") << 6;
    QTest::newRow("яблоки") << 48 << QStringLiteral(u"яблоки") << 6;
}

void TestCatalogues::food() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(int, bytes);

    // The size is compared first, so that a short catalogue ends the test before at() is called
    // with a position beyond its end.
    QCOMPARE(Knowledge::foodCatalogue().size(), Knowledge::FoodCount);
    QCOMPARE(Knowledge::foodCatalogue().at(position), name);
    QCOMPARE(windows1251(name).size(), bytes);
    // Finding the same position again also shows that no earlier entry has this name.
    QCOMPARE(Knowledge::findFood(name), std::optional<int>(position));
}

// Checks rules that hold across the whole list, where food() looks at single rows. They matter for
// results files, in which a name shares its line with the count and date.
void TestCatalogues::foodNamesKeepTheirInvariants() {
    const QStringList& foods = Knowledge::foodCatalogue();
    QCOMPARE(foods.size(), 49);
    // The start values lie outside the lengths expected below, so the first name replaces both.
    qsizetype shortest = 1000;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < foods.size(); ++i) {
        const QString& name = foods[i];
        // The label for failure messages is kept in a variable because constData() points into it
        // and must stay valid during the checks below.
        const QByteArray row = QByteArray::number(i) + ' ' + name.toUtf8();
        // Lower-case Cyrillic words with single spaces, never "ё", nothing that splits a food line.
        for (QChar c : name)
            QVERIFY2(c == u' ' || (c >= u'а' && c <= u'я'), row.constData());
        QVERIFY2(!name.startsWith(u' ') && !name.endsWith(u' '), row.constData());
        QVERIFY2(!name.contains(u"  "), row.constData());
        // The helper returns an empty array when a text cannot be encoded, so such a name fails
        // here with size 0.
        QCOMPARE(windows1251(name).size(), name.size());
        shortest = std::min(shortest, name.size());
        longest = std::max(longest, name.size());
        // Alphabetical order is also ascending byte order, and it leaves no room for repeats.
        if (i > 0)
            QVERIFY2(windows1251(foods[i - 1]) < windows1251(name), row.constData());
    }
    // These are the lengths of "рис" and "печеный картофель в мундире". A new food outside this
    // range must change the numbers knowingly, as any layout that gives names a fixed width
    // depends on them.
    QCOMPARE(shortest, 3);
    QCOMPARE(longest, 27);
}

// A position of -1 stands for no match. The misses are near ones, to show that the text is neither
// trimmed nor folded nor matched in part.
void TestCatalogues::findFood_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    QTest::newRow("рыба") << QStringLiteral(u"рыба") << 35;
    QTest::newRow("capital first letter") << QStringLiteral(u"Рыба") << -1;
    QTest::newRow("all capitals") << QStringLiteral(u"РЫБА") << -1;
    QTest::newRow("trailing space") << QStringLiteral(u"рыба ") << -1;
    QTest::newRow("leading space") << QStringLiteral(u" рыба") << -1;
    // The last letter is Latin and sits in a literal of its own, so that it can be told from the
    // Cyrillic one.
    QTest::newRow("Latin a for Cyrillic а") << QStringLiteral(u"рыб"
                                                              u"a")
                                            << -1;
    QTest::newRow("prefix of a name") << QStringLiteral(u"рыб") << -1;
    QTest::newRow("зеленые овощи") << QStringLiteral(u"зеленые овощи") << 10;
    // The catalogue spells its names without ё, and the look-up does not treat ё and е as equal.
    QTest::newRow("зелёные овощи with ё") << QStringLiteral(u"зел\u0451ные овощи") << -1;
    QTest::newRow("смородина черная") << QStringLiteral(u"смородина черная") << 36;
    QTest::newRow("смородина чёрная with ё") << QStringLiteral(u"смородина ч\u0451рная") << -1;
    // Two spaces between the words are not reduced to one.
    QTest::newRow("double space") << QStringLiteral(u"капуста  морская") << -1;
    QTest::newRow("картофель") << QStringLiteral(u"картофель") << 18;
    QTest::newRow("печеный картофель в мундире")
        << QStringLiteral(u"печеный картофель в мундире") << 30;
    // This is the end of a longer name and begins with another full name, yet it matches neither.
    QTest::newRow("part of the longer potato name") << QStringLiteral(u"картофель в мундире") << -1;
    // The first and last entries show that the search covers both ends of the list.
    QTest::newRow("first food") << QStringLiteral(u"абрикосы") << 0;
    QTest::newRow("last food") << QStringLiteral(u"яблоки") << 48;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("a vitamin name") << QStringLiteral(u"D (кальциферол)") << -1;
}

void TestCatalogues::findFood() {
    QFETCH(QString, text);
    QFETCH(int, position);

    const std::optional<int> found = Knowledge::findFood(text);
    // Positions start at 0, so -1 cannot be confused with a real match, and one comparison covers
    // both outcomes.
    QCOMPARE(found.value_or(-1), position);
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
