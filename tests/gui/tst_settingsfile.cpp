// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of a settings file that is no regular file: a FIFO or a folder in its place.
#include "windowsuite.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Fixtures;
using namespace Shown;

namespace {

const QString JournalSettingName = QStringLiteral("путь");

// Puts a FIFO or a folder at path; false when it could not be made here.
bool makeInPlace(const QString& kind, const QString& path) {
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    return false;
#endif
}

// What stands at path: "fifo", "folder", "file" or nothing.
QString kindAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isFile())
        return QStringLiteral("file");
    return info.exists() ? QStringLiteral("fifo") : QString();
}

void addKinds() {
    QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QStringLiteral("fifo");
#endif
    QTest::newRow("folder") << QStringLiteral("folder");
}

} // namespace

class TestSettingsFile : public WindowSuite {
    Q_OBJECT
private slots:
    void windowRunsWithoutSetting_data();
    void windowRunsWithoutSetting();
    void programsOwnFile_data();
    void programsOwnFile();
};

void TestSettingsFile::windowRunsWithoutSetting_data() {
    addKinds();
}

// "Рацион питания" shows an empty diet page as with no setting at all, without a word; a journal
// opened and the window closed store nothing and leave the thing in place as it was.
void TestSettingsFile::windowRunsWithoutSetting() {
    QFETCH(QString, kind);
    const QString ini = platform.path(QStringLiteral("Велунар.ini"));
    QVERIFY(makeInPlace(kind, ini));
    platform.setting = std::make_unique<SettingsJournalSetting>(ini);
    const QString journal = platform.path(QStringLiteral("журнал.txt"));
    QVERIFY(writeLines(journal, exampleJournal()));

    {
        WindowDriver w(platform);
        QVERIFY(w.complete());
        QVERIFY(w.show());
        QVERIFY(w.chooseMenu(w.dietCommand));
        QVERIFY(w.dietPage->isVisible());
        QCOMPARE(w.journalPath(), QString());
        QCOMPARE(w.foodList->rowCount(), 0);
        QCOMPARE(w.fileNameLabel->text(), QString());
        QVERIFY(platform.messages.informed.isEmpty());
        QVERIFY(platform.messages.errors.isEmpty());

        w.load(journal);
        QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
        QVERIFY(w.window.close());
        QVERIFY(platform.messages.questions.isEmpty());
    }
    QCOMPARE(platform.setting->read().path, QString());
    QCOMPARE(platform.setting->read().error, QString());
    QCOMPARE(kindAt(ini), kind);
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestSettingsFile::programsOwnFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("no file yet") << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QStringLiteral("fifo");
#endif
    QTest::newRow("folder") << QStringLiteral("folder");
}

// The program's own settings object looks at the file QSettings would use, below
// XDG_CONFIG_HOME, before it opens it.
void TestSettingsFile::programsOwnFile() {
#ifdef Q_OS_WIN
    QSKIP("the setting lives in the registry on Windows");
#endif
    QFETCH(QString, kind);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        if (hadConfig)
            qputenv("XDG_CONFIG_HOME", oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString ini = config.filePath(QStringLiteral("Велунар/Велунар.ini"));
    QCOMPARE(SettingsJournalSetting::userIniPath(), ini);
    if (!kind.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(ini).path()));
        QVERIFY(makeInPlace(kind, ini));
    }
    const QString journal = config.filePath(QStringLiteral("журнал.txt"));

    {
        SettingsJournalSetting setting;
        QCOMPARE(setting.read().path, QString());
        setting.write(journal);
        QCOMPARE(setting.read().path, kind.isEmpty() ? journal : QString());
    }
    if (kind.isEmpty()) {
        // The very file and key QSettings keeps for the organisation and program "Велунар".
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Велунар"),
                           QStringLiteral("Велунар"));
        QCOMPARE(settings.fileName(), ini);
        QCOMPARE(settings.value(JournalSettingName).toString(), journal);
        QCOMPARE(kindAt(ini), QStringLiteral("file"));
    } else {
        QCOMPARE(kindAt(ini), kind);
    }
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
