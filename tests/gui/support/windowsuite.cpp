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

void WindowSuite::init() {
    m_window.reset();
    m_platform.emplace();
}

void WindowSuite::cleanup() {
    m_window.reset();
}
