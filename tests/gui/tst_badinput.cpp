// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests: files and settings that are no results file, through loading and comparison.
#include "texts.h"
#include "windowsuite.h"

#include <QSettings>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace Fixtures;
using namespace Shown;

namespace {

// Puts files and remembered settings that are no proper results file in front of the window and
// checks what it shows, what it says and that the disk stays untouched. The rows of load_data()
// serve both load() and compare(): openBaseAndPrepare() opens a good journal and puts the row's
// entry on disk, then the test loads that entry or compares with it. A snapshot of the folder is
// taken between these two steps, so a later difference comes from the step under test.
// rememberedSetting() goes another way: it writes the journal setting first and then gives the
// diet command.
enum class Entry { File, Folder, Missing, Unreadable, Oversized };
// LoadFailure means the file was read but its content refused, which leaves the window empty under
// the new name. ReadError means no content was had at all, which leaves the open journal in place.
// compare() tells only ReadError from the rest.
enum class Outcome { Loads, LoadFailure, ReadError };

// Reads that fail as they do for a user without read permission; root is never refused.
class UnreadableStore : public TestFileStore {
public:
    // Empty until openBaseAndPrepare() sets it. The match is on the exact path text, so the test
    // must pass the same string to the window.
    QString unreadable;
    ReadResult read(const QString& path) override {
        if (path == unreadable)
            return {std::nullopt, QStringLiteral("Permission denied")};
        // Other paths are read as usual, so the base journal still opens while the bad file is
        // refused.
        return TestFileStore::read(path);
    }
};

// The journal open before the bad file comes: it lacks B12, so a comparison can show that one.
QStringList baseJournal() {
    // One vitamin and one food give one row in each list, the counts openBaseAndPrepare() waits
    // for.
    return journalLines({VitaminE}, {intakeLine(QStringLiteral("арахис"), QStringLiteral("1"),
                                                QStringLiteral("04.03.2012"))});
}

QByteArray withLineEnds(const QStringList& lines, const QByteArray& end) {
    QByteArray bytes;
    // Each line is encoded on its own so that its two-byte CR LF can be cut off and the wanted end
    // put in its place.
    for (const QString& line : lines)
        bytes += ResultsFile::encodeLines({line}).chopped(2) + end;
    return bytes;
}

QByteArray exampleBytes() {
    return ResultsFile::encodeLines(Fixtures::exampleResult());
}

QStringList exampleFoodRows() {
    QStringList rows;
    for (const QString& food : Fixtures::exampleResult().mid(10, 10))
        rows.append(food + QStringLiteral("|0|"));
    return rows;
}

// The example with a byte 0 put in front of one of its lines.
QByteArray exampleCutBefore(int line) {
    const QStringList lines = Fixtures::exampleResult();
    // The byte is made by count and value because a literal "\0" would be taken as a C string and
    // give an empty array.
    return ResultsFile::encodeLines(lines.first(line)) + QByteArray(1, '\0') +
           ResultsFile::encodeLines(lines.sliced(line));
}

// The count comes as text so that a row can write what is no number. Count and date go to the
// first food; the second stays at 0. B12 is listed because the base journal lacks it and a
// comparison can then show it.
QByteArray journalWithCount(const QString& count, const QString& date = QStringLiteral("")) {
    return ResultsFile::encodeLines(
        journalLines({VitaminE, VitaminB12}, {intakeLine(QStringLiteral("арахис"), count, date),
                                              intakeLine(QStringLiteral("рыба"), "0", "")}));
}

QByteArray binaryBytes() {
    // None of these eight bytes is 0, so the constructor from a C string takes them whole.
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    // 131 is odd, so 256 steps in a row give each byte value once: 0, 131, 6 and so on. The 4096
    // steps go round 16 times, with byte 0 and the line end bytes among them.
    for (int i = 0; i < 4096; ++i)
        bytes += char(i * 131 % 256);
    return bytes;
}

// About 10 MB of lines between the vitamin and the food section.
QByteArray tenMegabytes() {
    // The first 8 lines end just before the heading of the food section, which is put back after
    // the filler.
    QStringList lines = Fixtures::exampleResult().first(8);
    const QString filler = QStringLiteral("строка, которую никто не читает: ") + QString(60, u'ж');
    // 10485760 / 96 gives 109226 lines, each of 93 characters and its line end.
    for (int i = 0; i < 10 * 1024 * 1024 / 96; ++i)
        lines.append(filler);
    // Only two foods follow, so a row that shows both proves that reading went on past the filler
    // to the end.
    lines += {QStringLiteral("Источники:"), QString(), QStringLiteral("арахис"),
              QStringLiteral("рыба"), QString()};
    return ResultsFile::encodeLines(lines);
}

// The place of the bad entry, made ready on disk.
bool prepare(Entry entry, const QString& path, const QByteArray& bytes) {
    switch (entry) {
    // An unreadable file is written like any other; the refusal comes from UnreadableStore, not
    // from the disk.
    case Entry::File:
    case Entry::Unreadable:
        return Fixtures::writeBytes(path, bytes);
    case Entry::Folder:
        return QDir().mkdir(path);
    // Nothing to make: the absence of the path is the wanted state.
    case Entry::Missing:
        return true;
    case Entry::Oversized: {
        // A sparse file: large on disk without writing 65 MB.
        QFile file(path);
        // 65LL makes the product a 64-bit number, as resize() takes it: 68157440 bytes. The file
        // must be open before it can grow.
        return file.open(QIODevice::WriteOnly) && file.resize(65LL * 1024 * 1024);
    }
    }
    // Reached only by a number that is no Entry, which is possible because the rows carry the
    // entry as an int.
    return false;
}

} // namespace

// load() and compare() each make their own Run, with its own platform and window;
// rememberedSetting() uses the platform and window of the suite.
class TestBadInput : public WindowSuite {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    // Qt Test looks for the rows of compare() under this name. Passing the call on keeps both
    // tests on the same rows.
    void compare_data() { load_data(); }
    void compare();
    void rememberedSetting_data();
    void rememberedSetting();

private:
    struct Run {
        TestPlatform platform;
        UnreadableStore files;
        // Built from platform and files, so it must stay declared after them: members are made in
        // this order and destroyed in reverse.
        WindowDriver driver{platform, files};
        QString basePath = platform.path(QStringLiteral("журнал.txt"));
        QString badPath = platform.path(QStringLiteral("другой файл.doc"));
    };

    // A window showing the base journal, and the bad entry ready on disk.
    static bool openBaseAndPrepare(Run& run);
};

// openBaseAndPrepare() fetches entry and bytes, and both tests fetch outcome and reason. Statuses
// and foods are for load() alone, silver and compared for compare() alone. The enums travel as int
// and are cast back where they are used.
void TestBadInput::load_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QStringList>("foods");
    // The vitamins shown in silver after a comparison.
    QTest::addColumn<QStringList>("silver");
    // Whether the compare button then carries the OK caption, which can be so even with no silver
    // row.
    QTest::addColumn<bool>("compared");

    const auto file = int(Entry::File);
    const auto loads = int(Outcome::Loads);
    const auto fails = int(Outcome::LoadFailure);
    const auto readError = int(Outcome::ReadError);
    const QStringList none;
    const QStringList b12{VitaminB12};
    const QStringList bothNeeded{Needed, Needed};

    QTest::newRow("empty file") << file << QByteArray() << fails << "" << none << none << none
                                << false;
    QTest::newRow("binary bytes") << file << binaryBytes() << fails << "" << none << none << none
                                  << false;
    QTest::newRow("10 MB between the sections")
        << file << tenMegabytes() << loads << "" << bothNeeded
        << QStringList{"арахис|0|", "рыба|0|"} << b12 << true;
    // The bytes stay empty because prepare() makes this file by its size alone.
    QTest::newRow("larger than a results file can be")
        << int(Entry::Oversized) << QByteArray() << readError << Texts::TooLargeReason << none
        << none << none << false;
    // Loading and comparing part ways here: the file loads as a journal with empty lists, but the
    // comparison does not come about.
    QTest::newRow("header line only")
        << file << ResultsFile::encodeLines({Fixtures::exampleResult().first()}) << loads << ""
        << none << none << none << false;
    QTest::newRow("byte 0 in the food section")
        << file << exampleCutBefore(14) << loads << "" << bothNeeded << exampleFoodRows().first(4)
        << b12 << true;
    QTest::newRow("byte 0 in the vitamin section")
        << file << exampleCutBefore(5) << fails << "" << none << none << none << true;
    QTest::newRow("CR line ends") << file << withLineEnds(Fixtures::exampleResult(), "\r") << loads
                                  << "" << bothNeeded << exampleFoodRows() << b12 << true;
    QTest::newRow("LF line ends") << file << withLineEnds(Fixtures::exampleResult(), "\n") << loads
                                  << "" << bothNeeded << exampleFoodRows() << b12 << true;
    const QStringList example = Fixtures::exampleResult();
    QTest::newRow("mixed line ends")
        << file
        << withLineEnds(example.first(7), "\n") + withLineEnds(example.sliced(7, 6), "\r") +
               withLineEnds(example.sliced(13), "\r\n")
        << loads << "" << bothNeeded << exampleFoodRows() << b12 << true;
    // A bad count stops loading but not comparing: B12 is still shown in silver.
    QTest::newRow("count abc") << file << journalWithCount("abc") << fails << "" << none << none
                               << b12 << true;
    QTest::newRow("count empty") << file << journalWithCount("") << fails << "" << none << none
                                 << b12 << true;
    QTest::newRow("count -1") << file << journalWithCount("-1") << fails << "" << none << none
                              << b12 << true;
    // A count past 255 is taken as plenty rather than wrapped round to little.
    QTest::newRow("count 300") << file << journalWithCount("300", "04.03.2012") << loads << ""
                               << QStringList{NotNeeded, Needed}
                               << QStringList{"арахис|300|04.03.2012", "рыба|0|"} << b12 << true;
    // February has no 31st. In the header line such a date makes loading fail; as the date of an
    // intake, two rows further on, it is loaded and shown as written.
    QStringList badDate = Fixtures::exampleResult();
    badDate.first() = QStringLiteral("Результаты тестирования 31.02.2012");
    QTest::newRow("test date 31.02.2012")
        << file << ResultsFile::encodeLines(badDate) << fails << "" << none << none << b12 << true;
    QTest::newRow("intake date 31.02.2012")
        << file << journalWithCount("1", "31.02.2012") << loads << "" << bothNeeded
        << QStringList{"арахис|1|31.02.2012", "рыба|0|"} << b12 << true;
    QTest::newRow("a folder") << int(Entry::Folder) << QByteArray() << readError
                              << Texts::IsFolderReason << none << none << none << false;
    // The reason is the system's own text for the error.
#ifdef Q_OS_WIN
    const QString missingReason = qt_error_string(ERROR_FILE_NOT_FOUND);
#else
    const QString missingReason = QStringLiteral("No such file or directory");
#endif
    QTest::newRow("a missing file") << int(Entry::Missing) << QByteArray() << readError
                                    << missingReason << none << none << none << false;
    // The bytes are those of the good example, so the refused read is the only reason to fail.
    QTest::newRow("a file that cannot be read")
        << int(Entry::Unreadable) << exampleBytes() << readError
        << QStringLiteral("Permission denied") << none << none << none << false;
}

// Fetches its columns from the row of the running test. It returns a bool for the caller to
// QVERIFY, since a failed QVERIFY in here would leave only this function and the test would go on.
bool TestBadInput::openBaseAndPrepare(Run& run) {
    QFETCH(int, entry);
    QFETCH(QByteArray, bytes);
    if (!run.driver.complete() || !run.driver.show())
        return false;
    if (!Fixtures::writeLines(run.basePath, baseJournal()) ||
        !prepare(Entry(entry), run.badPath, bytes))
        return false;
    if (Entry(entry) == Entry::Unreadable)
        run.files.unreadable = run.badPath;
    run.driver.chooseMenu(run.driver.dietCommand);
    run.driver.load(run.basePath);
    // No message may have come yet, so that those found later belong to the bad entry.
    return run.driver.foodList->rowCount() == 1 && run.driver.vitaminList->rowCount() == 1 &&
           run.platform.messages.informed.isEmpty() && run.platform.messages.errors.isEmpty();
}

void TestBadInput::load() {
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QStringList, statuses);
    QFETCH(QStringList, foods);
    Run run;
    QVERIFY(openBaseAndPrepare(run));
    const QStringList baseRows = run.driver.foodRows();
    const auto disk = snapshot(run.platform.dir.path());

    run.driver.load(run.badPath);

    ScriptedMessages& messages = run.platform.messages;
    // A file that cannot be read leaves the open journal as it was, its name and path too.
    const QString openPath = Outcome(outcome) == Outcome::ReadError ? run.basePath : run.badPath;
    // A refused content still takes over name and path, although its lists are empty.
    QCOMPARE(run.driver.fileNameLabel->text(), QFileInfo(openPath).fileName());
    QCOMPARE(run.driver.journalPath(), openPath);
    switch (Outcome(outcome)) {
    case Outcome::Loads:
        QCOMPARE(messages.informed, QStringList());
        QCOMPARE(messages.errors, QStringList());
        QCOMPARE(run.driver.texts(run.driver.vitaminList, 1), statuses);
        QCOMPARE(run.driver.foodRows(), foods);
        QCOMPARE(run.driver.dayLabel->text(), QStringLiteral("1й день"));
        break;
    case Outcome::LoadFailure:
        // Refused content is told as information; only a failed read is told as an error.
        QCOMPARE(messages.informed, QStringList{LoadFailed});
        QCOMPARE(messages.errors, QStringList());
        QCOMPARE(run.driver.foodList->rowCount(), 0);
        QCOMPARE(run.driver.vitaminList->rowCount(), 0);
        QVERIFY(run.driver.journalLines().isEmpty());
        break;
    case Outcome::ReadError:
        QCOMPARE(messages.informed, QStringList());
        QCOMPARE(messages.errors, QStringList{Texts::readFailedMessage(run.badPath, reason)});
        QCOMPARE(run.driver.foodRows(), baseRows);
        // The rows alone could look right over a changed journal, so its lines are compared as
        // well.
        QCOMPARE(run.driver.journalLines(), baseJournal());
        break;
    }
    // Holds for every outcome: loading, even when it fails, leaves nothing to save.
    QVERIFY(!run.driver.saveButton->isEnabled());
    QCOMPARE(snapshot(run.platform.dir.path()), disk);
    QVERIFY(run.platform.allAnswersUsed());
}

void TestBadInput::compare() {
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QStringList, silver);
    QFETCH(bool, compared);
    Run run;
    QVERIFY(openBaseAndPrepare(run));
    const auto disk = snapshot(run.platform.dir.path());

    run.driver.compare(run.badPath);

    ScriptedMessages& messages = run.platform.messages;
    // Unlike load(), a comparison says nothing when the content is no good; only a failed read
    // brings a message.
    QCOMPARE(messages.informed, QStringList());
    if (Outcome(outcome) == Outcome::ReadError)
        QCOMPARE(messages.errors, QStringList{Texts::readFailedMessage(run.badPath, reason)});
    else
        QCOMPARE(messages.errors, QStringList());
    QCOMPARE(run.driver.vitaminsIn(Silver), silver);
    QCOMPARE(run.driver.compareButton->text(), compared ? OkCaption : CompareCaption);
    // The open journal stays as it was: comparing only adds rows to look at.
    QCOMPARE(run.driver.foodRows(), QStringList{"арахис|1|04.03.2012"});
    QCOMPARE(run.driver.journalLines(), baseJournal());
    QCOMPARE(snapshot(run.platform.dir.path()), disk);
    QVERIFY(run.platform.allAnswersUsed());
}

void TestBadInput::rememberedSetting_data() {
    QTest::addColumn<QVariant>("value");
    // True for values the program must refuse with SettingNotTextReason.
    QTest::addColumn<bool>("notText");

    // Paths are filled in by the test, inside its own folder.
    QTest::newRow("a folder") << QVariant(QStringLiteral("<folder>")) << false;
    QTest::newRow("a missing file") << QVariant(QStringLiteral("<missing>")) << false;
    QTest::newRow("a number") << QVariant(20120305) << true;
    QTest::newRow("a list of texts") << QVariant(QStringList{"/tmp/a.doc", "/tmp/b.doc"}) << true;
    QTest::newRow("bytes") << QVariant(QByteArray("/tmp/a.doc")) << true;
    QTest::newRow("a date") << QVariant(QDate(2012, 3, 5)) << true;
}

void TestBadInput::rememberedSetting() {
    QFETCH(QVariant, value);
    QFETCH(bool, notText);
    // The marks become real paths here. The folder is made, the file is not, so each path is what
    // its row says.
    if (value == QVariant(QStringLiteral("<folder>"))) {
        value = platform.path(QStringLiteral("папка"));
        QVERIFY(QDir().mkdir(value.toString()));
    } else if (value == QVariant(QStringLiteral("<missing>"))) {
        value = platform.path(QStringLiteral("удален.doc"));
    }
    const QString ini = platform.path(QStringLiteral("settings.ini"));
    {
        // The inner block ends the life of settings, which writes the file before the snapshot is
        // taken and the window reads it.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(Texts::JournalSettingName, value);
    }
    const auto disk = snapshot(platform.dir.path());
    WindowDriver& w = window();
    QVERIFY(w.show());

    w.chooseMenu(w.dietCommand);

    QCOMPARE(platform.messages.informed, QStringList());
    // A value that is no text is an error and keeps the diet page shut. A path to a folder or a
    // missing file is passed over in silence, and the page opens empty.
    if (notText) {
        QCOMPARE(platform.messages.errors,
                 QStringList{Texts::settingFailedMessage(Texts::SettingNotTextReason)});
        QVERIFY(!w.dietPage->isVisible());
    } else {
        QCOMPARE(platform.messages.errors, QStringList());
        QVERIFY(w.dietPage->isVisible());
    }
    QCOMPARE(w.foodList->rowCount(), 0);
    QCOMPARE(w.vitaminList->rowCount(), 0);
    QCOMPARE(w.journalPath(), QString());

    // Asking again asks the setting again; closing with no journal leaves the setting alone.
    w.chooseMenu(w.dietCommand);
    // Messages add up over the test, so the second refusal makes two.
    QCOMPARE(platform.messages.errors.size(), notText ? 2 : 0);
    QVERIFY(w.window.close());
    // The snapshot holds settings.ini too, so the bad value must still be there unchanged.
    QCOMPARE(snapshot(platform.dir.path()), disk);
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
