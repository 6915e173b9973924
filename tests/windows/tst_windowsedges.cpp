// SPDX-License-Identifier: GPL-3.0-or-later
// The real edges as they meet Windows: the registry key of the remembered journal, the shell's
// "open" of the web link, and files with Cyrillic names on a drive with backslashed paths.
#include "platform/qtedges.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

const QString KeyPath = QStringLiteral("HKEY_CURRENT_USER\\Software\\Велунар");

} // namespace

class TestWindowsEdges : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settingLivesInTheRegistry_data();
    void settingLivesInTheRegistry();
    void settingWrittenByOthersIsRead();
    void settingOfAnotherTypeIsNoPath();
    void webLinkNothingOpens();
    void filesWithBackslashedCyrillicPaths();
};

void TestWindowsEdges::init() {
    QSettings(KeyPath, QSettings::NativeFormat).remove(QString());
}

void TestWindowsEdges::cleanup() {
    QSettings(KeyPath, QSettings::NativeFormat).remove(QString());
}

void TestWindowsEdges::settingLivesInTheRegistry_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("drive, backslashes, Cyrillic")
        << QStringLiteral("C:\\Users\\Мария\\Документы\\журнал.doc");
    QTest::newRow("network share") << QStringLiteral("\\\\сервер\\общая\\Тест Велунар.doc");
    QTest::newRow("Wine's drive Z:") << QStringLiteral("Z:\\tmp\\журнал.doc");
}

// The value "путь" of HKEY_CURRENT_USER\Software\Велунар holds the path as it was, as text.
void TestWindowsEdges::settingLivesInTheRegistry() {
    QFETCH(QString, path);
    SettingsJournalSetting setting;
    QCOMPARE(setting.read().path, QString());
    setting.write(path);

    const QSettings registry(KeyPath, QSettings::NativeFormat);
    QCOMPARE(registry.childKeys(), QStringList{Texts::JournalSettingName});
    const QVariant stored = registry.value(Texts::JournalSettingName);
    QCOMPARE(stored.typeId(), int(QMetaType::QString));
    QCOMPARE(stored.toString(), path);

    SettingsJournalSetting later;
    const JournalSetting::Value value = later.read();
    QCOMPARE(value.path, path);
    QCOMPARE(value.error, QString());
}

void TestWindowsEdges::settingWrittenByOthersIsRead() {
    const QString path = QStringLiteral("D:\\Журналы\\мой журнал.doc");
    QSettings(KeyPath, QSettings::NativeFormat).setValue(Texts::JournalSettingName, path);
    SettingsJournalSetting setting;
    QCOMPARE(setting.read().path, path);
}

void TestWindowsEdges::settingOfAnotherTypeIsNoPath() {
    QSettings(KeyPath, QSettings::NativeFormat).setValue(Texts::JournalSettingName, 42);
    SettingsJournalSetting setting;
    const JournalSetting::Value value = setting.read();
    QCOMPARE(value.path, QString());
    QCOMPARE(value.error, Texts::SettingNotTextReason);
}

// No program handles this kind of address: the shell refuses it, the program reports nothing and
// carries on.
void TestWindowsEdges::webLinkNothingOpens() {
    const qsizetype windows = QApplication::topLevelWidgets().size();
    DesktopWebOpener web;
    web.open(QUrl(QStringLiteral("velunar-nothing-opens-this:page")));
    QTest::qWait(200);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void TestWindowsEdges::filesWithBackslashedCyrillicPaths() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("журнал.doc")));
    QVERIFY(path.contains(u'\\'));
    QVERIFY(path.at(1) == u':');
    const QByteArray bytes("\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");

    DiskFileStore files;
    QVERIFY(!files.isFile(path));
    QCOMPARE(files.write(path, bytes), QString());
    QVERIFY(files.isFile(path));
    const FileStore::ReadResult read = files.read(path);
    QVERIFY(read.bytes.has_value());
    QCOMPARE(*read.bytes, bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("журнал.doc")});

    const QByteArray again("\xf0\xfb\xe1\xe0    (2,07.03.2012)\r\n");
    QCOMPARE(files.write(path, again), QString());
    QCOMPARE(*files.read(path).bytes, again);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("журнал.doc")});
}

QTEST_MAIN(TestWindowsEdges)
#include "tst_windowsedges.moc"
