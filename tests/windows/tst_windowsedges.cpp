// SPDX-License-Identifier: GPL-3.0-or-later
// The real edges as they meet Windows: the registry key of the remembered journal, the shell's
// "open" of the web link, and files with Cyrillic names on a drive with backslashed paths.
#include "platform/atomicwrite.h"
#include "platform/fileidentity.h"
#include "platform/qtedges.h"
#include "platform/win32path.h"
#include "reportwriter.h"
#include "texts.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <memory>

#include <windows.h>

namespace {

// SettingsJournalSetting names its own key, and the tests spell it out again here to look into the
// registry past that class. If the two differ, settingLivesInTheRegistry finds no value and fails.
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
    void oneIdentityPerFile_data();
    void oneIdentityPerFile();
    void writerKeepsWhatWindowsKeeps_data();
    void writerKeepsWhatWindowsKeeps();
    void longPathsInTheirExtendedForm_data();
    void longPathsInTheirExtendedForm();
    void journalWithLongPathSaves_data();
    void journalWithLongPathSaves();
};

void TestWindowsEdges::init() {
    QSettings(KeyPath, QSettings::NativeFormat).remove(QString());
}

// Runs after a failed row too, so a made-up path or the number 42 does not stay behind as the
// remembered journal.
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

    // The first setting object is still alive here, so the value must reach the registry without
    // waiting for its destructor.
    const QSettings registry(KeyPath, QSettings::NativeFormat);
    QCOMPARE(registry.childKeys(), QStringList{Texts::JournalSettingName});
    const QVariant stored = registry.value(Texts::JournalSettingName);
    // The type is compared apart from the text, because toString would also turn a stored number
    // into text and hide the difference.
    QCOMPARE(stored.typeId(), int(QMetaType::QString));
    QCOMPARE(stored.toString(), path);

    // A fresh object stands for the next start of the program: the path has to come from the
    // registry, not from a member.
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
    // An int is stored as a number, not as text. The read must give an empty path and a reason,
    // not the path "42".
    QSettings(KeyPath, QSettings::NativeFormat).setValue(Texts::JournalSettingName, 42);
    SettingsJournalSetting setting;
    const JournalSetting::Value value = setting.read();
    QCOMPARE(value.path, QString());
    QCOMPARE(value.error, Texts::SettingNotTextReason);
}

// No program handles this kind of address: the shell refuses it, the program reports nothing and
// carries on.
void TestWindowsEdges::webLinkNothingOpens() {
    // A message box would be one more top-level widget. The 200 ms wait below runs the event loop,
    // so a box opened late is counted as well.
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
    // Makes sure the path has the shape under test, such as C:\...\журнал.doc; with forward
    // slashes the rest would pass without proving anything.
    QVERIFY(path.contains(u'\\'));
    QVERIFY(path.at(1) == u':');
    // The bytes above 0x7f and the CR LF ending reveal any conversion on the way: a file written
    // in text mode would end in CR CR LF.
    const QByteArray bytes("\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");

    DiskFileStore files;
    QVERIFY(!files.isFile(path));
    QCOMPARE(files.write(path, bytes), QString());
    QVERIFY(files.isFile(path));
    const FileStore::ReadResult read = files.read(path);
    QVERIFY(read.bytes.has_value());
    QCOMPARE(*read.bytes, bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("журнал.doc")});

    // The first write created the file and this one meets an existing file. The folder must again
    // list one name, so nothing extra stays from the replacement.
    const QByteArray again("\xf0\xfb\xe1\xe0    (2,07.03.2012)\r\n");
    QCOMPARE(files.write(path, again), QString());
    QCOMPARE(*files.read(path).bytes, again);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("журнал.doc")});
}

// The word in "door" picks the branch that builds the second name, and "same" says whether that
// name must lead to the journal.
void TestWindowsEdges::oneIdentityPerFile_data() {
    QTest::addColumn<QString>("door");
    QTest::addColumn<bool>("same");
    QTest::newRow("its own name") << "itself" << true;
    QTest::newRow("its short 8.3 name, as dir /x shows it") << "short" << true;
    QTest::newRow("another letter case") << "case" << true;
    QTest::newRow("forward slashes") << "slashes" << true;
    QTest::newRow("through ..") << "dots" << true;
    QTest::newRow("the long-path prefix") << "prefix" << true;
    QTest::newRow("a hard link") << "hard link" << true;
    QTest::newRow("a copy with the same bytes") << "copy" << false;
    QTest::newRow("a file not there") << "missing" << false;
}

// Whether a name leads to the journal is the system's to say, whatever the name looks like: the
// report is never written over the journal through any of them.
void TestWindowsEdges::oneIdentityPerFile() {
    QFETCH(QString, door);
    QFETCH(bool, same);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
    const QString journal =
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("Тест Велунар.doc")));
    QFile file(journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");
    file.close();

    QString name;
    const auto wide = [](const QString& path) {
        // wchar_t has 16 bits on Windows, so the UTF-16 text can be passed as it is. The pointer
        // belongs to the string and holds only while that string lives unchanged.
        return reinterpret_cast<const wchar_t*>(path.utf16());
    };
    if (door == QLatin1String("itself")) {
        name = journal;
    } else if (door == QLatin1String("short")) {
        wchar_t shortName[MAX_PATH];
        const DWORD length = GetShortPathNameW(wide(journal), shortName, MAX_PATH);
        // Zero means failure, and a length of MAX_PATH or more means that the buffer was too
        // small; only between them does shortName hold the name.
        QVERIFY(length > 0 && length < MAX_PATH);
        name = QString::fromWCharArray(shortName, length);
        // A volume without 8.3 names returns the long name unchanged. The row then fails here
        // instead of comparing the journal with itself.
        QVERIFY2(!name.endsWith(QStringLiteral("Тест Велунар.doc")), qPrintable(name));
    } else if (door == QLatin1String("case")) {
        // The file name "Тест Велунар.doc" has 4 + 1 + 7 + 4 = 16 characters. Cutting 16 keeps the
        // folder with its last backslash, and only the name changes case.
        name = journal.left(journal.size() - 16) + QStringLiteral("тЕСТ вЕЛУНАР.DOC");
    } else if (door == QLatin1String("slashes")) {
        name = QDir::fromNativeSeparators(journal);
    } else if (door == QLatin1String("dots")) {
        name = QDir::toNativeSeparators(dir.filePath(QStringLiteral("папка/../Тест Велунар.doc")));
    } else if (door == QLatin1String("prefix")) {
        // Windows takes a path behind this prefix literally, so it must be absolute and
        // backslashed already, as journal is.
        name = QStringLiteral("\\\\?\\") + journal;
    } else if (door == QLatin1String("hard link")) {
        name = QDir::toNativeSeparators(dir.filePath(QStringLiteral("копия.doc")));
        QVERIFY(CreateHardLinkW(wide(name), wide(journal), nullptr));
    } else if (door == QLatin1String("copy")) {
        name = QDir::toNativeSeparators(dir.filePath(QStringLiteral("копия.doc")));
        QVERIFY(QFile::copy(journal, name));
    } else {
        // Nothing creates this file, so one of the two names has no identity to compare, and the
        // answer must be false.
        name = QDir::toNativeSeparators(dir.filePath(QStringLiteral("другой.doc")));
    }

    QCOMPARE(FileIdentity::same(name, journal), same);
    QCOMPARE(ReportWriter::isTheJournal(name, journal), same);
    // Records and copies are kept under one key for every name but a link's.
    if (same && door != QLatin1String("hard link") && door != QLatin1String("prefix"))
        QCOMPARE(FileIdentity::key(name), FileIdentity::key(journal));
}

void TestWindowsEdges::writerKeepsWhatWindowsKeeps_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("reason");
    QTest::newRow("hidden and system") << QStringLiteral("hidden") << true << QString();
    QTest::newRow("a hard link") << QStringLiteral("link") << true << QString();
    QTest::newRow("held for a moment, as a scanner holds it")
        << QStringLiteral("brief") << true << QString();
    QTest::newRow("held by another program")
        << QStringLiteral("held") << false << Texts::HeldByOtherProgramReason;
    QTest::newRow("read-only") << QStringLiteral("readonly") << false
                               << Texts::ReadOnlyAttributeReason;
}

// The journal as Windows knows it stays so after a save, and a save that cannot be made says why
// and leaves the old bytes.
void TestWindowsEdges::writerKeepsWhatWindowsKeeps() {
    QFETCH(const QString, state);
    QFETCH(const bool, saved);
    QFETCH(const QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString journal = QDir::toNativeSeparators(dir.filePath(QStringLiteral("журнал.doc")));
    const auto wide = [](const QString& path) {
        return reinterpret_cast<const wchar_t*>(path.utf16());
    };
    const QByteArray oldBytes("\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");
    const QByteArray newBytes("\xf0\xfb\xe1\xe0    (2,17.12.2026)\r\n");
    QFile file(journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(oldBytes);
    file.close();
    const QString link = QDir::toNativeSeparators(dir.filePath(QStringLiteral("копия.doc")));
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (state == QLatin1String("hidden"))
        attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    if (state == QLatin1String("readonly"))
        attributes = FILE_ATTRIBUTE_READONLY;
    QVERIFY(SetFileAttributesW(wide(journal), attributes));
    if (state == QLatin1String("link"))
        QVERIFY(CreateHardLinkW(wide(link), wide(journal), nullptr));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (state == QLatin1String("held") || state == QLatin1String("brief")) {
        // Share mode 0 refuses every other opening for reading, writing or deleting while this
        // handle is open.
        held = CreateFileW(wide(journal), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
    }
    std::unique_ptr<QThread> releaser;
    if (state == QLatin1String("brief")) {
        // The thread closes the handle after 400 ms, while replaceFile is at work, so the save
        // succeeds only if it keeps trying that long. The handle is closed here for "brief" and
        // below for "held", once in each case.
        releaser.reset(QThread::create([held] {
            QThread::msleep(400);
            CloseHandle(held);
        }));
        releaser->start();
    }

    const QString failure = AtomicWrite::replaceFile(journal, newBytes);
    // The thread must end before its QThread object is destroyed, and the handle must be closed
    // before the file is read back. Both come ahead of the checks, since a failed QVERIFY leaves
    // the function at once.
    if (releaser)
        releaser->wait();
    if (state == QLatin1String("held"))
        CloseHandle(held);
    SetFileAttributesW(wide(journal), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));

    // An empty text means success. A refusal need only contain the reason, so the message may say
    // more around it.
    QVERIFY2(failure.isEmpty() == saved, qPrintable(failure));
    if (!saved)
        QVERIFY2(failure.contains(reason), qPrintable(failure));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved ? newBytes : oldBytes);
    file.close();
    if (state == QLatin1String("hidden")) {
        const DWORD now = GetFileAttributesW(wide(journal));
        QVERIFY(now & FILE_ATTRIBUTE_HIDDEN);
        QVERIFY(now & FILE_ATTRIBUTE_SYSTEM);
    }
    // New bytes under the second name prove that the save wrote into the same file. Putting a new
    // file under the journal's name would leave the old bytes in the link.
    if (state == QLatin1String("link")) {
        QFile other(link);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), newBytes);
    }
    // No temporary file is left beside the journal.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
             state == QLatin1String("link") ? 2 : 1);
}

void TestWindowsEdges::longPathsInTheirExtendedForm_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("forSystem");
    // longTail has 120 + 1 + 120 + 1 + 10 = 252 characters, so the plain drive path has 255. That
    // is still below MAX_PATH, 260, yet the extended form is expected already.
    const QString folder = QString(120, u'п');
    const QString longTail = folder + u'\\' + folder + QStringLiteral("\\журнал.doc");
    QTest::newRow("short, as it is") << QStringLiteral("C:/Users/Мария/журнал.doc")
                                     << QStringLiteral("C:\\Users\\Мария\\журнал.doc");
    QTest::newRow("long, on a drive")
        << QStringLiteral("C:/") + QDir::fromNativeSeparators(longTail)
        << QStringLiteral("\\\\?\\C:\\") + longTail;
    // Windows does not resolve ".." behind the prefix, so the step through x has to be worked out
    // before the prefix is added.
    QTest::newRow("long, with a step back")
        << QStringLiteral("C:/") + folder + QStringLiteral("/x/../") +
               QDir::fromNativeSeparators(longTail)
        << QStringLiteral("\\\\?\\C:\\") + folder + u'\\' + longTail;
    // On a share the two leading backslashes give way to \\?\UNC\, so \\server\share becomes
    // \\?\UNC\server\share.
    QTest::newRow("long, on a share") << QStringLiteral("\\\\server\\share\\") + longTail
                                      << QStringLiteral("\\\\?\\UNC\\server\\share\\") + longTail;
    QTest::newRow("long, extended already")
        << QStringLiteral("\\\\?\\C:\\") + longTail << QStringLiteral("\\\\?\\C:\\") + longTail;
}

// A path past the old limit reaches the system's calls in the form every Windows takes; a short
// one as it was.
void TestWindowsEdges::longPathsInTheirExtendedForm() {
    QFETCH(const QString, path);
    QFETCH(const QString, forSystem);
    const QString given = QString::fromStdWString(Win32Path::of(path));
    QCOMPARE(given, forSystem);
    // The drive form and the share form both begin with \\?, so one comparison covers both; the
    // short path has no prefix to lose.
    QCOMPARE(Win32Path::withoutPrefix(given).startsWith(QStringLiteral("\\\\?")), false);
}

void TestWindowsEdges::journalWithLongPathSaves_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("saved");
    QTest::newRow("replaced") << QStringLiteral("plain") << true;
    QTest::newRow("a hard link, written in place") << QStringLiteral("link") << true;
    QTest::newRow("read-only, refused") << QStringLiteral("readonly") << false;
}

// A journal whose path is longer than 260 characters saves, is told apart by its identity, and a
// save that must not be made still says why.
void TestWindowsEdges::journalWithLongPathSaves() {
    QFETCH(const QString, state);
    QFETCH(const bool, saved);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Each folder name has 29 + 60 = 89 characters, within the limit of 255 for one name. Three of
    // them with their slashes and the file name add 3 * 90 + 11 = 281 to the temporary folder's
    // path, which must bring at least 20 more to pass the check below.
    const QString folderName = QStringLiteral("папка с очень длинным именем ") + QString(60, u'ж');
    QString folder = dir.path();
    for (int depth = 0; depth < 3; ++depth)
        folder += u'/' + folderName;
    QVERIFY(QDir().mkpath(folder));
    const QString journal = QDir::toNativeSeparators(folder + QStringLiteral("/журнал.doc"));
    QVERIFY2(journal.size() > 300, qPrintable(QString::number(journal.size())));
    const QByteArray oldBytes("\xf0\xfb\xe1\xe0    (1,06.03.2012)\r\n");
    const QByteArray newBytes("\xf0\xfb\xe1\xe0    (2,17.12.2026)\r\n");
    QFile file(journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(oldBytes);
    file.close();
    // Only the presence of an identity is checked, here and after the save, since a replaced
    // journal may be a new file to the system.
    const std::optional<FileIdentity::Identity> identity = FileIdentity::of(journal);
    QVERIFY(identity);
    // Qt's file classes take the long path as it is, while the direct system calls below get it
    // through Win32Path::of.
    const QString link = QDir::toNativeSeparators(folder + QStringLiteral("/копия.doc"));
    if (state == QLatin1String("link"))
        QVERIFY(
            CreateHardLinkW(Win32Path::of(link).c_str(), Win32Path::of(journal).c_str(), nullptr));
    if (state == QLatin1String("readonly"))
        QVERIFY(SetFileAttributesW(Win32Path::of(journal).c_str(), FILE_ATTRIBUTE_READONLY));

    const QString failure = AtomicWrite::replaceFile(journal, newBytes);
    // The read-only mark goes before the first check, because a failing check returns at once and
    // the temporary folder still has to be removed.
    SetFileAttributesW(Win32Path::of(journal).c_str(), FILE_ATTRIBUTE_NORMAL);

    QVERIFY2(failure.isEmpty() == saved, qPrintable(failure));
    if (!saved)
        QVERIFY2(failure.contains(Texts::ReadOnlyAttributeReason), qPrintable(failure));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved ? newBytes : oldBytes);
    file.close();
    if (state == QLatin1String("link")) {
        QFile other(link);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), newBytes);
        QVERIFY(FileIdentity::same(link, journal));
    }
    QVERIFY(FileIdentity::of(journal));
    // The key is made from the path's text: C:\Папка\Журнал.doc gives c:/папка/журнал.doc. A hard
    // link therefore shares the identity but not the key.
    QCOMPARE(FileIdentity::key(journal), QDir::fromNativeSeparators(journal).toLower());
}

QTEST_MAIN(TestWindowsEdges)
#include "tst_windowsedges.moc"
