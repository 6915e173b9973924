// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform edges, built on Qt.
#include "platform/qtedges.h"

#include "platform/atomicwrite.h"
#include "platform/dialogfocus.h"
#include "platform/regularfile.h"
#include "texts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>

namespace {

// A file larger than this is no results file; reading it whole would only stall the window.
constexpr qint64 MaxReadBytes = 64 * 1024 * 1024;

// Every box and dialog runs through here, so that the focus comes back when it closes.
int runModal(QDialog& dialog) {
    const DialogFocusReturn focusReturn;
    return dialog.exec();
}

void runBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, Texts::AppTitle, text, QMessageBox::Ok);
    runModal(box);
}

} // namespace

void QtMessages::inform(const QString& text) {
    runBox(QMessageBox::NoIcon, text);
}

void QtMessages::error(const QString& text) {
    runBox(QMessageBox::Critical, text);
}

bool QtMessages::askYesNo(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Texts::AppTitle, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return runModal(box) == QMessageBox::Yes;
}

bool QtMessages::askAfterError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, Texts::AppTitle, text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return runModal(box) == QMessageBox::Yes;
}

QtMessages::Choice QtMessages::askYesNoCancel(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Texts::AppTitle, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (runModal(box)) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

QtFileDialogs::QtFileDialogs()
    : m_folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) {}

// The owner may have taken the dialogs with it already.
QtFileDialogs::~QtFileDialogs() {
    delete m_saveDialog.data();
    delete m_openDialog.data();
    delete m_reportDialog.data();
}

std::optional<QString> QtFileDialogs::askSavePath() {
    return run(saveDialog());
}

std::optional<QString> QtFileDialogs::askSavePathOffering(const QString& proposedPath) {
    QFileDialog* dialog = saveDialog();
    if (proposedPath.isEmpty())
        return run(dialog);
    dialog->setDirectory(QFileInfo(proposedPath).absolutePath());
    dialog->selectFile(QFileInfo(proposedPath).fileName());
    return run(dialog);
}

std::optional<QString> QtFileDialogs::askOpenPath() {
    return run(openDialog());
}

std::optional<QString> QtFileDialogs::askReportPath(const QString& proposedName) {
    return run(reportDialog(proposedName));
}

QFileDialog* QtFileDialogs::saveDialog() {
    if (!m_saveDialog) {
        m_saveDialog = new QFileDialog(m_owner);
        m_saveDialog->setObjectName(QStringLiteral("sd"));
        m_saveDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_saveDialog->setFileMode(QFileDialog::AnyFile);
        m_saveDialog->setNameFilters(Texts::SaveDialogFilters);
        m_saveDialog->selectNameFilter(Texts::SaveDialogFilters.at(0));
        m_saveDialog->setDefaultSuffix(QStringLiteral("doc"));
        m_saveDialog->selectFile(Texts::SaveDialogInitialName);
    }
    startInFolder(m_saveDialog);
    return m_saveDialog;
}

QFileDialog* QtFileDialogs::openDialog() {
    if (!m_openDialog) {
        m_openDialog = new QFileDialog(m_owner);
        m_openDialog->setObjectName(QStringLiteral("od"));
        m_openDialog->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog->setFileMode(QFileDialog::AnyFile);
        m_openDialog->setNameFilters(Texts::OpenDialogFilters);
        m_openDialog->selectNameFilter(Texts::OpenDialogFilters.at(1));
        m_openDialog->setDefaultSuffix(QStringLiteral("doc"));
    }
    startInFolder(m_openDialog);
    return m_openDialog;
}

// Each report is offered under the name of its day, whatever name the last one was saved as.
QFileDialog* QtFileDialogs::reportDialog(const QString& proposedName) {
    if (!m_reportDialog) {
        m_reportDialog = new QFileDialog(m_owner);
        m_reportDialog->setObjectName(QStringLiteral("reportDialog"));
        m_reportDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_reportDialog->setFileMode(QFileDialog::AnyFile);
        m_reportDialog->setNameFilters(Texts::ReportDialogFilters);
        m_reportDialog->setDefaultSuffix(QStringLiteral("pdf"));
    }
    m_reportDialog->setDirectory(m_folder);
    m_reportDialog->selectFile(proposedName);
    return m_reportDialog;
}

// The name proposed stays the dialog's own; only its folder follows the last file used, so Enter
// on the name of the open journal finds that file.
void QtFileDialogs::startInFolder(QFileDialog* dialog) {
    const QStringList selected = dialog->selectedFiles();
    const QFileInfo chosen(selected.isEmpty() ? QString() : selected.first());
    // With no name typed, a dialog reports its folder instead, which is no name to offer again.
    const bool named =
        !chosen.isDir() && chosen.absoluteFilePath() != dialog->directory().absolutePath();
    const QString name = named ? chosen.fileName() : QString();
    dialog->setDirectory(m_folder);
    if (!name.isEmpty())
        dialog->selectFile(name);
}

void QtFileDialogs::useFolderOf(const QString& path) {
    if (!path.isEmpty())
        m_folder = QFileInfo(path).absolutePath();
}

std::optional<QString> QtFileDialogs::run(QFileDialog* dialog) {
    if (runModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    // Qt's dialogs give forward slashes; the path is shown and remembered as the user knows it.
    const QString path = QDir::toNativeSeparators(dialog->selectedFiles().constFirst());
    useFolderOf(path);
    dialog->selectFile(QFileInfo(path).fileName());
    return path;
}

QDate SystemClock::today() const {
    return QDate::currentDate();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

namespace {

// True when path names something that is there and is no regular file (or a link to one).
bool isOtherThanFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

} // namespace

SettingsJournalSetting::SettingsJournalSetting() {
#ifdef Q_OS_WIN
    m_settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Велунар"),
                                             QSettings::NativeFormat);
#else
    // QSettings reads the organisation's file beside the program's own as well.
    m_iniPath = userIniPath();
    const QString organisationIni = QFileInfo(m_iniPath).path() + QStringLiteral(".ini");
    if (!isOtherThanFile(m_iniPath) && !isOtherThanFile(organisationIni))
        m_settings =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Велунар"), QStringLiteral("Велунар"));
#endif
}

SettingsJournalSetting::SettingsJournalSetting(const QString& iniPath) : m_iniPath(iniPath) {
    if (!isOtherThanFile(m_iniPath))
        m_settings = std::make_unique<QSettings>(m_iniPath, QSettings::IniFormat);
}

QString SettingsJournalSetting::userIniPath() {
#ifdef Q_OS_WIN
    return {};
#else
    // Where QSettings keeps the user's file of organisation and application "Велунар": below
    // XDG_CONFIG_HOME when that is an absolute path, below ~/.config otherwise.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QString folder;
    if (configHome.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config");
    else if (configHome.startsWith(QLatin1Char('/')))
        folder = configHome;
    else
        folder = QDir::homePath() + QLatin1Char('/') + configHome;
    return folder + QStringLiteral("/Велунар/Велунар.ini");
#endif
}

// Checked at every use as well: the file may have been replaced while the program ran.
bool SettingsJournalSetting::usable() const {
    return m_settings && (m_iniPath.isEmpty() || !isOtherThanFile(m_iniPath));
}

JournalSetting::Value SettingsJournalSetting::read() {
    if (!usable())
        return {};
    m_settings->sync();
    const QVariant value = m_settings->value(Texts::JournalSettingName);
    if (!value.isValid())
        return {};
    if (value.typeId() != QMetaType::QString)
        return {{}, Texts::SettingNotTextReason};
    // A stored text ends at its first byte 0, as a registry string does.
    const QString path = value.toString();
    return {path.left(path.indexOf(QChar(0))), {}};
}

void SettingsJournalSetting::write(const QString& path) {
    if (!usable())
        return;
    m_settings->setValue(Texts::JournalSettingName, path);
    m_settings->sync();
}

FileStore::ReadResult DiskFileStore::read(const QString& path) {
    RegularFile::Read read = RegularFile::read(path, MaxReadBytes, Texts::TooLargeReason);
    return {std::move(read.bytes), read.error};
}

QString DiskFileStore::write(const QString& path, const QByteArray& bytes) {
    if (!m_companion.isEmpty())
        return AtomicWrite::replaceFileBeside(path, bytes, m_companion);
    return AtomicWrite::replaceFile(path, bytes);
}

// Through write(), so that a store that fails or watches writes sees this one too.
QString DiskFileStore::writeBeside(const QString& path, const QByteArray& bytes,
                                   const QString& companion) {
    m_companion = companion;
    const auto forget = qScopeGuard([this] { m_companion.clear(); });
    return write(path, bytes);
}

bool DiskFileStore::isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void DesktopWebOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void ThreadPause::pause(int milliseconds) {
    QThread::msleep(milliseconds);
}
