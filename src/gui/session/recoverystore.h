// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved marks kept in files of the per-user data folder, one per window and journal.
#pragma once

#include "platform/edges.h"

#include <QLockFile>

#include <memory>

class FolderRecoveryStore : public RecoveryStore {
public:
    // The program's data folder of this user; the window is this process.
    FolderRecoveryStore();
    // owner tells this window's records from those of other windows using the same folder.
    explicit FolderRecoveryStore(const QString& folder, const QString& owner = {});
    ~FolderRecoveryStore() override;

    QList<Found> find(const QString& journalPath) override;
    bool write(const QString& journalPath, const QByteArray& record) override;
    void remove(const QString& journalPath) override;
    void drop(const QString& key) override;
    QString keepAside(const QString& key) override;

    // The file that holds this window's record of that journal.
    QString recordPath(const QString& journalPath) const;

private:
    QString journalKey(const QString& journalPath) const;
    bool isOwnersRecord(const QString& fileName, const QString& journal) const;
    bool ownerIsGone(const QString& owner) const;
    QString lockPath(const QString& owner) const;

    QString m_folder;
    QString m_owner;
    // Held while this window may have records: others see by it that the window still runs.
    std::unique_ptr<QLockFile> m_ownerLock;
};
