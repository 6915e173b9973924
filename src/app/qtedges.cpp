// The real platform edges, built on Qt.
#include "qtedges.h"

#include "apptexts.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QThread>

namespace {

// A file larger than this is no results file; reading it whole would only stall the window.
constexpr qint64 MaxReadBytes = 64 * 1024 * 1024;

// Gives the device's own error text, or the fallback when there is none. Qt answers "Unknown
// error" when no cause was set, which would tell the user nothing.
QString reasonOf(const QFileDevice& file, const QString& fallback) {
    const QString reason = file.errorString();
    if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
        return fallback;
    return reason;
}

// Blocks until the box is closed. exec() runs its own event loop meanwhile, so timers and other
// events of the program still arrive during the call.
void runBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, AppTitle, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void QtMessages::inform(const QString& text) {
    runBox(QMessageBox::NoIcon, text);
}

void QtMessages::error(const QString& text) {
    runBox(QMessageBox::Critical, text);
}

// True only for a click on Yes or Enter on the default button. Escape or closing the box counts as
// No, because No is the one button with a rejecting role.
bool QtMessages::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// The owner may have taken the dialogs with it already.
QtFileDialogs::~QtFileDialogs() {
    // A dialog that was never asked for is null here, and deleting null does nothing.
    delete m_sd.data();
    delete m_od.data();
}

// The dialog is built on the first call and reused, so later calls keep the folder and filter the
// user left it with. A name typed without an extension gets ".doc".
std::optional<QString> QtFileDialogs::askSavePath() {
    if (!m_sd) {
        m_sd = new QFileDialog(m_owner);
        m_sd->setObjectName(QStringLiteral("sd"));
        m_sd->setAcceptMode(QFileDialog::AcceptSave);
        m_sd->setFileMode(QFileDialog::AnyFile);
        m_sd->setNameFilters(SaveDialogFilters);
        m_sd->selectNameFilter(SaveDialogFilters.at(0));
        m_sd->setDefaultSuffix(QStringLiteral("doc"));
        m_sd->selectFile(SaveDialogInitialName);
    }
    return run(m_sd);
}

// AnyFile lets the user type a name that does not exist, so a returned path is no proof of a file.
// The second filter is preselected, so OpenDialogFilters needs at least two entries.
std::optional<QString> QtFileDialogs::askOpenPath() {
    if (!m_od) {
        m_od = new QFileDialog(m_owner);
        m_od->setObjectName(QStringLiteral("od"));
        m_od->setAcceptMode(QFileDialog::AcceptOpen);
        m_od->setFileMode(QFileDialog::AnyFile);
        m_od->setNameFilters(OpenDialogFilters);
        m_od->selectNameFilter(OpenDialogFilters.at(1));
        m_od->setDefaultSuffix(QStringLiteral("doc"));
    }
    return run(m_od);
}

std::optional<QString> QtFileDialogs::run(QFileDialog* dialog) {
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog->selectedFiles().constFirst();
    // Leaves the bare name of the chosen file in the dialog, so its next opening offers that name
    // instead of the initial one.
    dialog->selectFile(QFileInfo(path).fileName());
    return path;
}

QDate SystemClock::today() const {
    return QDate::currentDate();
}

SettingsJournalSetting::SettingsJournalSetting()
#ifdef Q_OS_WIN
    : m_settings(std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Велунар"),
                                             QSettings::NativeFormat))
#else
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Велунар"), QStringLiteral("Велунар")))
#endif
{
}

SettingsJournalSetting::SettingsJournalSetting(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings)) {}

JournalSetting::Value SettingsJournalSetting::read() {
    // Takes in what another process has stored since the last access; without it a cached value
    // could be returned.
    m_settings->sync();
    const QVariant value = m_settings->value(JournalSettingName);
    if (!value.isValid())
        return {};
    // A registry number, or an INI value with unquoted commas that reads as a list, ends here with
    // a reason. A setting that does not exist gave an empty Value above, without one.
    if (value.typeId() != QMetaType::QString)
        return {{}, SettingNotTextReason};
    // A stored text ends at its first byte 0, as a registry string does.
    const QString path = value.toString();
    // Without a byte 0, indexOf gives -1 and left(-1) returns the whole text. With one at index 2,
    // only the first two characters stay.
    return {path.left(path.indexOf(QChar(0))), {}};
}

void SettingsJournalSetting::write(const QString& path) {
    m_settings->setValue(JournalSettingName, path);
    // setValue alone only changes the cached copy; this puts it into the store at once, where the
    // sync in read() of another instance finds it.
    m_settings->sync();
}

// Returns either the bytes or a reason, never both. An empty file is a success with empty bytes.
FileStore::ReadResult DiskFileStore::read(const QString& path) {
    if (QFileInfo(path).isDir())
        return {std::nullopt, IsFolderReason};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, reasonOf(file, CannotOpenReason)};
    // Checked before reading, so an oversized file costs no memory. A file of exactly 64 MiB still
    // passes.
    if (file.size() > MaxReadBytes)
        return {std::nullopt, TooLargeReason};
    QByteArray bytes = file.readAll();
    // readAll has no failure result: it returns what it got before the error. Without this check a
    // partly read file would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, reasonOf(file, CannotReadReason)};
    return {bytes, {}};
}

// Returns an empty string on success and the reason otherwise. QSaveFile writes to a temporary
// file and replaces the target in commit(), so a failure before that leaves the old file as it
// was.
QString DiskFileStore::write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a full disk shows in write() itself: a buffered QSaveFile can commit a
    // file whose last bytes never reached the disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return reasonOf(file, CannotCreateReason);
    if (file.write(bytes) != bytes.size()) {
        // The reason is taken first because cancelWriting() puts its own error text in place of
        // the real cause.
        const QString reason = reasonOf(file, CannotWriteReason);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return reasonOf(file, CannotWriteReason);
    return {};
}

bool DiskFileStore::isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void DesktopWebOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

// Blocks the calling thread; called on the window's thread, it stops painting and input for that
// time.
void ThreadPause::pause(int milliseconds) {
    QThread::msleep(milliseconds);
}
