// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal watched on disk with QFileSystemWatcher.
#pragma once

#include "platform/edges.h"

#include <QFileSystemWatcher>

class DiskFileWatch : public FileWatch {
    Q_OBJECT
public:
    DiskFileWatch();
    void watch(const QString& path) override;

private:
    void seeChange();
    // Watches the file again once it exists: a file replaced by a rename is a new file.
    void keepWatching();

    QFileSystemWatcher m_watcher;
    QString m_path;
};
