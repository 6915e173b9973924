// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: `app` shows the main window, `bare` an empty window of the same size and
// `bare-text` one with the same menu and a line of text in the program's font; all quit at their
// first painted frame, so timing the whole process times start-up.
#include "startup.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>
#include <cstring>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>
#endif

namespace {

// Quits once the window's first frame has been painted and flushed.
int showUntilPainted(QWidget& window) {
    Startup::afterFirstFrame(window, &QCoreApplication::quit);
    window.show();
    return QApplication::exec();
}

// The main window's client area with nothing in it: what any Qt window costs.
int runBare() {
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(520, 482);
    window.setCentralWidget(client);
    return showUntilPainted(window);
}

// The floor for any window with words: the same three menu commands and one label in Times New
// Roman 13 px, so font matching and text layout are paid as the program pays them.
int runBareText() {
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Тест   "));
    window.menuBar()->addAction(QStringLiteral("Рацион питания"));
    window.menuBar()->addAction(QStringLiteral("о программе"));
    auto* client = new QWidget(&window);
    client->setFixedSize(520, 482);
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(13);
    window.setFont(font);
    auto* label = new QLabel(QStringLiteral("Велунар"), client);
    label->move(8, 8);
    window.setCentralWidget(client);
    return showUntilPainted(window);
}

#ifdef Q_OS_WIN
// This process's CPU time in microseconds (user, system) and peak memory in KiB, as
// velunar_bench_rusage prints a child's on Linux. Under Wine a child's times cannot be had once it
// has ended, so the program reports its own just before it ends.
void printOwnUsage() {
    FILETIME created, exited, kernel, user;
    PROCESS_MEMORY_COUNTERS memory{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ||
        !GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        return;
    const auto micros = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10;
    };
    std::printf("%llu %llu %llu\n", micros(user), micros(kernel),
                static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
    std::fflush(stdout);
}
#endif

int runMode(int argc, char* argv[], const std::string& mode) {
    // The program's own start, as main() runs it, from the command line on.
    if (mode == "app") {
        Startup::Watch watch;
        watch.callersCommandLine = true;
        watch.beforeShow = [](QWidget& window) {
            Startup::afterFirstFrame(window, &QCoreApplication::quit);
        };
        return Startup::run(argc, argv, watch);
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (mode == "bare")
        return runBare();
    if (mode == "bare-text")
        return runBareText();
    std::fprintf(stderr, "usage: velunar_bench_startup app|bare|bare-text [--usage]\n");
    return 2;
}

} // namespace

// "--usage" (Windows only) prints the run's own CPU time and peak memory at its end.
int main(int argc, char* argv[]) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    const bool usage = argc == 3 && std::strcmp(argv[2], "--usage") == 0;
    if (argc > 3 || (argc == 3 && !usage)) {
        std::fprintf(stderr, "usage: velunar_bench_startup app|bare|bare-text [--usage]\n");
        return 2;
    }
    const int status = runMode(argc, argv, mode);
#ifdef Q_OS_WIN
    if (usage)
        printOwnUsage();
#endif
    return status;
}
