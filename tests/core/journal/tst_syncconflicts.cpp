// SPDX-License-Identifier: GPL-3.0-or-later
// Which names in a journal's folder are the conflict copies sync programs made of it.
#include "journal/syncconflicts.h"

#include <QTest>

using SyncConflicts::Maker;

// Compares a journal's file name with another name from its folder and expects either a maker with
// a date or nothing. The first table holds names that must be recognised, the second near misses
// that must not be, many of them one detail away from a valid form. A change to the recognised
// forms usually touches both tables. This declaration lets a Maker be stored in a test data column
// and fetched again.
Q_DECLARE_METATYPE(Maker)

class TestSyncConflicts : public QObject {
    Q_OBJECT
private slots:
    void recognisesCopies_data();
    void recognisesCopies();
    void leavesOtherNames_data();
    void leavesOtherNames();
};

void TestSyncConflicts::recognisesCopies_data() {
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("copy");
    QTest::addColumn<Maker>("maker");
    QTest::addColumn<QDate>("date");

    const QDate day(2026, 12, 16);
    // The mark stands between the name and the extension: eight digits of date, six digits of
    // time, then the device. Only the date is reported back.
    QTest::newRow("Syncthing") << "журнал.doc"
                               << "журнал.sync-conflict-20261216-194620-MRSZI3K.doc"
                               << Maker::Syncthing << day;
    QTest::newRow("Syncthing, Cyrillic extension")
        << "Тест Велунар.дневник"
        << "Тест Велунар.sync-conflict-20261216-000000-ABC1234.дневник" << Maker::Syncthing << day;
    // Without an extension the mark ends the name. The time is the last valid second of a day, as
    // the row above has the first.
    QTest::newRow("Syncthing, name without extension")
        << "журнал"
        << "журнал.sync-conflict-20261216-235959-MRSZI3K" << Maker::Syncthing << day;
    // Only the last dot starts the extension, so "мой.журнал" is the part that must come before
    // the mark.
    QTest::newRow("Syncthing, dots in the name")
        << "мой.журнал.doc"
        << "мой.журнал.sync-conflict-20261216-194620-MRSZI3K.doc" << Maker::Syncthing << day;
    // The time after the date tells this form from Dropbox's, which has an owner before the words
    // and no time.
    QTest::newRow("Nextcloud") << "журнал.doc"
                               << "журнал (conflicted copy 2026-12-16 194620).doc"
                               << Maker::Nextcloud << day;
    // This form has no maker of its own and is reported as Nextcloud.
    QTest::newRow("ownCloud, older form")
        << "журнал.txt"
        << "журнал_conflict-20261216-194620.txt" << Maker::Nextcloud << day;
    QTest::newRow("Dropbox") << "журнал.doc"
                             << "журнал (Ноутбук Ивана conflicted copy 2026-12-16).doc"
                             << Maker::Dropbox << day;
    // A counter in its own brackets may follow the date, inside the outer pair.
    QTest::newRow("Dropbox, a second copy of the day")
        << "журнал.doc"
        << "журнал (Ivan's conflicted copy 2026-12-16 (1)).doc" << Maker::Dropbox << day;
    // This form carries no date, so an invalid QDate is expected; two invalid dates compare as
    // equal.
    QTest::newRow("OneDrive") << "журнал.doc"
                              << "журнал-DESKTOP-7K3M2QF.doc" << Maker::OneDrive << QDate();
    QTest::newRow("OneDrive, a second copy")
        << "Тест Велунар.doc"
        << "Тест Велунар-DESKTOP-7K3M2QF-2.doc" << Maker::OneDrive << QDate();
    // "PC1" shows that a computer name needs neither a hyphen nor a minimum length close to the
    // default names above.
    QTest::newRow("OneDrive, a short computer name")
        << "журнал.doc"
        << "журнал-PC1.doc" << Maker::OneDrive << QDate();
}

void TestSyncConflicts::recognisesCopies() {
    QFETCH(QString, journal);
    QFETCH(QString, copy);
    QFETCH(Maker, maker);
    QFETCH(QDate, date);

    const std::optional<SyncConflicts::ConflictCopy> found =
        SyncConflicts::recognise(journal, copy);
    // Leaves the test when nothing was recognised, before the optional is read below.
    QVERIFY(found);
    QCOMPARE(found->maker, maker);
    QCOMPARE(found->date, date);
}

void TestSyncConflicts::leavesOtherNames_data() {
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("name");

    QTest::newRow("the journal itself") << "журнал.doc"
                                        << "журнал.doc";
    // The name begins like the journal's, but a "2" stands where the mark should start.
    QTest::newRow("a copy of another journal")
        << "журнал.doc"
        << "журнал2.sync-conflict-20261216-194620-MRSZI3K.doc";
    // Here the journal's name appears in the middle, so the comparison has to begin at the first
    // character.
    QTest::newRow("a journal whose name ends like this one")
        << "журнал.doc"
        << "старый журнал.sync-conflict-20261216-194620-MRSZI3K.doc";
    QTest::newRow("another extension") << "журнал.doc"
                                       << "журнал.sync-conflict-20261216-194620-MRSZI3K.txt";
    // Letter case counts, even on file systems that ignore it.
    QTest::newRow("letter case of the name") << "журнал.doc"
                                             << "Журнал.sync-conflict-20261216-194620-MRSZI3K.doc";
    // The same ending is valid for a journal without an extension, but here it would have to stand
    // before ".doc".
    QTest::newRow("mark after the extension") << "журнал.doc"
                                              << "журнал.doc.sync-conflict-20261216-194620-MRSZI3K";
    // The date has seven digits instead of eight.
    QTest::newRow("Syncthing, short date") << "журнал.doc"
                                           << "журнал.sync-conflict-2026121-194620-MRSZI3K.doc";
    QTest::newRow("Syncthing, no device") << "журнал.doc"
                                          << "журнал.sync-conflict-20261216-194620.doc";
    // Month 13 and day 32 have the right number of digits, so counting digits is not enough.
    QTest::newRow("Syncthing, no such day") << "журнал.doc"
                                            << "журнал.sync-conflict-20261332-194620-MRSZI3K.doc";
    // Hour 25 and minute 60 fail in the same way for the time.
    QTest::newRow("Syncthing, no such time") << "журнал.doc"
                                             << "журнал.sync-conflict-20261216-256000-MRSZI3K.doc";
    QTest::newRow("Syncthing, a temporary file of the sync") << "журнал.doc"
                                                             << "~syncthing~журнал.doc.tmp";
    // With neither a time nor an owner, the name fits neither Nextcloud's form nor Dropbox's.
    QTest::newRow("Nextcloud without the time") << "журнал.doc"
                                                << "журнал (conflicted copy 2026-12-16).doc";
    // A lone space stands where the owner should be, and it does not count as one.
    QTest::newRow("Dropbox without the owner") << "журнал.doc"
                                               << "журнал ( conflicted copy 2026-12-16).doc";
    QTest::newRow("a copy the user made") << "журнал.doc"
                                          << "журнал (копия).doc";
    // The familiar words are there, but no date follows them.
    QTest::newRow("a copy the user named like one") << "журнал.doc"
                                                    << "журнал (conflicted copy of mine).doc";
    // This row and the next three mark the limits of the loosest form, a bare hyphen and computer
    // name: lower-case letters, Cyrillic letters and digits alone are refused, while "PC1" in the
    // other table is accepted.
    QTest::newRow("a user's name after a hyphen") << "журнал.doc"
                                                  << "журнал-old.doc";
    QTest::newRow("a Russian word after a hyphen") << "журнал.doc"
                                                   << "журнал-копия.doc";
    QTest::newRow("a number after a hyphen") << "журнал.doc"
                                             << "журнал-2.doc";
    QTest::newRow("a year after a hyphen") << "журнал.doc"
                                           << "журнал-2026-2.doc";
    QTest::newRow("a hyphen and nothing") << "журнал.doc"
                                          << "журнал-.doc";
    // "DESKTOP-7K3M2QF" has exactly the 15 characters Windows allows; four more letters make it
    // 19.
    QTest::newRow("a computer name longer than Windows allows") << "журнал.doc"
                                                                << "журнал-DESKTOP-7K3M2QFABCD.doc";
    QTest::newRow("OneDrive's form of another journal") << "журнал.doc"
                                                        << "журнал2-DESKTOP-7K3M2QF.doc";
    // Nothing stands before the mark, so a plain check of how the name starts and ends would
    // accept it.
    QTest::newRow("no journal open") << ""
                                     << ".sync-conflict-20261216-194620-MRSZI3K";
}

void TestSyncConflicts::leavesOtherNames() {
    QFETCH(QString, journal);
    QFETCH(QString, name);

    QVERIFY(!SyncConflicts::recognise(journal, name));
}

QTEST_GUILESS_MAIN(TestSyncConflicts)
#include "tst_syncconflicts.moc"
