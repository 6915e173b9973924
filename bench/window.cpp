// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the diet page's handlers on big journals: each press as the user makes it, with
// the lists refreshed and the frame painted, on scripted dialogs.
#include "dietpage.h"
#include "journals.h"
#include "mainwindow.h"
#include "scripted.h"
#include "widgets/reportlist.h"

#include <QApplication>
#include <QTest>

// Times the diet page's handlers through a shown MainWindow, with food lists of 255 and 1000 rows.
// Each benchmark builds its own Page, which writes two journal files, shows the window and loads
// the first file. The scripted dialogs take their answers from a queue, so a path is queued before
// each press that opens a file. A timed round calls the handler and then settle(), so the repaint
// is measured with the work. The checks on the journal, the list and the recorded messages follow
// the timed loop.
class WindowBench : public QObject {
    Q_OBJECT

private:
    static void sizes() {
        // QFETCH looks the column up by this name and type, so both must match the "rows" fetched
        // in each benchmark.
        QTest::addColumn<int>("rows");
        QTest::newRow("255 rows") << 255;
        QTest::newRow("1000 rows") << 1000;
    }

    // A shown main window with the journal of that many rows open on the diet page.
    struct Page {
        explicit Page(int rows, std::uint64_t base = 0) : window(platform.platform()) {
            platform.clock.date = Journals::TestDay.addDays(1);
            journalPath = platform.path(QStringLiteral("журнал.doc"));
            otherPath = platform.path(QStringLiteral("другой.doc"));
            writeFile(journalPath, Journals::saved(rows, base));
            writeFile(otherPath, Journals::everyVitamin());
            window.show();
            // qFatal ends the run, whereas a failed QVERIFY would only return from this
            // constructor and leave the benchmark a half-made page.
            if (!QTest::qWaitForWindowExposed(&window))
                qFatal("the window is not shown");
            window.showDietPage();
            platform.dialogs.openPaths.enqueue(journalPath);
            diet()->loadChosenJournal();
            if (diet()->journal().foods().size() != rows)
                qFatal("the benchmark journal does not load");
            foodList = window.findChild<ReportList*>(QStringLiteral("LV"));
            // Paints what the set-up asked for now, so that the first timed round does not pay for
            // it.
            settle();
        }

        DietPage* diet() { return window.dietPage(); }
        // Lets the frame that the handler asked for be painted.
        static void settle() { QApplication::processEvents(); }

        static void writeFile(const QString& path, const QByteArray& bytes) {
            QFile file(path);
            // A short write counts as a failure too. The file is closed when it goes out of scope,
            // before the page loads it.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write a benchmark journal");
        }

        // Must stay declared above window: members are made in this order and destroyed in
        // reverse, and window is built from platform.
        TestPlatform platform;
        MainWindow window;
        ReportList* foodList = nullptr;
        QString journalPath;
        QString otherPath;
    };

private slots:
    void load_data() { sizes(); }
    void load() {
        QFETCH(int, rows);
        Page page(rows);
        QBENCHMARK {
            page.platform.dialogs.openPaths.enqueue(page.journalPath);
            page.diet()->loadChosenJournal();
            Page::settle();
        }
        QCOMPARE(page.foodList->rowCount(), rows);
        QVERIFY(page.platform.messages.informed.isEmpty());
    }

    // A mark on a new day each time, so that every press counts.
    void mark_data() { sizes(); }
    void mark() {
        QFETCH(int, rows);
        Page page(rows);
        QBENCHMARK {
            page.platform.clock.date = page.platform.clock.date.addDays(1);
            page.foodList->setCurrentItem(page.foodList->row(rows / 2));
            page.diet()->markSelectedFood();
            Page::settle();
        }
        QVERIFY(page.platform.messages.informed.isEmpty());
        QVERIFY(page.diet()->session().hasUnsavedMarks());
    }

    void unmark_data() { sizes(); }
    void unmark() {
        QFETCH(int, rows);
        // The large base keeps the count from running out: with 255 rows, row 127 holds 127 * 7919
        // % 255 = 248, which without the base would allow only 248 take-backs.
        Page page(rows, 1'000'000'000);
        const std::uint64_t before = page.diet()->journal().foods().at(rows / 2).count;
        QBENCHMARK {
            page.foodList->setCurrentItem(page.foodList->row(rows / 2));
            page.diet()->unmarkSelectedFood();
            Page::settle();
        }
        QVERIFY(page.diet()->journal().foods().at(rows / 2).count != before);
    }

    void sort_data() { sizes(); }
    void sort() {
        QFETCH(int, rows);
        Page page(rows);
        QBENCHMARK {
            page.diet()->sortFoodsByCount();
            Page::settle();
        }
        // The counts run from 0 to rows - 1 without repeats, so the fewest is 0.
        QCOMPARE(page.foodList->row(0)->text(1), QStringLiteral("0"));
    }

    // Every vitamin in turn, so that the lime rows change each time.
    void highlight_data() { sizes(); }
    void highlight() {
        QFETCH(int, rows);
        Page page(rows);
        const int vitamins = page.diet()->journal().vitamins().size();
        int next = 0;
        QBENCHMARK {
            page.diet()->highlightSourcesOf(next++ % vitamins);
            Page::settle();
        }
        int lime = 0;
        for (const FoodRow& food : page.diet()->journal().foods())
            lime += food.state == FoodState::Highlighted;
        QVERIFY(lime > 0);
        // Compares the colour in the list with the journal's state, so a list that was not
        // refreshed fails here.
        QCOMPARE(page.foodList->rowColour(page.foodList->row(0)),
                 Look::rowColour(page.diet()->journal().foods().at(0).state));
    }

    // "Сравнить" with another file, then "ok".
    void compare_data() { sizes(); }
    void compare() {
        QFETCH(int, rows);
        Page page(rows);
        const int vitamins = page.diet()->journal().vitamins().size();
        int added = 0;
        QBENCHMARK {
            page.platform.dialogs.openPaths.enqueue(page.otherPath);
            page.diet()->toggleComparison();
            Page::settle();
            added = page.diet()->journal().vitamins().size() - vitamins;
            page.diet()->toggleComparison();
            Page::settle();
        }
        // The journal lists 7 vitamins and the other file all of them, so the rest are added, then
        // gone again after the second toggle.
        QVERIFY(added > 0);
        QCOMPARE(page.diet()->journal().vitamins().size(), vitamins);
    }

    void save_data() { sizes(); }
    void save() {
        QFETCH(int, rows);
        Page page(rows);
        bool saved = true;
        // One failed save leaves saved false, however many rounds follow.
        QBENCHMARK {
            saved &= page.diet()->saveJournal();
            Page::settle();
        }
        QVERIFY(saved);
        QVERIFY(page.platform.messages.errors.isEmpty());
    }
};

// Widgets need a QApplication, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(WindowBench)
#include "window.moc"
