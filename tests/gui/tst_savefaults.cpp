// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests: "Сохранить" meeting a journal it cannot write keeps the old file and the marks.
#include "session/journalsession.h"
#include "texts.h"
#include "windowsuite.h"

#include <QSaveFile>

#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Fixtures;
using namespace Shown;

namespace {

enum class Fault { ReadOnly, FolderRemoved, StoreFailsMidway, DiskFullMidway };

// Writes the first half of the bytes through a real QSaveFile, then meets a full disk and cancels.
class HalfWriteStore : public TestFileStore {
public:
    bool failing = false;
    QString write(const QString& path, const QByteArray& bytes) override {
        if (!failing)
            return TestFileStore::write(path, bytes);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return file.errorString();
        file.write(bytes.first(bytes.size() / 2));
        file.flush();
        file.cancelWriting();
        return QStringLiteral("No space left on device");
    }
};

#ifdef Q_OS_LINUX
// Root writes through permission bits, but not through the immutable attribute.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Takes the attribute away again however the test ends, or the folder could not be removed.
class Immutable {
public:
    explicit Immutable(const QString& path) : m_path(path), m_set(setImmutable(path, true)) {}
    ~Immutable() {
        if (m_set)
            setImmutable(m_path, false);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool set() const { return m_set; }

private:
    QString m_path;
    bool m_set;
};

// A file size limit makes the system refuse the rest of a write after its first bytes.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~SizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};
#endif

// The example after "арахис" was marked on 05.03.2012, as "Сохранить" must write it.
QStringList markedExample() {
    QStringList lines = Fixtures::exampleResult().first(10);
    for (const QString& food : Fixtures::exampleResult().mid(10, 10)) {
        const bool marked = food == QStringLiteral("арахис");
        lines.append(intakeLine(food, marked ? QStringLiteral("1") : QStringLiteral("0"),
                                marked ? QStringLiteral("05.03.2012") : QString()));
    }
    return lines;
}

} // namespace

class TestSaveFaults : public WindowSuite {
    Q_OBJECT

private slots:
    void failedSaveKeepsFileAndMarks_data();
    void failedSaveKeepsFileAndMarks();
};

void TestSaveFaults::failedSaveKeepsFileAndMarks_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason"); // "%1" stands for the journal's path

    // The reason is the system's own text for the error; on Windows the read-only attribute is
    // named, as the user can take it off in the file's properties.
#ifdef Q_OS_WIN
    const QString readOnlyReason = Texts::ReadOnlyAttributeReason;
    const QString noFolder = qt_error_string(ERROR_PATH_NOT_FOUND);
#else
    const QString readOnlyReason = QStringLiteral("Permission denied");
    const QString noFolder = QStringLiteral("No such file or directory");
#endif
    QTest::newRow("read-only journal") << int(Fault::ReadOnly) << readOnlyReason;
    QTest::newRow("folder removed after loading") << int(Fault::FolderRemoved) << noFolder;
    QTest::newRow("write fails midway")
        << int(Fault::StoreFailsMidway) << QStringLiteral("No space left on device");
    // A file size limit is a Linux process limit; Windows has none to set.
#ifdef Q_OS_LINUX
    QTest::newRow("file size limit reached midway")
        << int(Fault::DiskFullMidway) << QStringLiteral("File too large");
#endif
}

void TestSaveFaults::failedSaveKeepsFileAndMarks() {
    QFETCH(int, fault);
    QFETCH(QString, reason);
    HalfWriteStore files;
    const QString folder = platform.path(QStringLiteral("журналы"));
    const QString path = folder + QStringLiteral("/Тест Велунар.doc");
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    const QByteArray oldBytes = Fixtures::readBytes(path);
    WindowDriver w(platform, files);
    QVERIFY(w.complete());
    QVERIFY(w.show());
    w.chooseMenu(w.dietCommand);
    w.load(path);
    w.markRow(0);
    QVERIFY(w.saveButton->isEnabled());
    const QStringList markedRows = w.foodRows();
    QCOMPARE(markedRows.first(), QStringLiteral("арахис|1|05.03.2012"));

#ifdef Q_OS_LINUX
    std::unique_ptr<Immutable> readOnly;
    std::unique_ptr<SizeLimit> limit;
#endif
    switch (Fault(fault)) {
    case Fault::ReadOnly:
        // On Windows this sets the read-only attribute, which binds administrators too.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
#ifdef Q_OS_LINUX
        if (::geteuid() == 0) {
            readOnly = std::make_unique<Immutable>(path);
            if (!readOnly->set())
                QSKIP("this file system cannot make a file read-only for root");
        }
#endif
        break;
    case Fault::FolderRemoved:
        QVERIFY(QDir(folder).removeRecursively());
        break;
    case Fault::StoreFailsMidway:
        files.failing = true;
        break;
    case Fault::DiskFullMidway:
#ifdef Q_OS_LINUX
        limit = std::make_unique<SizeLimit>(oldBytes.size() / 2);
        QVERIFY(limit->active());
#endif
        break;
    }
    const auto disk = snapshot(platform.dir.path());

    // The failure offers another file; here the user declines.
    platform.messages.answers.enqueue(false);
    w.click(w.saveButton);
#ifdef Q_OS_LINUX
    limit.reset();
    readOnly.reset();
#endif
    files.failing = false;

    const QString shownReason = reason.contains(u"%1") ? reason.arg(path) : reason;
    QCOMPARE(platform.messages.errors,
             QStringList{Texts::withSaveElsewhere(Texts::writeFailedMessage(path, shownReason))});
    QCOMPARE(snapshot(platform.dir.path()), disk);
    if (Fault(fault) != Fault::FolderRemoved)
        QCOMPARE(Fixtures::readBytes(path), oldBytes);
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SaveCaption);
    QVERIFY(w.loadButton->isEnabled());
    QCOMPARE(w.foodRows(), markedRows);

    // With the fault gone the same button saves the same marks.
    if (Fault(fault) == Fault::ReadOnly)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    if (Fault(fault) == Fault::FolderRemoved)
        QVERIFY(QDir().mkdir(folder));
    w.click(w.saveButton);

    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SavedCaption);
    QCOMPARE(Fixtures::readBytes(path), ResultsFile::encodeLines(markedExample()));
    // The journal and its events, and nothing a failed save left.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QFileInfo(path).fileName(),
                          QFileInfo(JournalSession::eventsPathOf(path)).fileName()}));
    w.load(path);
    QCOMPARE(w.foodRows(), markedRows);
}

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
