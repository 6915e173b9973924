// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 bytes cut into lines, and lines joined back into bytes.
#include "resultsfile/textlines.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ResultsFile {

QStringList decodeLines(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArray text = zero < 0 ? bytes : bytes.left(zero);

    QStringDecoder decoder("windows-1251");
    const QString decoded = decoder.decode(text);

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
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

} // namespace ResultsFile
