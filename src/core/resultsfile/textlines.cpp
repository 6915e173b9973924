// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 bytes cut into lines, and lines joined back into bytes.
#include "resultsfile/textlines.h"

#include <algorithm>
#include <array>

namespace ResultsFile {

namespace {

// The characters of the bytes 0x80 to 0xFF; below 0x80 a byte is its own character. Byte 0x98 has
// no character in Windows-1251 and stands for U+0098, so that it is written back unchanged. The
// table lives here rather than in a codec because Qt builds without ICU, as most on Windows, have
// no Windows-1251 codec at all.
constexpr std::array<char16_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

// What a character that Windows-1251 cannot hold is written as: the SUB control character.
constexpr char Substitute = 0x1A;

} // namespace

QString decodeText(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value < 0x80 ? QChar(value) : QChar(HighHalf[value - 0x80]);
    }
    return text;
}

QByteArray encodeText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
            continue;
        }
        // A character beyond the first 65536 is one substitute, not one per half.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        const auto* found = std::find(HighHalf.begin(), HighHalf.end(), unit);
        bytes.append(found == HighHalf.end() ? Substitute
                                             : char(0x80 + (found - HighHalf.begin())));
    }
    return bytes;
}

QStringList decodeLines(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    const QString decoded = decodeText(zero < 0 ? bytes : bytes.left(zero));

    QStringList lines;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < decoded.size()) {
        const QChar c = decoded.at(pos);
        if (c != u'\r' && c != u'\n') {
            ++pos;
            continue;
        }
        lines.append(decoded.sliced(start, pos - start));
        // Only CR followed by LF is one line end; LF followed by CR is two.
        const bool pair = c == u'\r' && pos + 1 < decoded.size() && decoded.at(pos + 1) == u'\n';
        pos += pair ? 2 : 1;
        start = pos;
    }
    if (start < decoded.size())
        lines.append(decoded.sliced(start));
    return lines;
}

QByteArray encodeLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return encodeText(text);
}

} // namespace ResultsFile
