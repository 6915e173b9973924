// SPDX-License-Identifier: GPL-3.0-or-later
// Scripted platform edges for the window tests: they record what was asked and answer from queues.
#pragma once

#include "platform/edges.h"
#include "platform/qtedges.h"
#include "session/recoverystore.h"

#include <QFont>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

// Fails the current test when a question came unexpected; a window suite also fails a test that
// left a queued answer unused.
class ScriptedMessages : public Messages {
public:
    QStringList informed;
    QStringList errors;
    QStringList questions;
    QQueue<bool> answers;
    // Questions that found no answer queued.
    QStringList unexpected;

    void inform(const QString& text) override { informed.append(text); }
    void error(const QString& text) override { errors.append(text); }
    bool askYesNo(const QString& text) override {
        questions.append(text);
        if (answers.isEmpty()) {
            unexpected.append(text);
            QTest::qFail("a question was asked that the test did not expect", __FILE__, __LINE__);
            return false;
        }
        return answers.dequeue();
    }
    // An error that ends in a question: recorded with the errors, answered from the same queue
    // as askYesNo.
    bool askAfterError(const QString& text) override {
        errors.append(text);
        if (answers.isEmpty()) {
            unexpected.append(text);
            QTest::qFail("an error asked a question the test did not expect", __FILE__, __LINE__);
            return false;
        }
        return answers.dequeue();
    }
    // The answers to a question with Cancel: closing with unsaved marks, and marks left by an
    // earlier run.
    QQueue<Choice> choices;
    // Runs while the next such question is open, as things that happen meanwhile would.
    std::function<void()> whileAsking;
    Choice askYesNoCancel(const QString& text) override {
        questions.append(text);
        if (whileAsking)
            std::exchange(whileAsking, {})();
        if (choices.isEmpty()) {
            unexpected.append(text);
            QTest::qFail("a question was asked that the test did not expect", __FILE__, __LINE__);
            return Choice::Cancel;
        }
        return choices.dequeue();
    }
};

class ScriptedDialogs : public FileDialogs {
public:
    // An empty string stands for "cancelled".
    QQueue<QString> savePaths;
    QQueue<QString> openPaths;
    int saveRuns = 0;
    int openRuns = 0;

    std::optional<QString> askSavePath() override { return next(savePaths, saveRuns); }
    // The paths the save dialog offered, in order.
    QStringList offeredSavePaths;
    std::optional<QString> askSavePathOffering(const QString& proposedPath) override {
        offeredSavePaths.append(proposedPath);
        return next(savePaths, saveRuns);
    }
    std::optional<QString> askOpenPath() override { return next(openPaths, openRuns); }
    // The report's dialog: the names it proposed, in order.
    QQueue<QString> reportPaths;
    QStringList proposedReportNames;
    std::optional<QString> askReportPath(const QString& proposedName) override {
        proposedReportNames.append(proposedName);
        int runs = 0;
        return next(reportPaths, runs);
    }
    // The folders the dialogs were told to start in, last one last.
    QStringList folders;
    void useFolderOf(const QString& path) override { folders.append(path); }

private:
    static std::optional<QString> next(QQueue<QString>& queue, int& runs) {
        ++runs;
        if (queue.isEmpty()) {
            QTest::qFail("a file dialog ran that the test did not expect", __FILE__, __LINE__);
            return std::nullopt;
        }
        const QString path = queue.dequeue();
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
};

class FixedClock : public Clock {
public:
    QDate date{2012, 3, 5};
    QTime time{9, 30};
    QDate today() const override { return date; }
    QDateTime now() const override { return QDateTime(date, time); }
};

// Records what the session watches; the test says when the file changed.
class ScriptedFileWatch : public FileWatch {
public:
    QString path;
    void watch(const QString& watched) override { path = watched; }
    // As the real watch tells once another program has changed the file.
    void fileChanged() { emit changed(); }
};

class RecordingWeb : public WebOpener {
public:
    QList<QUrl> opened;
    void open(const QUrl& url) override { opened.append(url); }
};

class RecordingPause : public Pause {
public:
    QList<int> pauses;
    void pause(int milliseconds) override { pauses.append(milliseconds); }
};

// Real files, with a switch that makes the next writes fail after some bytes.
class TestFileStore : public DiskFileStore {
public:
    int failingWrites = 0;
    QString write(const QString& path, const QByteArray& bytes) override {
        if (failingWrites > 0) {
            --failingWrites;
            return QStringLiteral("Нет места на устройстве");
        }
        return DiskFileStore::write(path, bytes);
    }
};

// Everything a window needs, living in a temporary folder of its own.
struct TestPlatform {
    TestPlatform() : TestPlatform({}, {}) {}
    // A window whose unsaved marks live in a folder it may share with other windows, told apart by
    // owner.
    TestPlatform(const QString& recoveryFolder, const QString& owner)
        : recovery(recoveryFolder.isEmpty() ? dir.filePath(QStringLiteral("unsaved"))
                                            : recoveryFolder,
                   owner) {
#ifdef Q_OS_WIN
        // Windows' offscreen platform knows only the fonts of its font folder and substitutes
        // none; the Liberation fonts there have the metrics of the fonts the windows ask for.
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
#endif
    }

    QTemporaryDir dir;
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    FixedClock clock;
    std::unique_ptr<SettingsJournalSetting> setting =
        std::make_unique<SettingsJournalSetting>(dir.filePath(QStringLiteral("settings.ini")));
    TestFileStore files;
    RecordingWeb web;
    RecordingPause pause;
    ScriptedFileWatch watch;
    FolderRecoveryStore recovery;

    // A folder of unsaved marks the tests can look into.
    QString recoveryFolder() const {
        return dir.filePath(QStringLiteral("unsaved"));
    }

    Platform platform() {
        return withFiles(files);
    }
    // The same edges with files read and written through another store.
    Platform withFiles(FileStore& store) {
        return {messages, dialogs, clock, *setting, store, web, pause, watch, recovery};
    }
    QString path(const QString& name) const {
        return dir.filePath(name);
    }

    // What the script left unused or met unexpected, for a failing test to say.
    QString unusedScript() const {
        QStringList left;
        if (!messages.answers.isEmpty() || !messages.choices.isEmpty())
            left.append(QStringLiteral("%1 answers")
                            .arg(messages.answers.size() + messages.choices.size()));
        if (!dialogs.savePaths.isEmpty() || !dialogs.openPaths.isEmpty() ||
            !dialogs.reportPaths.isEmpty())
            left.append(QStringLiteral("%1 dialog paths")
                            .arg(dialogs.savePaths.size() + dialogs.openPaths.size() +
                                 dialogs.reportPaths.size()));
        for (const QString& question : messages.unexpected)
            left.append(QStringLiteral("unexpected: ") + question);
        return left.join(QStringLiteral("; "));
    }
    // Checks that every scripted answer was used.
    bool allAnswersUsed() const {
        return messages.answers.isEmpty() && messages.choices.isEmpty() &&
               dialogs.savePaths.isEmpty() && dialogs.openPaths.isEmpty() &&
               dialogs.reportPaths.isEmpty();
    }
};
