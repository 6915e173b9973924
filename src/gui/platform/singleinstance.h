// SPDX-License-Identifier: GPL-3.0-or-later
// One running program per user: a later start hands its file to the running one and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QFileSystemWatcher;

// The running program holds a lock file in a per-user folder and watches a hand-over folder beside
// it. A later start finds the lock held, writes a request (the absolute path of its file in UTF-8,
// or nothing) into the hand-over folder and waits for the running program to take it. Built on Qt
// Core alone, so that it works the same wherever the program runs.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Start {
        // This is the one running program: it holds the lock and takes requests.
        First,
        // The running program took this start's request: this start ends here.
        HandedOver,
        // Nobody took the request in time, or the folder cannot be used: this start runs alone.
        Alone,
    };

    // How long a later start waits for its request to be taken.
    static constexpr int DefaultWaitMs = 3000;
    // The lock file and the hand-over folder inside the folder.
    static const QString LockName;
    static const QString HandOverName;
    // A request's name ends so; the atomic write's temporary files and taken requests do not.
    static const QString RequestSuffix;

    // folder is the per-user folder for the lock and the hand-over folder; see userFolder().
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder, or where there is none of the user's own, the program's per-user
    // data folder; created when missing. Empty when neither can be had.
    static QString userFolder();

    // When the running program starts taking requests.
    enum class Listening {
        // As soon as start() returns.
        AtOnce,
        // Once listen() is called; the lock is held meanwhile, so a later start waits.
        Later,
    };

    // Becomes the running program, or hands path (absolute, or empty for none) to the running
    // one and waits at most waitMs for it to be taken.
    Start start(const QString& path, int waitMs = DefaultWaitMs,
                Listening listening = Listening::AtOnce);
    // Watches the hand-over folder and takes the requests that came before; for the running
    // program whose start listened later. Calls after the first do nothing.
    void listen();

    QString handOverFolder() const;

    // Gives up the lock and the watch, for a program about to end without unwinding.
    void release();

signals:
    // A later start handed over this file; empty when it gave none.
    void fileHandedOver(const QString& path);

private:
    Start handOver(const QString& path, int waitMs);
    void takeRequests();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QFileSystemWatcher* m_watcher = nullptr;
};
