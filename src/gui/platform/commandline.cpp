// SPDX-License-Identifier: GPL-3.0-or-later
// Arguments in the program's own hands, the file's and Qt's apart.
#include "platform/commandline.h"

#include <QFile>

#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace CommandLine {

QStringList arguments(int argc, char* argv[]) {
    QStringList result;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            result.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        result.append(QFile::decodeName(argv[i]));
#endif
    return result;
}

WindowStart windowStart(int argc, char* argv[]) {
    WindowStart start;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            start.qtArgc = i;
            break;
        }
    }
    const QStringList given = arguments(argc, argv);
    const qsizetype separator = given.indexOf(QStringLiteral("--"));
    if (separator >= 0)
        start.file = given.value(separator + 1);
    else if (!given.isEmpty())
        start.file = given.first();
    return start;
}

} // namespace CommandLine
