// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

namespace LauncherCommandLine {

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

} // namespace

std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine) {
    std::size_t position = 0;
    bool quoted = false;
    // In the program's name a quote only groups: backslashes escape nothing there.
    for (; position < commandLine.size(); ++position) {
        const wchar_t c = commandLine[position];
        if (c == L'"')
            quoted = !quoted;
        else if (isBlank(c) && !quoted)
            break;
    }
    while (position < commandLine.size() && isBlank(commandLine[position]))
        ++position;
    return commandLine.substr(position);
}

std::wstring forProgram(std::wstring_view programPath, std::wstring_view launcherCommandLine) {
    // A Windows path holds no quote, so quoting it whole is enough.
    std::wstring commandLine = L"\"";
    commandLine += programPath;
    commandLine += L'"';
    const std::wstring_view arguments = argumentsAfterProgramName(launcherCommandLine);
    if (!arguments.empty()) {
        commandLine += L' ';
        commandLine += arguments;
    }
    return commandLine;
}

bool asksForCommand(std::wstring_view firstArgument) {
    return firstArgument.size() > 2 && firstArgument.substr(0, 2) == L"--";
}

} // namespace LauncherCommandLine
