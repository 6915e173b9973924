// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start, from the command line to the end of the event loop: main() runs it, and
// the start-up benchmark runs it too, so that what is measured is what users wait for.
#pragma once

#include <functional>

class QWidget;

namespace Startup {

// What a caller other than main() adds to a start; nothing of what the start does changes.
struct Watch {
    // The command line is the caller's own: the start reads it as always, but opens no file and
    // gives Qt no option from it.
    bool callersCommandLine = false;
    // Called with the main window just before it is first shown.
    std::function<void(QWidget& window)> beforeShow;
};

// A report asked for on the command line, or the window: the application, the one window per
// user, the main window and the event loop. Returns the exit status.
int run(int argc, char* argv[], const Watch& watch = {});

// Runs work once the window's first frame has been painted, on the next turn of the event loop.
void afterFirstFrame(QWidget& window, std::function<void()> work);

} // namespace Startup
