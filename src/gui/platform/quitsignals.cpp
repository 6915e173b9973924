// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP through a socket pair into the event loop.
#include "platform/quitsignals.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> QuitSignalNumbers = {SIGTERM, SIGINT, SIGHUP};

// The handler's end [0] and the event loop's end [1]; -1 while nobody listens.
int signalSockets[2] = {-1, -1};
// What each signal did before, given back at the end.
std::array<struct sigaction, QuitSignalNumbers.size()> previousActions = {};

// Only async-signal-safe calls: write() of one byte, errno kept for the code it interrupted.
extern "C" void writeSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

bool prepare(int fd) {
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    // One listener at a time: the handler knows a single socket.
    if (signalSockets[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    if (!prepare(signalSockets[0]) || !prepare(signalSockets[1])) {
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets[0] = signalSockets[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < QuitSignalNumbers.size(); ++i) {
        ::sigaction(QuitSignalNumbers[i], nullptr, &previousActions[i]);
        // A signal ignored from the start stays ignored, as nohup asks of SIGHUP.
        if (previousActions[i].sa_handler != SIG_IGN)
            ::sigaction(QuitSignalNumbers[i], &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < QuitSignalNumbers.size(); ++i)
        ::sigaction(QuitSignalNumbers[i], &previousActions[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void QuitSignals::readSignals() {
    char byte = 0;
    while (::read(signalSockets[1], &byte, 1) == 1)
        emit quitRequested(static_cast<unsigned char>(byte));
}

#else

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {}

QuitSignals::~QuitSignals() = default;

void QuitSignals::readSignals() {}

#endif
