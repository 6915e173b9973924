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

// Reads the command line in two forms: raw argv bytes to recognise ASCII options, and decoded
// strings for file names. windowStart() builds on arguments() and needs both forms, while
// command() looks at argv[1] alone. The remaining functions return text for the caller to print,
// and no state is kept between calls.
QStringList arguments(int argc, char* argv[]) {
    QStringList result;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    // One LocalFree() releases the array and its strings together; on null the list stays empty.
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
            // For "velunar -style fusion -- a", i is 3, so Qt gets argv[0] to argv[2] without the
            // "--". With no "--" it gets the program name alone.
            start.qtArgc = i;
            break;
        }
    }
    const QStringList given = arguments(argc, argv);
    // Positions here are one less than in argv, as the program's name is left out. Only the first
    // "--" separates, so "velunar -- --" opens a file named "--"; value() gives an empty name when
    // nothing follows.
    const qsizetype separator = given.indexOf(QStringLiteral("--"));
    if (separator >= 0)
        start.file = given.value(separator + 1);
    else if (!given.isEmpty())
        start.file = given.first();
    return start;
}

Command command(int argc, char* argv[]) {
    if (argc < 2)
        return Command::Window;
    const char* first = argv[1];
    if (std::strcmp(first, "--report") == 0)
        return Command::Report;
    if (std::strcmp(first, "--help") == 0)
        return Command::Help;
    if (std::strcmp(first, "--version") == 0)
        return Command::Version;
    // Reading first[2] is within bounds once two characters matched: it is at least the
    // terminating zero.
    if (std::strncmp(first, "--", 2) == 0 && first[2] != '\0')
        return Command::UnknownOption;
    return Command::Window;
}

QString helpText() {
    return QStringLiteral(
        "Использование: velunar [ФАЙЛ]\n"
        "       velunar [ПАРАМЕТРЫ QT] -- [ФАЙЛ]\n"
        "       velunar --report [--] ЖУРНАЛ ОТЧЁТ.pdf\n"
        "       velunar --help | --version\n"
        "\n"
        "Велунар: тест на авитаминоз по симптомам и дневник питания.\n"
        "\n"
        "  ФАЙЛ          файл результатов; окно открывается с ним на странице «Рацион питания».\n"
        "                Имя берётся как есть, даже «-platform»; имя, которое начинается с «--»,\n"
        "                пишется после «--».\n"
        "  --            всё перед ним получает Qt (например, -platform offscreen, -style fusion,\n"
        "                -reverse), всё после — ФАЙЛ.\n"
        "  --report ЖУРНАЛ ОТЧЁТ.pdf\n"
        "                записывает отчёт журнала в PDF без окна (дисплей не нужен); «-» вместо\n"
        "                ОТЧЁТ.pdf выводит PDF на стандартный вывод. Код выхода 0, при ошибке 1\n"
        "                и причина в stderr.\n"
        "  --help        эта справка.\n"
        "  --version     версия программы.");
}

QString unknownOptionLine(const QString& option) {
    return QStringLiteral("velunar: неизвестный параметр %1 (справка: velunar --help)").arg(option);
}

QString versionLine() {
    // VELUNAR_VERSION must be a string literal, since it is joined at compile time.
    return QStringLiteral("velunar " VELUNAR_VERSION);
}

} // namespace CommandLine
