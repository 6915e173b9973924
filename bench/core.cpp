// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the journal document: loading, marking, sorting, highlighting, comparing, saving.
#include "journal/journal.h"
#include "journals.h"

#include <QTest>

#include <algorithm>
#include <memory>

class CoreBench : public QObject {
    Q_OBJECT

private:
    static void sizes() {
        QTest::addColumn<int>("rows");
        QTest::newRow("255 rows") << 255;
        QTest::newRow("1000 rows") << 1000;
    }

    // The document announces its changes, so it is a QObject and is made in place, not copied.
    static std::unique_ptr<Journal> loaded(const QByteArray& bytes) {
        auto journal = std::make_unique<Journal>();
        if (journal->load(bytes, Today) != Journal::LoadOutcome::Loaded)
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
        const auto journal = loaded(Journals::saved(rows));
        const QDate later = Today.addDays(1000);
        int day = 0;
        bool allMarked = true;
        QBENCHMARK {
            allMarked &=
                journal->markEaten(rows / 2, later.addDays(++day)) == Journal::MarkOutcome::Marked;
        }
        QVERIFY(allMarked);
    }

    void takeBack_data() { sizes(); }
    void takeBack() {
        QFETCH(int, rows);
        const auto journal = loaded(Journals::saved(rows, 1'000'000'000));
        bool allTaken = true;
        QBENCHMARK {
            allTaken &= journal->takeBack(rows / 2);
        }
        QVERIFY(allTaken);
    }

    // Each run loads the shuffled rows again, since a second sort would find them in order: the
    // figure is the load's (measured alone above) and the sort's together.
    void sortFoodsByCount_data() { sizes(); }
    void sortFoodsByCount() {
        QFETCH(int, rows);
        const QByteArray bytes = Journals::saved(rows);
        const auto journal = loaded(bytes);
        const QList<FoodRow> shuffled = journal->foods();
        QBENCHMARK {
            journal->load(bytes, Today);
            journal->sortFoodsByCount();
        }
        const QList<FoodRow>& foods = journal->foods();
        QVERIFY(
            std::is_sorted(foods.cbegin(), foods.cend(),
                           [](const FoodRow& a, const FoodRow& b) { return a.count < b.count; }));
        QVERIFY(foods != shuffled);
    }

    // Every vitamin row in turn.
    void highlightSourcesOf_data() { sizes(); }
    void highlightSourcesOf() {
        QFETCH(int, rows);
        const auto journal = loaded(Journals::saved(rows));
        int vitaminRow = 0;
        QBENCHMARK {
            journal->highlightSourcesOf(vitaminRow++ % Journals::VitaminRows);
        }
        int lit = 0;
        for (const FoodRow& food : journal->foods())
            lit += food.state == FoodState::Highlighted;
        QVERIFY(lit > 0 && lit < rows);
    }

    void compareWith_data() { sizes(); }
    void compareWith() {
        QFETCH(int, rows);
        const auto journal = loaded(Journals::saved(rows));
        const QByteArray other = Journals::everyVitamin();
        bool found = true;
        int compared = 0;
        // "Сравнить" and then "ok", as the page does them, so that each run starts alike.
        QBENCHMARK {
            found &= journal->compareWith(other);
            compared = int(journal->vitamins().size());
            journal->endComparison();
        }
        QVERIFY(found);
        QCOMPARE(compared, Knowledge::VitaminCount);
    }

    void bytesToSave_data() { sizes(); }
    void bytesToSave() {
        QFETCH(int, rows);
        const QByteArray bytes = Journals::saved(rows);
        const auto journal = loaded(bytes);
        std::optional<QByteArray> written;
        QBENCHMARK {
            written = journal->bytesToSave();
        }
        QCOMPARE(written, bytes);
    }
};

QTEST_GUILESS_MAIN(CoreBench)
#include "core.moc"
