// SPDX-License-Identifier: GPL-3.0-or-later
// Journals another program saved again in a Unicode encoding, as Notepad does by default.
#pragma once

#include <QByteArray>

#include <optional>

namespace ResultsFile {

enum class OtherEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian };

struct Recoded {
    QByteArray bytes; // the same text in Windows-1251, its line ends as they were
    OtherEncoding from;
};

// The bytes in Windows-1251 when they are UTF-8 (with or without its byte order mark) or UTF-16
// with its mark; nothing when they are none of these, when they are plain ASCII, which reads the
// same either way, or when a character has no place in Windows-1251.
std::optional<Recoded> recodedFromOtherEncoding(const QByteArray& bytes);

} // namespace ResultsFile
