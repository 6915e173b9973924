// SPDX-License-Identifier: GPL-3.0-or-later
// Results files for the window tests: their lines, the bytes on disk and snapshots of a folder.
#pragma once

#include "example.h"
#include "resultsfile/textlines.h"
#include "systemcodepage.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QStringList>

namespace Fixtures {

inline const QString& VitaminE = Example::VitaminE;
inline const QString& VitaminB12 = Example::VitaminB12;
inline const QString VitaminH = QStringLiteral("Н (биотин)");
inline const QString VitaminD = QStringLiteral("D (кальциферол)");
inline const QString VitaminK = QStringLiteral("К (филлохинон)");

// The result of a test on 05.03.2012 that detected E and B12, as the program writes it.
inline QStringList exampleResult() {
    QStringList lines{QStringLiteral("Результаты тестирования 05.03.2012"),
                      QString(),
                      QStringLiteral("Выявлен авитаминоз:"),
                      QString(),
                      VitaminE,
                      VitaminB12,
                      QString(),
                      QString(),
                      QStringLiteral("Источники:"),
                      QString()};
    lines += Example::Foods;
    lines.append(QString());
    return lines;
}

// The ten foods of the example result, in file order.
inline QStringList exampleFoods() {
    return Example::Foods;
}

// An intake line as the journal save writes it: the name padded with spaces to 30 characters,
// then (count,date).
inline QString intakeLine(const QString& name, const QString& count, const QString& date) {
    QString line = name + QLatin1Char(' ');
    while (line.size() < 30)
        line += QLatin1Char(' ');
    return line + QLatin1Char('(') + count + QLatin1Char(',') + date + QLatin1Char(')');
}

// The lines of a results file of a test on testDate, without the empty line a test leaves at the
// end, as a journal has them after its first save.
inline QStringList journalLines(const QStringList& vitamins, const QStringList& foods,
                                const QString& testDate = QStringLiteral("05.03.2012")) {
    QStringList lines{QStringLiteral("Результаты тестирования ") + testDate, QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString()};
    lines += vitamins;
    lines += QStringList{QString(), QString(), QStringLiteral("Источники:"), QString()};
    lines += foods;
    return lines;
}

// The example result as the journal save writes it: every food as an intake line, with the
// count and date given for it in marks ({count, date}) or (0,) otherwise.
inline QStringList exampleJournal(const QHash<QString, QStringList>& marks = {}) {
    QStringList lines = exampleResult().mid(0, 10);
    for (const QString& food : exampleFoods()) {
        const QStringList mark = marks.value(food, {QStringLiteral("0"), QString()});
        lines.append(intakeLine(food, mark.at(0), mark.at(1)));
    }
    return lines;
}

// The bytes a results file must have on disk: Windows-1251, every line ended by CR LF. Encoded
// here rather than by the program, so that the program's own encoding is checked against it.
inline QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += SystemCodePage::encode(line).value_or(QByteArray("?unencodable?")) + "\r\n";
    return bytes;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeLines(const QString& path, const QStringList& lines) {
    return writeBytes(path, ResultsFile::encodeLines(lines));
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry below a folder with a digest of its bytes, so a test can tell that nothing on disk
// changed, appeared or went away.
inline QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path,
                       it.fileInfo().isFile()
                           ? QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256)
                           : QByteArray("folder"));
    }
    return entries;
}

} // namespace Fixtures
