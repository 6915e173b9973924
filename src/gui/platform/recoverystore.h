// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved marks kept in files of the per-user data folder, one per journal.
#pragma once

#include "platform/edges.h"

class FolderRecoveryStore : public RecoveryStore {
public:
    // The program's data folder of this user.
    FolderRecoveryStore();
    explicit FolderRecoveryStore(const QString& folder);

    std::optional<QByteArray> read(const QString& journalPath) override;
    bool write(const QString& journalPath, const QByteArray& record) override;
    void remove(const QString& journalPath) override;

    // The file that holds the record of that journal.
    QString recordPath(const QString& journalPath) const;

private:
    QString m_folder;
};
