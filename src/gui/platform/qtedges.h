// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform edges, built on Qt.
#pragma once

#include "platform/edges.h"

#include <QPointer>
#include <QSettings>

#include <memory>

class QFileDialog;
class QWidget;

class QtMessages : public Messages {
public:
    void inform(const QString& text) override;
    void error(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askAfterError(const QString& text) override;
    Choice askYesNoCancel(const QString& text) override;
};

// Both dialogs live as long as the window, so each offers the name chosen in it last, in the
// folder of the last file used by either (the user's documents before any).
class QtFileDialogs : public FileDialogs {
public:
    QtFileDialogs();
    ~QtFileDialogs() override;
    // The window the dialogs belong to; set before the first dialog runs.
    void setOwner(QWidget* owner) { m_owner = owner; }
    std::optional<QString> askSavePath() override;
    std::optional<QString> askSavePathOffering(const QString& proposedPath) override;
    std::optional<QString> askOpenPath() override;
    std::optional<QString> askReportPath(const QString& proposedName) override;
    void useFolderOf(const QString& path) override;

    QString folder() const { return m_folder; }
    // The dialogs as they will open, for a look before they run.
    QFileDialog* saveDialog();
    QFileDialog* openDialog();
    QFileDialog* reportDialog(const QString& proposedName);

private:
    std::optional<QString> run(QFileDialog* dialog);
    void startInFolder(QFileDialog* dialog);
    QWidget* m_owner = nullptr;
    QString m_folder;
    QPointer<QFileDialog> m_saveDialog;
    QPointer<QFileDialog> m_openDialog;
    QPointer<QFileDialog> m_reportDialog;
};

class SystemClock : public Clock {
public:
    QDate today() const override;
    QDateTime now() const override;
};

// The value "путь": in the registry key Software\Велунар on Windows, in the program's own
// settings file elsewhere; tests name a settings file of their own. A settings file that exists
// and is no regular file (a FIFO, a device, a folder) is never opened, since reading one can
// block for ever: the program then runs as with no setting, and stores none.
class SettingsJournalSetting : public JournalSetting {
public:
    SettingsJournalSetting();
    explicit SettingsJournalSetting(const QString& iniPath);
    Value read() override;
    void write(const QString& path) override;

    // The settings file of a run on this system; empty where the setting is in the registry.
    static QString userIniPath();

private:
    bool usable() const;

    QString m_iniPath;
    std::unique_ptr<QSettings> m_settings;
};

class DiskFileStore : public FileStore {
public:
    ReadResult read(const QString& path) override;
    QString write(const QString& path, const QByteArray& bytes) override;
    QString writeBeside(const QString& path, const QByteArray& bytes,
                        const QString& companion) override;
    bool isFile(const QString& path) override;

private:
    QString m_companion; // the file the one being written belongs with, while writeBeside() runs
};

class DesktopWebOpener : public WebOpener {
public:
    void open(const QUrl& url) override;
};

class ThreadPause : public Pause {
public:
    void pause(int milliseconds) override;
};
