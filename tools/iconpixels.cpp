// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the window icon's pixels as the program reads them at start-up: rows of straight RGBA
// bytes, so that no picture has to be decoded before the first frame.
// Usage: velunar_icon_pixels PICTURE.png OUTPUT.rgba
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velunar_icon_pixels PICTURE.png OUTPUT.rgba\n");
        return 2;
    }
    const QImage picture(QFile::decodeName(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "velunar_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_RGBA8888);
    QFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "velunar_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < pixels.height(); ++y)
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    return out.error() == QFile::NoError ? 0 : 1;
}
