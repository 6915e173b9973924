// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of where the file dialogs start and what they propose, looked at before they would run,
// and of the window telling them the folder of every journal it loads.
#include "windowsuite.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Fixtures;

namespace {

QString folderOf(const QFileDialog* dialog) {
    return dialog->directory().absolutePath();
}

// The folder and the name of the file the dialog would return if the user pressed its button.
QStringList proposal(const QFileDialog* dialog) {
    const QStringList selected = dialog->selectedFiles();
    if (selected.isEmpty())
        return {};
    const QFileInfo file(selected.constFirst());
    return {file.absolutePath(), file.fileName()};
}

// Points the user's home, and with it the documents folder, at a folder of the test's own.
class HomeFolder {
public:
    explicit HomeFolder(const QString& path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(path));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
    }
    ~HomeFolder() {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    QByteArray m_home;
    QByteArray m_config;
    bool m_hadConfig;
};

} // namespace

class TestFileDialogs : public WindowSuite {
    Q_OBJECT
private slots:
    void initTestCase();
    void startInDocuments_data();
    void startInDocuments();
    void followTheLastFolder();
    void openDialogKeepsTheNameChosenInIt();
    void loadingTellsTheDialogs_data();
    void loadingTellsTheDialogs();
    void realDialogsStartWhereTheJournalIs();

private:
    // Where Qt's file dialogs keep their history (QtProject.conf). Qt settles that folder at its
    // first use, which may fall while a test's own home is in place: it is fixed here, for the
    // whole suite, so that no dialog writes into a home that is gone, or into the user's.
    QTemporaryDir m_qtSettings;
};

void TestFileDialogs::initTestCase() {
    QVERIFY(m_qtSettings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_qtSettings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_qtSettings.path());
}

void TestFileDialogs::startInDocuments_data() {
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QString>("documents");
#ifdef Q_OS_WIN
    // The shell knows the Documents folder; no variable of the test's own can move it.
    QTest::newRow("the shell's Documents folder") << QString() << QString();
#else
    QTest::newRow("a home without a list of its folders")
        << QString() << QStringLiteral("Documents");
    QTest::newRow("a Russian desktop")
        << QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n") << QStringLiteral("Документы");
#endif
}

void TestFileDialogs::startInDocuments() {
    QFETCH(QString, userDirs);
    QFETCH(QString, documents);
#ifdef Q_OS_WIN
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(!folder.isEmpty());
    QVERIFY(QDir().mkpath(folder));
#else
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString folder = home.filePath(documents);
    QVERIFY(QDir().mkpath(folder));
    if (!userDirs.isEmpty()) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config"))));
        QVERIFY(
            writeBytes(home.filePath(QStringLiteral(".config/user-dirs.dirs")), userDirs.toUtf8()));
    }
    const HomeFolder user(home.path());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), folder);
#endif

    QtFileDialogs dialogs;
    QCOMPARE(dialogs.folder(), folder);
    QCOMPARE(folderOf(dialogs.saveDialog()), folder);
    QCOMPARE(folderOf(dialogs.openDialog()), folder);
    QCOMPARE(dialogs.saveDialog()->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialogs.openDialog()->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(proposal(dialogs.saveDialog()),
             (QStringList{folder, QStringLiteral("Тест Велунар.doc")}));
    QCOMPARE(dialogs.openDialog()->selectedFiles(), QStringList{folder});
}

void TestFileDialogs::followTheLastFolder() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString first = root.filePath(QStringLiteral("первая"));
    const QString second = root.filePath(QStringLiteral("вторая папка"));
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    QtFileDialogs dialogs;

    dialogs.useFolderOf(first + QStringLiteral("/j.doc"));
    QCOMPARE(dialogs.folder(), first);
    QCOMPARE(folderOf(dialogs.saveDialog()), first);
    QCOMPARE(folderOf(dialogs.openDialog()), first);
    // The save dialog proposes the result's usual name, with the suffix of its first filter.
    QCOMPARE(proposal(dialogs.saveDialog()),
             (QStringList{first, QStringLiteral("Тест Велунар.doc")}));

    // The next file used, in either dialog or loaded otherwise, moves both.
    dialogs.useFolderOf(second + QStringLiteral("/журнал.txt"));
    QCOMPARE(folderOf(dialogs.saveDialog()), second);
    QCOMPARE(folderOf(dialogs.openDialog()), second);
    QCOMPARE(proposal(dialogs.saveDialog()),
             (QStringList{second, QStringLiteral("Тест Велунар.doc")}));

    // An empty path names no folder.
    dialogs.useFolderOf(QString());
    QCOMPARE(dialogs.folder(), second);
}

void TestFileDialogs::openDialogKeepsTheNameChosenInIt() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString first = root.filePath(QStringLiteral("первая"));
    const QString second = root.filePath(QStringLiteral("вторая"));
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    QVERIFY(writeLines(first + QStringLiteral("/журнал.txt"), exampleResult()));
    QVERIFY(writeLines(second + QStringLiteral("/журнал.txt"), exampleResult()));
    QtFileDialogs dialogs;
    dialogs.useFolderOf(first + QStringLiteral("/j.doc"));

    // Before any name was chosen in it, the open dialog proposes none: only its folder.
    QCOMPARE(dialogs.openDialog()->selectedFiles(), QStringList{first});
    // Asking again changes nothing.
    QCOMPARE(dialogs.openDialog()->selectedFiles(), QStringList{first});

    // The user picks the journal in it; the next time it offers that name in the new folder.
    dialogs.openDialog()->selectFile(QStringLiteral("журнал.txt"));
    QCOMPARE(proposal(dialogs.openDialog()), (QStringList{first, QStringLiteral("журнал.txt")}));
    dialogs.useFolderOf(second + QStringLiteral("/другой.doc"));
    QCOMPARE(proposal(dialogs.openDialog()), (QStringList{second, QStringLiteral("журнал.txt")}));
    // The save dialog keeps its own name.
    QCOMPARE(proposal(dialogs.saveDialog()),
             (QStringList{second, QStringLiteral("Тест Велунар.doc")}));
}

void TestFileDialogs::loadingTellsTheDialogs_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Загрузить данные") << QStringLiteral("b4");
    QTest::newRow("the remembered journal, by Рацион питания") << QStringLiteral("N3");
    QTest::newRow("a file named at start-up") << QStringLiteral("open");
    QTest::newRow("a dropped file") << QStringLiteral("drop");
}

void TestFileDialogs::loadingTellsTheDialogs() {
    QFETCH(QString, way);
    const QString folder = platform.path(QStringLiteral("журналы"));
    QVERIFY(QDir().mkpath(folder));
    // As the user knows the path, with backslashes on Windows: a dropped file comes so too.
    const QString path = QDir::toNativeSeparators(folder + QStringLiteral("/журнал.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    if (way == QLatin1String("N3"))
        platform.setting->write(path);
    WindowDriver& w = window();
    QVERIFY(w.show());

    if (way == QLatin1String("b4")) {
        QVERIFY(w.chooseMenu(w.dietCommand));
        w.load(path);
    } else if (way == QLatin1String("N3")) {
        QVERIFY(w.chooseMenu(w.dietCommand));
    } else if (way == QLatin1String("open")) {
        w.window.openJournalFile(path);
    } else {
        QVERIFY(w.dropUrls({QUrl::fromLocalFile(path)}));
    }

    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    QCOMPARE(platform.dialogs.folders, QStringList{path});
    QVERIFY(platform.allAnswersUsed());
    QVERIFY(platform.messages.errors.isEmpty());
}

// With the real dialogs, a journal opened at start-up has the open dialog start in its folder.
void TestFileDialogs::realDialogsStartWhereTheJournalIs() {
    const QString folder = platform.path(QStringLiteral("журналы"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/журнал.doc");
    QVERIFY(writeLines(path, exampleResult()));
    QtFileDialogs dialogs;
    MainWindow window(Platform{platform.messages, dialogs, platform.clock, *platform.setting,
                               platform.files, platform.web, platform.pause, platform.watch,
                               platform.recovery});
    dialogs.setOwner(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.openJournalFile(path);
    QCOMPARE(window.dietPage()->journalPath(), path);
    QCOMPARE(dialogs.folder(), folder);
    QCOMPARE(folderOf(dialogs.openDialog()), folder);
    QCOMPARE(folderOf(dialogs.saveDialog()), folder);
    QCOMPARE(dialogs.openDialog()->parentWidget(), &window);
    QVERIFY(platform.messages.errors.isEmpty());
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
