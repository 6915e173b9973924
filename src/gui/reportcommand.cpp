// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a journal made from the command line: read, load, paint, write, say why not.
#include "reportcommand.h"

#include "journal/journal.h"
#include "platform/qtedges.h"
#include "platform/terminal.h"
#include "report/report.h"
#include "reportwriter.h"
#include "texts.h"

#include <QDate>
#include <QGuiApplication>
#include <QStringList>

#include <cstring>

namespace ReportCommand {

namespace {

const char* const Option = "--report";

int fail(const QString& reason) {
    Terminal::printError(QStringLiteral("velunar: ") + reason);
    return 1;
}

} // namespace

bool isRequested(int argc, char* argv[]) {
    return argc > 1 && std::strcmp(argv[1], Option) == 0;
}

int run(int argc, char* argv[]) {
#ifndef Q_OS_WIN
    // No window is shown, so no display is needed: a report can be made over ssh or from a script.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // The fonts and painting of a PDF need Qt Gui; no widget is made.
    QGuiApplication application(argc, argv);
    // arguments() rather than argv: on Windows argv is in the 8-bit code page, where a Cyrillic
    // name arrives as question marks.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments.at(1) != QLatin1String(Option))
        return fail(Texts::ReportUsage);
    const QString& journalPath = arguments.at(2);
    const QString& outputPath = arguments.at(3);

    DiskFileStore files;
    const FileStore::ReadResult read = files.read(journalPath);
    if (!read.bytes)
        return fail(Texts::reportReadFailed(journalPath, read.error));
    // A report written over its own journal would take the journal with it.
    if (ReportWriter::isTheJournal(outputPath, journalPath))
        return fail(Texts::reportOverJournal(outputPath));
    const QDate today = QDate::currentDate();
    Journal journal;
    if (journal.load(*read.bytes, today) != Journal::LoadOutcome::Loaded)
        return fail(Texts::reportNotAJournal(journalPath));
    const QString error =
        files.write(outputPath, ReportWriter::toPdf(Report::forJournal(journal, today)));
    if (!error.isEmpty())
        return fail(Texts::reportWriteFailed(outputPath, error));
    return 0;
}

} // namespace ReportCommand
