// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of a journal with two years of events from two computers (about 3,000 lines): its
// load with the events file, a mark, and what a save writes. Each should stay under a frame.
#include "journal/journal.h"
#include "journal/markevents.h"
#include "journals.h"

#include <QTest>
#include <QUuid>

namespace {

constexpr int Days = 730;
constexpr int FoodRows = 24;
const QDate Today = Journals::TestDay.addDays(Days);

QStringList vitamins() {
    QStringList captions;
    for (VitaminId id : Knowledge::ResultOrder)
        captions.append(Knowledge::displayName(id));
    return captions;
}

QList<FoodEntry> emptyFoods() {
    QList<FoodEntry> foods;
    for (int row = 0; row < FoodRows; ++row)
        foods.append({Knowledge::foodCatalogue().at(row), 0, {}});
    return foods;
}

QByteArray journalBytes() {
    const QStringList lines = ResultsFile::testResultLines(Journals::TestDay, vitamins(), {});
    return ResultsFile::encodeLines(*ResultsFile::rebuildFoodSection(lines, emptyFoods()));
}

// Each computer marks a food a day, going round the foods, and takes it back every tenth day; each
// saves once a day.
QByteArray eventsBytes() {
    MarkEventLog log;
    int id = 0;
    const auto nextId = [&id] { return QStringLiteral("%1").arg(++id, 32, 16, QLatin1Char('0')); };
    for (const MarkEvent& start : MarkEvents::startFrom(emptyFoods(), Journals::TestDay, 0, nextId))
        log.add(start);
    std::uint64_t seq = 1;
    for (int day = 0; day < Days; ++day) {
        const QDate date = Journals::TestDay.addDays(day);
        for (int computer = 0; computer < 2; ++computer) {
            MarkEvent intake;
            intake.kind = MarkEvent::Kind::Intake;
            intake.id = nextId();
            intake.seq = seq;
            intake.day = date;
            intake.food = {Knowledge::foodCatalogue().at((day + computer * 5) % FoodRows), 0};
            log.add(intake);
            if (day % 10 == 0) {
                MarkEvent takeBack;
                takeBack.kind = MarkEvent::Kind::TakeBack;
                takeBack.id = nextId();
                takeBack.seq = seq + 1;
                takeBack.day = date;
                takeBack.food = {Knowledge::foodCatalogue().at((day + computer * 5) % FoodRows), 0};
                takeBack.target = intake.id;
                log.add(takeBack);
            }
            MarkEvent saved;
            saved.kind = MarkEvent::Kind::Saved;
            saved.id = nextId();
            saved.day = date;
            saved.journalDigest = MarkEventLog::digestOf(QByteArray::number(day * 2 + computer));
            log.add(saved);
        }
        seq += 2;
    }
    return log.encode();
}

MarkEvents::NewId newId() {
    return [] { return QUuid::createUuid().toString(QUuid::Id128); };
}

} // namespace

class EventsBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_journal = journalBytes();
        m_events = eventsBytes();
        qInfo("events file: %lld lines, %lld bytes",
              qlonglong(MarkEventLog::read(m_events).log.lines().size()),
              qlonglong(m_events.size()));
    }

    // The journal read, its events file read and projected: what a load does.
    void load() {
        QBENCHMARK {
            Journal journal;
            journal.setNewId(newId());
            journal.load(m_journal, Today);
            journal.takeInEvents(MarkEventLog::read(m_events).log, Today);
            QVERIFY(journal.hasEvents());
        }
    }

    void mark() {
        Journal journal;
        journal.setNewId(newId());
        journal.load(m_journal, Today);
        journal.takeInEvents(MarkEventLog::read(m_events).log, Today);
        int row = 0;
        QBENCHMARK {
            // A food not yet marked today, so that every round adds an intake and projects again.
            journal.markEaten(row % FoodRows, Today.addDays(row / FoodRows));
            ++row;
        }
    }

    // The journal's bytes and the events file's, as a save writes them.
    void save() {
        Journal journal;
        journal.setNewId(newId());
        journal.load(m_journal, Today);
        const MarkEventLog onDisk = MarkEventLog::read(m_events).log;
        journal.takeInEvents(onDisk, Today);
        journal.markEaten(0, Today);
        QBENCHMARK {
            const std::optional<QByteArray> bytes = journal.bytesToSave();
            QVERIFY(bytes);
            journal.noteSaving(*bytes, Today);
            QVERIFY(!journal.events().encodeAfter(onDisk).isEmpty());
        }
    }

private:
    QByteArray m_journal;
    QByteArray m_events;
};

QTEST_GUILESS_MAIN(EventsBench)
#include "events.moc"
