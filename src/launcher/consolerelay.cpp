// SPDX-License-Identifier: GPL-3.0-or-later
#include "consolerelay.h"

#include <string>

namespace ConsoleRelay {

namespace {

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

void writeWide(HANDLE console, std::string_view utf8) {
    if (utf8.empty())
        return;
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    if (size <= 0)
        return;
    std::wstring text(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), size);
    DWORD written = 0;
    WriteConsoleW(console, text.data(), DWORD(text.size()), &written, nullptr);
}

} // namespace

std::size_t wholeCharactersLength(std::string_view utf8) {
    // Only the last three bytes can belong to a character that goes on in the next read.
    const std::size_t first = utf8.size() > 3 ? utf8.size() - 3 : 0;
    for (std::size_t start = utf8.size(); start > first; --start) {
        const auto byte = static_cast<unsigned char>(utf8[start - 1]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead lies further back
        const std::size_t length = sequenceLength(byte);
        return length > utf8.size() - (start - 1) ? start - 1 : utf8.size();
    }
    return utf8.size();
}

void relay(HANDLE pipe, HANDLE console) {
    std::string pending;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        pending.append(buffer, read);
        const std::size_t whole = wholeCharactersLength(pending);
        writeWide(console, std::string_view(pending).substr(0, whole));
        pending.erase(0, whole);
    }
    writeWide(console, pending);
}

} // namespace ConsoleRelay
