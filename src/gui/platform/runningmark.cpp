// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runningmark.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace RunningMark {

void holdUntilExit() {
#ifdef Q_OS_WIN
    // The handles are never closed: the system closes them when the process ends, however it
    // ends. Only the name matters, so a mutex another start already made is as good as a new
    // one, and one that cannot be made leaves the program running all the same.
    for (const wchar_t* name : {L"Local\\Velunar.Running", L"Global\\Velunar.Running"})
        CreateMutexW(nullptr, FALSE, name);
#endif
}

} // namespace RunningMark
