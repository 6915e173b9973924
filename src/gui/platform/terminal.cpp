// SPDX-License-Identifier: GPL-3.0-or-later
// stderr in UTF-8, or through the console's own wide-character call on Windows.
#include "platform/terminal.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#endif

namespace Terminal {

void printError(const QString& line) {
    const QString text = line + u'\n';
#ifdef Q_OS_WIN
    // A console shows the 8-bit code page's characters only; Cyrillic needs the wide call.
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error && error != INVALID_HANDLE_VALUE && GetConsoleMode(error, &mode)) {
        DWORD written = 0;
        WriteConsoleW(error, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool writeOutput(const QByteArray& bytes) {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 && written == size_t(bytes.size());
}

} // namespace Terminal
