// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 as the system converts it (ICU on Linux, the code page 1251 on Windows), to check
// the program's own table against a converter it does not share.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace SystemCodePage {

// The text in Windows-1251, or nothing when the system has no such converter or a character of
// the text has no byte there.
inline std::optional<QByteArray> encode(const QString& text) {
    QStringEncoder encoder("windows-1251");
    if (encoder.isValid()) {
        QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return bytes;
    }
#ifdef Q_OS_WIN
    if (text.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = int(text.size());
    BOOL lacking = FALSE;
    const int size =
        WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), size, nullptr,
                        &lacking);
    if (size == 0 || lacking)
        return std::nullopt;
    return bytes;
#else
    return std::nullopt;
#endif
}

// The bytes as text, or nothing when the system has no Windows-1251 converter.
inline std::optional<QString> decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    if (decoder.isValid())
        return QString(decoder.decode(bytes));
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return QString();
    const int size = MultiByteToWideChar(1251, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(size, Qt::Uninitialized);
    MultiByteToWideChar(1251, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t*>(text.data()), size);
    return text;
#else
    return std::nullopt;
#endif
}

} // namespace SystemCodePage
