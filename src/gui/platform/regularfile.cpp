// SPDX-License-Identifier: GPL-3.0-or-later
// A regular file read whole: opened without waiting, checked after opening, read up to a limit.
#include "platform/regularfile.h"

#include "platform/systemreason.h"
#include "texts.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

#ifdef Q_OS_UNIX

namespace {

// Closes the descriptor when the read ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

Read read(const QString& path, qint64 maxBytes, const QString& tooLargeReason) {
    // O_NONBLOCK: opening a FIFO waits for a writer, and a device may wait for anything; what is
    // opened is checked below before a byte is read.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return {std::nullopt, SystemReason::of(SystemReason::lastCode(), Texts::CannotOpenReason)};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return {std::nullopt, SystemReason::of(SystemReason::lastCode(), Texts::CannotReadReason)};
    if (S_ISDIR(status.st_mode))
        return {std::nullopt, Texts::IsFolderReason};
    if (!S_ISREG(status.st_mode))
        return {std::nullopt, Texts::NotRegularFileReason};

    // The size is only a hint: a file may grow while it is read, or claim less than it holds.
    const qint64 limit = maxBytes + 1;
    QByteArray bytes;
    bytes.resize(qsizetype(qMin<qint64>(qMax<qint64>(status.st_size, 0) + 1, limit)));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled >= limit)
                break;
            bytes.resize(qsizetype(qMin<qint64>(limit, qMax<qint64>(filled * 2, 4096))));
        }
        const ssize_t step =
            ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return {std::nullopt,
                    SystemReason::of(SystemReason::lastCode(), Texts::CannotReadReason)};
        if (step == 0)
            break;
        filled += step;
    }
    if (filled > maxBytes)
        return {std::nullopt, tooLargeReason};
    bytes.truncate(qsizetype(filled));
    return {bytes, {}};
}

#else

namespace {

// The reason Qt took from the system for a failure, or ours where the device reports none.
QString reasonOf(const QFileDevice& file, const QString& fallback) {
    if (file.error() == QFileDevice::NoError || file.errorString().isEmpty())
        return fallback;
    return file.errorString();
}

} // namespace

Read read(const QString& path, qint64 maxBytes, const QString& tooLargeReason) {
    const QFileInfo info(path);
    if (info.isDir())
        return {std::nullopt, Texts::IsFolderReason};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, reasonOf(file, Texts::CannotOpenReason)};
    if (file.isSequential())
        return {std::nullopt, Texts::NotRegularFileReason};
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, reasonOf(file, Texts::CannotReadReason)};
    if (bytes.size() > maxBytes)
        return {std::nullopt, tooLargeReason};
    return {bytes, {}};
}

#endif

} // namespace RegularFile
