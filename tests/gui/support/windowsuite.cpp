// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh platform and window for every test function of a window suite.
#include "windowsuite.h"

WindowSuite::WindowSuite() : m_platform(std::in_place), platform(*m_platform) {}

WindowDriver& WindowSuite::window() {
    if (!m_window) {
        m_window = std::make_unique<WindowDriver>(platform);
        if (!m_window->complete())
            qFatal("the window lacks controls; see the warning above");
    }
    return *m_window;
}

void WindowSuite::leaveScriptUnfinished() {
    m_scriptMayBeLeft = true;
}

void WindowSuite::init() {
    m_window.reset();
    m_platform.emplace();
    m_scriptMayBeLeft = false;
    beforeEach();
}

// A test that left an answer unused did not go the way it was written for; one that met a question
// it had no answer for went somewhere else. Either fails, unless the test said otherwise.
void WindowSuite::cleanup() {
    afterEach();
    m_window.reset();
    if (m_scriptMayBeLeft || QTest::currentTestFailed())
        return;
    const QString left = platform.unusedScript();
    if (!left.isEmpty())
        QFAIL(qPrintable(QStringLiteral("the script was not played out: ") + left));
}
