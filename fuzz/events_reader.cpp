// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes read as a journal's events file, as another computer or another user
// of a shared folder may have left it. Nothing read may crash, every line is kept, a file written
// back reads as the same lines, and a union with itself adds nothing.
#include "journal/markevents.h"
#include "knowledge/foods.h"
#include "resultsfile/textlines.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// An abort is what makes libFuzzer keep the input as a finding.
void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "events file broken: %s\n", what);
    std::abort();
}

QSet<QString> setOf(const QStringList& lines) {
    return QSet<QString>(lines.cbegin(), lines.cend());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const MarkEventLog::Read read = MarkEventLog::read(bytes);
    if (!read.isEventsFile)
        return 0;
    const MarkEventLog& log = read.log;

    // Written back, the file reads as the same lines, bad ones included.
    const MarkEventLog::Read again = MarkEventLog::read(log.encode());
    require(again.isEventsFile, "the header is lost");
    require(setOf(again.log.lines()) == setOf(log.lines()), "lines changed on the way back");
    require(again.log.events().size() == log.events().size(), "events changed on the way back");

    MarkEventLog united = log;
    require(united.unite(log) == 0, "a union with itself added lines");

    // The projection over the catalogue's foods never fails, whatever the events say.
    QList<FoodEntry> rows;
    for (const QString& food : Knowledge::foodCatalogue())
        rows.append({food, 0, {}});
    const QList<FoodEntry> projected = log.project(rows);
    require(projected.size() == rows.size(), "the projection lost rows");
    return 0;
}
