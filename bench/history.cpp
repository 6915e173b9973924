// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the history window's model: a year of days from the events, 400 daily copies in
// memory, and the same 400 copies read from the copy store as the window reads them.
#include "journal/history.h"
#include "journals.h"
#include "models/historymodel.h"
#include "session/dailycopystore.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Days = 400;
const QDate Today = Journals::TestDay.addDays(Days);

// A journal of a test that found every vitamin, with the catalogue's first foods: about 1 KB.
constexpr int FoodRows = 24;

QStringList vitamins() {
    QStringList captions;
    for (VitaminId id : Knowledge::ResultOrder)
        captions.append(Knowledge::displayName(id));
    return captions;
}

// The foods at the end of a day: a mark a day, going round the foods, and a take-back every
// tenth day.
QList<FoodEntry> foodsOn(int day) {
    QList<FoodEntry> foods;
    for (int row = 0; row < FoodRows; ++row) {
        const int marks = day / FoodRows + (row < day % FoodRows ? 1 : 0) - (day / 10 % 2);
        foods.append(
            {Knowledge::foodCatalogue().at(row), std::uint64_t(std::max(0, marks)),
             marks > 0 ? ResultsFile::formatDate(Journals::TestDay.addDays(day)) : QString()});
    }
    return foods;
}

QByteArray journalOn(int day) {
    const QStringList lines = ResultsFile::testResultLines(Journals::TestDay, vitamins(), {});
    return ResultsFile::encodeLines(*ResultsFile::rebuildFoodSection(lines, foodsOn(day)));
}

JournalHistory::Sources openJournal() {
    const QByteArray today = journalOn(Days);
    return {ResultsFile::decodeLines(today), foodsOn(Days), Today, {}, std::nullopt, {}};
}

} // namespace

class HistoryBench : public QObject {
    Q_OBJECT

private slots:
    void fromAYearOfEvents() {
        JournalHistory::Sources sources = openJournal();
        QHash<QDate, QList<FoodEntry>> days;
        for (int day = 0; day < Days; ++day)
            days.insert(Journals::TestDay.addDays(day), foodsOn(day));
        sources.eventsBegin = Journals::TestDay;
        sources.foodsAtEndOf = [&days](const QDate& day) { return days.value(day); };
        HistoryModel model;
        QBENCHMARK {
            model.setHistory(JournalHistory::build(sources));
        }
        QCOMPARE(model.columnCount(), Days + 1);
        QCOMPARE(model.rowCount(), int(vitamins().size()));
    }

    void from400Copies() {
        JournalHistory::Sources sources = openJournal();
        for (int day = 1; day <= Days; ++day)
            sources.copies.append({Journals::TestDay.addDays(day), journalOn(day - 1)});
        HistoryModel model;
        QBENCHMARK {
            model.setHistory(JournalHistory::build(sources));
        }
        QCOMPARE(model.columnCount(), Days + 1);
        QVERIFY(model.history().vitamins.first().changes.size() > 1);
    }

    // What the window does when it opens or the journal is saved: the copies read from disk too.
    void from400CopiesOnDisk() {
        QTemporaryDir folder;
        DailyCopyStore store(folder.filePath(QStringLiteral("daily-copies")));
        const QString journal = folder.filePath(QStringLiteral("журнал.doc"));
        for (int day = 1; day <= Days; ++day)
            store.keepBeforeSave(journal, journalOn(day - 1), Journals::TestDay.addDays(day));
        JournalHistory::Sources sources = openJournal();
        HistoryModel model;
        QBENCHMARK {
            sources.copies.clear();
            for (const DailyCopyStore::Copy& copy : store.readableCopies(journal))
                sources.copies.append({copy.day, copy.bytes});
            model.setHistory(JournalHistory::build(sources));
        }
        QCOMPARE(sources.copies.size(), Days);
        QCOMPARE(model.columnCount(), Days + 1);
    }
};

QTEST_GUILESS_MAIN(HistoryBench)
#include "history.moc"
