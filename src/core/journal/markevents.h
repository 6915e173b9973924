// SPDX-License-Identifier: GPL-3.0-or-later
// Intakes as events: every mark, take-back and outside change of a journal's foods, each with an
// id of its own, kept as lines of a file beside the journal. Any versions of that file merge by
// the union of their lines, in any order, and the journal's counts and last dates are their
// projection: nothing is merged by comparing counts.
#pragma once

#include "resultsfile/resultsfile.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

// A food of the journal: its name and how many rows of that name stand before it.
struct FoodKey {
    QString name;
    int occurrence = 0;
    bool operator==(const FoodKey&) const = default;
};
size_t qHash(const FoodKey& key, size_t seed = 0);

struct MarkEvent {
    enum class Kind {
        // What the journal showed of a food when its events began.
        Start,
        // One intake of the food on a day.
        Intake,
        // One intake taken back: the intake's id, "=k" for the k-th intake of the start, or
        // nothing when the count came from an outside change.
        TakeBack,
        // A change of the journal that no event explains (another program, a hand edit): the
        // difference in count, and the last date the file showed.
        Change,
        // Journal bytes a save wrote: a journal with those bytes is a projection, not a change.
        Saved,
    };
    Kind kind = Kind::Intake;
    QString id;
    // One more than the largest the window knew when it made the event: an event made after
    // another, on any computer that had seen it, comes after it.
    std::uint64_t seq = 0;
    QDate day;
    FoodKey food;
    QString target;          // TakeBack
    std::uint64_t count = 0; // Start: the count; Change: the size of the difference
    bool lowers = false;     // Change: the difference takes away
    bool setsDate = true;    // Change: the file showed another last date
    QString dateText;        // Start and Change: the last date as the file showed it
    QString journalDigest;   // Saved: the bytes' digest; Change: the file it came from
    // TakeBack: what the last date stemmed from as the window saw it, which the "-1" forgot (an
    // intake's id, "=" for the start's date, "~" and the digest for another program's change).
    // Marks the window did not know of keep their days. A take-back written without this list
    // forgets every day that came before it.
    QStringList forgets;
    bool listsForgotten = false; // TakeBack: written with the list above
};

class MarkEventLog {
public:
    // The first line of every events file.
    static const QString Header;
    // Larger files are not read: a journal's events of many years stay far below.
    static constexpr qsizetype SizeLimit = 32 * 1024 * 1024;

    struct Read;
    static Read read(const QByteArray& bytes);

    // The digest by which a save's bytes are known again.
    static QString digestOf(const QByteArray& journalBytes);

    bool isEmpty() const { return m_lines.isEmpty(); }
    bool hasStart() const { return m_hasStart; }
    const QList<MarkEvent>& events() const { return m_events; }
    std::uint64_t nextSeq() const { return m_maxSeq + 1; }
    bool contains(const QString& line) const { return m_lineSet.contains(line); }
    // The lines in the order they came, bad ones included.
    const QStringList& lines() const { return m_lines; }

    // Adds an event; false when a line of its id is already here.
    bool add(const MarkEvent& event);
    // Every line of the other log that this one lacks; the number of lines added.
    qsizetype unite(const MarkEventLog& other);
    // A line that does not read as an event, kept as it is.
    void keepBadLine(const QString& line);

    // The bytes of the file: the header, then every line, events in their order and the lines
    // that are none after them. No line of the file it replaces is lost.
    QByteArray encode() const;
    // The bytes of the file that held onDisk, with this log's lines added.
    QByteArray encodeAfter(const MarkEventLog& onDisk) const;
    // The lines of this log that the other lacks, in order.
    QStringList linesMissingFrom(const MarkEventLog& other) const;

    // True when the events explain exactly these journal bytes: a save wrote them, or what they
    // showed beyond the events was taken in as changes. A save of bytes the events already
    // explain adds no mark of its own, which would hide those changes.
    bool isSavedJournal(const QByteArray& journalBytes) const;

    // The foods' counts and last dates as the events have them, in the rows' order; a food with no
    // event has none.
    QList<FoodEntry> project(const QList<FoodEntry>& rows) const;
    // The same at the end of a day: only events made up to that day count.
    QList<FoodEntry> projectUpTo(const QList<FoodEntry>& rows, const QDate& day) const;
    // The first day of the events: the day they began; nullopt without a start.
    std::optional<QDate> firstDay() const;

    // Whether the food already has an intake on that day.
    bool hasIntakeOn(const FoodKey& food, const QDate& day) const;
    // What a "-1" of the food now takes back, one take-back each: the newest intake still
    // counted, with the others of its day (they count once), then the start's, then another
    // program's newest gain with a day; each with another program's gains of the same day.
    // Empty when the count comes only from outside changes without a day.
    QStringList takeBackTargets(const FoodKey& food) const;
    // What the food's last date now stems from, as a take-back names it to forget it: a "-1"
    // empties the date it saw, and only that.
    QStringList lastDateSources(const FoodKey& food) const;

    static QString line(const MarkEvent& event);
    static std::optional<MarkEvent> parse(const QString& line);

private:
    QList<MarkEvent> m_events;
    QStringList m_lines;
    QSet<QString> m_lineSet;
    QSet<QString> m_ids;
    std::uint64_t m_maxSeq = 0;
    bool m_hasStart = false;
};

struct MarkEventLog::Read {
    MarkEventLog log;
    // Lines that are no event of this program: kept in the file, never trusted.
    QStringList badLines;
    bool isEventsFile = false; // the header stands on the first line
};

namespace MarkEvents {

using NewId = std::function<QString()>;

// The keys of the rows, in their order.
QList<FoodKey> keysOf(const QList<FoodEntry>& rows);

// The events that begin a journal's log: what its rows show now.
QList<MarkEvent> startFrom(const QList<FoodEntry>& rows, const QDate& today, std::uint64_t seq,
                           const NewId& newId);

// The events that explain a journal on disk that no save of these events wrote: for each food
// whose count or date differs from the projection, its difference. The projection of the log
// with them added shows the file's counts and dates.
QList<MarkEvent> changesToMatch(const MarkEventLog& log, const QList<FoodEntry>& diskRows,
                                const QString& diskDigest, const QDate& today, const NewId& newId);

// The events of what another program changed in a journal from base to disk: each food's
// difference in count, and its last date where that changed.
QList<MarkEvent> changesSince(const MarkEventLog& log, const QList<FoodEntry>& baseRows,
                              const QList<FoodEntry>& diskRows, const QString& diskDigest,
                              const QDate& today, const NewId& newId);

// The same for a file another program wrote over the journal. It started from the version of the
// two nearest to it: the journal the saved events make, or the file the window last read (which
// it was, when a sync program brought the saved events of another computer later). A gain that
// the saved events would take for a day they already count is kept as a count alone: the file
// shows one intake more, which the user may have typed there. The saved events judge it, never a
// window's unsaved marks, so that every window that meets the file takes in the same change. The
// events get seq, after all their window knew.
QList<MarkEvent> outsideChanges(const MarkEventLog& saved, std::uint64_t seq,
                                const QList<FoodEntry>& readRows, const QList<FoodEntry>& diskRows,
                                const QString& diskDigest, const QDate& today, const NewId& newId);

} // namespace MarkEvents
