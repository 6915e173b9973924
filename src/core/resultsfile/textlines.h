// SPDX-License-Identifier: GPL-3.0-or-later
// Results files as text: Windows-1251 bytes to lines and back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ResultsFile {

// Windows-1251 bytes as text, every byte one character; 0x98, which has none, becomes U+0098.
QString decodeText(const QByteArray& bytes);

// Text as Windows-1251 bytes; a character the code page lacks becomes the byte 0x1A.
QByteArray encodeText(const QString& text);

// Cuts the bytes into lines: CR LF, a lone CR and a lone LF each end a line; a last line without
// an end is still a line; a byte 0 ends the text.
QStringList decodeLines(const QByteArray& bytes);

// Every line followed by CR LF, the last one too.
QByteArray encodeLines(const QStringList& lines);

} // namespace ResultsFile
