// SPDX-License-Identifier: GPL-3.0-or-later
// Private folders and files of the user; on Windows the per-user folders already are private.
#include "platform/privatestate.h"

#include "platform/atomicwrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateState {

namespace {

#ifdef Q_OS_UNIX
// Closes a folder or file of the user's own to others; another's is left as it is.
void closeToOthers(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode) ||
        status.st_uid != ::geteuid())
        return;
    if ((status.st_mode & 077) != 0)
        ::chmod(name.constData(), status.st_mode & 0700);
}
#endif

} // namespace

QString dataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty() || !makeFolder(folder))
        return {};
    return folder;
}

bool makeFolder(const QString& path) {
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // Each missing folder is made closed, so that no moment exists when others could enter.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder); folder = QFileInfo(folder).path()) {
        missing.prepend(folder);
        if (QFileInfo(folder).path() == folder)
            break;
    }
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && !QFileInfo(folder).isDir())
            return false;
    }
    if (!QFileInfo(absolute).isDir())
        return false;
    closeToOthers(absolute);
    return true;
#else
    return QDir().mkpath(path);
#endif
}

bool isPrivateFolder(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
#else
    return QFileInfo(path).isDir();
#endif
}

void tightenFile(const QString& path) {
#ifdef Q_OS_UNIX
    closeToOthers(path);
#else
    Q_UNUSED(path);
#endif
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    return AtomicWrite::replaceFile(path, bytes, AtomicWrite::Durability::Cache,
                                    AtomicWrite::Access::Private);
}

void nameRuntimeFolderWhenUnset() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const passwd* user = ::getpwuid(::geteuid());
    if (!user || !user->pw_name)
        return;
    const QString folder =
        QDir::tempPath() + QStringLiteral("/runtime-") + QFile::decodeName(user->pw_name);
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return;
    // Only a folder Qt itself would take without a word.
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & 0777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", name);
#endif
}

} // namespace PrivateState
