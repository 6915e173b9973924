// SPDX-License-Identifier: GPL-3.0-or-later
// One running program per user: the lock, the hand-over folder and the requests in it.
#include "platform/singleinstance.h"

#include "platform/privatestate.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

const QString SingleInstance::LockName = QStringLiteral("velunar.lock");
const QString SingleInstance::HandOverName = QStringLiteral("velunar-handover");
const QString SingleInstance::RequestSuffix = QStringLiteral(".request");

namespace {

// A request holds a path; anything longer is no request of ours.
constexpr qint64 MaxRequestBytes = 64 * 1024;
// How often a later start looks whether its request was taken.
constexpr int PollMs = 20;
// A request older than this was left by a start that died while waiting: nobody waits for it.
constexpr qint64 AbandonedRequestMs = 4 * SingleInstance::DefaultWaitMs;

const QString TakenSuffix = QStringLiteral(".taken");

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::userFolder() {
#ifdef Q_OS_WIN
    // Windows names the user's home as the runtime folder; the program's own local data folder
    // is as private and keeps the home folder clean.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !PrivateState::makeFolder(folder))
        return {};
    return folder;
#else
    // XDG_RUNTIME_DIR, or a private folder Qt makes in /tmp when the session has none. Another
    // user may have made that one first, or the session's may be open to others: then the
    // program's data folder, as private, holds the lock.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && PrivateState::isPrivateFolder(runtime))
        return runtime;
    return PrivateState::dataFolder();
#endif
}

QString SingleInstance::handOverFolder() const {
    return m_folder + QLatin1Char('/') + HandOverName;
}

SingleInstance::Start SingleInstance::start(const QString& path, int waitMs, Listening listening) {
    if (m_folder.isEmpty() || !PrivateState::makeFolder(handOverFolder()))
        return Start::Alone;
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + LockName);
    // Only a lock whose owner died is stale, however long the running program has held it.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError error = m_lock->error();
        m_lock.reset();
        if (error != QLockFile::LockFailedError)
            return Start::Alone;
        return handOver(path, waitMs);
    }
    PrivateState::tightenFile(m_folder + QLatin1Char('/') + LockName);
    if (listening == Listening::AtOnce)
        listen();
    return Start::First;
}

void SingleInstance::listen() {
    if (m_watcher || !m_lock)
        return;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::takeRequests);
    m_watcher->addPath(handOverFolder());
    // A request may have come between the lock and the watch; taken once the caller listens.
    QMetaObject::invokeMethod(this, &SingleInstance::takeRequests, Qt::QueuedConnection);
}

SingleInstance::Start SingleInstance::handOver(const QString& path, int waitMs) {
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString request = handOverFolder() + QLatin1Char('/') + name + RequestSuffix;
    if (!PrivateState::writeFile(request, path.toUtf8()).isEmpty())
        return Start::Alone;

    const QDeadlineTimer deadline(waitMs);
    while (QFileInfo::exists(request)) {
        if (deadline.hasExpired()) {
            // Whoever removes the request first decides: the running program by taking it, or
            // this start by taking it back.
            if (QFile::remove(request))
                return Start::Alone;
            break;
        }
        QThread::msleep(PollMs);
    }
    return Start::HandedOver;
}

void SingleInstance::release() {
    delete m_watcher;
    m_watcher = nullptr;
    m_lock.reset();
}

void SingleInstance::takeRequests() {
    const QDir folder(handOverFolder());
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList paths;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const bool abandoned = entry.lastModified().msecsTo(now) > AbandonedRequestMs;
        if (name.endsWith(TakenSuffix) && abandoned) {
            // Taken by a program that ended before it finished.
            QFile::remove(entry.filePath());
            continue;
        }
        if (!name.endsWith(RequestSuffix))
            continue;
        // Renamed first, so that the start that wrote it cannot take it back once it is read.
        const QString taken = entry.filePath() + TakenSuffix;
        if (!QFile::rename(entry.filePath(), taken))
            continue;
        const RegularFile::Read read = RegularFile::read(taken, MaxRequestBytes, {});
        QFile::remove(taken);
        if (read.bytes && !abandoned)
            paths.append(QString::fromUtf8(*read.bytes));
    }
    for (const QString& path : paths)
        emit fileHandedOver(path);
}
