// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting Windows-1251 bytes into lines and writing lines back as bytes.
#include "resultsfile/textlines.h"
#include "systemcodepage.h"

#include <QTest>

// Checks both directions between Windows-1251 bytes and text, for whole lines and for single
// characters. Decoding accepts CR LF, lone LF and lone CR as line ends, while encoding puts CR LF
// after each entry, so a file comes back unchanged only if it already uses CR LF throughout and
// ends its last line. The character table is tested against itself by round trips and, where the
// system offers a converter, against that as well.
class TestTextLines : public QObject {
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void everyByteRoundTrips();
    void everyByteAsTheSystemDecodesIt();
    void everyCharacterAsTheSystemEncodesIt();
    void fileLinesRoundTrip_data();
    void fileLinesRoundTrip();
};

void TestTextLines::decode_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // No bytes give no lines at all, while a single line end gives one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("CR LF ends lines") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lone LF ends lines") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("lone CR ends lines") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // Only CR followed directly by LF counts as one end. In the other order each ends a line,
    // which leaves an empty one between them.
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("LF LF is two ends") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR CR is two ends") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    // The first CR stands alone and the second pairs with LF, so there are two ends, not three.
    QTest::newRow("CR CR LF is two ends") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("mixed ends") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("end at the very end starts no line") << QByteArray("a\r\n") << QStringList{"a"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("two empty lines at the end") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
    QTest::newRow("empty lines kept in between")
        << QByteArray("a\r\n\r\n\r\nb") << QStringList{"a", "", "", "b"};
    QTest::newRow("spaces and tabs kept") << QByteArray("  a \t\r\n") << QStringList{"  a \t"};
    // The text stops at the zero byte, not just the line, so "ef" is dropped too. The length is
    // passed because a QByteArray made from a bare literal would itself stop at the zero.
    QTest::newRow("byte 0 inside a line ends the text")
        << QByteArray("ab\0cd\r\nef", 9) << QStringList{"ab"};
    QTest::newRow("byte 0 after a line end") << QByteArray("ab\r\n\0cd", 7) << QStringList{"ab"};
    QTest::newRow("byte 0 first") << QByteArray("\0ab", 3) << QStringList{};
    // The CR has already ended "ab", and the zero then stops the reading before LF, so no empty
    // line follows.
    QTest::newRow("byte 0 between CR and LF") << QByteArray("ab\r\0\ncd", 7) << QStringList{"ab"};
    QTest::newRow("Cyrillic in Windows-1251")
        << QByteArray("\xc8\xf1\xf2\xee\xf7\xed\xe8\xea\xe8:\r\n\xf0\xfb\xe1\xe0")
        << QStringList{QStringLiteral("Источники:"), QStringLiteral("рыба")};
    // The code page assigns no character to 0x98; it is kept as U+0098 so that the byte can be
    // written back.
    QTest::newRow("yo and the undefined byte 0x98")
        << QByteArray("\xa8\xb8\x98") << QStringList{QStringLiteral("Ёё") + QChar(0x98)};
}

void TestTextLines::decode() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(ResultsFile::decodeLines(bytes), lines);
}

void TestTextLines::encode_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no lines") << QStringList{} << QByteArray();
    QTest::newRow("one empty line") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("last line ends too") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty lines kept") << QStringList{"a", "", ""} << QByteArray("a\r\n\r\n\r\n");
    // Entries are not searched for line ends. These two entries would read back as four lines:
    // "a", "b", an empty one and "c".
    QTest::newRow("entry with CR LF written unchanged")
        << QStringList{"a\r\nb\r\n", "c"} << QByteArray("a\r\nb\r\n\r\nc\r\n");
    QTest::newRow("entry with lone LF written unchanged")
        << QStringList{"a\nb"} << QByteArray("a\nb\r\n");
    QTest::newRow("Cyrillic in Windows-1251")
        << QStringList{QStringLiteral("Е (токоферол)")}
        << QByteArray("\xc5 (\xf2\xee\xea\xee\xf4\xe5\xf0\xee\xeb)\r\n");
    QTest::newRow("U+0098 is the byte 0x98")
        << QStringList{QString(QChar(0x98))} << QByteArray("\x98\r\n");
    QTest::newRow("euro, quotes, dash, numero and yo")
        << QStringList{QStringLiteral("€„“”–—№Ёё")}
        << QByteArray("\x88\x84\x93\x94\x96\x97\xb9\xa8\xb8\r\n");
    // SUB is the byte 0x1A. Each of the three characters gives one, so the text keeps its length
    // and nothing is dropped silently.
    QTest::newRow("characters the code page lacks become SUB")
        << QStringList{QStringLiteral("ä中") + QChar(0x81)} << QByteArray("\x1a\x1a\x1a\r\n");
    // The character takes two UTF-16 units in the string but must give one byte. The expected
    // literal is split because "b" is a hex digit and would be read as part of the escape.
    QTest::newRow("a character beyond 16 bits is one SUB")
        << QStringList{QStringLiteral("a\U0001F600b")}
        << QByteArray("a\x1a"
                      "b\r\n");
    // Half of a pair is replaced alone, and the "x" after it must not be swallowed as its other
    // half.
    QTest::newRow("a lone surrogate is one SUB")
        << QStringList{QString(QChar(0xd800)) + u'x'} << QByteArray("\x1ax\r\n");
}

void TestTextLines::encode() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ResultsFile::encodeLines(lines), bytes);
}

// Puts 253 byte values on one line: zero is left out because it ends the text, CR and LF because
// they end the line.
void TestTextLines::everyByteRoundTrips() {
    QByteArray bytes;
    for (int value = 1; value <= 255; ++value) {
        if (value != '\r' && value != '\n')
            bytes.append(char(value));
    }
    const QStringList lines = ResultsFile::decodeLines(bytes);
    QCOMPARE(lines.size(), 1);
    // One character per byte, so nothing was merged or dropped.
    QCOMPARE(lines.first().size(), bytes.size());
    QCOMPARE(ResultsFile::encodeLines(lines), bytes + "\r\n");
}

// The table against the system's own converter; where the system has none, only the round trip
// above is left to check.
void TestTextLines::everyByteAsTheSystemDecodesIt() {
    QByteArray bytes;
    for (int value = 0; value <= 255; ++value)
        bytes.append(char(value));
    const std::optional<QString> expected = SystemCodePage::decode(bytes);
    if (!expected)
        QSKIP("this system has no Windows-1251 converter of its own");
    const QString decoded = ResultsFile::decodeText(bytes);
    QCOMPARE(decoded.size(), 256);
    for (int value = 0; value <= 255; ++value) {
        const QByteArray row = "byte 0x" + QByteArray::number(value, 16);
        QVERIFY2(decoded.at(value) == expected->at(value), row.constData());
    }
}

// Goes character by character, so a failure names the exact code point. The program's own result
// is checked for each value even when the system gives nothing to compare with.
void TestTextLines::everyCharacterAsTheSystemEncodesIt() {
    QByteArray bytes;
    for (int value = 0; value <= 255; ++value)
        bytes.append(char(value));
    const QString characters = ResultsFile::decodeText(bytes);
    for (int value = 0; value <= 255; ++value) {
        const QString character = characters.at(value);
        const QByteArray row = "U+" + QByteArray::number(character.at(0).unicode(), 16);
        QVERIFY2(ResultsFile::encodeText(character) == QByteArray(1, char(value)), row.constData());
        // The system may lack the character of 0x98, which this table keeps on purpose.
        const std::optional<QByteArray> expected = SystemCodePage::encode(character);
        if (expected)
            QVERIFY2(*expected == QByteArray(1, char(value)), row.constData());
    }
}

// Both rows use CR LF only and end their last line. A lone LF would come back as CR LF and fail
// the comparison.
void TestTextLines::fileLinesRoundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");

    // The final empty line must survive as an entry of its own, or the second CR LF would be lost
    // on writing.
    QTest::newRow("results file ending in two line ends")
        << QByteArray("\xd0\xe5 05.03.2012\r\n\r\n\xc8:\r\n\r\n\xf0\xfb\xe1\xe0\r\n\r\n");
    QTest::newRow("journal without final empty line")
        << QByteArray("x\r\n\r\n\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");
}

void TestTextLines::fileLinesRoundTrip() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(ResultsFile::encodeLines(ResultsFile::decodeLines(bytes)), bytes);
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
