// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a journal made from the command line: read, load, paint, write, say why not.
#include "reportcommand.h"

#include "journal/cutshort.h"
#include "journal/historysources.h"
#include "journal/journal.h"
#include "look.h"
#include "platform/commandline.h"
#include "platform/qtedges.h"
#include "platform/terminal.h"
#include "report/report.h"
#include "reportwriter.h"
#include "resultsfile/otherencodings.h"
#include "resultsfile/textlines.h"
#include "session/dailycopystore.h"
#include "session/journalsession.h"
#include "texts.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>

namespace ReportCommand {

namespace {

const char* const Option = "--report";

// Qt's own remarks (a platform plugin's warning about the display's scaling, a missing runtime
// folder) are no business of someone who asked for a report at a prompt: only the program's own
// message reaches the terminal. A fatal one still ends the program as Qt means it to.
QtMessageHandler qtsOwnHandler = nullptr;

void keepQtsRemarksOut(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && qtsOwnHandler)
        qtsOwnHandler(type, context, text);
}

int fail(const QString& reason) {
    Terminal::printError(QStringLiteral("velunar: ") + reason);
    return 1;
}

} // namespace

int run(int argc, char* argv[]) {
#ifndef Q_OS_WIN
    // No window is shown, so no display is needed: a report can be made over ssh or from a script.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // The arguments are read before Qt sees any, so that no file name is taken for an option of
    // Qt's: Qt gets the program's name alone. "--" may stand before the two files.
    QStringList arguments = CommandLine::arguments(argc, argv);
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--"))
        arguments.removeAt(1);
    int qtArgc = 1;
    qtsOwnHandler = qInstallMessageHandler(keepQtsRemarksOut);
    // The fonts and painting of a PDF need Qt Gui; no widget is made.
    QGuiApplication application(qtArgc, argv);
    Look::useProportionalFaces();
    // The window's per-user data folder, where the journal's daily copies are.
    QGuiApplication::setApplicationName(Texts::AppTitle);
    if (arguments.size() != 3 || arguments.at(0) != QLatin1String(Option))
        return fail(Texts::ReportUsage);
    const QString& journalPath = arguments.at(1);
    const QString& outputPath = arguments.at(2);

    DiskFileStore files;
    FileStore::ReadResult read = files.read(journalPath);
    if (!read.bytes)
        return fail(Texts::reportReadFailed(journalPath, read.error));
    // A journal Notepad saved again in UTF-8 or UTF-16 is reported as the window would show it.
    if (std::optional<ResultsFile::Recoded> recoded =
            ResultsFile::recodedFromOtherEncoding(*read.bytes))
        read.bytes = std::move(recoded->bytes);
    // A report written over its own journal would take the journal with it.
    if (ReportWriter::isTheJournal(outputPath, journalPath))
        return fail(Texts::reportOverJournal(outputPath));
    const QDate today = QDate::currentDate();
    Journal journal;
    if (journal.load(*read.bytes, today) != Journal::LoadOutcome::Loaded ||
        JournalRules::isCutShort(*read.bytes))
        return fail(Texts::reportNotAJournal(journalPath));
    // The events beside the journal, as the window takes them in, though only in memory: a report
    // writes nothing but itself.
    const MarkEvents::NewId newId = [] { return QUuid::createUuid().toString(QUuid::Id128); };
    journal.setNewId(newId);
    const JournalSession::EventsOnDisk events =
        JournalSession::takeInEventsBeside(journalPath, files, journal, today);
    const QList<FoodEntry> rows =
        ResultsFile::readJournal(ResultsFile::decodeLines(*read.bytes)).foods;
    if (JournalRules::rowsMissing(journal.events(), rows))
        return fail(Texts::reportNotAJournal(journalPath));
    // A journal another program changed since the last save is reported as it is on disk.
    if (events.bytes && !journal.events().isSavedJournal(*read.bytes))
        journal.addEvents(MarkEvents::changesToMatch(
            journal.events(), rows, MarkEventLog::digestOf(*read.bytes), today, newId));
    // The history as the window tells it: the events, and this user's copies of the journal
    // before them, read only, no folder is made.
    QList<JournalHistory::DailyCopy> copies;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty())
        for (const DailyCopyStore::Copy& copy :
             DailyCopyStore(QDir(data).filePath(QStringLiteral("daily-copies")))
                 .readableCopies(journalPath))
            copies.append({copy.day, copy.bytes});
    const JournalHistory::Sources sources =
        JournalHistory::sourcesOf(journal, today, std::move(copies));
    const JournalHistory::History history = JournalHistory::build(sources);
    const QByteArray pdf = ReportWriter::toPdf(Report::forJournal(journal, today, &history));
    // "-" sends the report down a pipe, as tools of the command line do.
    if (outputPath == QLatin1String("-"))
        return Terminal::writeOutput(pdf)
                   ? 0
                   : fail(Texts::reportWriteFailed(outputPath, Texts::CannotWriteReason));
    const QString error = files.write(outputPath, pdf);
    if (!error.isEmpty())
        return fail(Texts::reportWriteFailed(outputPath, error));
    return 0;
}

} // namespace ReportCommand
