// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the journal document: loading, marking, sorting, highlighting, comparing, saving.
#include "journal/journal.h"
#include "journals.h"

#include <QTest>

#include <algorithm>

class CoreBench : public QObject {
    Q_OBJECT

private:
    static void sizes() {
        QTest::addColumn<int>("rows");
        QTest::newRow("255 rows") << 255;
        QTest::newRow("1000 rows") << 1000;
    }

    static Journal loaded(const QByteArray& bytes) {
        Journal journal;
        if (journal.load(bytes, Today) != Journal::LoadOutcome::Loaded)
            qFatal("a benchmark journal does not load");
        return journal;
    }

    static inline const QDate Today = Journals::TestDay.addDays(1);

private slots:
    void load_data() { sizes(); }
    void load() {
        QFETCH(int, rows);
        const QByteArray bytes = Journals::saved(rows);
        Journal journal;
        Journal::LoadOutcome outcome = Journal::LoadOutcome::Unreadable;
        QBENCHMARK {
            outcome = journal.load(bytes, Today);
        }
        QCOMPARE(outcome, Journal::LoadOutcome::Loaded);
        QCOMPARE(journal.foods().size(), rows);
    }

    // A mark on a new day each time, so that every one counts and rates the vitamins again.
    void markEaten_data() { sizes(); }
    void markEaten() {
        QFETCH(int, rows);
        Journal journal = loaded(Journals::saved(rows));
        const QDate later = Today.addDays(1000);
        int day = 0;
        bool allMarked = true;
        QBENCHMARK {
            allMarked &=
                journal.markEaten(rows / 2, later.addDays(++day)) == Journal::MarkOutcome::Marked;
        }
        QVERIFY(allMarked);
    }

    void takeBack_data() { sizes(); }
    void takeBack() {
        QFETCH(int, rows);
        Journal journal = loaded(Journals::saved(rows, 1'000'000'000));
        bool allTaken = true;
        QBENCHMARK {
            allTaken &= journal.takeBack(rows / 2);
        }
        QVERIFY(allTaken);
    }

    // Each run sorts the shuffled rows of a fresh copy; the copy shares its lists until the sort.
    void sortFoodsByCount_data() { sizes(); }
    void sortFoodsByCount() {
        QFETCH(int, rows);
        const Journal shuffled = loaded(Journals::saved(rows));
        Journal journal;
        QBENCHMARK {
            journal = shuffled;
            journal.sortFoodsByCount();
        }
        const QList<FoodEntry>& foods = journal.foods();
        QVERIFY(std::is_sorted(foods.cbegin(), foods.cend(),
                               [](const FoodEntry& a, const FoodEntry& b) {
                                   return a.count.toULongLong() < b.count.toULongLong();
                               }));
        QVERIFY(foods != shuffled.foods());
    }

    // Every vitamin row in turn.
    void highlightSourcesOf_data() { sizes(); }
    void highlightSourcesOf() {
        QFETCH(int, rows);
        Journal journal = loaded(Journals::saved(rows));
        int vitaminRow = 0;
        QBENCHMARK {
            journal.highlightSourcesOf(vitaminRow++ % Journals::VitaminRows);
        }
        int lit = 0;
        for (int row = 0; row < rows; ++row)
            lit += journal.foodState(row) == FoodState::Highlighted;
        QVERIFY(lit > 0 && lit < rows);
    }

    void compareWith_data() { sizes(); }
    void compareWith() {
        QFETCH(int, rows);
        const Journal before = loaded(Journals::saved(rows));
        const QByteArray other = Journals::everyVitamin();
        Journal journal;
        bool found = false;
        QBENCHMARK {
            journal = before;
            found = journal.compareWith(other);
        }
        QVERIFY(found);
        QCOMPARE(journal.vitamins().size(), Knowledge::VitaminCount);
    }

    void bytesToSave_data() { sizes(); }
    void bytesToSave() {
        QFETCH(int, rows);
        const QByteArray bytes = Journals::saved(rows);
        const Journal journal = loaded(bytes);
        std::optional<QByteArray> written;
        QBENCHMARK {
            written = journal.bytesToSave();
        }
        QCOMPARE(written, bytes);
    }
};

QTEST_GUILESS_MAIN(CoreBench)
#include "core.moc"
