// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal watched on disk: changes in place, replacements by rename, removal.
#include "session/filewatch.h"

#include <QFileInfo>

DiskFileWatch::DiskFileWatch() {
    // Any change in the folder may be the journal replaced; the session compares the bytes anyway.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskFileWatch::seeChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskFileWatch::seeChange);
}

void DiskFileWatch::watch(const QString& path) {
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (m_path.isEmpty())
        return;
    // The folder tells when the file is replaced or comes back after it was removed.
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    keepWatching();
}

void DiskFileWatch::keepWatching() {
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
}

void DiskFileWatch::seeChange() {
    if (m_path.isEmpty())
        return;
    keepWatching();
    emit changed();
}
