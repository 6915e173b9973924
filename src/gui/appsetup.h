// SPDX-License-Identifier: GPL-3.0-or-later
// What every start of the program sets up: names, icon, Qt's Russian texts and the real edges.
#pragma once

#include "platform/edges.h"
#include "platform/qtedges.h"
#include "session/filewatch.h"
#include "session/recoverystore.h"

class QPixmap;
class QTranslator;

// Makes the pictures of this static library's resources available; safe to call more than once.
void registerResources();

// The program's icon, 48 × 48.
QPixmap windowIconPicture();

// Call once the QApplication exists; the translator must live as long as the application.
void setUpApplication(QTranslator& qtTranslator);

// The platform edges of a real run, built on Qt.
struct RealPlatform {
    QtMessages messages;
    QtFileDialogs dialogs;
    SystemClock clock;
    SettingsJournalSetting setting;
    DiskFileStore files;
    DesktopWebOpener web;
    ThreadPause pause;
    DiskFileWatch watch;
    FolderRecoveryStore recovery;

    Platform platform() {
        return {messages, dialogs, clock, setting, files, web, pause, watch, recovery};
    }
};
