// Benchmarks of the journal core: reading, parsing, rating and rebuilding a results file.
#include "journal/rating.h"
#include "journals.h"

#include <QTest>

class CoreBench : public QObject {
    Q_OBJECT

private:
    static void journals() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("example") << Journals::example();
        QTest::newRow("255 rows") << Journals::rows255();
    }

    static QList<VitaminRow> vitaminRows(const JournalRead& journal) {
        QList<VitaminRow> rows;
        for (const QString& caption : journal.vitamins)
            rows.append({caption, QString(), RowColours::Black});
        return rows;
    }

private slots:
    void read_data() { journals(); }
    void read() {
        QFETCH(QByteArray, bytes);
        QStringList lines;
        QBENCHMARK {
            lines = DecodeLines(bytes);
        }
        QVERIFY(lines.size() > 10);
    }

    void parse_data() { journals(); }
    void parse() {
        QFETCH(QByteArray, bytes);
        const QStringList lines = DecodeLines(bytes);
        JournalRead journal;
        QBENCHMARK {
            journal = ReadJournal(lines);
        }
        QVERIFY(journal.ok);
    }

    void evaluate_data() { journals(); }
    void evaluate() {
        QFETCH(QByteArray, bytes);
        const JournalRead journal = ReadJournal(DecodeLines(bytes));
        const QList<VitaminRow> unrated = vitaminRows(journal);
        QList<VitaminRow> rows;
        bool rated = false;
        QBENCHMARK {
            rows = unrated;
            rated = EvaluateIntake(journal.foods, rows);
        }
        QVERIFY(rated);
    }

    void rebuild_data() { journals(); }
    void rebuild() {
        QFETCH(QByteArray, bytes);
        const QStringList lines = DecodeLines(bytes);
        const JournalRead journal = ReadJournal(lines);
        QByteArray written;
        QBENCHMARK {
            written = EncodeLines(*RebuildFoodSection(lines, journal.foods));
        }
        QCOMPARE(written, bytes);
    }
};

QTEST_GUILESS_MAIN(CoreBench)
#include "core.moc"
