// SPDX-License-Identifier: GPL-3.0-or-later
// The saves this computer made of each journal, kept until the journal is seen to hold them: a
// sync program that set one aside as a conflict copy is then recognised by its bytes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class OwnSaveStore {
public:
    struct Save {
        QDateTime madeAt;
        QByteArray base;  // the file as the save found it
        QByteArray saved; // what the save wrote
        bool operator==(const Save&) const = default;
    };

    // The program's data folder of this user.
    OwnSaveStore();
    explicit OwnSaveStore(const QString& folder);

    // The saves of that journal, oldest first; none when the record cannot be read.
    QList<Save> saves(const QString& journalPath) const;
    // Adds a save, forgetting the oldest beyond the last MaxSaves. Empty, or the reason.
    QString add(const QString& journalPath, const Save& save);
    // Keeps only these saves of the journal. Empty, or the reason.
    QString replace(const QString& journalPath, const QList<Save>& saves);

    // The file that keeps that journal's saves.
    QString recordPath(const QString& journalPath) const;

    static constexpr int MaxSaves = 30;

private:
    QString m_folder;
};
