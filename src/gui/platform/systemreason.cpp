// SPDX-License-Identifier: GPL-3.0-or-later
// Error codes to words: the system's own, and ours where the system's hide the cause.
#include "platform/systemreason.h"

#include "texts.h"

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace SystemReason {

int lastCode() {
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

QString of(int code, const QString& fallback) {
    if (code == 0)
        return fallback;
#ifdef Q_OS_WIN
    if (code == ERROR_WRITE_PROTECT)
        return Texts::ReadOnlyDiskReason;
#else
    if (code == EROFS)
        return Texts::ReadOnlyDiskReason;
#endif
    const QString words = qt_error_string(code);
    return words.isEmpty() ? fallback : words;
}

QString accessDenied(int code) {
#ifdef Q_OS_WIN
    return of(code == ERROR_WRITE_PROTECT ? code : int(ERROR_ACCESS_DENIED), {});
#else
    // An immutable file answers EPERM; to the user it is a file they may not write, as EACCES.
    return of(code == EROFS ? code : EACCES, {});
#endif
}

} // namespace SystemReason
