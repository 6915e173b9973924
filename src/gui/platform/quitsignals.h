// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that ask a POSIX program to end (SIGTERM, SIGINT, SIGHUP), turned into a Qt signal.
#pragma once

#include <QObject>

class QSocketNotifier;

// While one exists, SIGTERM, SIGINT and SIGHUP no longer end the process at once: the handler
// only writes the signal's number into a socket, and quitRequested is emitted from the event loop,
// where the program can end in order. A signal ignored when it is made stays ignored. Elsewhere
// than on POSIX systems it does nothing.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    // Gives the signals back the actions they had before.
    ~QuitSignals() override;

    // False when the signals could not be caught; they then end the process as before.
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier* m_notifier = nullptr;
};
