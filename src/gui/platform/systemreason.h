// SPDX-License-Identifier: GPL-3.0-or-later
// A failed call's reason in words a user can read, decided by the system's error code.
#pragma once

#include <QString>

namespace SystemReason {

// The code of the last failed call: errno, or GetLastError() on Windows. Read it first, before
// anything else can change it.
int lastCode();

// The words for the code: ours where the system's own are too vague to act on (a read-only
// disk), otherwise the system's; fallback for no code at all.
QString of(int code, const QString& fallback);

// The words for a refused write to a file: read-only disk, or no right to write.
QString accessDenied(int code);

} // namespace SystemReason
