// SPDX-License-Identifier: GPL-3.0-or-later
// Paths for the system's own file calls on Windows, long ones included.
#pragma once

#include <QString>

#include <string>

namespace Win32Path {

// The path as Windows' wide calls take it: its own separators, and when it is too long for the
// old limit of MAX_PATH, absolute and cleaned in the extended form ("\\?\C:\...",
// "\\?\UNC\server\share\..."), which Windows takes whether or not long paths are enabled. A path
// already in that form, or a short one, is handed on as it is.
std::wstring of(const QString& path);

// A path the system gave back, without the extended form's prefix.
QString withoutPrefix(const QString& nativePath);

} // namespace Win32Path
