// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started as a child process: a second start hands its journal to the first,
// and a request to end (SIGTERM, SIGINT, SIGHUP) ends it in order, remembering the journal.
#include "fixtures.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Fixtures;

namespace {

const QString JournalName = QStringLiteral("журнал.txt");
const QString JournalSettingName = QStringLiteral("путь");
// Generous, for a loaded machine and a sanitizer build: none of them is waited out when all goes
// well.
constexpr int StartMs = 30000;

// A user of their own: home, runtime, settings and data folders in a temporary folder, and a
// journal in its home.
class User {
public:
    User() {
        m_ready = m_dir.isValid() && QDir().mkpath(home()) && QDir().mkpath(config()) &&
                  QDir().mkpath(m_dir.filePath(QStringLiteral("data"))) &&
                  QDir().mkdir(runtime()) &&
                  QFile::setPermissions(runtime(),
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
                  writeLines(journal(), exampleJournal());
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("HOME"), home());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config());
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"),
                             m_dir.filePath(QStringLiteral("data")));
    }

    bool ready() const { return m_ready; }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString runtime() const { return m_dir.filePath(QStringLiteral("run")); }
    QString config() const { return m_dir.filePath(QStringLiteral("config")); }
    QString journal() const { return home() + QLatin1Char('/') + JournalName; }
    QString settingsFile() const { return config() + QStringLiteral("/Велунар/Велунар.ini"); }
    QString handOverFolder() const {
        return runtime() + QLatin1Char('/') + SingleInstance::HandOverName;
    }

    // The program started in the home folder with these arguments.
    std::unique_ptr<QProcess> start(const QStringList& arguments = {}) const {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(m_environment);
        program->setWorkingDirectory(home());
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program->start(QStringLiteral(VELUNAR_PROGRAM), arguments);
        return program;
    }

    // The id of the process that holds the program's lock, 0 for none.
    qint64 lockOwner() const {
        qint64 pid = 0;
        QString host;
        QString application;
        if (!QLockFile(runtime() + QLatin1Char('/') + SingleInstance::LockName)
                 .getLockInfo(&pid, &host, &application))
            return 0;
        return pid;
    }

    // The journal the program remembered for its next start.
    QString rememberedJournal() const {
        return QSettings(settingsFile(), QSettings::IniFormat).value(JournalSettingName).toString();
    }

    QStringList requests() const { return QDir(handOverFolder()).entryList(QDir::Files); }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    bool m_ready = false;
};

// Gives the program time to start up: until it holds its lock, or a few seconds for a program
// that keeps no lock.
void waitUntilRunning(const User& user, qint64 processId) {
    if (!QTest::qWaitFor([&] { return user.lockOwner() == processId; }, 5000))
        qWarning("the program holds no lock after 5 s");
}

// True when the program ended by itself with status 0.
bool endedWithZero(QProcess& program) {
    return program.waitForFinished(StartMs) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

#ifdef Q_OS_UNIX
bool sendSignal(const QProcess& program, int number) {
    return ::kill(static_cast<pid_t>(program.processId()), number) == 0;
}
#endif

} // namespace

class TestSecondStart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartHandsOver();
    void quitSignalRemembersJournal_data();
    void quitSignalRemembersJournal();
    void quitSignalWhileMessageShown();
    void startAfterCrashRunsAlone();
    void startBesideHungProgramRunsAlone();
    void settingsFileIsFifo();
};

// Each start here gets folders of its own through the environment; on Windows the program's lock
// lies in the user's known local data folder, which no environment variable moves, so the starts
// would meet the user's own program. The hand-over itself runs there in the singleinstance suite.
void TestSecondStart::init() {
#ifdef Q_OS_WIN
    QSKIP("the program's folders on Windows are the user's known folders");
#endif
}

// The second start, given a journal by a path relative to its own folder, ends by itself; the
// first keeps running and, ended by SIGTERM, remembers that journal: it opened it.
void TestSecondStart::secondStartHandsOver() {
    User user;
    QVERIFY(user.ready());
    std::unique_ptr<QProcess> first = user.start();
    QVERIFY(first->waitForStarted(StartMs));
    waitUntilRunning(user, first->processId());

    std::unique_ptr<QProcess> second = user.start({JournalName});
    QVERIFY(second->waitForStarted(StartMs));
    QVERIFY(endedWithZero(*second));
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(user.requests(), QStringList());
    QCOMPARE(user.lockOwner(), first->processId());

#ifdef Q_OS_UNIX
    first->terminate();
    QVERIFY(endedWithZero(*first));
    const QString remembered = user.rememberedJournal();
    QVERIFY2(QFileInfo(remembered).isAbsolute(), qPrintable(remembered));
    QCOMPARE(QFileInfo(remembered).canonicalFilePath(),
             QFileInfo(user.journal()).canonicalFilePath());
#else
    first->kill();
    QVERIFY(first->waitForFinished(StartMs));
#endif
}

void TestSecondStart::quitSignalRemembersJournal_data() {
    QTest::addColumn<int>("number");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM (a kill, a shutdown)") << SIGTERM;
    QTest::newRow("SIGINT (Ctrl+C in a terminal)") << SIGINT;
    QTest::newRow("SIGHUP (the terminal or session gone)") << SIGHUP;
#endif
}

// The program ends with status 0, asking nothing, and the journal it shows is remembered as a
// close would remember it.
void TestSecondStart::quitSignalRemembersJournal() {
#ifdef Q_OS_UNIX
    QFETCH(int, number);
    User user;
    QVERIFY(user.ready());
    std::unique_ptr<QProcess> program = user.start({user.journal()});
    QVERIFY(program->waitForStarted(StartMs));
    waitUntilRunning(user, program->processId());
    QCOMPARE(user.rememberedJournal(), QString());

    QVERIFY(sendSignal(*program, number));
    QVERIFY(endedWithZero(*program));
    QCOMPARE(user.rememberedJournal(), user.journal());
    QCOMPARE(user.lockOwner(), 0);
#else
    QSKIP("only POSIX systems send these signals");
#endif
}

// A message waits for its "OK" (here: the file given is no journal) when SIGTERM comes: the program
// still ends with status 0 and remembers the file, and nothing acts on the message as answered.
void TestSecondStart::quitSignalWhileMessageShown() {
#ifdef Q_OS_UNIX
    User user;
    QVERIFY(user.ready());
    const QString shopping = user.home() + QStringLiteral("/покупки.txt");
    QVERIFY(writeLines(shopping, {QStringLiteral("Список покупок"), QStringLiteral("хлеб")}));
    std::unique_ptr<QProcess> program = user.start({shopping});
    QVERIFY(program->waitForStarted(StartMs));
    waitUntilRunning(user, program->processId());

    QVERIFY(sendSignal(*program, SIGTERM));
    QVERIFY(endedWithZero(*program));
    QCOMPARE(user.rememberedJournal(), shopping);
    QCOMPARE(user.lockOwner(), 0);
#else
    QSKIP("only POSIX systems send these signals");
#endif
}

// A running program that was killed leaves its lock behind: the next start takes it over and
// opens its journal itself instead of handing it to nobody.
void TestSecondStart::startAfterCrashRunsAlone() {
    User user;
    QVERIFY(user.ready());
    std::unique_ptr<QProcess> first = user.start();
    QVERIFY(first->waitForStarted(StartMs));
    const qint64 firstId = first->processId();
    QTRY_COMPARE_WITH_TIMEOUT(user.lockOwner(), firstId, StartMs);
    first->kill();
    QVERIFY(first->waitForFinished(StartMs));
    QCOMPARE(user.lockOwner(), firstId);

    std::unique_ptr<QProcess> second = user.start({user.journal()});
    QVERIFY(second->waitForStarted(StartMs));
    QTRY_COMPARE_WITH_TIMEOUT(user.lockOwner(), second->processId(), StartMs);
    QCOMPARE(second->state(), QProcess::Running);
#ifdef Q_OS_UNIX
    second->terminate();
    QVERIFY(endedWithZero(*second));
    QCOMPARE(user.rememberedJournal(), user.journal());
#else
    second->kill();
    QVERIFY(second->waitForFinished(StartMs));
#endif
}

// A running program that does not answer (stopped here) cannot keep a later start from running:
// the later start takes its request back after a bounded wait and opens the journal itself.
void TestSecondStart::startBesideHungProgramRunsAlone() {
#ifdef Q_OS_UNIX
    User user;
    QVERIFY(user.ready());
    std::unique_ptr<QProcess> first = user.start();
    QVERIFY(first->waitForStarted(StartMs));
    QTRY_COMPARE_WITH_TIMEOUT(user.lockOwner(), first->processId(), StartMs);
    QVERIFY(sendSignal(*first, SIGSTOP));

    std::unique_ptr<QProcess> second = user.start({user.journal()});
    QVERIFY(second->waitForStarted(StartMs));
    QTRY_COMPARE_WITH_TIMEOUT(user.requests().size(), 1, StartMs);
    // Asked to end while it waits: it ends only after it has run on its own with the journal.
    QVERIFY(sendSignal(*second, SIGTERM));
    QVERIFY(endedWithZero(*second));
    QCOMPARE(user.rememberedJournal(), user.journal());
    QCOMPARE(user.requests(), QStringList());

    QVERIFY(sendSignal(*first, SIGCONT));
    first->terminate();
    QVERIFY(endedWithZero(*first));
#else
    QSKIP("a program is stopped and continued by POSIX signals here");
#endif
}

// A FIFO in place of the settings file neither stops the start nor the end of the program.
void TestSecondStart::settingsFileIsFifo() {
#ifdef Q_OS_UNIX
    User user;
    QVERIFY(user.ready());
    QVERIFY(QDir().mkpath(QFileInfo(user.settingsFile()).path()));
    QCOMPARE(::mkfifo(QFile::encodeName(user.settingsFile()).constData(), 0600), 0);
    std::unique_ptr<QProcess> program = user.start({user.journal()});
    QVERIFY(program->waitForStarted(StartMs));
    waitUntilRunning(user, program->processId());

    program->terminate();
    QVERIFY(endedWithZero(*program));
    const QFileInfo settings(user.settingsFile());
    QVERIFY(settings.exists() && !settings.isFile() && !settings.isDir());
#else
    QSKIP("the setting lives in the registry on Windows");
#endif
}

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
