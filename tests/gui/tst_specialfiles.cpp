// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are no files and arguments that look like options: the window tells why and goes on,
// the real program neither hangs nor grows, and the report command takes no option of Qt's from a
// file name.
#include "platform/singleinstance.h"
#include "texts.h"
#include "windowsuite.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Fixtures;

namespace {

// Generous, for a loaded machine and a sanitizer build: none of them is waited out when all goes
// well.
constexpr int StartMs = 30000;
// More than a journal's worth of memory by far, and far less than reading a device unbounded
// takes in the time the program is given.
constexpr qint64 MaxResidentKiB = 1024 * 1024;

#ifdef Q_OS_UNIX
bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// The memory the process holds, from /proc; -1 where it cannot be read.
qint64 residentKiB(qint64 processId) {
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
#endif

// Folders of its own for a started program: home, runtime, settings and data.
class Home {
public:
    Home() {
        const QDir folder(m_dir.path());
        m_ready = folder.mkpath(QStringLiteral("config")) &&
                  folder.mkpath(QStringLiteral("data")) && folder.mkpath(QStringLiteral("run")) &&
                  QFile::setPermissions(runtime(),
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("HOME"), m_dir.path());
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    }
    bool ready() const { return m_ready; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString runtime() const { return path(QStringLiteral("run")); }

    void start(QProcess& program, const QStringList& arguments) const {
        program.setProcessEnvironment(m_environment);
        program.setWorkingDirectory(m_dir.path());
        program.start(QStringLiteral(VELUNAR_PROGRAM), arguments);
    }

    qint64 lockOwner() const {
        qint64 pid = 0;
        QString host;
        QString application;
        if (!QLockFile(runtime() + u'/' + SingleInstance::LockName)
                 .getLockInfo(&pid, &host, &application))
            return 0;
        return pid;
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
    bool m_ready = false;
};

// The program's own lines on stderr, Qt's warnings left out.
QString errorsOf(QProcess& program) {
    QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("qt.")); });
    return lines.join(u'\n');
}

} // namespace

class TestSpecialFiles : public WindowSuite {
    Q_OBJECT
private slots:
    void openingSpecialFileTellsWhy_data();
    void openingSpecialFileTellsWhy();
    void handedOverGarbageToldShortly();
    void programGivenSpecialFile_data();
    void programGivenSpecialFile();
    void fileNamedLikeOptionOpened();
    void reportCommand_data();
    void reportCommand();
};

void TestSpecialFiles::openingSpecialFileTellsWhy_data() {
    QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("FIFO") << "fifo";
#endif
}

// A device or a FIFO chosen as the journal: the message says it is no regular file, at once, and
// the page goes on with what it showed.
void TestSpecialFiles::openingSpecialFileTellsWhy() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = platform.path(QStringLiteral("канал"));
        QVERIFY(makeFifo(path));
    }
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    QCOMPARE(platform.messages.errors,
             QStringList{Texts::readFailedMessage(path, Texts::NotRegularFileReason)});
    QVERIFY(w.foodRows().isEmpty());
#else
    QSKIP("devices and FIFOs are Unix files");
#endif
}

// A request of binary garbage is refused with a message of a few short lines, not a box taller
// than the screen.
void TestSpecialFiles::handedOverGarbageToldShortly() {
    QByteArray garbage;
    for (int i = 0; i < 60000; ++i)
        garbage.append(char(i % 2 ? '\n' : 'A' + i % 50));
    WindowDriver& w = window();
    QVERIFY(w.show());
    w.window.openHandedOverFile(QString::fromUtf8(garbage));
    QTRY_COMPARE(platform.messages.errors.size(), 1);
    const QString message = platform.messages.errors.first();
    QVERIFY2(message.count(u'\n') <= 4, qPrintable(message));
    QVERIFY2(message.size() < 300, qPrintable(message));
    QVERIFY(message.startsWith(QStringLiteral("Не удалось прочитать файл\n")));
}

void TestSpecialFiles::programGivenSpecialFile_data() {
    QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("FIFO") << "fifo";
#endif
}

// The real program given a device or a FIFO as its file: it runs on without growing, and SIGTERM
// still ends it in order.
void TestSpecialFiles::programGivenSpecialFile() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    Home home;
    QVERIFY(home.ready());
    QString path = kind;
    if (kind == QLatin1String("fifo")) {
        path = home.path(QStringLiteral("канал"));
        QVERIFY(makeFifo(path));
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    home.start(program, {path});
    QVERIFY(program.waitForStarted(StartMs));
    QTRY_COMPARE_WITH_TIMEOUT(home.lockOwner(), program.processId(), StartMs);
    // The file is opened right after the lock is taken; a read without end would show by now.
    QTest::qWait(2000);
    QCOMPARE(program.state(), QProcess::Running);
    const qint64 resident = residentKiB(program.processId());
    QVERIFY2(resident > 0 && resident < MaxResidentKiB, qPrintable(QString::number(resident)));

    QVERIFY(::kill(pid_t(program.processId()), SIGTERM) == 0);
    QVERIFY(program.waitForFinished(StartMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
#else
    QSKIP("devices and FIFOs are Unix files");
#endif
}

// "velunar FILE" opens FILE, even one named like an option of Qt: ended by SIGTERM, the program
// remembers it as the journal it showed.
void TestSpecialFiles::fileNamedLikeOptionOpened() {
#ifdef Q_OS_UNIX
    Home home;
    QVERIFY(home.ready());
    const QString name = QStringLiteral("-platform");
    QVERIFY(writeLines(home.path(name), exampleJournal()));
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    home.start(program, {name});
    QVERIFY(program.waitForStarted(StartMs));
    QTRY_COMPARE_WITH_TIMEOUT(home.lockOwner(), program.processId(), StartMs);
    QVERIFY(::kill(pid_t(program.processId()), SIGTERM) == 0);
    QVERIFY(program.waitForFinished(StartMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QSettings settings(home.path(QStringLiteral("config/Велунар/Велунар.ini")),
                             QSettings::IniFormat);
    QCOMPARE(QFileInfo(settings.value(QStringLiteral("путь")).toString()).fileName(), name);
#else
    QSKIP("the program is ended by a signal here, which only POSIX systems send");
#endif
}

void TestSpecialFiles::reportCommand_data() {
    QTest::addColumn<QStringList>("arguments"); // %j the journal, %f a FIFO, %o the output
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<bool>("pdfOnStdout");

    QTest::newRow("options of Qt in place of the files")
        << QStringList{"--report", "-platform", "xcb", "%j"} << 1 << Texts::ReportUsage << false;
    QTest::newRow("a journal named like an option of Qt")
        << QStringList{"--report", "-platform", "%o"} << 1
        << QStringLiteral("Не удалось прочитать файл -platform: ") << false;
    QTest::newRow("-- before the files")
        << QStringList{"--report", "--", "%j", "%o"} << 0 << QString() << false;
    QTest::newRow("- writes to standard output")
        << QStringList{"--report", "%j", "-"} << 0 << QString() << true;
#ifdef Q_OS_UNIX
    QTest::newRow("/dev/zero as the journal")
        << QStringList{"--report", "/dev/zero", "%o"} << 1
        << Texts::reportReadFailed(QStringLiteral("/dev/zero"), Texts::NotRegularFileReason)
        << false;
    QTest::newRow("a FIFO as the journal")
        << QStringList{"--report", "%f", "%o"} << 1 << Texts::NotRegularFileReason << false;
    QTest::newRow("a FIFO as the output")
        << QStringList{"--report", "%j", "%f"} << 1 << Texts::NotRegularFileReason << false;
    // Standard output is a pipe here: it is no file to replace, and "-" is the way to it.
    QTest::newRow("/dev/stdout as the output") << QStringList{"--report", "%j", "/dev/stdout"} << 1
                                               << Texts::NotRegularFileReason << false;
#endif
}

void TestSpecialFiles::reportCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);
    QFETCH(bool, pdfOnStdout);
    Home home;
    QVERIFY(home.ready());
    const QString journal = home.path(QStringLiteral("журнал.doc"));
    const QString fifo = home.path(QStringLiteral("канал"));
    const QString output = home.path(QStringLiteral("отчёт.pdf"));
    QVERIFY(writeLines(journal, exampleJournal()));
#ifdef Q_OS_UNIX
    QVERIFY(makeFifo(fifo));
#endif
    for (QString& argument : arguments) {
        argument.replace(QStringLiteral("%j"), journal);
        argument.replace(QStringLiteral("%f"), fifo);
        argument.replace(QStringLiteral("%o"), output);
    }
    const QByteArray journalBefore = readBytes(journal);

    QProcess program;
    home.start(program, arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString errors = errorsOf(program);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(errors.contains(stderrHas), qPrintable(errors));
    const QByteArray printed = program.readAllStandardOutput();
    QCOMPARE(printed.startsWith("%PDF-"), pdfOnStdout);
    QCOMPARE(QFileInfo::exists(output), exitCode == 0 && !pdfOnStdout);
    QCOMPARE(readBytes(journal), journalBefore);
#ifdef Q_OS_UNIX
    struct stat status {};
    QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
#endif
}

QTEST_MAIN(TestSpecialFiles)
#include "tst_specialfiles.moc"
