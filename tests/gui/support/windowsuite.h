// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up every window suite shares: a fresh platform for each test function and its window.
#pragma once

#include "windowdriver.h"

#include <QObject>

#include <memory>
#include <optional>

// Each test function starts on a platform of its own (scripted edges, an empty temporary folder).
// Its window is made on first use, so that a test can put files and settings in place first; it
// is closed, and the platform dropped, when the function ends. A function fails when it leaves a
// scripted answer unused or met a question it had no answer for.
class WindowSuite : public QObject {
    Q_OBJECT

protected:
    WindowSuite();
    // The window on this function's platform; a window without all its controls ends the run.
    WindowDriver& window();
    // This function's answers and dialog paths may be left unused: it checks them itself.
    void leaveScriptUnfinished();
    // What a suite does before each function, once the platform is fresh, and after it, before
    // the window closes.
    virtual void beforeEach() {}
    virtual void afterEach() {}

private:
    std::optional<TestPlatform> m_platform;

protected:
    // This function's platform. Declared after its storage: it refers into it, and each function's
    // new platform takes the place of the last.
    TestPlatform& platform;

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<WindowDriver> m_window;
    bool m_scriptMayBeLeft = false;
};
