// SPDX-License-Identifier: GPL-3.0-or-later
// The events file's lines, their union and their projection onto a journal's foods.
#include "journal/markevents.h"

#include "resultsfile/dates.h"
#include "resultsfile/textlines.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

const QString MarkEventLog::Header = QStringLiteral("Велунар: отметки, 1");

size_t qHash(const FoodKey& key, size_t seed) {
    return qHashMulti(seed, key.name, key.occurrence);
}

namespace {

constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();
constexpr QChar Tab = u'\t';
// A change's date field when the file kept the food's last date: no escape of a text reads so.
const QString UnchangedDate = QStringLiteral("\\-");

// Text fields may hold anything a journal line holds: the field separator and line ends are
// escaped.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == Tab)
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

std::optional<QString> unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\\') {
            out += text.at(i);
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text.at(i).unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u't':
            out += Tab;
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// 32 lower-case hexadecimal digits; checked by hand, as every line of a long file has one.
bool isId(const QString& text) {
    return text.size() == 32 && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

std::optional<std::uint64_t> number(const QString& text) {
    return ResultsFile::readCount(text);
}

QChar kindMark(MarkEvent::Kind kind) {
    switch (kind) {
    case MarkEvent::Kind::Start:
        return u'=';
    case MarkEvent::Kind::Intake:
        return u'+';
    case MarkEvent::Kind::TakeBack:
        return u'-';
    case MarkEvent::Kind::Change:
        return u'~';
    case MarkEvent::Kind::Saved:
        return u'!';
    }
    return u'?';
}

std::optional<MarkEvent::Kind> kindOf(const QString& mark) {
    static const QHash<QString, MarkEvent::Kind> kinds{
        {QStringLiteral("="), MarkEvent::Kind::Start},
        {QStringLiteral("+"), MarkEvent::Kind::Intake},
        {QStringLiteral("-"), MarkEvent::Kind::TakeBack},
        {QStringLiteral("~"), MarkEvent::Kind::Change},
        {QStringLiteral("!"), MarkEvent::Kind::Saved},
    };
    const auto found = kinds.constFind(mark);
    return found == kinds.cend() ? std::nullopt : std::optional(*found);
}

// How many fields each kind has: mark, id, seq, day, then its own.
int fieldCount(MarkEvent::Kind kind) {
    switch (kind) {
    case MarkEvent::Kind::Saved:
        return 5; // digest
    case MarkEvent::Kind::Intake:
        return 6; // occurrence, food
    case MarkEvent::Kind::TakeBack:
        return 7; // occurrence, target, food; 8 with what it forgot before the food
    case MarkEvent::Kind::Start:
        return 8; // occurrence, count, date, food
    case MarkEvent::Kind::Change:
        return 9; // occurrence, ±count, date, digest, food
    }
    return 0;
}

std::uint64_t saturatedAdd(std::uint64_t a, std::uint64_t b) {
    return a > MaxCount - b ? MaxCount : a + b;
}

// Events of one food, gathered for its projection.
struct FoodEvents {
    QList<const MarkEvent*> starts;
    QList<const MarkEvent*> intakes;
    QList<const MarkEvent*> takeBacks;
    QList<const MarkEvent*> changes;
};

bool comesBefore(const MarkEvent* a, const MarkEvent* b) {
    return std::tie(a->seq, a->id) < std::tie(b->seq, b->id);
}

// Two computers that began the events apart each wrote a start; the larger count (then the later
// date) stands for both, so that neither side's intakes are lost.
const MarkEvent* chosenStart(const QList<const MarkEvent*>& starts) {
    const MarkEvent* chosen = nullptr;
    for (const MarkEvent* start : starts) {
        if (!chosen) {
            chosen = start;
            continue;
        }
        const QDate day = ResultsFile::parseDate(start->dateText);
        const QDate chosenDay = ResultsFile::parseDate(chosen->dateText);
        if (std::tie(start->count, day, start->dateText, start->id) >
            std::tie(chosen->count, chosenDay, chosen->dateText, chosen->id))
            chosen = start;
    }
    return chosen;
}

QString baseUnit(std::uint64_t k) {
    return u'=' + QString::number(k);
}

struct Projected {
    FoodEntry entry;
    // What a take-back takes: the newest intake still counted, with every other of its day, as
    // intakes of one day count once; another program's gain of that day by its file ("~" and
    // the digest).
    QStringList takeBackTargets;
    // What the last date stems from, named as a take-back forgets it.
    QStringList lastDateSources;
};

const QString StartSource = QStringLiteral("=");

QString changeSource(const MarkEvent& change) {
    return u'~' + change.journalDigest;
}

// An entry of a take-back's list of what it forgot.
bool isSource(const QString& text) {
    static const QRegularExpression source(QStringLiteral("\\A(=|~?[0-9a-f]{32})\\z"));
    return source.match(text).hasMatch();
}

Projected projectFood(const FoodEvents& events) {
    Projected projected;
    QSet<QString> targets;
    for (const MarkEvent* takeBack : events.takeBacks)
        if (!takeBack->target.isEmpty())
            targets.insert(takeBack->target);

    const MarkEvent* start = chosenStart(events.starts);
    const std::uint64_t startCount = start ? start->count : 0;
    std::uint64_t count = startCount;
    std::uint64_t taken = 0;
    for (const QString& target : std::as_const(targets)) {
        if (!target.startsWith(u'='))
            continue;
        const std::optional<std::uint64_t> k = number(target.mid(1));
        if (k && *k >= 1 && *k <= startCount)
            ++taken;
    }
    count -= taken;
    const bool startTopCounted = startCount > 0 && !targets.contains(baseUnit(startCount));

    // Once a day per food, whichever window or computer marked it.
    QSet<QDate> days;
    const MarkEvent* newestCounted = nullptr;
    for (const MarkEvent* intake : events.intakes) {
        if (targets.contains(intake->id))
            continue;
        days.insert(intake->day);
        if (!newestCounted || comesBefore(newestCounted, intake))
            newestCounted = intake;
    }
    if (startTopCounted)
        days.remove(ResultsFile::parseDate(start->dateText));
    count = saturatedAdd(count, static_cast<std::uint64_t>(days.size()));

    // Days a listed take-back forgot; two windows that took in one change of another program
    // know it by its file.
    QSet<QString> forgotten;
    for (const MarkEvent* takeBack : events.takeBacks)
        if (takeBack->listsForgotten)
            for (const QString& source : takeBack->forgets)
                forgotten.insert(source);
    const bool startForgotten = forgotten.contains(StartSource);
    const auto changeForgotten = [&](const MarkEvent* change) {
        return forgotten.contains(changeSource(*change));
    };

    std::uint64_t lowered = 0;
    const MarkEvent* lastReset = nullptr;
    // Dated gains whose day still counts, as a take-back may name them with the intakes of it.
    QList<const MarkEvent*> dayChanges;
    // Files whose dated gain counts its day, and gains without a day, counted after them.
    QSet<QString> dayCountedBy;
    QList<const MarkEvent*> undatedGains;
    for (const MarkEvent* change : events.changes) {
        // Another program's file that gained a food with a new date most often holds a mark of
        // that day: once a day holds for it as for any intake, and a take-back of that day takes
        // it too.
        const QDate changeDay =
            change->setsDate ? ResultsFile::parseDate(change->dateText) : QDate();
        std::uint64_t added = change->count;
        if (!change->lowers && added > 0 && changeDay.isValid()) {
            --added;
            if (!targets.contains(changeSource(*change))) {
                dayChanges.append(change);
                if (!days.contains(changeDay) &&
                    !(startTopCounted && ResultsFile::parseDate(start->dateText) == changeDay)) {
                    days.insert(changeDay);
                    count = saturatedAdd(count, 1);
                    dayCountedBy.insert(change->journalDigest);
                }
            }
        }
        if (!change->lowers && !changeDay.isValid())
            undatedGains.append(change);
        else if (change->lowers)
            lowered = saturatedAdd(lowered, added);
        else
            count = saturatedAdd(count, added);
        // A gain with its day stands for marks of that day, not for a new last date: marks made
        // elsewhere meanwhile keep theirs.
        const bool datedGain = !change->lowers && change->count > 0 && changeDay.isValid();
        if (change->setsDate && !datedGain && (!lastReset || comesBefore(lastReset, change)))
            lastReset = change;
    }
    // The gain a file showed beyond a day already counted, kept beside its dated gain: once that
    // day counts by the dated gain itself (its mark was taken back), the file's gain is that.
    for (const MarkEvent* gain : std::as_const(undatedGains)) {
        const bool dayNowFromFile = gain->count > 0 && dayCountedBy.contains(gain->journalDigest);
        count = saturatedAdd(count, dayNowFromFile ? gain->count - 1 : gain->count);
    }
    for (const MarkEvent* takeBack : events.takeBacks) {
        if (takeBack->target.isEmpty())
            lowered = saturatedAdd(lowered, 1);
        // A take-back that names what it forgot leaves the days of marks it did not know of.
        if (!takeBack->listsForgotten && (!lastReset || comesBefore(lastReset, takeBack)))
            lastReset = takeBack;
    }
    projected.entry.count = count > lowered ? count - lowered : 0;

    // The last date is the newest day marked since the last outside change that set it, and not
    // forgotten by a take-back; a take-back forgets it, as "-1" always has.
    QDate newestDay;
    for (const MarkEvent* intake : events.intakes)
        if (!targets.contains(intake->id) && !forgotten.contains(intake->id) &&
            (!lastReset || comesBefore(lastReset, intake))) {
            newestDay = std::max(newestDay, intake->day);
            projected.lastDateSources.append(intake->id);
        }
    for (const MarkEvent* change : dayChanges)
        if (!changeForgotten(change) && (!lastReset || comesBefore(lastReset, change))) {
            newestDay = std::max(newestDay, ResultsFile::parseDate(change->dateText));
            projected.lastDateSources.append(changeSource(*change));
        }
    // A file's date (another program's change, or the file a later start was read from) and a
    // mark made elsewhere meanwhile: the later day is the last one, whichever the events put
    // first.
    const bool resetDated =
        lastReset && lastReset->kind == MarkEvent::Kind::Change && !changeForgotten(lastReset);
    const bool startDated =
        !lastReset && start && !startForgotten && (startTopCounted || startCount == 0);
    if (resetDated)
        projected.lastDateSources.append(changeSource(*lastReset));
    if (startDated)
        projected.lastDateSources.append(StartSource);
    if (newestDay.isValid()) {
        const MarkEvent* dated =
            resetDated ? lastReset : (startDated && startTopCounted ? start : nullptr);
        const QDate fileDay = dated ? ResultsFile::parseDate(dated->dateText) : QDate();
        if (fileDay.isValid())
            newestDay = std::max(newestDay, fileDay);
    }
    if (newestDay.isValid())
        projected.entry.date = ResultsFile::formatDate(newestDay);
    else if (resetDated)
        projected.entry.date = lastReset->dateText;
    else if (startDated)
        projected.entry.date = start->dateText;
    projected.lastDateSources.removeDuplicates();
    projected.lastDateSources.sort();

    // What "-1" takes: the newest intake still counted, with every other intake, the start's
    // and another program's gains of its day; else another program's newest gain with a day,
    // which came after the start, with the others of that day; else the start's top intake.
    QDate takenDay;
    if (newestCounted) {
        takenDay = newestCounted->day;
        for (const MarkEvent* intake : events.intakes)
            if (!targets.contains(intake->id) && intake->day == takenDay)
                projected.takeBackTargets.append(intake->id);
    } else if (!dayChanges.isEmpty()) {
        const auto newest = std::max_element(
            dayChanges.cbegin(), dayChanges.cend(),
            [](const MarkEvent* a, const MarkEvent* b) { return comesBefore(a, b); });
        takenDay = ResultsFile::parseDate((*newest)->dateText);
    } else {
        for (std::uint64_t k = startCount; k >= 1; --k)
            if (!targets.contains(baseUnit(k))) {
                projected.takeBackTargets.append(baseUnit(k));
                break;
            }
    }
    if (takenDay.isValid() && startTopCounted &&
        ResultsFile::parseDate(start->dateText) == takenDay)
        projected.takeBackTargets.append(baseUnit(startCount));
    for (const MarkEvent* change : dayChanges)
        if (takenDay.isValid() && ResultsFile::parseDate(change->dateText) == takenDay)
            projected.takeBackTargets.append(changeSource(*change));
    projected.takeBackTargets.removeDuplicates();
    projected.takeBackTargets.sort();
    return projected;
}

QHash<FoodKey, FoodEvents> byFood(const QList<MarkEvent>& events, const QDate& upTo) {
    QSet<QString> saved;
    for (const MarkEvent& event : events)
        if (event.kind == MarkEvent::Kind::Saved)
            saved.insert(event.journalDigest);
    QHash<FoodKey, FoodEvents> foods;
    for (const MarkEvent& event : events) {
        if (upTo.isValid() && event.day > upTo)
            continue;
        switch (event.kind) {
        case MarkEvent::Kind::Start:
            foods[event.food].starts.append(&event);
            break;
        case MarkEvent::Kind::Intake:
            foods[event.food].intakes.append(&event);
            break;
        case MarkEvent::Kind::TakeBack:
            foods[event.food].takeBacks.append(&event);
            break;
        case MarkEvent::Kind::Change: {
            // A file that a save of these events wrote is explained by them: what was taken
            // from it as a change is not counted again.
            if (saved.contains(event.journalDigest))
                break;
            // Two windows that met the same file took in the same change: it counts once.
            QList<const MarkEvent*>& changes = foods[event.food].changes;
            const auto same = std::find_if(changes.begin(), changes.end(), [&](const MarkEvent* c) {
                return c->journalDigest == event.journalDigest && c->setsDate == event.setsDate;
            });
            if (same == changes.end())
                changes.append(&event);
            else if (event.id < (*same)->id)
                *same = &event;
            break;
        }
        case MarkEvent::Kind::Saved:
            break;
        }
    }
    return foods;
}

QList<FoodEntry> projectRows(const QList<MarkEvent>& events, const QList<FoodEntry>& rows,
                             const QDate& upTo) {
    const QHash<FoodKey, FoodEvents> foods = byFood(events, upTo);
    const QList<FoodKey> keys = MarkEvents::keysOf(rows);
    QList<FoodEntry> projected;
    projected.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        FoodEntry entry = projectFood(foods.value(keys.at(i))).entry;
        entry.name = rows.at(i).name;
        projected.append(entry);
    }
    return projected;
}

} // namespace

MarkEventLog::Read MarkEventLog::read(const QByteArray& bytes) {
    Read read;
    const QStringList lines = ResultsFile::decodeLines(bytes);
    read.isEventsFile = !lines.isEmpty() && lines.first() == Header;
    if (!read.isEventsFile)
        return read;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& text = lines.at(i);
        if (text.isEmpty())
            continue;
        const std::optional<MarkEvent> event = parse(text);
        if (!event || line(*event) != text || !read.log.add(*event)) {
            if (!read.log.contains(text)) {
                read.badLines.append(text);
                read.log.keepBadLine(text);
            }
        }
    }
    return read;
}

QString MarkEventLog::digestOf(const QByteArray& journalBytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(journalBytes, QCryptographicHash::Sha256).toHex().left(32));
}

bool MarkEventLog::add(const MarkEvent& event) {
    if (m_ids.contains(event.id))
        return false;
    const QString text = line(event);
    m_ids.insert(event.id);
    m_events.append(event);
    m_lines.append(text);
    m_lineSet.insert(text);
    m_maxSeq = std::max(m_maxSeq, event.seq);
    m_hasStart |= event.kind == MarkEvent::Kind::Start;
    return true;
}

void MarkEventLog::keepBadLine(const QString& text) {
    if (m_lineSet.contains(text))
        return;
    m_lines.append(text);
    m_lineSet.insert(text);
}

qsizetype MarkEventLog::unite(const MarkEventLog& other) {
    qsizetype added = 0;
    qsizetype event = 0;
    for (const QString& text : other.m_lines) {
        // The other's lines hold its events in their order, bad lines between them.
        const bool isEvent =
            event < other.m_events.size() && line(other.m_events.at(event)) == text;
        if (m_lineSet.contains(text)) {
            if (isEvent)
                ++event;
            continue;
        }
        if (isEvent) {
            added += add(other.m_events.at(event)) ? 1 : 0;
            ++event;
        } else {
            keepBadLine(text);
            ++added;
        }
    }
    return added;
}

// The lines in the order of their events, then lines that are no event: any two versions that
// hold the same lines are the same bytes, so that sync programs see nothing to settle.
QByteArray MarkEventLog::encode() const {
    QList<const MarkEvent*> ordered;
    ordered.reserve(m_events.size());
    for (const MarkEvent& event : m_events)
        ordered.append(&event);
    std::sort(ordered.begin(), ordered.end(), comesBefore);
    QStringList all{Header};
    QSet<QString> eventLines;
    for (const MarkEvent* event : std::as_const(ordered)) {
        all.append(line(*event));
        eventLines.insert(all.last());
    }
    QStringList bad;
    for (const QString& text : m_lines)
        if (!eventLines.contains(text))
            bad.append(text);
    bad.sort();
    all += bad;
    return ResultsFile::encodeLines(all);
}

QByteArray MarkEventLog::encodeAfter(const MarkEventLog& onDisk) const {
    MarkEventLog all = *this;
    all.unite(onDisk);
    return all.encode();
}

QStringList MarkEventLog::linesMissingFrom(const MarkEventLog& other) const {
    QStringList missing;
    for (const QString& text : m_lines)
        if (!other.contains(text))
            missing.append(text);
    return missing;
}

bool MarkEventLog::isSavedJournal(const QByteArray& journalBytes) const {
    const QString digest = digestOf(journalBytes);
    return std::any_of(m_events.cbegin(), m_events.cend(), [&](const MarkEvent& event) {
        return (event.kind == MarkEvent::Kind::Saved || event.kind == MarkEvent::Kind::Change) &&
               event.journalDigest == digest;
    });
}

QList<FoodEntry> MarkEventLog::project(const QList<FoodEntry>& rows) const {
    return projectRows(m_events, rows, {});
}

QList<FoodEntry> MarkEventLog::projectUpTo(const QList<FoodEntry>& rows, const QDate& day) const {
    return projectRows(m_events, rows, day);
}

std::optional<QDate> MarkEventLog::firstDay() const {
    std::optional<QDate> first;
    for (const MarkEvent& event : m_events)
        if (event.kind == MarkEvent::Kind::Start && (!first || event.day < *first))
            first = event.day;
    return first;
}

bool MarkEventLog::hasIntakeOn(const FoodKey& food, const QDate& day) const {
    QSet<QString> targets;
    for (const MarkEvent& event : m_events)
        if (event.kind == MarkEvent::Kind::TakeBack && event.food == food)
            targets.insert(event.target);
    return std::any_of(m_events.cbegin(), m_events.cend(), [&](const MarkEvent& event) {
        return event.kind == MarkEvent::Kind::Intake && event.food == food && event.day == day &&
               !targets.contains(event.id);
    });
}

QStringList MarkEventLog::takeBackTargets(const FoodKey& food) const {
    return projectFood(byFood(m_events, {}).value(food)).takeBackTargets;
}

QStringList MarkEventLog::lastDateSources(const FoodKey& food) const {
    return projectFood(byFood(m_events, {}).value(food)).lastDateSources;
}

QString MarkEventLog::line(const MarkEvent& event) {
    QStringList fields{kindMark(event.kind), event.id, QString::number(event.seq),
                       ResultsFile::formatDate(event.day)};
    if (event.kind == MarkEvent::Kind::Saved) {
        fields << event.journalDigest;
        return fields.join(Tab);
    }
    fields << QString::number(event.food.occurrence);
    switch (event.kind) {
    case MarkEvent::Kind::TakeBack:
        fields << escaped(event.target);
        if (event.listsForgotten)
            fields << event.forgets.join(u',');
        break;
    case MarkEvent::Kind::Start:
        fields << QString::number(event.count) << escaped(event.dateText);
        break;
    case MarkEvent::Kind::Change:
        fields << (event.lowers ? u'-' : u'+') + QString::number(event.count)
               << (event.setsDate ? escaped(event.dateText) : UnchangedDate) << event.journalDigest;
        break;
    case MarkEvent::Kind::Intake:
    case MarkEvent::Kind::Saved:
        break;
    }
    fields << escaped(event.food.name);
    return fields.join(Tab);
}

std::optional<MarkEvent> MarkEventLog::parse(const QString& text) {
    const QStringList fields = text.split(Tab);
    if (fields.size() < 4)
        return std::nullopt;
    const std::optional<MarkEvent::Kind> kind = kindOf(fields.at(0));
    const bool listsForgotten = kind == MarkEvent::Kind::TakeBack &&
                                fields.size() == fieldCount(MarkEvent::Kind::TakeBack) + 1;
    if (!kind || (fields.size() != fieldCount(*kind) && !listsForgotten) || !isId(fields.at(1)))
        return std::nullopt;
    MarkEvent event;
    event.kind = *kind;
    event.id = fields.at(1);
    const std::optional<std::uint64_t> seq = number(fields.at(2));
    event.day = ResultsFile::parseDate(fields.at(3));
    if (!seq || !event.day.isValid())
        return std::nullopt;
    event.seq = *seq;
    static const QRegularExpression digest(QStringLiteral("\\A[0-9a-f]{32}\\z"));
    if (event.kind == MarkEvent::Kind::Saved) {
        event.journalDigest = fields.at(4);
        return digest.match(event.journalDigest).hasMatch() ? std::optional(event) : std::nullopt;
    }
    const std::optional<std::uint64_t> occurrence = number(fields.at(4));
    const std::optional<QString> name = unescaped(fields.last());
    if (!occurrence || *occurrence > std::numeric_limits<int>::max() || !name || name->isEmpty())
        return std::nullopt;
    event.food = {*name, static_cast<int>(*occurrence)};
    switch (event.kind) {
    case MarkEvent::Kind::TakeBack: {
        const std::optional<QString> target = unescaped(fields.at(5));
        if (!target)
            return std::nullopt;
        event.target = *target;
        event.listsForgotten = listsForgotten;
        if (listsForgotten && !fields.at(6).isEmpty()) {
            event.forgets = fields.at(6).split(u',');
            if (!std::all_of(event.forgets.cbegin(), event.forgets.cend(), isSource))
                return std::nullopt;
        }
        break;
    }
    case MarkEvent::Kind::Start: {
        const std::optional<std::uint64_t> count = number(fields.at(5));
        const std::optional<QString> date = unescaped(fields.at(6));
        if (!count || !date)
            return std::nullopt;
        event.count = *count;
        event.dateText = *date;
        break;
    }
    case MarkEvent::Kind::Change: {
        const QString& difference = fields.at(5);
        const std::optional<std::uint64_t> count =
            difference.isEmpty() ? std::nullopt : number(difference.mid(1));
        event.setsDate = fields.at(6) != UnchangedDate;
        const std::optional<QString> date =
            event.setsDate ? unescaped(fields.at(6)) : std::optional(QString());
        if (!count || !date || !(difference.startsWith(u'+') || difference.startsWith(u'-')) ||
            !digest.match(fields.at(7)).hasMatch())
            return std::nullopt;
        event.count = *count;
        event.lowers = difference.startsWith(u'-');
        event.dateText = *date;
        event.journalDigest = fields.at(7);
        break;
    }
    case MarkEvent::Kind::Intake:
    case MarkEvent::Kind::Saved:
        break;
    }
    return event;
}

namespace MarkEvents {

QList<FoodKey> keysOf(const QList<FoodEntry>& rows) {
    QList<FoodKey> keys;
    keys.reserve(rows.size());
    QHash<QString, int> seen;
    for (const FoodEntry& row : rows)
        keys.append({row.name, seen[row.name]++});
    return keys;
}

QList<MarkEvent> startFrom(const QList<FoodEntry>& rows, const QDate& today, std::uint64_t seq,
                           const NewId& newId) {
    QList<MarkEvent> events;
    const QList<FoodKey> keys = keysOf(rows);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        MarkEvent start;
        start.kind = MarkEvent::Kind::Start;
        start.id = newId();
        start.seq = seq;
        start.day = today;
        start.food = keys.at(i);
        start.count = rows.at(i).count;
        start.dateText = rows.at(i).date;
        events.append(start);
    }
    return events;
}

namespace {

// How many foods two versions of the journal show differently; versions of other foods are
// farthest apart.
qsizetype rowsApart(const QList<FoodEntry>& a, const QList<FoodEntry>& b) {
    if (keysOf(a) != keysOf(b))
        return std::numeric_limits<qsizetype>::max();
    qsizetype apart = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).count != b.at(i).count || a.at(i).date != b.at(i).date)
            ++apart;
    return apart;
}

// What the changes' gains add to the saved events' counts falls short where a dated gain met a
// day they already count: the rest is kept as a count alone, with no day.
QList<MarkEvent> countsAlone(const MarkEventLog& saved, const QList<FoodEntry>& before,
                             const QList<MarkEvent>& changes, const QList<FoodEntry>& diskRows,
                             std::uint64_t seq, const QDate& today, const NewId& newId) {
    const bool datedGain = std::any_of(changes.cbegin(), changes.cend(), [](const MarkEvent& c) {
        return !c.lowers && c.count > 0 && c.setsDate;
    });
    if (!datedGain)
        return {};
    MarkEventLog changed = saved;
    for (const MarkEvent& change : changes)
        changed.add(change);
    const QList<FoodEntry> after = changed.project(diskRows);
    const QList<FoodKey> keys = keysOf(diskRows);
    QList<MarkEvent> rests;
    for (const MarkEvent& change : changes) {
        if (change.lowers || change.count == 0 || !change.setsDate)
            continue;
        const qsizetype i = keys.indexOf(change.food);
        const std::uint64_t rose =
            after.at(i).count > before.at(i).count ? after.at(i).count - before.at(i).count : 0;
        if (rose >= change.count)
            continue;
        MarkEvent rest;
        rest.kind = MarkEvent::Kind::Change;
        rest.id = newId();
        rest.seq = seq;
        rest.day = today;
        rest.food = change.food;
        rest.count = change.count - rose;
        rest.setsDate = false;
        rest.journalDigest = change.journalDigest;
        rests.append(rest);
    }
    return rests;
}

} // namespace

QList<MarkEvent> changesToMatch(const MarkEventLog& log, const QList<FoodEntry>& diskRows,
                                const QString& diskDigest, const QDate& today, const NewId& newId) {
    QList<MarkEvent> changes =
        changesSince(log, log.project(diskRows), diskRows, diskDigest, today, newId);
    // A day's mark the events already count is not counted again; what the file shows beyond it
    // is added as a count alone.
    MarkEventLog changed = log;
    for (const MarkEvent& change : std::as_const(changes))
        changed.add(change);
    const QList<FoodEntry> projected = changed.project(diskRows);
    const QList<FoodKey> keys = keysOf(diskRows);
    for (qsizetype i = 0; i < diskRows.size(); ++i) {
        if (projected.at(i).count == diskRows.at(i).count)
            continue;
        MarkEvent rest;
        rest.kind = MarkEvent::Kind::Change;
        rest.id = newId();
        rest.seq = log.nextSeq();
        rest.day = today;
        rest.food = keys.at(i);
        rest.lowers = diskRows.at(i).count < projected.at(i).count;
        rest.count = rest.lowers ? projected.at(i).count - diskRows.at(i).count
                                 : diskRows.at(i).count - projected.at(i).count;
        rest.setsDate = false;
        rest.journalDigest = diskDigest;
        changes.append(rest);
    }
    return changes;
}

QList<MarkEvent> changesSince(const MarkEventLog& log, const QList<FoodEntry>& baseRows,
                              const QList<FoodEntry>& diskRows, const QString& diskDigest,
                              const QDate& today, const NewId& newId) {
    QHash<FoodKey, FoodEntry> base;
    const QList<FoodKey> baseKeys = keysOf(baseRows);
    for (qsizetype i = 0; i < baseRows.size(); ++i)
        base.insert(baseKeys.at(i), baseRows.at(i));
    QList<MarkEvent> changes;
    const QList<FoodKey> keys = keysOf(diskRows);
    for (qsizetype i = 0; i < diskRows.size(); ++i) {
        const FoodEntry& disk = diskRows.at(i);
        const FoodEntry mine = base.value(keys.at(i));
        if (disk.count == mine.count && disk.date == mine.date)
            continue;
        MarkEvent change;
        change.kind = MarkEvent::Kind::Change;
        change.id = newId();
        change.seq = log.nextSeq();
        change.day = today;
        change.food = keys.at(i);
        change.lowers = disk.count < mine.count;
        change.count = change.lowers ? mine.count - disk.count : disk.count - mine.count;
        change.setsDate = disk.date != mine.date;
        change.dateText = disk.date;
        change.journalDigest = diskDigest;
        changes.append(change);
    }
    return changes;
}

QList<MarkEvent> outsideChanges(const MarkEventLog& saved, std::uint64_t seq,
                                const QList<FoodEntry>& readRows, const QList<FoodEntry>& diskRows,
                                const QString& diskDigest, const QDate& today, const NewId& newId) {
    const QList<FoodEntry> savedRows = saved.project(diskRows);
    const QList<FoodEntry>& base =
        rowsApart(readRows, diskRows) < rowsApart(savedRows, diskRows) ? readRows : savedRows;
    QList<MarkEvent> changes = changesSince(saved, base, diskRows, diskDigest, today, newId);
    for (MarkEvent& change : changes)
        change.seq = seq;
    return changes + countsAlone(saved, savedRows, changes, diskRows, seq, today, newId);
}

} // namespace MarkEvents
