// SPDX-License-Identifier: GPL-3.0-or-later
// One running program per user: requests handed over, requests nobody takes, and locks whose
// owner died, on a folder of the test's own.
#include "platform/singleinstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using Start = SingleInstance::Start;

namespace {

// The argument that makes this executable a running program in the folder after it, which
// prints "held" once it holds the lock and then every path handed to it, a line each.
const char* const HoldArgument = "--hold";

int holdLock(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    QObject::connect(&instance, &SingleInstance::fileHandedOver, &app, [](const QString& path) {
        std::fputs(path.toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
    });
    if (instance.start(QString()) != Start::First)
        return 2;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

// A running program in another process, holding the lock in folder.
std::unique_ptr<QProcess> startHolder(const QString& folder) {
    auto holder = std::make_unique<QProcess>();
    holder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder->start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(HoldArgument), folder});
    if (!holder->waitForStarted() || !holder->waitForReadyRead(10000) ||
        holder->readLine().trimmed() != "held")
        return nullptr;
    return holder;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return !modified.isValid() || file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The argument that makes this executable a later start: it hands the path after the folder
// (UTF-8 in hex, so that any path survives a command line) over, waits up to the milliseconds
// after that and prints how it started, as a number.
const char* const HandOverArgument = "--hand-over";

int handOver(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    SingleInstance later(QString::fromLocal8Bit(argv[2]));
    const QString path = QString::fromUtf8(QByteArray::fromHex(argv[3]));
    const Start start = later.start(path, QByteArray(argv[4]).toInt());
    std::printf("%d\n", int(start));
    return 0;
}

// A later start in another process, as the program's own would be, while this process's event
// loop lets the running program answer.
class LaterStart {
public:
    LaterStart(const QString& folder, const QString& path, int waitMs) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(HandOverArgument), folder,
                         QString::fromLatin1(path.toUtf8().toHex()), QString::number(waitMs)});
    }
    ~LaterStart() { m_process.waitForFinished(30000); }
    LaterStart(const LaterStart&) = delete;
    LaterStart& operator=(const LaterStart&) = delete;
    // Whether it ran to its end; it may have, while this process's event loop ran.
    bool finished() {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(20000))
            return false;
        return m_process.error() == QProcess::UnknownError &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // Meaningful once finished; anything but a number printed is no start of ours.
    Start result() {
        bool number = false;
        const int start = m_process.readAllStandardOutput().trimmed().toInt(&number);
        return number ? Start(start) : Start(-1);
    }

private:
    QProcess m_process;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void init();
    void handsOverToRunningProgram_data();
    void handsOverToRunningProgram();
    void untakenRequest_data();
    void untakenRequest();
    void deadOwnersLockTakenOver();
    void livingOwnersLockNeverStale();
    void requestsFoundAtStart_data();
    void requestsFoundAtStart();
    void requestsWaitForListening();
    void unusableFolder();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    QString handOverFolder() const { return m_dir->filePath(SingleInstance::HandOverName); }
};

void TestSingleInstance::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSingleInstance::handsOverToRunningProgram_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a file") << QStringLiteral("/home/анна/дневник питания.txt");
    QTest::newRow("a file with a line break")
        << QStringLiteral("/home/anna/two\nlines (2012) %1.txt");
    QTest::newRow("no file") << QString();
}

// The running program takes the request, removes it and delivers the path as given; the later
// start learns it was taken.
void TestSingleInstance::handsOverToRunningProgram() {
    QFETCH(QString, path);
    SingleInstance running(folder());
    QSignalSpy spy(&running, &SingleInstance::fileHandedOver);
    QCOMPARE(running.start(QStringLiteral("/ignored.txt")), Start::First);
    QVERIFY(QFileInfo(handOverFolder()).isDir());

    LaterStart later(folder(), path, 20000);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY(later.finished());
    QCOMPARE(later.result(), Start::HandedOver);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QCOMPARE(entriesOf(handOverFolder()), QStringList());

    // The next later start is served the same way.
    LaterStart next(folder(), QStringLiteral("/второй.txt"), 20000);
    QTRY_COMPARE(spy.size(), 2);
    QVERIFY(next.finished());
    QCOMPARE(next.result(), Start::HandedOver);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("/второй.txt"));
}

void TestSingleInstance::untakenRequest_data() {
    QTest::addColumn<bool>("watching");
    QTest::newRow("lock held, nobody watching") << false;
    QTest::newRow("running program not answering") << true;
}

// Nobody takes the request in time: the later start takes it back and runs on its own, and the
// running program, answering at last, finds nothing to open twice.
void TestSingleInstance::untakenRequest() {
    QFETCH(bool, watching);
    QLockFile lock(folder() + QLatin1Char('/') + SingleInstance::LockName);
    SingleInstance running(folder());
    QSignalSpy spy(&running, &SingleInstance::fileHandedOver);
    if (watching)
        QCOMPARE(running.start(QString()), Start::First);
    else
        QVERIFY(lock.tryLock(0));

    // This thread waits in start(), so the running program's event loop cannot answer.
    SingleInstance later(folder());
    QCOMPARE(later.start(QStringLiteral("/журнал.txt"), 300), Start::Alone);
    QCOMPARE(entriesOf(handOverFolder()), QStringList());

    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QVERIFY(QFileInfo::exists(folder() + QLatin1Char('/') + SingleInstance::LockName));
}

// A running program that died without a word leaves its lock behind; the next start takes it
// over and is the running program from then on.
void TestSingleInstance::deadOwnersLockTakenOver() {
    std::unique_ptr<QProcess> holder = startHolder(folder());
    QVERIFY(holder);
    holder->kill();
    QVERIFY(holder->waitForFinished());
    const QString lockPath = folder() + QLatin1Char('/') + SingleInstance::LockName;
    QVERIFY(QFileInfo::exists(lockPath));

    SingleInstance next(folder());
    QSignalSpy spy(&next, &SingleInstance::fileHandedOver);
    QCOMPARE(next.start(QStringLiteral("/журнал.txt"), 20000), Start::First);
    qint64 pid = 0;
    QString hostName;
    QString appName;
    QVERIFY(QLockFile(lockPath).getLockInfo(&pid, &hostName, &appName));
    QCOMPARE(pid, QCoreApplication::applicationPid());

    LaterStart later(folder(), QStringLiteral("/после.txt"), 20000);
    QTRY_COMPARE(spy.size(), 1);
    QVERIFY(later.finished());
    QCOMPARE(later.result(), Start::HandedOver);
}

// However long a living program has held the lock, a later start hands over to it instead of
// taking the lock: an age alone makes no lock stale.
void TestSingleInstance::livingOwnersLockNeverStale() {
#ifdef Q_OS_WIN
    QSKIP("Windows keeps a held lock file closed to others, so its time cannot be set back");
#endif
    std::unique_ptr<QProcess> holder = startHolder(folder());
    QVERIFY(holder);
    const QString lockPath = folder() + QLatin1Char('/') + SingleInstance::LockName;
    {
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                     QFileDevice::FileModificationTime));
    }

    SingleInstance later(folder());
    const QString path = QStringLiteral("/home/анна/журнал.txt");
    QCOMPARE(later.start(path, 20000), Start::HandedOver);
    QVERIFY(holder->waitForReadyRead(10000));
    // Trimmed: on Windows the line ends in CR LF.
    QCOMPARE(QString::fromUtf8(holder->readLine().trimmed()), path);
    holder->kill();
    QVERIFY(holder->waitForFinished());
}

void TestSingleInstance::requestsFoundAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("fresh request")
        << QStringLiteral("1-2-3.request") << qint64(0) << true << QStringList();
    QTest::newRow("request of a start that died waiting")
        << QStringLiteral("1-2-3.request") << qint64(3600) << false << QStringList();
    QTest::newRow("request half written")
        << QStringLiteral("1-2-3.request.Xy12Zq") << qint64(0) << false
        << QStringList{QStringLiteral("1-2-3.request.Xy12Zq")};
    QTest::newRow("taken by a program that died")
        << QStringLiteral("1-2-3.request.taken") << qint64(3600) << false << QStringList();
}

// What lies in the hand-over folder when the running program starts: a request written between
// the lock and the watch is served, leftovers of the dead are cleared, unfinished files stay.
void TestSingleInstance::requestsFoundAtStart() {
    QFETCH(QString, name);
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, delivered);
    QFETCH(QStringList, left);
    QVERIFY(QDir().mkpath(handOverFolder()));
    const QString path = QStringLiteral("/журнал.txt");
    QVERIFY(writeFile(handOverFolder() + QLatin1Char('/') + name, path.toUtf8(),
                      QDateTime::currentDateTime().addSecs(-ageSeconds)));

    SingleInstance running(folder());
    QSignalSpy spy(&running, &SingleInstance::fileHandedOver);
    QCOMPARE(running.start(QString()), Start::First);
    // Served from the event loop, once whoever started the program listens.
    QCOMPARE(spy.size(), 0);
    if (delivered) {
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), path);
    } else {
        QTest::qWait(200);
        QCOMPARE(spy.size(), 0);
    }
    QTRY_COMPARE(entriesOf(handOverFolder()), left);
}

// A program that listens later holds the lock from its start: a later start hands over and waits,
// and its request is taken once the program listens.
void TestSingleInstance::requestsWaitForListening() {
    SingleInstance running(folder());
    QSignalSpy spy(&running, &SingleInstance::fileHandedOver);
    QCOMPARE(
        running.start(QString(), SingleInstance::DefaultWaitMs, SingleInstance::Listening::Later),
        Start::First);
    const QString path = QStringLiteral("/журнал.txt");
    LaterStart later(folder(), path, 20000);
    QTRY_COMPARE(entriesOf(handOverFolder()).size(), 1);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    running.listen();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);
    QVERIFY(later.finished());
    QCOMPARE(later.result(), Start::HandedOver);
    // Listening twice watches once: the next request comes once.
    running.listen();
    LaterStart next(folder(), QString(), 20000);
    QTRY_COMPARE(spy.size(), 2);
    QVERIFY(next.finished());
    QCOMPARE(next.result(), Start::HandedOver);
}

// With no folder to hold a lock in, every start runs on its own.
void TestSingleInstance::unusableFolder() {
    SingleInstance none{QString()};
    QCOMPARE(none.start(QStringLiteral("/журнал.txt")), Start::Alone);
    const QString file = m_dir->filePath(QStringLiteral("a file"));
    QVERIFY(writeFile(file, "x"));
    SingleInstance inFile(file);
    QCOMPARE(inFile.start(QStringLiteral("/журнал.txt")), Start::Alone);
}

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], HoldArgument) == 0)
        return holdLock(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], HandOverArgument) == 0)
        return handOver(argc, argv);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
