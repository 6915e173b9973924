// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer and the reader of files on real files: links, shared files, special files,
// read-only disks, leftovers, and the private state of the user.
#include "fixtures.h"
#include "platform/atomicwrite.h"
#include "platform/privatestate.h"
#include "platform/qtedges.h"
#include "platform/regularfile.h"
#include "platform/singleinstance.h"
#include "session/recoverystore.h"
#include "texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>

#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utime.h>
#endif

using namespace Fixtures;

namespace {

const QByteArray OldBytes("old journal\r\n");
const QByteArray NewBytes("new journal, longer than the old one\r\n");

#ifdef Q_OS_UNIX

// Another user of the machine: only root can hand files to one.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

bool isRoot() {
    return ::geteuid() == 0;
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

mode_t modeOf(const QString& path) {
    return statusOf(path).st_mode & 07777;
}

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool makeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

// A socket bound to a name in the folder; closed at once, its name stays.
bool makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The temporary files a save leaves while it runs.
QStringList temporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".velunar-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// A file system of its own, read-only once the file is in it; only root may mount one.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~ReadOnlyMount() {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool mounted() const { return m_mounted; }
    bool makeReadOnly() {
        return ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) ==
               0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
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

// The writer run by another user in a child process: a user without root's rights, for what
// root is never refused. The reason comes back through a pipe.
QString replaceFileAsOtherUser(const QString& path, const QByteArray& bytes) {
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        QByteArray reason("no other user");
        if (::setgid(OtherGroup) == 0 && ::setuid(OtherUser) == 0)
            reason = AtomicWrite::replaceFile(path, bytes).toUtf8();
        (void)!::write(channel[1], reason.constData(), size_t(reason.size()));
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray reason;
    char buffer[1024];
    for (ssize_t step; (step = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, step);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(reason);
}

#endif

} // namespace

class TestSafeFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writes_data();
    void writes();
    void failedWriteInPlacePutsOldBytesBack();
    void foldersAndDisksNamedAsTheCause_data();
    void foldersAndDisksNamedAsTheCause();
    void leftoversRemoved();
    void killedSaveLeavesPrivateLeftover();
    void reads_data();
    void reads();
    void privateState();
    void singleInstanceFallsBackToDataFolder_data();
    void singleInstanceFallsBackToDataFolder();
    void pathsShownShort_data();
    void pathsShownShort();
};

void TestSafeFiles::initTestCase() {
    // The kept copies and private folders go to a data folder of the tests, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .removeRecursively();
}

// What the writer does with each kind of target: "written" is what the file the path leads to
// holds afterwards; a refused write leaves every file and link as it was.
void TestSafeFiles::writes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty for a write that succeeds
    QTest::addColumn<bool>("inPlace");   // the file stays the same file, with a kept copy

    QTest::newRow("own file") << "own file" << QString() << false;
    QTest::newRow("new file") << "new file" << QString() << false;
    QTest::newRow("folder") << "folder" << Texts::IsFolderReason << false;
#ifdef Q_OS_UNIX
    QTest::newRow("own symlink") << "own symlink" << QString() << false;
    QTest::newRow("chain of links") << "chain" << QString() << false;
    QTest::newRow("link to a missing file") << "dangling link" << QString() << false;
    QTest::newRow("own link in a sticky folder") << "own sticky link" << QString() << false;
    QTest::newRow("link planted in a sticky folder")
        << "planted link" << Texts::PlantedLinkReason << false;
    QTest::newRow("planted link in a chain")
        << "planted chain" << Texts::PlantedLinkReason << false;
    QTest::newRow("FIFO") << "fifo" << Texts::NotRegularFileReason << false;
    QTest::newRow("link to a FIFO, as /dev/stdout to a pipe")
        << "link to fifo" << Texts::NotRegularFileReason << false;
    QTest::newRow("socket") << "socket" << Texts::NotRegularFileReason << false;
    QTest::newRow("device node") << "device" << Texts::NotRegularFileReason << false;
    QTest::newRow("hard link") << "hard link" << QString() << true;
    QTest::newRow("file of another owner") << "other owner" << QString() << true;
    QTest::newRow("file with an access control list") << "acl" << QString() << true;
#endif
}

void TestSafeFiles::writes() {
#ifndef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал.doc"));
    if (kind == QLatin1String("own file"))
        QVERIFY(writeBytes(path, OldBytes));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    QCOMPARE(AtomicWrite::replaceFile(path, NewBytes), reason);
    if (reason.isEmpty())
        QCOMPARE(readBytes(path), NewBytes);
#else
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Open to all, so that a folder of others inside it means something.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString file = dir.filePath(QStringLiteral("журнал.doc"));
    QString path = file;    // what the writer is given
    QString written = file; // the file the bytes must reach
    QString other;          // a second name of the same file
    const QString shared = dir.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(shared));
    QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
    if (kind != QLatin1String("new file") && kind != QLatin1String("dangling link"))
        QVERIFY(writeBytes(file, OldBytes));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0640) == 0 || !QFileInfo::exists(file));

    if (kind.startsWith(QLatin1String("planted")) && !isRoot())
        QSKIP("only root can make a link of another user");
    auto plantLink = [&](const QString& target, const QString& link) {
        return makeLink(target, link) &&
               ::lchown(QFile::encodeName(link).constData(), OtherUser, OtherGroup) == 0;
    };
    if (kind == QLatin1String("new file")) {
        written = dir.filePath(QStringLiteral("новый.doc"));
        path = written;
    } else if (kind == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("папка"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("own symlink")) {
        path = dir.filePath(QStringLiteral("ссылка.doc"));
        QVERIFY(makeLink(QStringLiteral("журнал.doc"), path));
    } else if (kind == QLatin1String("chain")) {
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("b"))));
        QVERIFY(makeLink(file, dir.filePath(QStringLiteral("b/l2"))));
        path = dir.filePath(QStringLiteral("l1"));
        QVERIFY(makeLink(QStringLiteral("b/l2"), path));
    } else if (kind == QLatin1String("dangling link")) {
        path = dir.filePath(QStringLiteral("ссылка.doc"));
        QVERIFY(makeLink(file, path));
    } else if (kind == QLatin1String("own sticky link")) {
        path = shared + QStringLiteral("/report.pdf");
        QVERIFY(makeLink(file, path));
    } else if (kind == QLatin1String("planted link")) {
        path = shared + QStringLiteral("/report.pdf");
        QVERIFY(plantLink(file, path));
    } else if (kind == QLatin1String("planted chain")) {
        QVERIFY(plantLink(file, shared + QStringLiteral("/report.pdf")));
        path = dir.filePath(QStringLiteral("l1"));
        QVERIFY(makeLink(shared + QStringLiteral("/report.pdf"), path));
    } else if (kind == QLatin1String("fifo")) {
        path = dir.filePath(QStringLiteral("fifo"));
        QVERIFY(makeFifo(path));
    } else if (kind == QLatin1String("link to fifo")) {
        QVERIFY(makeFifo(dir.filePath(QStringLiteral("fifo"))));
        path = dir.filePath(QStringLiteral("stdout"));
        QVERIFY(makeLink(QStringLiteral("fifo"), path));
    } else if (kind == QLatin1String("socket")) {
        path = dir.filePath(QStringLiteral("s"));
        QVERIFY(makeSocket(path));
    } else if (kind == QLatin1String("device")) {
        path = dir.filePath(QStringLiteral("null"));
        if (!isRoot() ||
            ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("device nodes can be made only by root, and not in every container");
    } else if (kind == QLatin1String("hard link")) {
        other = dir.filePath(QStringLiteral("второе имя.doc"));
        QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()) ==
                0);
    } else if (kind == QLatin1String("other owner")) {
        if (!isRoot())
            QSKIP("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(file).constData(), OtherUser, OtherGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0660) == 0);
    } else if (kind == QLatin1String("acl")) {
        // user::rw-, user:65534:rw-, group::r--, mask::rw-, other::---
        const unsigned char acl[] = {2,    0, 0, 0,                         //
                                     1,    0, 6, 0, 0xff, 0xff, 0xff, 0xff, //
                                     2,    0, 6, 0, 0xfe, 0xff, 0,    0,    //
                                     4,    0, 4, 0, 0xff, 0xff, 0xff, 0xff, //
                                     0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff, //
                                     0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};
        if (::setxattr(QFile::encodeName(file).constData(), "system.posix_acl_access", acl,
                       sizeof acl, 0) != 0)
            QSKIP("this file system keeps no access control lists");
    }

    const bool refused = !reason.isEmpty();
    const QString checked =
        kind == QLatin1String("own symlink") || kind == QLatin1String("chain") ? file : written;
    const bool existed = QFileInfo::exists(checked);
    const struct stat before = statusOf(checked);
    const struct stat pathBefore = statusOf(path);
    QByteArray xattrBefore(256, '\0');
    xattrBefore.resize(
        qMax<ssize_t>(0, ::getxattr(QFile::encodeName(file).constData(), "system.posix_acl_access",
                                    xattrBefore.data(), size_t(xattrBefore.size()))));

    QCOMPARE(AtomicWrite::replaceFile(path, NewBytes), reason);

    // Whatever the path was, it is still that: a link stays a link, a FIFO a FIFO.
    const struct stat pathAfter = statusOf(path);
    if (pathBefore.st_mode != 0 && (!S_ISREG(pathBefore.st_mode) || refused))
        QCOMPARE(pathAfter.st_mode & S_IFMT, pathBefore.st_mode & S_IFMT);
    if (kind == QLatin1String("chain"))
        QVERIFY(S_ISLNK(statusOf(dir.filePath(QStringLiteral("b/l2"))).st_mode));
    QVERIFY(temporaries(dir.path()).isEmpty());
    QVERIFY(temporaries(shared).isEmpty());
    if (refused) {
        if (QFileInfo(file).isFile())
            QCOMPARE(readBytes(file), OldBytes);
        return;
    }
    QCOMPARE(readBytes(checked), NewBytes);
    const struct stat after = statusOf(checked);
    if (!existed) {
        // A new file gets what the umask leaves, as any program's new file does.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(after.st_mode & 07777, 0666 & ~mask);
        return;
    }
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_nlink, before.st_nlink);
    // Replaced by a rename, or the very same file written in place.
    QCOMPARE(after.st_ino == before.st_ino, inPlace);
    if (!other.isEmpty())
        QCOMPARE(readBytes(other), NewBytes);
    QByteArray xattrAfter(256, '\0');
    xattrAfter.resize(
        qMax<ssize_t>(0, ::getxattr(QFile::encodeName(file).constData(), "system.posix_acl_access",
                                    xattrAfter.data(), size_t(xattrAfter.size()))));
    QCOMPARE(xattrAfter, xattrBefore);
    const QString copy = AtomicWrite::keptCopyPath(checked);
    if (inPlace) {
        QCOMPARE(readBytes(copy), OldBytes);
        QCOMPARE(modeOf(copy), mode_t(0600));
        QCOMPARE(modeOf(QFileInfo(copy).path()), mode_t(0700));
    } else {
        QVERIFY(!QFileInfo::exists(copy));
    }
#endif
}

// A write in place that the system cuts short leaves the shared file with its old bytes.
void TestSafeFiles::failedWriteInPlacePutsOldBytesBack() {
#ifndef Q_OS_UNIX
    QSKIP("files with several links are written in place only where the system shows them");
#else
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("журнал.doc"));
    const QString other = dir.filePath(QStringLiteral("второе имя.doc"));
    QVERIFY(writeBytes(file, OldBytes));
    QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()) == 0);
    const ino_t inode = statusOf(file).st_ino;
    QString reason;
    {
        const SizeLimit limit(rlim_t(OldBytes.size() + 4));
        QVERIFY(limit.active());
        reason = AtomicWrite::replaceFile(file, NewBytes);
    }
    QCOMPARE(reason, QStringLiteral("File too large"));
    QCOMPARE(readBytes(file), OldBytes);
    QCOMPARE(readBytes(other), OldBytes);
    QCOMPARE(statusOf(file).st_ino, inode);
#endif
}

// A file that can be written in a folder that cannot names the folder; a read-only disk says so.
void TestSafeFiles::foldersAndDisksNamedAsTheCause_data() {
    QTest::addColumn<bool>("readOnlyDisk");
    QTest::newRow("folder closed to the user") << false;
    QTest::newRow("read-only mount") << true;
}

void TestSafeFiles::foldersAndDisksNamedAsTheCause() {
#ifndef Q_OS_UNIX
    QSKIP("the folder's rights and mounts are those of a Unix system");
#else
    QFETCH(bool, readOnlyDisk);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString folder = dir.filePath(QStringLiteral("журналы"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/журнал.doc");
    if (readOnlyDisk) {
        if (!isRoot())
            QSKIP("only root can mount a file system");
        ReadOnlyMount mount(folder);
        if (!mount.mounted())
            QSKIP("this container cannot mount a file system");
        QVERIFY(writeBytes(file, OldBytes));
        QVERIFY(mount.makeReadOnly());
        QCOMPARE(AtomicWrite::replaceFile(file, NewBytes), Texts::ReadOnlyDiskReason);
        QCOMPARE(readBytes(file), OldBytes);
        // A new file on it fails in the folder, for the same cause.
        QCOMPARE(AtomicWrite::replaceFile(folder + QStringLiteral("/новый.doc"), NewBytes),
                 Texts::folderRefusesFilesReason(folder, Texts::ReadOnlyDiskReason));
        return;
    }
    QVERIFY(writeBytes(file, OldBytes));
    QString reason;
    if (isRoot()) {
        // Root may write anywhere: the user here is another one, whose file it is.
        QVERIFY(::chown(QFile::encodeName(file).constData(), OtherUser, OtherGroup) == 0);
        reason = replaceFileAsOtherUser(file, NewBytes);
    } else {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        reason = AtomicWrite::replaceFile(file, NewBytes);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
    QCOMPARE(reason, Texts::folderRefusesFilesReason(folder, QStringLiteral("Permission denied")));
    QCOMPARE(readBytes(file), OldBytes);
#endif
}

// Temporary files a killed save left are removed at the next save in that folder: the user's own
// that are older than a minute, and nothing else.
void TestSafeFiles::leftoversRemoved() {
#ifndef Q_OS_UNIX
    QSKIP("the age and owner of a leftover are read the Unix way");
#else
    QTemporaryDir dir;
    const QString oldOwn = QStringLiteral(".velunar-0badf00d.tmp");
    const QString fresh = QStringLiteral(".velunar-12345678.tmp");
    const QString othersName = QStringLiteral(".velunar-abcdef01.tmp");
    const QString unlike = QStringLiteral(".velunar-notours.tmp");
    QStringList kept{fresh, unlike};
    for (const QString& name : {oldOwn, fresh, othersName, unlike})
        QVERIFY(writeBytes(dir.filePath(name), "half a journal"));
    const utimbuf twoMinutesAgo{::time(nullptr) - 120, ::time(nullptr) - 120};
    for (const QString& name : {oldOwn, othersName, unlike})
        QVERIFY(::utime(QFile::encodeName(dir.filePath(name)).constData(), &twoMinutesAgo) == 0);
    if (isRoot()) {
        QVERIFY(::chown(QFile::encodeName(dir.filePath(othersName)).constData(), OtherUser,
                        OtherGroup) == 0);
        kept.append(othersName);
    } else {
        QVERIFY(QFile::remove(dir.filePath(othersName)));
    }
    kept.sort();

    QCOMPARE(AtomicWrite::replaceFile(dir.filePath(QStringLiteral("журнал.doc")), NewBytes),
             QString());
    QStringList left = temporaries(dir.path());
    left.sort();
    QCOMPARE(left, kept);
#endif
}

// A save killed midway (here by the file size limit's signal) leaves the journal whole and its
// temporary file readable by the user alone; the next save a minute later removes it.
void TestSafeFiles::killedSaveLeavesPrivateLeftover() {
#ifndef Q_OS_UNIX
    QSKIP("a process is killed midway by a Unix signal");
#else
    const mode_t oldMask = ::umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал.doc"));
    QVERIFY(writeBytes(path, OldBytes));
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        AtomicWrite::replaceFile(path, QByteArray(1024 * 1024, 'x'));
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::umask(oldMask);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    QCOMPARE(readBytes(path), OldBytes);
    const QStringList left = temporaries(dir.path());
    QCOMPARE(left.size(), 1);
    const QString leftover = dir.filePath(left.first());
    QCOMPARE(modeOf(leftover), mode_t(0600));

    const utimbuf twoMinutesAgo{::time(nullptr) - 120, ::time(nullptr) - 120};
    QVERIFY(::utime(QFile::encodeName(leftover).constData(), &twoMinutesAgo) == 0);
    QCOMPARE(AtomicWrite::replaceFile(path, NewBytes), QString());
    QCOMPARE(readBytes(path), NewBytes);
    QVERIFY(temporaries(dir.path()).isEmpty());
#endif
}

// Only a regular file is read, and never more of it than the limit and a byte.
void TestSafeFiles::reads_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("regular file") << "file" << QString();
    QTest::newRow("exactly the limit") << "limit" << QString();
    QTest::newRow("a byte over the limit") << "over" << Texts::TooLargeReason;
    QTest::newRow("folder") << "folder" << Texts::IsFolderReason;
#ifdef Q_OS_UNIX
    QTest::newRow("missing") << "missing" << QStringLiteral("No such file or directory");
    QTest::newRow("link to a file") << "link" << QString();
    QTest::newRow("FIFO without a writer") << "fifo" << Texts::NotRegularFileReason;
    QTest::newRow("/dev/zero") << "/dev/zero" << Texts::NotRegularFileReason;
    // A size of 0 that holds more: the limit binds whatever the size says.
    QTest::newRow("/proc file of size 0") << "/proc/self/maps" << Texts::TooLargeReason;
#endif
}

void TestSafeFiles::reads() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    constexpr qint64 Limit = 64;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("журнал.doc"));
    const QByteArray bytes(kind == QLatin1String("file") ? 10 : Limit, 'x');
    if (kind == QLatin1String("file") || kind == QLatin1String("limit") ||
        kind == QLatin1String("link"))
        QVERIFY(writeBytes(path, bytes));
    if (kind == QLatin1String("over"))
        QVERIFY(writeBytes(path, bytes + 'x'));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("link")) {
        const QString link = dir.filePath(QStringLiteral("ссылка"));
        QVERIFY(makeLink(path, link));
        path = link;
    }
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
#endif
    if (kind.startsWith(u'/'))
        path = kind;

    const RegularFile::Read read = RegularFile::read(path, Limit, Texts::TooLargeReason);
    QCOMPARE(read.error, reason);
    QCOMPARE(read.bytes.has_value(), reason.isEmpty());
    if (read.bytes)
        QCOMPARE(*read.bytes, bytes);
    // The store every page reads through holds to the same rules.
    if (kind.startsWith(u'/') || kind == QLatin1String("fifo") || kind == QLatin1String("folder")) {
        DiskFileStore files;
        QCOMPARE(files.read(path).error,
                 kind == QLatin1String("/proc/self/maps") ? QString() : reason);
    }
}

// The user's state is the user's alone: folders 0700, records and requests 0600, and a record
// found open to others is closed when read.
void TestSafeFiles::privateState() {
#ifndef Q_OS_UNIX
    QSKIP("Windows keeps the per-user folders private itself");
#else
    const mode_t oldMask = ::umask(022);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/Велунар"));
    const QString records = data + QStringLiteral("/unsaved-marks");
    QVERIFY(PrivateState::makeFolder(records));
    QCOMPARE(modeOf(data), mode_t(0700));
    QCOMPARE(modeOf(records), mode_t(0700));

    FolderRecoveryStore store(records);
    const QString journal = dir.filePath(QStringLiteral("журнал.doc"));
    QVERIFY(store.write(journal, "record"));
    QCOMPARE(modeOf(store.recordPath(journal)), mode_t(0600));
    QVERIFY(::chmod(QFile::encodeName(store.recordPath(journal)).constData(), 0644) == 0);
    QVERIFY(::chmod(QFile::encodeName(records).constData(), 0755) == 0);
    const QList<RecoveryStore::Found> found = store.find(journal);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().bytes, std::optional<QByteArray>("record"));
    QCOMPARE(modeOf(store.recordPath(journal)), mode_t(0600));
    // The folder is closed again at the next record.
    QVERIFY(store.write(journal, "record 2"));
    QCOMPARE(modeOf(records), mode_t(0700));

    // The data folder itself, and the lock and hand-over folder in it.
    const QString appData = PrivateState::dataFolder();
    QVERIFY(!appData.isEmpty());
    QCOMPARE(modeOf(appData), mode_t(0700));
    const QString runtime = dir.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkdir(runtime));
    SingleInstance instance(runtime);
    QCOMPARE(instance.start(QString()), SingleInstance::Start::First);
    QCOMPARE(modeOf(instance.handOverFolder()), mode_t(0700));
    QCOMPARE(modeOf(runtime + u'/' + SingleInstance::LockName), mode_t(0600));
    instance.release();

    // A private file is private from its first byte; the writer's new files otherwise follow the
    // umask.
    const QString request = instance.handOverFolder() + QStringLiteral("/x.request");
    QCOMPARE(PrivateState::writeFile(request, "/home/me/журнал.doc"), QString());
    QCOMPARE(modeOf(request), mode_t(0600));
    ::umask(oldMask);
#endif
}

// Where the runtime folder cannot be the user's alone, the lock and the hand-over folder live in
// the private data folder, and one window per user still holds.
void TestSafeFiles::singleInstanceFallsBackToDataFolder_data() {
    QTest::addColumn<QString>("runtime");
    QTest::newRow("a file where the folder should be") << "file";
    QTest::newRow("a folder of another user") << "other owner";
}

void TestSafeFiles::singleInstanceFallsBackToDataFolder() {
#ifndef Q_OS_UNIX
    QSKIP("Windows has no runtime folder: the data folder is the one used there");
#else
    QFETCH(QString, runtime);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    // A session without XDG_RUNTIME_DIR: Qt's runtime folder is then runtime-<user> in the
    // temporary folder, which any user can make first.
    const passwd* me = ::getpwuid(::geteuid());
    QVERIFY(me);
    const QString folder =
        dir.filePath(QStringLiteral("runtime-") + QFile::decodeName(me->pw_name));
    if (runtime == QLatin1String("file")) {
        QVERIFY(writeBytes(folder, "not a folder"));
    } else {
        if (!isRoot())
            QSKIP("only root can make a folder of another user");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), OtherUser, OtherGroup) == 0);
    }
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString chosen = SingleInstance::userFolder();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    if (oldTemporary.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemporary);

    QCOMPARE(chosen, PrivateState::dataFolder());
    QCOMPARE(modeOf(chosen), mode_t(0700));
    SingleInstance first(chosen);
    QCOMPARE(first.start(QString()), SingleInstance::Start::First);
    // A second start finds the lock held; nobody takes its request here, so it runs alone after
    // taking the request back.
    SingleInstance second(chosen);
    QCOMPARE(second.start(QStringLiteral("/x"), 0), SingleInstance::Start::Alone);
    first.release();
#endif
}

// A path longer than a line, or one with line breaks (a request of binary garbage), is shown on
// one short line.
void TestSafeFiles::pathsShownShort_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("long path") << QStringLiteral("/home/me/") + QString(5000, u'ж') +
                                      QStringLiteral(".doc");
    QString garbage;
    for (int i = 0; i < 60000; ++i)
        garbage.append(QChar(char16_t(i % 2 ? u'\n' : 0x4e00 + i % 500)));
    QTest::newRow("binary garbage") << garbage;
    QTest::newRow("short path") << QStringLiteral("/home/me/журнал.doc");
}

void TestSafeFiles::pathsShownShort() {
    QFETCH(QString, path);
    const QString message = Texts::readFailedMessage(path, QStringLiteral("No such file"));
    QCOMPARE(message.count(u'\n'), 3);
    const QString shown = message.section(u'\n', 1, 1);
    QVERIFY(shown.size() <= 121);
    if (path.size() <= 120 && !path.contains(u'\n'))
        QCOMPARE(shown, path);
    else
        QVERIFY(shown.contains(QChar(0x2026)) || shown.contains(QChar::ReplacementCharacter));
    QCOMPARE(Texts::writeFailedMessage(path, QString()).section(u'\n', 1, 1), shown);
}

QTEST_MAIN(TestSafeFiles)
#include "tst_safefiles.moc"
