// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of the diet page's journal loading, the remembered journal and closing.
#include "windowsuite.h"

#include <QDir>

using namespace Fixtures;
using namespace Shown;

namespace {

// Drives the whole window against a scripted platform: the clock, dialogs, answers, write failures
// and the stored setting are all set or read by the tests. A test writes a journal file, loads it
// through the window, perhaps marks a food, then compares the page, the file's bytes and the
// messages recorded. Answers are queued before the click or close that uses them, since the
// questions come up inside that call. Tests of the remembered journal run two windows one after
// the other on the same platform, so that the setting carries the path from the first to the
// second.
const QString ExampleName = QStringLiteral("Тест Велунар.doc");

// The example with "рыба" marked once on 05.03.2012, as the save writes it.
QStringList exampleWithFishMarked() {
    return exampleJournal({{QStringLiteral("рыба"), {QStringLiteral("1"), "05.03.2012"}}});
}

} // namespace

// Lets the choice travel through QVariant, which the data table of closeWithUnsavedMarks uses to
// hand its rows to the test. It has to stand outside any namespace.
Q_DECLARE_METATYPE(Messages::Choice)

class TestJournal : public WindowSuite {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself, in this order. A slot ending in _data is no test:
    // it fills the table for the slot of the same name, which then runs once per row.
    void loadShowsJournal_data();
    void loadShowsJournal();
    void firstRunShowsEmptyPage();
    void rememberedJournalReopensInNextWindow();
    void deletedRememberedFileLoadsNothing();
    void unreachableRememberedFileIsNamed();
    void loadWithUnsavedMarks_data();
    void loadWithUnsavedMarks();
    void closeWithUnsavedMarks_data();
    void closeWithUnsavedMarks();
    void loadFailureEmptiesThePage_data();
    void loadFailureEmptiesThePage();
    void unreadableChosenFileKeepsThePreviousJournal_data();
    void unreadableChosenFileKeepsThePreviousJournal();
};

// The day of the test counts as day 1, so the label is the days passed plus one: 14 - 5 + 1 = 10
// for 14 March, and 4 - 5 + 1 = 0 for the day before the test.
void TestJournal::loadShowsJournal_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("dayLabel");
    QTest::newRow("on the day of the test") << QDate(2012, 3, 5) << QStringLiteral("1й день");
    QTest::newRow("nine days later") << QDate(2012, 3, 14) << QStringLiteral("10й день");
    QTest::newRow("a day before the test") << QDate(2012, 3, 4) << QStringLiteral("0й день");
}

void TestJournal::loadShowsJournal() {
    QFETCH(QDate, today);
    QFETCH(QString, dayLabel);
    // Set before the page is shown and the file loaded, because the day label is reckoned from
    // this clock.
    platform.clock.date = today;
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    w.load(path);

    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.fileNameLabel->text(), ExampleName);
    QCOMPARE(w.dayLabel->text(), dayLabel);
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    // An unmarked journal shows the count as 0 and not as an empty cell, while the date of the
    // last intake stays empty.
    QCOMPARE(w.texts(w.foodList, 1), QStringList(10, QStringLiteral("0")));
    QCOMPARE(w.texts(w.foodList, 2), QStringList(10, QString()));
    QCOMPARE(w.colours(w.foodList), QList<Look::Rgb>(10, White));
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminE, VitaminB12}));
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, Needed}));
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, LightRed}));
    // The colour lists above tell what the rows hold; these checks look at what is painted. Row 9
    // is the last of the ten foods.
    QVERIFY(w.paintedInRowColour(w.vitaminList, 0));
    QVERIFY(w.paintedInRowColour(w.vitaminList, 1));
    QVERIFY(w.paintedInRowColour(w.foodList, 9));
    // A journal just loaded has nothing to save, and the mark and unmark buttons are hidden.
    QVERIFY(!w.saveButton->isEnabled());
    QVERIFY(!w.markButton->isVisible());
    QVERIFY(!w.unmarkButton->isVisible());
    // Without unsaved marks the load goes straight to the dialog: the question and the pause
    // belong to the case in loadWithUnsavedMarks.
    QVERIFY(platform.messages.questions.isEmpty());
    QVERIFY(platform.pause.pauses.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QCOMPARE(platform.dialogs.openRuns, 1);
    // Fails if a queued answer was left over, which would mean that a dialog or question the test
    // counted on never came.
    QVERIFY(platform.allAnswersUsed());

    // The same file loaded again gives the same page.
    const QStringList foods = w.texts(w.foodList, 0);
    const QStringList statuses = w.texts(w.vitaminList, 1);
    w.load(path);
    QCOMPARE(w.texts(w.foodList, 0), foods);
    QCOMPARE(w.texts(w.vitaminList, 1), statuses);
    QCOMPARE(w.colours(w.vitaminList), QList<Look::Rgb>({LightRed, LightRed}));
    // The counter runs over the whole test, so the second load makes it 2.
    QCOMPARE(platform.dialogs.openRuns, 2);
    QVERIFY(platform.messages.questions.isEmpty());
    QVERIFY(platform.pause.pauses.isEmpty());
}

// With no path in the setting, showing the diet page loads nothing, opens no dialog and gives no
// message.
void TestJournal::firstRunShowsEmptyPage() {
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    QCOMPARE(w.foodList->rowCount(), 0);
    QCOMPARE(w.vitaminList->rowCount(), 0);
    QCOMPARE(w.dayLabel->text(), QString());
    QCOMPARE(w.fileNameLabel->text(), QString());
    QVERIFY(!w.saveButton->isEnabled());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QCOMPARE(platform.dialogs.openRuns, 0);

    // Nothing was loaded, so closing leaves the setting as it was.
    QVERIFY(w.window.close());
    QVERIFY(platform.messages.questions.isEmpty());
    QCOMPARE(platform.setting->read().path, QString());
}

// The first window stores the path when it closes; the second reads it from the same platform and
// loads the journal when its diet page is shown, without a dialog.
void TestJournal::rememberedJournalReopensInNextWindow() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    {
        // The block destroys the first window before the second is made, so nothing but the
        // platform's setting and the file can carry the journal over.
        WindowDriver first(platform);
        QVERIFY(first.complete());
        QVERIFY(first.showDietPage());
        first.load(path);
        first.click(first.closeButton);
        QVERIFY(!first.window.isVisible());
    }
    QVERIFY(platform.messages.questions.isEmpty());
    QCOMPARE(platform.setting->read().path, path);

    // One day later the label must read 6 - 5 + 1 = 2, which shows that the day is reckoned afresh
    // at the reopening and not remembered.
    platform.clock.date = QDate(2012, 3, 6);
    WindowDriver second(platform);
    QVERIFY(second.complete());
    QVERIFY(second.showDietPage());

    QCOMPARE(second.journalPath(), path);
    QCOMPARE(second.fileNameLabel->text(), ExampleName);
    QCOMPARE(second.dayLabel->text(), QStringLiteral("2й день"));
    QCOMPARE(second.texts(second.foodList, 0), exampleFoods());
    QCOMPARE(second.texts(second.vitaminList, 0), QStringList({VitaminE, VitaminB12}));
    QCOMPARE(second.texts(second.vitaminList, 1), QStringList({Needed, Needed}));
    QCOMPARE(second.colours(second.vitaminList), QList<Look::Rgb>({LightRed, LightRed}));
    // Still the one dialog of the first window's load.
    QCOMPARE(platform.dialogs.openRuns, 1);

    // Once the page holds foods, choosing it again reads nothing: an unsaved mark stays.
    second.mark(QStringLiteral("рыба"));
    // The file now holds other vitamins and foods, so a second reading would show крапива and lose
    // the mark. The test signals no change of the file, so only the switch of pages could cause a
    // reading.
    QVERIFY(Fixtures::writeLines(path, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    second.chooseMenu(second.testCommand);
    QVERIFY(!second.dietPage->isVisible());
    second.chooseMenu(second.dietCommand);
    QVERIFY(second.dietPage->isVisible());
    QCOMPARE(second.texts(second.foodList, 0), exampleFoods());
    QCOMPARE(second.foodList->row(second.rowOf(second.foodList, QStringLiteral("рыба")))->text(1),
             QStringLiteral("1"));
    // The mark is still unsaved after going to the test page and back.
    QVERIFY(second.saveButton->isEnabled());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Only the file is gone here, its folder is still there. That is passed over in silence, unlike
// the missing folder in unreachableRememberedFileIsNamed.
void TestJournal::deletedRememberedFileLoadsNothing() {
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    {
        WindowDriver first(platform);
        QVERIFY(first.complete());
        QVERIFY(first.showDietPage());
        first.load(path);
        QVERIFY(first.window.close());
    }
    // Removed only after the first window has loaded the file, closed and so stored its path.
    QVERIFY(QFile::remove(path));

    WindowDriver second(platform);
    QVERIFY(second.complete());
    QVERIFY(second.showDietPage());

    QCOMPARE(second.foodList->rowCount(), 0);
    QCOMPARE(second.vitaminList->rowCount(), 0);
    QCOMPARE(second.fileNameLabel->text(), QString());
    QCOMPARE(second.dayLabel->text(), QString());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(second.window.close());
    // The second window loaded nothing, so its closing must not overwrite the setting with an
    // empty path.
    QCOMPARE(platform.setting->read().path, path);
    QVERIFY(platform.messages.questions.isEmpty());
}

// The remembered journal's folder is gone, as a drive that is not attached now: the page stays
// empty and a message names the file; the setting keeps it for when the drive is back.
void TestJournal::unreachableRememberedFileIsNamed() {
    // A folder of its own plays the drive, so that it can be removed without touching the rest of
    // the platform's files.
    const QString folder = platform.path(QStringLiteral("флешка"));
    const QString path = QDir(folder).filePath(ExampleName);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    {
        WindowDriver first(platform);
        QVERIFY(first.complete());
        QVERIFY(first.showDietPage());
        first.load(path);
        QVERIFY(first.window.close());
    }
    // Takes the folder along with the file. Removing the file alone would give the silent case of
    // deletedRememberedFileLoadsNothing.
    QVERIFY(QDir(folder).removeRecursively());

    WindowDriver second(platform);
    QVERIFY(second.complete());
    QVERIFY(second.showDietPage());

    QCOMPARE(second.foodList->rowCount(), 0);
    QCOMPARE(second.fileNameLabel->text(), QString());
    // The whole list is compared, so the message must come exactly once and with the full path. It
    // is given as information, not as an error.
    QCOMPARE(platform.messages.informed,
             QStringList{QStringLiteral("Журнал\n%1\nсейчас недоступен: нет диска или папки, где "
                                        "он сохранён. Откройте его снова, когда они появятся.")
                             .arg(path)});
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(second.window.close());
    QCOMPARE(platform.setting->read().path, path);
}

// "answer" replies to the question whether to save, "failingWrites" is how many writes fail, and
// "saved" tells whether the first journal's file holds the mark at the end. "dialog" is what the
// user does in the open dialog: cancel it, choose the other journal, or never see it ("none").
void TestJournal::loadWithUnsavedMarks_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("failingWrites");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("saved");

    QTest::newRow("yes saves, pauses and opens the dialog; cancelled")
        << true << 0 << QStringLiteral("cancel") << true;
    QTest::newRow("no saves nothing, pauses and opens the dialog; cancelled")
        << false << 0 << QStringLiteral("cancel") << false;
    QTest::newRow("no and another journal: the marks are gone, Сохранить stays enabled")
        << false << 0 << QStringLiteral("other") << false;
    QTest::newRow("yes with a failing save stops before the dialog")
        << true << 1 << QStringLiteral("none") << false;
}

// Loading over an unsaved mark asks first, saves on yes, pauses, and only then opens the dialog. A
// failed save ends the load before the pause, so that the mark is not lost.
void TestJournal::loadWithUnsavedMarks() {
    QFETCH(bool, answer);
    QFETCH(int, failingWrites);
    QFETCH(QString, dialog);
    QFETCH(bool, saved);
    const QString path = platform.path(ExampleName);
    const QString otherPath = platform.path(QStringLiteral("другой.txt"));
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    QVERIFY(Fixtures::writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    QVERIFY(w.saveButton->isEnabled());
    // Kept to prove that a declined or failed save leaves the file as it was, byte for byte.
    const QByteArray before = Fixtures::readBytes(path);

    // The answers are used in the order queued: this one goes to the save question, and the one
    // added below for a failing save goes to the offer of another file.
    platform.messages.answers.enqueue(answer);
    platform.files.failingWrites = failingWrites;
    // The failed save offers another file; the user declines.
    if (failingWrites > 0)
        platform.messages.answers.enqueue(false);
    // An empty path stands for a cancelled dialog. For "none" nothing is queued, as the dialog
    // must not open.
    if (dialog == QLatin1String("cancel"))
        platform.dialogs.openPaths.enqueue(QString());
    else if (dialog == QLatin1String("other"))
        platform.dialogs.openPaths.enqueue(otherPath);
    w.click(w.loadButton);

    // The offer made after a failed save is not among the questions: the failing row too has just
    // this one, and its failure is counted in the errors below.
    QCOMPARE(platform.messages.questions, QStringList{SaveQuestion + path});
    QVERIFY(platform.allAnswersUsed());
    const bool dialogRan = dialog != QLatin1String("none");
    // The first load took one dialog, so 2 means that the click opened another and 1 that it
    // stopped before.
    QCOMPARE(platform.dialogs.openRuns, dialogRan ? 2 : 1);
    // The pause goes with the dialog and not with the save: it comes after "no" as well.
    QCOMPARE(platform.pause.pauses, dialogRan ? QList<int>{1000} : QList<int>{});
    QCOMPARE(Fixtures::readBytes(path), saved ? fileBytes(exampleWithFishMarked()) : before);
    // Holds for the other journal too: it has no marks of its own, yet Save stays enabled because
    // nothing was saved before it was loaded.
    QCOMPARE(w.saveButton->isEnabled(), !saved);
    QCOMPARE(w.saveButton->text(), saved ? SavedCaption : SaveCaption);
    if (failingWrites > 0) {
        QCOMPARE(platform.messages.errors.size(), 1);
        QVERIFY(platform.messages.errors.constFirst().contains(path));
        QVERIFY(platform.messages.errors.constFirst().contains(
            QStringLiteral("Нет места на устройстве")));
    } else {
        QVERIFY(platform.messages.errors.isEmpty());
    }
    QVERIFY(platform.messages.informed.isEmpty());
    if (dialog == QLatin1String("other")) {
        QCOMPARE(w.journalPath(), otherPath);
        QCOMPARE(w.fileNameLabel->text(), QStringLiteral("другой.txt"));
        QCOMPARE(w.texts(w.foodList, 0), QStringList{QStringLiteral("крапива")});
        QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminD});
    } else {
        // Whether the mark was saved, declined or failed to save, without a new journal the page
        // keeps showing it.
        QCOMPARE(w.journalPath(), path);
        QCOMPARE(w.fileNameLabel->text(), ExampleName);
        const ReportList::Row fish = w.foodList->row(w.rowOf(w.foodList, QStringLiteral("рыба")));
        QCOMPARE(fish->text(1), QStringLiteral("1"));
        QCOMPARE(fish->text(2), QStringLiteral("05.03.2012"));
    }
}

// Closing has a third answer, Cancel, so this table holds a Messages::Choice where the one for
// loading holds a bool. "closes" tells whether the window goes away, "saved" whether the mark
// reached the file; answering No gives the first without the second.
void TestJournal::closeWithUnsavedMarks_data() {
    QTest::addColumn<Messages::Choice>("answer");
    QTest::addColumn<int>("failingWrites");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    using Choice = Messages::Choice;
    QTest::newRow("yes saves and closes") << Choice::Yes << 0 << true << true;
    QTest::newRow("yes with a failing save keeps the window open")
        << Choice::Yes << 1 << false << false;
    QTest::newRow("no closes without saving") << Choice::No << 0 << true << false;
    // Esc and the box's close button answer Cancel too.
    QTest::newRow("cancel keeps the window open and the marks")
        << Choice::Cancel << 0 << false << false;
}

// The window may close only after a save that worked or a plain No. Cancel and a failed save both
// keep it open with the mark still to be saved.
void TestJournal::closeWithUnsavedMarks() {
    QFETCH(Messages::Choice, answer);
    QFETCH(int, failingWrites);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QString path = platform.path(ExampleName);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    const QByteArray before = Fixtures::readBytes(path);

    // The three-way question takes its reply from "choices"; the yes-or-no offer after a failed
    // save takes its own from "answers".
    platform.messages.choices.enqueue(answer);
    platform.files.failingWrites = failingWrites;
    // The failed save offers another file; the user declines.
    if (failingWrites > 0)
        platform.messages.answers.enqueue(false);
    // QWidget::close() returns false when the window refuses to close, so the result itself is
    // part of the test.
    QCOMPARE(w.window.close(), closes);

    QCOMPARE(w.window.isVisible(), !closes);
    // The closing question ends with a question mark after the path; the one asked before loading
    // ends with the path itself.
    QCOMPARE(platform.messages.questions, QStringList{SaveQuestion + path + u'?'});
    QVERIFY(platform.allAnswersUsed());
    QCOMPARE(Fixtures::readBytes(path), saved ? fileBytes(exampleWithFishMarked()) : before);
    // The path is stored only when the window really closes. Until then the setting is still
    // empty, as no earlier window has written it.
    QCOMPARE(platform.setting->read().path, closes ? path : QString());
    // Works as a count because the rows use only 0 or 1 failing writes, and each failure gives one
    // message.
    QCOMPARE(platform.messages.errors.size(), failingWrites);
    if (failingWrites > 0)
        QVERIFY(platform.messages.errors.constFirst().contains(
            QStringLiteral("Нет места на устройстве")));
    if (!closes) {
        QVERIFY(w.saveButton->isEnabled());
        QCOMPARE(w.saveButton->text(), SaveCaption);
        QCOMPARE(w.foodList->row(w.rowOf(w.foodList, QStringLiteral("рыба")))->text(1),
                 QStringLiteral("1"));
    }
}

// These files can be read as bytes but not as a journal. Where the test's date can be found, the
// label is reckoned from it; where there is none, it shows day 1.
void TestJournal::loadFailureEmptiesThePage_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("dayLabel");

    // Four days before the clock's 5 March, so a label taken from the bad file reads 5 - 1 + 1 = 5
    // and cannot be mistaken for the "1й день" left by the good one.
    const QString earlier = QStringLiteral("01.03.2012");
    const QStringList e{VitaminE};
    QTest::newRow("a text file that is no results file")
        << QStringLiteral("покупки.txt")
        << fileBytes({QStringLiteral("Список покупок на неделю"), QStringLiteral("хлеб")})
        << QStringLiteral("1й день");
    QTest::newRow("an empty file")
        << QStringLiteral("пусто.doc") << QByteArray() << QStringLiteral("1й день");
    // The date and the vitamin are there, but the file ends before any foods section. The date
    // still counts for the label.
    QTest::newRow("a vitamin section that runs to the end of the file")
        << QStringLiteral("обрыв.doc")
        << fileBytes({QStringLiteral("Результаты тестирования 01.03.2012"), QString(),
                      QStringLiteral("Выявлен авитаминоз:"), QString(), VitaminE})
        << QStringLiteral("5й день");
    // From here on the layout is right and only a count is wrong: letters, a minus sign or nothing
    // at all. One such count is enough to refuse the whole journal.
    QTest::newRow("a count of letters")
        << QStringLiteral("буквы.doc")
        << fileBytes(journalLines(e, {intakeLine(QStringLiteral("рыба"), "abc", "")}, earlier))
        << QStringLiteral("5й день");
    QTest::newRow("a negative count")
        << QStringLiteral("минус.doc")
        << fileBytes(journalLines(e, {intakeLine(QStringLiteral("рыба"), "-1", "")}, earlier))
        << QStringLiteral("5й день");
    QTest::newRow("an empty count")
        << QStringLiteral("пусто2.doc")
        << fileBytes(journalLines(e, {intakeLine(QStringLiteral("рыба"), "", "")}, earlier))
        << QStringLiteral("5й день");
    // The wrong count stands in the second food line, after one without fault, so the page must
    // not keep the foods read before it.
    QTest::newRow("letters as the count of a food no catalogue knows")
        << QStringLiteral("чужое.doc")
        << fileBytes(journalLines(
               e, {QStringLiteral("овес"), intakeLine(QStringLiteral("Рыба"), "много", "")},
               earlier))
        << QStringLiteral("5й день");
}

// Content that is no journal still replaces the open one: the page is emptied, but name and path
// become those of the bad file. Compare unreadableChosenFileKeepsThePreviousJournal, where nothing
// changes.
void TestJournal::loadFailureEmptiesThePage() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, dayLabel);
    const QString goodPath = platform.path(ExampleName);
    const QString badPath = platform.path(fileName);
    QVERIFY(Fixtures::writeLines(goodPath, Fixtures::exampleResult()));
    QVERIFY(Fixtures::writeBytes(badPath, content));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(goodPath);
    // Makes sure the good journal is on the page, as otherwise the empty lists below would prove
    // nothing.
    QCOMPARE(w.dayLabel->text(), QStringLiteral("1й день"));

    w.load(badPath);

    // Reported as information. The errors are for files that cannot be read or written.
    QCOMPARE(platform.messages.informed, QStringList{LoadFailed});
    QVERIFY(platform.messages.errors.isEmpty());
    QCOMPARE(w.foodList->rowCount(), 0);
    QCOMPARE(w.vitaminList->rowCount(), 0);
    QVERIFY(w.journalLines().isEmpty());
    QCOMPARE(w.fileNameLabel->text(), fileName);
    QCOMPARE(w.dayLabel->text(), dayLabel);
    QCOMPARE(w.journalPath(), badPath);
    QVERIFY(!w.saveButton->isEnabled());

    // No choice is queued, since an emptied page has nothing to save. The path of the bad file is
    // remembered like that of any loaded one.
    QVERIFY(w.window.close());
    QVERIFY(platform.messages.questions.isEmpty());
    QCOMPARE(platform.setting->read().path, badPath);
}

// Neither path can be read as a file: one has nothing there, the other exists but is a folder.
void TestJournal::unreadableChosenFileKeepsThePreviousJournal_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("a file that does not exist") << QStringLiteral("нет такого.doc") << false;
    QTest::newRow("a folder") << QStringLiteral("папка") << true;
}

// A file that cannot be read changes nothing: the open journal, its path and name, its unsaved
// marks and their record stay, and the next save goes where the marks belong.
void TestJournal::unreadableChosenFileKeepsThePreviousJournal() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    const QString path = platform.path(ExampleName);
    const QString badPath = platform.path(name);
    QVERIFY(Fixtures::writeLines(path, Fixtures::exampleResult()));
    if (folder)
        QVERIFY(QDir(platform.dir.path()).mkdir(name));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(exampleFoods().first());
    const QStringList markedRows = w.foodRows();
    // The mark alone has already made a record in the recovery folder. Its name is kept to check
    // that the same record survives the failed load.
    const QStringList record = QDir(platform.recoveryFolder()).entryList({"*.marks"});
    QCOMPARE(record.size(), 1);

    // Replies "no" to the save question. Even so the mark must stay, because declined marks are
    // given up only when another journal is really loaded.
    platform.messages.answers.enqueue(false);
    w.load(badPath);

    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY(platform.messages.errors.constFirst().contains(badPath));
    QVERIFY(platform.messages.informed.isEmpty());
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.fileNameLabel->text(), ExampleName);
    QCOMPARE(w.dayLabel->text(), QStringLiteral("1й день"));
    QCOMPARE(w.foodRows(), markedRows);
    QCOMPARE(w.texts(w.vitaminList, 1), QStringList({Needed, Needed}));
    QCOMPARE(QDir(platform.recoveryFolder()).entryList({"*.marks"}), record);

    // Pressed after the failed load to show which file the session now writes to: the first one.
    w.click(w.saveButton);
    // Looks for the intake as it stands in the file: count 1 and the clock's date.
    QVERIFY(Fixtures::readBytes(path).contains("(1,05.03.2012)"));
    // The save must not have made a file at the path that failed. This holds for the folder too,
    // as a folder is not a file.
    QCOMPARE(QFileInfo(badPath).isFile(), false);
    // Once the mark is in the journal its record has no more use, and the save removes it.
    QVERIFY(QDir(platform.recoveryFolder()).entryList({"*.marks"}).isEmpty());
    QVERIFY(w.window.close());
    QCOMPARE(platform.setting->read().path, path);
}

// Supplies main(). The .moc file has to be included below because a class with Q_OBJECT is
// declared in this .cpp and not in a header.
QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
