// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16 journals read in Windows-1251.
#include "resultsfile/otherencodings.h"

#include "resultsfile/textlines.h"

#include <QStringDecoder>

#include <algorithm>

namespace ResultsFile {

namespace {

std::optional<QString> decoded(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    // Half a UTF-16 unit at the end would be dropped without a word.
    const bool utf16 =
        encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE;
    if (utf16 && bytes.size() % 2 != 0)
        return std::nullopt;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<OtherEncoding> encodingOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return OtherEncoding::Utf8WithMark;
    if (bytes.startsWith("\xFF\xFE"))
        return OtherEncoding::Utf16LittleEndian;
    if (bytes.startsWith("\xFE\xFF"))
        return OtherEncoding::Utf16BigEndian;
    // Russian text in Windows-1251 is never valid UTF-8: its letters are bytes of 0xC0 and up,
    // one after another, where UTF-8 wants a byte below 0xC0 after each of them.
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        return static_cast<unsigned char>(byte) < 0x80;
    });
    if (!ascii && decoded(bytes, QStringConverter::Utf8))
        return OtherEncoding::Utf8;
    return std::nullopt;
}

} // namespace

std::optional<Recoded> recodedFromOtherEncoding(const QByteArray& bytes) {
    const std::optional<OtherEncoding> encoding = encodingOf(bytes);
    if (!encoding)
        return std::nullopt;
    std::optional<QString> text;
    switch (*encoding) {
    case OtherEncoding::Utf8:
        text = decoded(bytes, QStringConverter::Utf8);
        break;
    case OtherEncoding::Utf8WithMark:
        text = decoded(QByteArrayView(bytes).sliced(3), QStringConverter::Utf8);
        break;
    case OtherEncoding::Utf16LittleEndian:
        text = decoded(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16LE);
        break;
    case OtherEncoding::Utf16BigEndian:
        text = decoded(QByteArrayView(bytes).sliced(2), QStringConverter::Utf16BE);
        break;
    }
    if (!text)
        return std::nullopt;
    QByteArray recoded = encodeText(*text);
    // A character Windows-1251 lacks would be lost: such a file is not taken for a journal.
    if (decodeText(recoded) != *text)
        return std::nullopt;
    return Recoded{std::move(recoded), *encoding};
}

} // namespace ResultsFile
