// SPDX-License-Identifier: GPL-3.0-or-later
// stderr and stdout in UTF-8, or through the console's own wide-character call on Windows.
#include "platform/terminal.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#endif

namespace Terminal {

namespace {

void printLine(const QString& line, FILE* stream) {
    const QString text = line + u'\n';
#ifdef Q_OS_WIN
    // A console shows the 8-bit code page's characters only; Cyrillic needs the wide call.
    HANDLE console = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (console && console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
        DWORD written = 0;
        WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printError(const QString& line) {
    printLine(line, stderr);
}

void printOutput(const QString& text) {
    printLine(text, stdout);
}

bool writeOutput(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 && written == size_t(bytes.size());
}

} // namespace Terminal
