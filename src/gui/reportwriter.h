// SPDX-License-Identifier: GPL-3.0-or-later
// A report as a PDF: A4 pages painted with QPainter, text kept as text in the program's font.
#pragma once

#include "platform/edges.h"
#include "report/report.h"

#include <QByteArray>

namespace ReportWriter {

// The bytes of the PDF file of the report.
QByteArray toPdf(const Report::Document& document);

// Offers the save dialog with the name of today's report and writes the PDF where the user says;
// a failed write is told in an error message. The file at journalPath, the open journal, is never
// replaced by a report.
void saveThroughDialog(const Platform& platform, const Report::Document& document,
                       const QString& journalPath = {});

// True when path names the existing file at journalPath, under whatever name.
bool isTheJournal(const QString& path, const QString& journalPath);

} // namespace ReportWriter
