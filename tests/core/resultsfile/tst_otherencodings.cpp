// SPDX-License-Identifier: GPL-3.0-or-later
// Journals saved again as UTF-8 or UTF-16 read in Windows-1251; everything else is left alone.
#include "resultsfile/otherencodings.h"
#include "resultsfile/textlines.h"

#include <QStringEncoder>
#include <QTest>

// Checks that journal bytes in UTF-8 or UTF-16 are recognised and turned into Windows-1251, and
// that other bytes give no result. One sample text is encoded in each supported way and must come
// back as the same Windows-1251 bytes, together with the encoding it was found in. The sample
// mixes CR LF with a lone LF and has no final line end, so tidying line ends would show as a
// difference. The enum is declared as a meta type because it travels through a test column.
Q_DECLARE_METATYPE(ResultsFile::OtherEncoding)

namespace {

// A journal's first lines, with the letters of both cases, "ё" and the dash of the notes.
const QString Text = QStringLiteral("Результаты тестирования 05.03.2012\r\n\r\n"
                                    "Выявлен авитаминоз:\r\nЁж — «ёлка» №5\nарахис (2,06.03.2012)");

// The encoder writes no byte order mark unless asked, and the two UTF-16 rows are meant to start
// with one.
QByteArray inUtf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

class TestOtherEncodings : public QObject {
    Q_OBJECT

private slots:
    void recoded_data();
    void recoded();
    void leftAlone_data();
    void leftAlone();
};

void TestOtherEncodings::recoded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ResultsFile::OtherEncoding>("from");
    // There is no mark here, so the encoding has to be told from the bytes alone.
    QTest::newRow("UTF-8") << Text.toUtf8() << ResultsFile::OtherEncoding::Utf8;
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF") + Text.toUtf8() << ResultsFile::OtherEncoding::Utf8WithMark;
    QTest::newRow("UTF-16, little-endian as Notepad writes it")
        << inUtf16(Text, QStringConverter::Utf16LE)
        << ResultsFile::OtherEncoding::Utf16LittleEndian;
    QTest::newRow("UTF-16, big-endian")
        << inUtf16(Text, QStringConverter::Utf16BE) << ResultsFile::OtherEncoding::Utf16BigEndian;
}

// The same text in Windows-1251, byte for byte, its line ends as they were.
void TestOtherEncodings::recoded() {
    QFETCH(const QByteArray, bytes);
    QFETCH(const ResultsFile::OtherEncoding, from);
    const std::optional<ResultsFile::Recoded> recoded =
        ResultsFile::recodedFromOtherEncoding(bytes);
    QVERIFY(recoded);
    QCOMPARE(recoded->from, from);
    QCOMPARE(recoded->bytes, ResultsFile::encodeText(Text));
    // Comparing with encodeText alone would pass if both sides had lost the same character to a
    // substitute; decoding back to the full text rules that out.
    QCOMPARE(ResultsFile::decodeText(recoded->bytes), Text);
}

void TestOtherEncodings::leftAlone_data() {
    QTest::addColumn<QByteArray>("bytes");
    // These bytes are not valid UTF-8: the text starts with D0 E5, and D0 needs a byte from 80 to
    // BF after it.
    QTest::newRow("Windows-1251") << ResultsFile::encodeText(Text);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain ASCII reads the same either way") << QByteArray("(2,06.03.2012)\r\n");
    // Valid UTF-8, but recoding it would lose the symbol, so nothing is returned.
    QTest::newRow("a character Windows-1251 lacks") << QStringLiteral("арахис ☺\r\n").toUtf8();
    // D0 opens a two-byte letter whose second byte is absent; one such error at the end rejects
    // the whole input.
    QTest::newRow("UTF-8 cut inside a letter") << Text.toUtf8() + QByteArray("\xD0");
    // After the two bytes of the mark a single byte is left, which is half a UTF-16 unit.
    QTest::newRow("a UTF-16 mark before an odd byte") << QByteArray("\xFF\xFE\x41", 3);
}

void TestOtherEncodings::leftAlone() {
    QFETCH(const QByteArray, bytes);
    QVERIFY(!ResultsFile::recodedFromOtherEncoding(bytes));
}

QTEST_APPLESS_MAIN(TestOtherEncodings)
#include "tst_otherencodings.moc"
