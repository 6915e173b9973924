// Results files used by the window tests, as the bytes on disk.
#pragma once

#include "test/textlines.h"

#include <QFile>
#include <QStringList>

namespace Fixtures {

// The result of a test on 05.03.2012 that detected E and B12, as the program writes it.
inline QStringList exampleResult()
{
    return {QStringLiteral("Результаты тестирования 05.03.2012"),
            QString(),
            QStringLiteral("Выявлен авитаминоз:"),
            QString(),
            QStringLiteral("Е (токоферол)"),
            QStringLiteral("В12 (цианокобаламин)"),
            QString(),
            QString(),
            QStringLiteral("Источники:"),
            QString(),
            QStringLiteral("арахис"),
            QStringLiteral("зеленые овощи"),
            QStringLiteral("капуста морская"),
            QStringLiteral("миндаль"),
            QStringLiteral("молочные продукты"),
            QStringLiteral("овес"),
            QStringLiteral("пивные дрожжи"),
            QStringLiteral("растительные масла"),
            QStringLiteral("рыба"),
            QStringLiteral("шиповник"),
            QString()};
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeLines(const QString& path, const QStringList& lines)
{
    return writeBytes(path, EncodeLines(lines));
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace Fixtures
