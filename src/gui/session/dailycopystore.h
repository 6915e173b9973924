// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a journal for every day it was saved, in the per-user data folder.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Each journal has a folder of its own (named from its absolute path) holding one copy per day,
// "2026-12-17.doc", made from the bytes the first save of that day replaced. The folders are
// private to the user.
class DailyCopyStore {
public:
    // The program's data folder of this user.
    DailyCopyStore();
    explicit DailyCopyStore(const QString& folder);

    // What becomes of a copy of today made by an earlier save.
    enum class Today { Stays, Replaced };
    // Keeps oldBytes as today's copy of the journal, unless there is one already (and it stays) or
    // the bytes do not read as a journal; then removes the copies no longer kept. Empty on success
    // or when nothing was to be kept, otherwise the system's reason.
    QString keepBeforeSave(const QString& journalPath, const QByteArray& oldBytes,
                           const QDate& today, Today earlierCopy = Today::Stays);

    struct Copy {
        QDate day;
        QByteArray bytes;
    };
    // The newest copy of the journal that still reads as one.
    std::optional<Copy> newestGoodCopy(const QString& journalPath) const;

    // Every copy of the journal that could be read, oldest first. Whether it reads as this very
    // journal is for its reader to tell (the history reads each once, and skips any that does not).
    QList<Copy> readableCopies(const QString& journalPath) const;

    // The folder of that journal's copies.
    QString folderOf(const QString& journalPath) const;

private:
    void removeOldCopies(const QString& folder) const;

    QString m_folder;
};
