// SPDX-License-Identifier: GPL-3.0-or-later
// What the diet page says about a journal kept on two computers and about its copies of every
// day: the conflict copy of its own save taken back, another computer's copy offered once it has
// waited, and a damaged journal one answer away from its last good copy.
#include "windowsuite.h"

#include <QFile>

using namespace Fixtures;

namespace {

// The conflict-copy names in the tests below begin with this name's stem, so renaming the journal
// means renaming them too.
const QString JournalName = QStringLiteral("журнал.doc");
const QString Almond = QStringLiteral("миндаль");
const QString Oats = QStringLiteral("овес");
const QString Kelp = QStringLiteral("капуста морская");
// Compared whole with the message shown. Its 09:30 is not the 09:31 in the copy's file name.
const QString OwnCopyMerged =
    QStringLiteral("Синхронизация сохранила ваши отметки от 05.03.2012 09:30 отдельной копией; "
                   "они добавлены в журнал, копия удалена.");

} // namespace

// Each test writes real files into the platform's folder, drives the window with scripted answers
// and compares the resulting journal byte for byte. Answers are queued before the action that asks
// for them. The slots ending in _data supply the rows for the slot of the same name without that
// ending, which fetches them by column name.
class TestSyncMessages : public WindowSuite {
    Q_OBJECT
private slots:
    void ownConflictCopyTakenBackAndTold();
    void otherComputersCopyOfferedAfterAWeek_data();
    void otherComputersCopyOfferedAfterAWeek();
    void damagedJournalOffersYesterdaysCopy_data();
    void damagedJournalOffersYesterdaysCopy();
};

void TestSyncMessages::ownConflictCopyTakenBackAndTold() {
    const QString path = platform.path(JournalName);
    // The name a synchroniser gives the losing file: the journal's stem, a conflict mark with date
    // and time, a computer's code, then the suffix.
    const QString copy =
        platform.path(QStringLiteral("журнал.sync-conflict-20120305-093100-MRSZI3K.doc"));
    QVERIFY(writeLines(path, exampleJournal()));
    QVERIFY(window().showDietPage());
    window().load(path);
    window().mark(Almond);
    WindowDriver::click(window().saveButton);

    // The other computer's file won; this one's became the copy.
    QVERIFY(QFile::rename(path, copy));
    // The rename has to come first: writing here earlier would overwrite the almond mark just
    // saved. Now each file holds one food the other lacks.
    QVERIFY(writeLines(path, exampleJournal({{Oats, {"1", "05.03.2012"}}})));
    // The change is announced by hand, so the test does not wait for a real file notification.
    platform.watch.fileChanged();

    QCOMPARE(platform.messages.informed, QStringList{OwnCopyMerged});
    QVERIFY(!QFile::exists(copy));
    // Both marks must be on disk already: oats from the file that won, almonds from the copy.
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Oats, {"1", "05.03.2012"}}, {Almond, {"1", "05.03.2012"}}})));
    QVERIFY(window().foodRows().contains(QStringLiteral("миндаль|1|05.03.2012")));
    QVERIFY(window().foodRows().contains(QStringLiteral("овес|1|05.03.2012")));
    // The merge has itself been written to the journal, so nothing is left for the user to save.
    QCOMPARE(window().saveButton->text(), Shown::SavedCaption);
}

// Ages are counted to 05.03.2012. That February has 29 days, so a copy of the 28th is six days old
// and one of the 27th is seven, which is where asking begins.
void TestSyncMessages::otherComputersCopyOfferedAfterAWeek_data() {
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<bool>("asked");
    // Queued just for rows with asked set; in the others the value has no effect.
    QTest::addColumn<Messages::Choice>("answer");
    // The day the copy was last written; a name without a day (OneDrive's) is dated by it.
    QTest::addColumn<QDate>("written");
    QTest::newRow("six days: left for its computer")
        << QStringLiteral("журнал.sync-conflict-20120228-120000-ABCDEFG.doc") << false
        << Messages::Choice::Yes << QDate();
    QTest::newRow("a week: taken in")
        << QStringLiteral("журнал (conflicted copy 2012-02-27 120000).doc") << true
        << Messages::Choice::Yes << QDate();
    QTest::newRow("a week, declined") << QStringLiteral("журнал_conflict-20120227-120000.doc")
                                      << true << Messages::Choice::No << QDate();
    // The name carries a day without a time and is 33 days old, well past the limit.
    QTest::newRow("a week, cancelled")
        << QStringLiteral("журнал (Ноутбук's conflicted copy 2012-02-01).doc") << true
        << Messages::Choice::Cancel << QDate();
    QTest::newRow("OneDrive, written six days ago: left for its computer")
        << QStringLiteral("журнал-DESKTOP-7K3M2QF.doc") << false << Messages::Choice::Yes
        << QDate(2012, 2, 28);
    QTest::newRow("OneDrive, written a week ago: taken in")
        << QStringLiteral("журнал-DESKTOP-7K3M2QF-2.doc") << true << Messages::Choice::Yes
        << QDate(2012, 2, 27);
}

void TestSyncMessages::otherComputersCopyOfferedAfterAWeek() {
    QFETCH(QString, copyName);
    QFETCH(bool, asked);
    QFETCH(Messages::Choice, answer);
    QFETCH(QDate, written);
    const QString path = platform.path(JournalName);
    const QString copy = platform.path(copyName);
    // Oats stand in both files with different counts and days and kelp in the copy alone, so the
    // merge has to settle a clash as well as add a food.
    const QStringList journal = exampleJournal({{Oats, {"2", "05.03.2012"}}});
    QVERIFY(writeLines(path, journal));
    QVERIFY(writeLines(copy,
                       exampleJournal({{Oats, {"1", "26.02.2012"}}, {Kelp, {"1", "26.02.2012"}}})));
    // Rows dated by their name hold a null QDate and keep the time at which the test wrote the
    // file.
    if (written.isValid()) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Qt sets a file's time only while it is open. Noon keeps the stamp far from either
        // midnight, so the day is plain.
        QVERIFY(file.setFileTime(written.startOfDay().addSecs(12 * 3600),
                                 QFileDevice::FileModificationTime));
    }
    // Queued before load, since loading is what raises the question.
    if (asked)
        platform.messages.choices.enqueue(answer);
    QVERIFY(window().showDietPage());
    window().load(path);

    if (!asked) {
        QVERIFY(platform.messages.questions.isEmpty());
        QVERIFY(QFile::exists(copy));
        return;
    }
    QCOMPARE(platform.messages.questions.size(), 1);
    const QString question = platform.messages.questions.first();
    QVERIFY2(question.contains(QStringLiteral("сделанную на другом компьютере")),
             qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("число приёмов может оказаться меньше настоящего")));
    QVERIFY(question.contains(copy));
    // No and Cancel must come out alike: both files stay as they were.
    if (answer != Messages::Choice::Yes) {
        QCOMPARE(readBytes(path), fileBytes(journal));
        QVERIFY(QFile::exists(copy));
        return;
    }
    // Oats keep the journal's 2 of 05.03, not the copy's 1 nor the sum 3; kelp comes over with its
    // own day.
    QCOMPARE(readBytes(path),
             fileBytes(exampleJournal({{Oats, {"2", "05.03.2012"}}, {Kelp, {"1", "26.02.2012"}}})));
    QVERIFY(!QFile::exists(copy));
    QVERIFY(window().foodRows().contains(QStringLiteral("капуста морская|1|26.02.2012")));
}

// The copy of the last day the journal was saved: offered when the damaged file is opened, and
// when a save finds it damaged.
void TestSyncMessages::damagedJournalOffersYesterdaysCopy_data() {
    // Chooses how the damage is found: by pressing save when true, by loading again when false.
    QTest::addColumn<bool>("onSave");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("opened, accepted") << false << true;
    QTest::newRow("opened, declined") << false << false;
    QTest::newRow("saved, accepted") << true << true;
}

void TestSyncMessages::damagedJournalOffersYesterdaysCopy() {
    QFETCH(bool, onSave);
    QFETCH(bool, accepted);
    const QString path = platform.path(JournalName);
    const QStringList yesterdays = exampleJournal({{Oats, {"1", "04.03.2012"}}});
    QVERIFY(writeLines(path, yesterdays));
    QVERIFY(window().showDietPage());
    window().load(path);
    window().mark(Almond);
    WindowDriver::click(window().saveButton);
    // A day passes after the save, so the offered copy carries yesterday's date and the kelp
    // marked next gets 06.03.2012.
    platform.clock.date = QDate(2012, 3, 6);
    if (onSave)
        window().mark(Kelp);

    // The space after \x8b ends the escape; a hex digit such as the d of "damaged" placed there
    // would be read as part of it.
    const QByteArray damaged("\x1f\x8b damaged by another program");
    QVERIFY(writeBytes(path, damaged));
    platform.messages.answers.enqueue(accepted);
    if (onSave)
        WindowDriver::click(window().saveButton);
    else
        window().load(path);

    const QString offer = QStringLiteral("\n\nОткрыть копию от 05.03.2012?");
    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY2(platform.messages.errors.first().endsWith(offer),
             qPrintable(platform.messages.errors.first()));
    // Only for loading is the whole text fixed; for saving the test checks just how the message
    // ends.
    if (!onSave)
        QCOMPARE(platform.messages.errors.first(), Shown::LoadFailed + offer);
    // Accepting the copy does not touch the disk: the damaged bytes stay until the next save.
    QCOMPARE(readBytes(path), damaged);
    if (!accepted) {
        QVERIFY(window().foodRows().isEmpty());
        return;
    }
    // The copy is the open journal, unsaved, where the journal was.
    QCOMPARE(window().journalPath(), path);
    QVERIFY(window().saveButton->isEnabled());
    QVERIFY(window().foodRows().contains(QStringLiteral("овес|1|04.03.2012")));
    // This save replaces the damaged file, so the comparison below shows what the window really
    // held.
    WindowDriver::click(window().saveButton);
    // The intake saved after the copy was made is not lost with the damaged file.
    if (onSave)
        QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Oats, {"1", "04.03.2012"}},
                                                            {Almond, {"1", "05.03.2012"}},
                                                            {Kelp, {"1", "06.03.2012"}}})));
    else
        QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Oats, {"1", "04.03.2012"}},
                                                            {Almond, {"1", "05.03.2012"}}})));
}

// Supplies main and runs the private slots. The class is declared in a .cpp file, so its moc
// output is included after it.
QTEST_MAIN(TestSyncMessages)
#include "tst_syncmessages.moc"
