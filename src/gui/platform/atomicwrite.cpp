// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of files: atomic replacement of the user's own files through a short temporary
// name and a rename, and a write in place, after a kept copy, for files shared with others.
#include "platform/atomicwrite.h"

#include "platform/privatestate.h"
#include "platform/systemreason.h"
#include "platform/win32path.h"
#include "texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <QDateTime>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#endif

namespace AtomicWrite {

namespace {

const QString TemporaryPrefix = QStringLiteral(".velunar-");
const QString TemporarySuffix = QStringLiteral(".tmp");

// The journal's own name may already fill what the file system allows; the temporary one is
// short whatever the journal is called.
QString temporaryName() {
    return TemporaryPrefix +
           QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                    QLatin1Char('0')) +
           TemporarySuffix;
}

#ifdef Q_OS_WIN

// How long a save waits for a file another program holds for a moment, as a virus scanner does.
constexpr int HeldRetries = 20;
constexpr DWORD HeldRetryMs = 100;
// A temporary file this old was left by a save that never finished.
constexpr qint64 LeftoverAgeSeconds = 60;

bool isHeld(DWORD code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
}

// The user's words for what Windows said; the file's own state where it tells more.
QString reasonOfCode(DWORD code, const QString& fallback) {
    if (isHeld(code))
        return Texts::HeldByOtherProgramReason;
    return SystemReason::of(int(code), fallback);
}

// The reason Qt took from the system for a failure, or ours where the device reports none.
QString reasonOf(const QFileDevice& file, const QString& fallback) {
    if (file.error() == QFileDevice::NoError || file.errorString().isEmpty())
        return fallback;
    return file.errorString();
}

bool openTemporary(QFile& file, const QString& folder) {
    constexpr int Attempts = 16;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        file.setFileName(QDir(folder).filePath(temporaryName()));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(file.fileName()))
            return false;
    }
    return false;
}

bool writeAll(QFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Temporary files that a save killed midway left behind.
void removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& leftover : dir.entryInfoList({TemporaryPrefix + u'*' + TemporarySuffix},
                                                       QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.fileName().size() == TemporaryPrefix.size() + 8 + TemporarySuffix.size() &&
            leftover.lastModified().toUTC().secsTo(now) > LeftoverAgeSeconds)
            QFile::remove(leftover.absoluteFilePath());
    }
}

// Replaces target by source in one step; empty on success, otherwise the reason. ReplaceFileW
// keeps what Windows keeps with a file (its attributes, security and streams); a file held by
// another program for a moment is tried again.
QString renameOver(const QString& source, const QString& target, bool targetExists) {
    const std::wstring from = Win32Path::of(source);
    const std::wstring to = Win32Path::of(target);
    DWORD code = ERROR_SUCCESS;
    for (int attempt = 0; attempt <= HeldRetries; ++attempt) {
        if (attempt > 0)
            Sleep(HeldRetryMs);
        // A held journal is waited for before ReplaceFileW is tried: a failed one may leave
        // temporary files of its own beside the journal (Wine's do).
        if (targetExists) {
            const HANDLE probe =
                CreateFileW(to.c_str(), GENERIC_READ | DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (probe == INVALID_HANDLE_VALUE) {
                code = GetLastError();
                if (isHeld(code))
                    continue;
            } else {
                CloseHandle(probe);
            }
        }
        const bool replaced =
            targetExists
                ? ReplaceFileW(to.c_str(), from.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                               nullptr, nullptr)
                : MoveFileExW(from.c_str(), to.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (replaced)
            return {};
        code = GetLastError();
        if (!isHeld(code) && code != ERROR_ACCESS_DENIED)
            break;
    }
    return reasonOfCode(code, Texts::CannotWriteReason);
}

// The bytes reach the disk before the rename makes them the journal's.
bool flushToDisk(QFile& file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

// Opens the file for reading and writing, tried again while another program holds it.
HANDLE openForWriting(const QString& target, DWORD& code) {
    for (int attempt = 0; attempt <= HeldRetries; ++attempt) {
        if (attempt > 0)
            Sleep(HeldRetryMs);
        const HANDLE handle =
            CreateFileW(Win32Path::of(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return handle;
        code = GetLastError();
        if (!isHeld(code))
            break;
    }
    return INVALID_HANDLE_VALUE;
}

DWORD linkCount(const QString& target) {
    const HANDLE handle = CreateFileW(Win32Path::of(target).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 1;
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD links =
        GetFileInformationByHandle(handle, &information) ? information.nNumberOfLinks : 1;
    CloseHandle(handle);
    return links;
}

bool writeAllAt0(HANDLE handle, const QByteArray& bytes) {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN))
        return false;
    qint64 written = 0;
    while (written < bytes.size()) {
        DWORD step = 0;
        if (!WriteFile(handle, bytes.constData() + written, DWORD(bytes.size() - written), &step,
                       nullptr) ||
            step == 0)
            return false;
        written += step;
    }
    return SetEndOfFile(handle) != 0;
}

bool readAll(HANDLE handle, QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        DWORD step = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &step, nullptr))
            return false;
        if (step == 0)
            return true;
        bytes.append(buffer, qsizetype(step));
    }
}

QString writeFile(const QString& path, const QByteArray& bytes, Durability durability,
                  Access access);

// A journal with more names than one (a hard link) stays one file under all of them: it is
// written where it is, after its old bytes are kept, as on other systems.
QString writeInPlace(const QString& target, const QByteArray& bytes, Durability durability) {
    DWORD code = ERROR_SUCCESS;
    const HANDLE handle = openForWriting(target, code);
    if (handle == INVALID_HANDLE_VALUE)
        return reasonOfCode(code, Texts::CannotOpenReason);
    QByteArray oldBytes;
    QString failure;
    if (!readAll(handle, oldBytes))
        failure = reasonOfCode(GetLastError(), Texts::CannotReadReason);
    const QString copy = keptCopyPath(target);
    if (failure.isEmpty() && (copy.isEmpty() || !PrivateState::makeFolder(QFileInfo(copy).path())))
        failure = Texts::keptCopyFailedReason(Texts::CannotCreateReason);
    if (failure.isEmpty()) {
        const QString copyFailure = writeFile(copy, oldBytes, durability, Access::Private);
        if (!copyFailure.isEmpty())
            failure = Texts::keptCopyFailedReason(copyFailure);
    }
    if (failure.isEmpty() && (!writeAllAt0(handle, bytes) ||
                              (durability == Durability::ToDisk && !FlushFileBuffers(handle)))) {
        failure = reasonOfCode(GetLastError(), Texts::CannotWriteReason);
        // The old bytes go back, so that the failure leaves the file as it was.
        if (writeAllAt0(handle, oldBytes))
            FlushFileBuffers(handle);
    }
    CloseHandle(handle);
    return failure;
}

QString writeFile(const QString& path, const QByteArray& bytes, Durability durability, Access) {
    const QFileInfo given(path);
    const QString target = given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath();
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return Texts::IsFolderReason;
    const bool exists = targetInfo.exists();
    // A journal made read-only is left alone, although the rename could replace it.
    if (exists) {
        const DWORD attributes = GetFileAttributesW(Win32Path::of(target).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return Texts::ReadOnlyAttributeReason;
        if (!targetInfo.isWritable())
            return SystemReason::accessDenied(ERROR_ACCESS_DENIED);
        if (linkCount(target) > 1)
            return writeInPlace(target, bytes, durability);
    }

    const QString folder = targetInfo.absolutePath();
    removeLeftovers(folder);
    QFile temporary;
    if (!openTemporary(temporary, folder)) {
        const QString reason = reasonOf(temporary, Texts::CannotCreateReason);
        // A folder that is there and takes no new file is named: the journal itself is not the
        // cause.
        if (QFileInfo(folder).isDir())
            return Texts::folderRefusesFilesReason(QDir::toNativeSeparators(folder), reason);
        return reason;
    }
    QString failure;
    if (!writeAll(temporary, bytes) ||
        (durability == Durability::ToDisk && !flushToDisk(temporary)))
        failure = reasonOf(temporary, Texts::CannotWriteReason);
    // The new file keeps the permissions the journal had.
    if (failure.isEmpty() && exists)
        temporary.setPermissions(QFile::permissions(target));
    temporary.close();
    if (failure.isEmpty())
        failure = renameOver(temporary.fileName(), target, exists);
    if (!failure.isEmpty())
        QFile::remove(temporary.fileName());
    return failure;
}

#else

// How deep a chain of links may go before it counts as a loop, as the kernel counts.
constexpr int MaxLinks = 40;
// A temporary file this old was left by a save that never finished.
constexpr qint64 LeftoverAgeSeconds = 60;

QString reasonOfLast(const QString& fallback) {
    return SystemReason::of(SystemReason::lastCode(), fallback);
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Closes the descriptor when the write ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, for the errors a close reports; true when it had none.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A link someone else put in a folder that all may write to and only owners may delete from
// (/tmp): the kernel's protected_symlinks rule refuses to follow it, and so does this writer.
bool isPlantedLink(const QByteArray& link, const struct stat& linkStatus) {
    if (linkStatus.st_uid == ::geteuid())
        return false;
    struct stat folder {};
    if (::stat(folderOf(link).constData(), &folder) != 0)
        return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && linkStatus.st_uid != folder.st_uid;
}

// The file the path leads to, through every link of a chain.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat status {};
    QString refusal;
};

Target resolve(const QString& given) {
    Target target;
    target.path = QFile::encodeName(QFileInfo(given).absoluteFilePath());
    for (int depth = 0; depth <= MaxLinks; ++depth) {
        if (::lstat(target.path.constData(), &target.status) != 0) {
            if (errno != ENOENT)
                target.refusal = reasonOfLast(Texts::CannotOpenReason);
            return target;
        }
        target.exists = true;
        if (!S_ISLNK(target.status.st_mode))
            return target;
        if (isPlantedLink(target.path, target.status)) {
            target.refusal = Texts::PlantedLinkReason;
            return target;
        }
        // A link that leads to no file by name (/dev/stdout to a pipe) still leads to what the
        // kernel would open, which is what decides.
        struct stat opened {};
        if (::stat(target.path.constData(), &opened) == 0 && !S_ISREG(opened.st_mode)) {
            target.status = opened;
            return target;
        }
        QByteArray next(qsizetype(target.status.st_size > 0 ? target.status.st_size : 4095) + 1,
                        '\0');
        const ssize_t length =
            ::readlink(target.path.constData(), next.data(), size_t(next.size()));
        if (length < 0 || length >= next.size()) {
            target.refusal = reasonOfLast(Texts::CannotOpenReason);
            return target;
        }
        next.truncate(length);
        target.path = next.startsWith('/') ? next : folderOf(target.path) + '/' + next;
        target.exists = false;
    }
    target.refusal = SystemReason::of(ELOOP, Texts::CannotOpenReason);
    return target;
}

// An access control list gives rights the mode does not show; a rename would drop them.
bool hasAccessControlList(const QByteArray& path) {
#ifdef Q_OS_LINUX
    return ::getxattr(path.constData(), "system.posix_acl_access", nullptr, 0) > 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool writeAll(int fd, const QByteArray& bytes, off_t at) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::pwrite(fd, bytes.constData() + written,
                                      size_t(bytes.size() - written), at + off_t(written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            if (step == 0)
                errno = EIO;
            return false;
        }
        written += step;
    }
    return true;
}

bool readAll(int fd, QByteArray& bytes) {
    bytes.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t step = ::pread(fd, buffer, sizeof buffer, at);
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return false;
        if (step == 0)
            return true;
        bytes.append(buffer, step);
        at += step;
    }
}

// A folder's entries are on the disk only once the folder itself is flushed.
void flushFolder(const QByteArray& folder) {
    const Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Temporary files of the user's own that a save killed midway left behind.
void removeLeftovers(const QByteArray& folder) {
    const QDir dir(QFile::decodeName(folder));
    const QStringList names = dir.entryList({TemporaryPrefix + u'*' + TemporarySuffix},
                                            QDir::Files | QDir::Hidden | QDir::System);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const QString& name : names) {
        if (name.size() != TemporaryPrefix.size() + 8 + TemporarySuffix.size())
            continue;
        const QByteArray path = folder + '/' + QFile::encodeName(name);
        struct stat status {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && now - qint64(status.st_mtime) > LeftoverAgeSeconds)
            ::unlink(path.constData());
    }
}

// A temporary file only the user can read, new in the folder; -1 with errno on failure.
int createTemporary(const QByteArray& folder, QByteArray& name) {
    constexpr int Attempts = 16;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = folder + '/' + QFile::encodeName(temporaryName());
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The permissions a new file of the user gets, as the umask leaves them.
mode_t usualNewFileMode() {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666 & ~mask;
}

QString replaceByRename(const QByteArray& target, const QByteArray& bytes, mode_t mode, gid_t group,
                        Durability durability) {
    const QByteArray folder = folderOf(target);
    removeLeftovers(folder);
    QByteArray temporaryPath;
    Descriptor temporary(createTemporary(folder, temporaryPath));
    if (temporary.get() < 0) {
        const int code = SystemReason::lastCode();
        // A missing folder is told as the system tells it; any other refusal is the folder's.
        if (code == ENOENT || code == ENOTDIR)
            return SystemReason::of(code, Texts::CannotCreateReason);
        return Texts::folderRefusesFilesReason(QFile::decodeName(folder),
                                               SystemReason::of(code, Texts::CannotCreateReason));
    }
    QString failure;
    if (!writeAll(temporary.get(), bytes, 0) ||
        (durability == Durability::ToDisk && ::fsync(temporary.get()) != 0))
        failure = reasonOfLast(Texts::CannotWriteReason);
    // Opened to others only once the bytes are all there. The file keeps its group where the user
    // may set it, and takes the user's own otherwise, as any new file does.
    if (failure.isEmpty() && group != gid_t(-1) &&
        ::fchown(temporary.get(), uid_t(-1), group) != 0) {
    }
    if (failure.isEmpty() && ::fchmod(temporary.get(), mode) != 0)
        failure = reasonOfLast(Texts::CannotWriteReason);
    if (!temporary.close() && failure.isEmpty())
        failure = reasonOfLast(Texts::CannotWriteReason);
    if (failure.isEmpty() && ::rename(temporaryPath.constData(), target.constData()) != 0)
        failure = reasonOfLast(Texts::CannotWriteReason);
    if (!failure.isEmpty()) {
        ::unlink(temporaryPath.constData());
        return failure;
    }
    if (durability == Durability::ToDisk)
        flushFolder(folder);
    return {};
}

QString writeFile(const QString& path, const QByteArray& bytes, Durability durability,
                  Access access);

QString writeInPlace(const QByteArray& target, const struct stat& expected, const QByteArray& bytes,
                     Durability durability) {
    const Descriptor file(
        ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return reasonOfLast(Texts::CannotOpenReason);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return reasonOfLast(Texts::CannotOpenReason);
    // Another file put in its place since it was looked at is written by no one.
    if (!S_ISREG(opened.st_mode) || opened.st_dev != expected.st_dev ||
        opened.st_ino != expected.st_ino)
        return Texts::NotRegularFileReason;

    QByteArray oldBytes;
    if (!readAll(file.get(), oldBytes))
        return reasonOfLast(Texts::CannotReadReason);
    const QString copy = keptCopyPath(QFile::decodeName(target));
    if (copy.isEmpty() || !PrivateState::makeFolder(QFileInfo(copy).path()))
        return Texts::keptCopyFailedReason(Texts::CannotCreateReason);
    // The copy is what is left should the power go during the write: it goes to the disk first.
    const QString copyFailure = writeFile(copy, oldBytes, durability, Access::Private);
    if (!copyFailure.isEmpty())
        return Texts::keptCopyFailedReason(copyFailure);

    QString failure;
    if (!writeAll(file.get(), bytes, 0) || ::ftruncate(file.get(), off_t(bytes.size())) != 0 ||
        (durability == Durability::ToDisk && ::fsync(file.get()) != 0))
        failure = reasonOfLast(Texts::CannotWriteReason);
    if (failure.isEmpty())
        return {};
    // The old bytes go back, so that the failure leaves the file as it was.
    if (writeAll(file.get(), oldBytes, 0) && ::ftruncate(file.get(), off_t(oldBytes.size())) == 0)
        ::fsync(file.get());
    return failure;
}

QString writeFile(const QString& path, const QByteArray& bytes, Durability durability,
                  Access access) {
    const Target target = resolve(path);
    if (!target.refusal.isEmpty())
        return target.refusal;
    if (!target.exists) {
        const mode_t mode = access == Access::Private ? mode_t(0600) : usualNewFileMode();
        return replaceByRename(target.path, bytes, mode, gid_t(-1), durability);
    }
    if (S_ISDIR(target.status.st_mode))
        return Texts::IsFolderReason;
    if (!S_ISREG(target.status.st_mode))
        return Texts::NotRegularFileReason;
    // A file made read-only is left alone, although the rename could replace it.
    if (::access(target.path.constData(), W_OK) != 0)
        return SystemReason::accessDenied(SystemReason::lastCode());
    const bool shared = target.status.st_uid != ::geteuid() || target.status.st_nlink > 1 ||
                        hasAccessControlList(target.path);
    if (shared)
        return writeInPlace(target.path, target.status, bytes, durability);
    return replaceByRename(target.path, bytes, target.status.st_mode & 07777, target.status.st_gid,
                           durability);
}

QString writeFileBeside(const QString& path, const QByteArray& bytes, const QString& companion) {
    const Target target = resolve(path);
    struct stat shared {};
    if (target.refusal.isEmpty() && !target.exists &&
        ::stat(QFile::encodeName(companion).constData(), &shared) == 0 && S_ISREG(shared.st_mode))
        return replaceByRename(target.path, bytes, shared.st_mode & 0666, shared.st_gid,
                               Durability::ToDisk);
    return writeFile(path, bytes, Durability::ToDisk, Access::AsUsual);
}

#endif

} // namespace

QString replaceFile(const QString& path, const QByteArray& bytes, Durability durability,
                    Access access) {
    return writeFile(path, bytes, durability, access);
}

QString replaceFileBeside(const QString& path, const QByteArray& bytes, const QString& companion) {
#ifdef Q_OS_WIN
    // A new file takes its access from the folder, as the companion did.
    Q_UNUSED(companion);
    return writeFile(path, bytes, Durability::ToDisk, Access::AsUsual);
#else
    return writeFileBeside(path, bytes, companion);
#endif
}

QString keptCopyPath(const QString& path) {
    const QString folder = PrivateState::dataFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray key = QFileInfo(path).absoluteFilePath().toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(folder + QStringLiteral("/kept-copies"))
        .filePath(QFileInfo(path).fileName().left(64) + u'-' + hash);
}

} // namespace AtomicWrite
