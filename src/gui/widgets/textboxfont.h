// SPDX-License-Identifier: GPL-3.0-or-later
// The application's font while a text box of the program is built.
#pragma once

#include <QFont>

// Qt lays out the empty document of every new text box in the application's font, before the box
// takes its own. While one of ours is built, the application's font is the program's, which the
// window has loaded already, so that layout does not match and load the desktop's font only to
// throw it away (a good part of the start-up's own cost). The desktop's font is back as soon as
// the box is built, and follows the desktop's changes as before.
class ProgramFontWhileBuilding {
public:
    explicit ProgramFontWhileBuilding(const QFont& programFont);
    ~ProgramFontWhileBuilding();
    ProgramFontWhileBuilding(const ProgramFontWhileBuilding&) = delete;
    ProgramFontWhileBuilding& operator=(const ProgramFontWhileBuilding&) = delete;

private:
    QFont m_desktopFont;
};
