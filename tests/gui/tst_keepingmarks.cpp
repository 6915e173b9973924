// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests: marks that a second window, another program, a crash or a failed save would
// otherwise throw away.
#include "session/journalsession.h"
#include "windowsuite.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

using namespace Fixtures;
using namespace Shown;

namespace {

const QString Peanuts = QStringLiteral("арахис");
const QString Greens = QStringLiteral("зеленые овощи");
const QString Fish = QStringLiteral("рыба");
const QString ExampleName = QStringLiteral("Тест Велунар.doc");

// What the window says once a save found the file changed and merged the marks into it.
const QString MergedMessage =
    QStringLiteral("Файл журнала был изменён другой программой после загрузки. Ваши отметки "
                   "добавлены к тому, что в нём записано теперь, и сохранены.");

QString notAJournalQuestion(const QString& path) {
    return QStringLiteral("Файл\n%1\nбыл изменён другой программой и больше не читается как "
                          "журнал. Он оставлен как есть, ваши отметки в него не записаны.\n\n")
               .arg(path) +
           SaveElsewhere;
}

QString recoveryQuestion(const QString& madeAt, const QString& path) {
    return QStringLiteral("Найдены несохранённые отметки от %1 для %2. Восстановить?")
        .arg(madeAt, path);
}

QString unplacedQuestion(const QString& path, const QString& foods) {
    return QStringLiteral("В файле\n%1\nбольше нет продуктов: %2. Их переименовала или удалила "
                          "другая программа. Файл оставлен как есть, ваши отметки в него не "
                          "записаны.\n\n")
               .arg(path, foods) +
           SaveElsewhere;
}

// The example journal with a food renamed, as another program might have left it.
QStringList withFoodRenamed(const QString& food, const QString& newName) {
    QStringList lines = exampleJournal();
    for (QString& line : lines)
        if (line.startsWith(food + u' '))
            line = intakeLine(newName, QStringLiteral("0"), QString());
    return lines;
}

QStringList recordsIn(const QString& folder) {
    return QDir(folder, QStringLiteral("*.marks")).entryList();
}

// A window that marks food and ends without its close step, as a killed process does.
void markAndVanish(TestPlatform& platform, const QString& path, const QString& food) {
    WindowDriver ended(platform);
    QVERIFY(ended.showDietPage());
    ended.load(path);
    ended.mark(food);
}

QString countOf(const WindowDriver& w, const QString& food) {
    return w.foodList->row(w.rowOf(w.foodList, food))->text(1);
}

} // namespace

class TestKeepingMarks : public WindowSuite {
    Q_OBJECT
private slots:
    void twoWindowsOnOneJournal();
    void outsideRewriteBeforeSave();
    void outsideChangeWhileOpen_data();
    void outsideChangeWhileOpen();
    void fileNoLongerAJournal();
    void longFileNameWithQtsRussianTexts();
    void vanishedFolder_data();
    void vanishedFolder();
    void recoveredMarks_data();
    void recoveredMarks();
    void answersThatDropTheRecord_data();
    void answersThatDropTheRecord();
    void recoveryQuestionClosed();
    void oneRecordPerWindow();
    void unreadableRecordKeptAside_data();
    void unreadableRecordKeptAside();
    void recordOfALargeJournal();
    void onceADayAcrossWindows();
    void countsPast255Merged();
    void markOnARenamedFood_data();
    void markOnARenamedFood();
    void recoveredMarkOnARenamedFood();
    void declinedMarksAreNotMarks();
};

// Window A marks and saves; window B, opened before that save, marks another food and saves.
void TestKeepingMarks::twoWindowsOnOneJournal() {
    TestPlatform first;
    TestPlatform second;
    const QString path = first.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver a(first);
    WindowDriver b(second);
    QVERIFY(a.complete() && b.complete());
    QVERIFY(a.showDietPage() && b.showDietPage());
    a.load(path);
    b.load(path);

    a.mark(Peanuts);
    a.click(a.saveButton);
    b.mark(Greens);
    b.click(b.saveButton);

    const QByteArray both =
        fileBytes(exampleJournal({{Peanuts, {QStringLiteral("1"), "05.03.2012"}},
                                  {Greens, {QStringLiteral("1"), "05.03.2012"}}}));
    QCOMPARE(readBytes(path), both);
    QCOMPARE(second.messages.informed, QStringList{MergedMessage});
    QCOMPARE(countOf(b, Peanuts), QStringLiteral("1"));
    QCOMPARE(b.saveButton->text(), SavedCaption);
    // Window A has nothing unsaved: the change on disk is shown there as soon as it is seen.
    QCOMPARE(first.watch.path, path);
    first.watch.fileChanged();
    QCOMPARE(countOf(a, Greens), QStringLiteral("1"));
    QCOMPARE(countOf(a, Peanuts), QStringLiteral("1"));
    QVERIFY(first.messages.informed.isEmpty());
    QVERIFY(first.allAnswersUsed() && second.allAnswersUsed());
}

// A text editor changed the journal after the load: the save keeps both.
void TestKeepingMarks::outsideRewriteBeforeSave() {
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);
    QStringList edited = exampleJournal({{Peanuts, {QStringLiteral("3"), "04.03.2012"}}});
    edited[1] = QStringLiteral("Записи Анны");
    QVERIFY(writeLines(path, edited));

    w.click(w.saveButton);

    QStringList merged = exampleJournal({{Peanuts, {QStringLiteral("3"), "04.03.2012"}},
                                         {Fish, {QStringLiteral("1"), "05.03.2012"}}});
    merged[1] = QStringLiteral("Записи Анны");
    QCOMPARE(readBytes(path), fileBytes(merged));
    QCOMPARE(platform.messages.informed, QStringList{MergedMessage});
    QCOMPARE(w.foodRows().first(), QStringLiteral("арахис|3|04.03.2012"));
    QVERIFY(!w.saveButton->isEnabled());
}

void TestKeepingMarks::outsideChangeWhileOpen_data() {
    QTest::addColumn<bool>("withMarks");
    QTest::newRow("nothing unsaved: shown at once") << false;
    QTest::newRow("marks unsaved: shown beside them, the save merges") << true;
}

void TestKeepingMarks::outsideChangeWhileOpen() {
    QFETCH(bool, withMarks);
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    if (withMarks)
        w.mark(Fish);
    QVERIFY(writeLines(path, exampleJournal({{Peanuts, {QStringLiteral("2"), "04.03.2012"}}})));

    platform.watch.fileChanged();

    QCOMPARE(w.foodRows().first(), QStringLiteral("арахис|2|04.03.2012"));
    QCOMPARE(w.saveButton->isEnabled(), withMarks);
    // A file caught half written is no journal yet: the page stays as it is.
    QVERIFY(writeBytes(path, QByteArray("Результ")));
    platform.watch.fileChanged();
    QCOMPARE(w.foodList->rowCount(), exampleFoods().size());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

// Another program made the file something else: it is not touched, and the marks go elsewhere.
void TestKeepingMarks::fileNoLongerAJournal() {
    const QString path = platform.path(ExampleName);
    const QString elsewhere = platform.path(QStringLiteral("копия.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);
    const QByteArray letter("Dear diary,\r\n");
    QVERIFY(writeBytes(path, letter));

    platform.messages.answers.enqueue(true);
    platform.dialogs.savePaths.enqueue(elsewhere);
    w.click(w.saveButton);

    QCOMPARE(platform.messages.errors, QStringList{notAJournalQuestion(path)});
    QCOMPARE(readBytes(path), letter);
    QCOMPARE(readBytes(elsewhere),
             fileBytes(exampleJournal({{Fish, {QStringLiteral("1"), "05.03.2012"}}})));
    QCOMPARE(w.journalPath(), elsewhere);
    QCOMPARE(w.fileNameLabel->text(), QStringLiteral("копия.doc"));
    QCOMPARE(platform.setting->read().path, elsewhere);
    QCOMPARE(platform.watch.path, elsewhere);
    QCOMPARE(w.saveButton->text(), SavedCaption);
}

// The journal's name fills what the file system allows; the save must still find room for its
// temporary file, and Qt's Russian texts must not hide the reason of a failure.
void TestKeepingMarks::longFileNameWithQtsRussianTexts() {
    QTranslator russian;
    if (russian.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&russian);
    // 246 bytes of name and ".doc": 250 bytes in UTF-8, where the file system allows 255.
    const QString name = QString(123, QChar(0x0436)) + QStringLiteral(".doc");
#ifndef Q_OS_WIN
    QCOMPARE(QFile::encodeName(name).size(), 250);
#endif
    const QString path = platform.path(name);
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);

    w.click(w.saveButton);

    QCOMPARE(platform.messages.errors, QStringList{});
    QCOMPARE(readBytes(path),
             fileBytes(exampleJournal({{Fish, {QStringLiteral("1"), "05.03.2012"}}})));
    // Beside it its events, under a name cut to what the file system allows.
    const QStringList files = QDir(platform.dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 2);
    QVERIFY(files.contains(name));
    QVERIFY(QFileInfo(JournalSession::eventsPathOf(path)).isFile());
    QCOMPARE(w.saveButton->text(), SavedCaption);

    // A failure with the same texts installed gives the system's reason.
    w.mark(Peanuts);
    QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    platform.messages.answers.enqueue(false);
    w.click(w.saveButton);
    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY(!platform.messages.errors.constFirst().contains(QStringLiteral("Неизвестная ошибка")));
    QVERIFY(!platform.messages.errors.constFirst().contains(QStringLiteral("Unknown error")));
    QVERIFY(w.saveButton->isEnabled());
    QCoreApplication::removeTranslator(&russian);
}

void TestKeepingMarks::vanishedFolder_data() {
    QTest::addColumn<bool>("onClosing");
    QTest::newRow("Сохранить, then another file") << false;
    QTest::newRow("Да on closing, then another file") << true;
}

// The journal's folder was deleted while it was open: the marks go to a file the user chooses,
// which is the journal from then on.
void TestKeepingMarks::vanishedFolder() {
    QFETCH(bool, onClosing);
    const QString folder = platform.path(QStringLiteral("журналы"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + u'/' + ExampleName;
    const QString elsewhere = platform.path(QStringLiteral("новый.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);
    QVERIFY(QDir(folder).removeRecursively());

    platform.messages.answers.enqueue(true);
    platform.dialogs.savePaths.enqueue(elsewhere);
    if (onClosing) {
        platform.messages.choices.enqueue(Messages::Choice::Yes);
        QVERIFY(w.window.close());
    } else {
        w.click(w.saveButton);
        QVERIFY(w.window.close());
    }

    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY(platform.messages.errors.constFirst().contains(path));
    QVERIFY(platform.messages.errors.constFirst().endsWith(SaveElsewhere));
    QCOMPARE(readBytes(elsewhere),
             fileBytes(exampleJournal({{Fish, {QStringLiteral("1"), "05.03.2012"}}})));
    QCOMPARE(w.journalPath(), elsewhere);
    QCOMPARE(platform.setting->read().path, elsewhere);
}

void TestKeepingMarks::recoveredMarks_data() {
    QTest::addColumn<bool>("changedOnDisk");
    QTest::newRow("journal as it was") << false;
    QTest::newRow("journal changed since") << true;
}

// A run ended without a word (a signal, a lost display): the next window that opens the journal
// offers the marks back, merged and unsaved.
void TestKeepingMarks::recoveredMarks() {
    QFETCH(bool, changedOnDisk);
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    {
        WindowDriver ended(platform);
        QVERIFY(ended.showDietPage());
        ended.load(path);
        ended.mark(Fish);
        // Gone without its close step, as a killed process is.
    }
    if (changedOnDisk)
        QVERIFY(writeLines(path, exampleJournal({{Peanuts, {QStringLiteral("1"), "04.03.2012"}}})));
    platform.clock.date = platform.clock.date.addDays(1);

    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    platform.messages.choices.enqueue(Messages::Choice::Yes);
    w.load(path);

    QCOMPARE(platform.messages.questions,
             QStringList{recoveryQuestion(QStringLiteral("05.03.2012 09:30"), path)});
    QCOMPARE(countOf(w, Fish), QStringLiteral("1"));
    QCOMPARE(countOf(w, Peanuts), changedOnDisk ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(w.dayLabel->text(), QStringLiteral("2й день"));
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SaveCaption);
    // Not on disk until saved; once saved, nothing is offered again.
    QCOMPARE(readBytes(path).contains("(1,05.03.2012)"), false);
    w.click(w.saveButton);
    QVERIFY(readBytes(path).contains("(1,05.03.2012)"));
    w.load(path);
    QCOMPARE(platform.messages.questions.size(), 1);
}

void TestKeepingMarks::answersThatDropTheRecord_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Нет to the recovery question") << QStringLiteral("decline recovery");
    QTest::newRow("Нет to saving on closing") << QStringLiteral("close without saving");
    QTest::newRow("Нет to saving before another journal") << QStringLiteral("load another");
}

// Marks the user chose to drop are not offered back later.
void TestKeepingMarks::answersThatDropTheRecord() {
    QFETCH(QString, how);
    const QString path = platform.path(ExampleName);
    const QString other = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(writeLines(other, exampleResult()));
    {
        WindowDriver first(platform);
        QVERIFY(first.showDietPage());
        first.load(path);
        first.mark(Fish);
        if (how == QLatin1String("decline recovery")) {
            // Ended without its close step; the next window is asked.
        } else if (how == QLatin1String("close without saving")) {
            platform.messages.choices.enqueue(Messages::Choice::No);
            QVERIFY(first.window.close());
        } else {
            platform.messages.answers.enqueue(false);
            first.load(other);
            QCOMPARE(first.journalPath(), other);
        }
    }
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    if (how == QLatin1String("decline recovery"))
        platform.messages.choices.enqueue(Messages::Choice::No);
    w.load(path);
    QCOMPARE(countOf(w, Fish), QStringLiteral("0"));
    QVERIFY(!w.saveButton->isEnabled());
    // Asked at most once: the record went with the answer.
    const qsizetype asked = platform.messages.questions.size();
    w.load(path);
    QCOMPARE(platform.messages.questions.size(), asked);
}

// Esc or the box's close button on the recovery question: the marks are neither restored nor
// dropped, and the question comes again with the next opening.
void TestKeepingMarks::recoveryQuestionClosed() {
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    markAndVanish(platform, path, Fish);
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    platform.messages.choices.enqueue(Messages::Choice::Cancel);
    w.load(path);
    QCOMPARE(countOf(w, Fish), QStringLiteral("0"));
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(recordsIn(platform.recoveryFolder()).size(), 1);

    platform.messages.choices.enqueue(Messages::Choice::Yes);
    w.load(path);
    QCOMPARE(platform.messages.questions.size(), 2);
    QCOMPARE(platform.messages.questions.at(1), platform.messages.questions.at(0));
    QCOMPARE(countOf(w, Fish), QStringLiteral("1"));
    QVERIFY(w.saveButton->isEnabled());
}

// Two windows of one user on one journal keep a record each; after both ended without a word,
// both are offered, and merged one after the other. While a window runs, its record is its own.
void TestKeepingMarks::oneRecordPerWindow() {
    const QString records = platform.path(QStringLiteral("записи"));
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    {
        TestPlatform second(records, QStringLiteral("2"));
        WindowDriver b(second);
        QVERIFY(b.showDietPage());
        b.load(path);
        {
            TestPlatform first(records, QStringLiteral("1"));
            first.clock.time = QTime(9, 10);
            markAndVanish(first, path, Peanuts);
        }
        b.mark(Fish);
        QCOMPARE(recordsIn(records).size(), 2);

        TestPlatform third(records, QStringLiteral("3"));
        WindowDriver c(third);
        QVERIFY(c.showDietPage());
        third.messages.choices.enqueue(Messages::Choice::Cancel);
        c.load(path);
        QCOMPARE(third.messages.questions,
                 QStringList{recoveryQuestion(QStringLiteral("05.03.2012 09:10"), path)});
    }
    TestPlatform later(records, QStringLiteral("3"));
    WindowDriver w(later);
    QVERIFY(w.showDietPage());
    later.messages.choices.enqueue(Messages::Choice::Yes);
    later.messages.choices.enqueue(Messages::Choice::Yes);
    w.load(path);

    QCOMPARE(later.messages.questions,
             QStringList({recoveryQuestion(QStringLiteral("05.03.2012 09:10"), path),
                          recoveryQuestion(QStringLiteral("05.03.2012 09:30"), path)}));
    QCOMPARE(countOf(w, Peanuts), QStringLiteral("1"));
    QCOMPARE(countOf(w, Fish), QStringLiteral("1"));
    w.click(w.saveButton);
    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Peanuts, {"1", "05.03.2012"}}, {Fish, {"1", "05.03.2012"}}})));
    QVERIFY(recordsIn(records).isEmpty());
    QVERIFY(later.allAnswersUsed());
}

void TestKeepingMarks::unreadableRecordKeptAside_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("damaged") << QByteArray("VELM\\0\\1 half a record");
    QByteArray newer;
    QDataStream out(&newer, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x56454c4d) << quint16(2) << QStringLiteral("what a later version keeps");
    QTest::newRow("from a newer version") << newer;
}

// A record this version cannot read is renamed, never deleted, and the user is told once where.
void TestKeepingMarks::unreadableRecordKeptAside() {
    QFETCH(QByteArray, record);
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    const QString recordPath = platform.recovery.recordPath(path);
    QVERIFY(QDir().mkpath(platform.recoveryFolder()));
    QVERIFY(writeBytes(recordPath, record));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    w.load(path);

    const QString aside = recordPath + QStringLiteral(".unreadable");
    QCOMPARE(platform.messages.informed,
             QStringList{QStringLiteral("Несохранённые отметки прошлого запуска не удалось "
                                        "прочитать. Они не удалены, а отложены в файл:\n") +
                         aside});
    QCOMPARE(readBytes(aside), record);
    QVERIFY(!QFileInfo::exists(recordPath));
    w.load(path);
    QCOMPARE(platform.messages.informed.size(), 1);
    QVERIFY(platform.messages.questions.isEmpty());
}

// A journal as large as the program reads leaves a record twice its size; it is offered all the
// same.
void TestKeepingMarks::recordOfALargeJournal() {
    QStringList lines = exampleResult();
    const QString filler = QStringLiteral("строка, которую никто не читает: ") + QString(60, u'ж');
    for (int i = 0; i < 9 * 1024 * 1024 / 96; ++i)
        lines.insert(8, filler);
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, lines));
    QVERIFY(QFileInfo(path).size() > 9 * 1000 * 1000);
    markAndVanish(platform, path, Fish);
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    platform.messages.choices.enqueue(Messages::Choice::Yes);
    w.load(path);

    QCOMPARE(platform.messages.questions.size(), 1);
    QCOMPARE(countOf(w, Fish), QStringLiteral("1"));
}

// Two windows mark the same food on the same day: the journal counts it once.
void TestKeepingMarks::onceADayAcrossWindows() {
    TestPlatform first;
    TestPlatform second;
    const QString path = first.path(ExampleName);
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver a(first);
    WindowDriver b(second);
    QVERIFY(a.showDietPage() && b.showDietPage());
    a.load(path);
    b.load(path);

    a.mark(Fish);
    a.click(a.saveButton);
    b.mark(Fish);
    b.mark(Peanuts);
    b.click(b.saveButton);

    QCOMPARE(readBytes(path), fileBytes(exampleJournal(
                                  {{Fish, {"1", "05.03.2012"}}, {Peanuts, {"1", "05.03.2012"}}})));
    QCOMPARE(countOf(b, Fish), QStringLiteral("1"));
    QCOMPARE(second.messages.informed, QStringList{MergedMessage});
}

// A year of almonds: a count the file holds past 255 is merged as it is, never cut down.
void TestKeepingMarks::countsPast255Merged() {
    const QString path = platform.path(ExampleName);
    QVERIFY(writeLines(path, exampleJournal({{Peanuts, {"300", "04.03.2012"}}})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Peanuts);
    QVERIFY(writeLines(
        path, exampleJournal({{Peanuts, {"300", "04.03.2012"}}, {Greens, {"1", "04.03.2012"}}})));

    w.click(w.saveButton);

    QCOMPARE(readBytes(path), fileBytes(exampleJournal({{Peanuts, {"301", "05.03.2012"}},
                                                        {Greens, {"1", "04.03.2012"}}})));
    QCOMPARE(countOf(w, Peanuts), QStringLiteral("301"));
}

void TestKeepingMarks::markOnARenamedFood_data() {
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("kept unsaved") << false;
    QTest::newRow("saved in another file") << true;
}

// Another program renamed a food marked here: the mark is not dropped. The message names the food
// and offers another file; until then the mark and its record stay.
void TestKeepingMarks::markOnARenamedFood() {
    QFETCH(bool, elsewhere);
    const QString path = platform.path(ExampleName);
    const QString copy = platform.path(QStringLiteral("копия.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);
    const QStringList renamed = withFoodRenamed(Fish, QStringLiteral("рыба морская"));
    QVERIFY(writeLines(path, renamed));

    platform.messages.answers.enqueue(elsewhere);
    if (elsewhere)
        platform.dialogs.savePaths.enqueue(copy);
    w.click(w.saveButton);

    QCOMPARE(platform.messages.errors,
             QStringList{unplacedQuestion(path, QStringLiteral("«рыба»"))});
    QCOMPARE(readBytes(path), fileBytes(renamed));
    QVERIFY(platform.messages.informed.isEmpty());
    if (elsewhere) {
        QCOMPARE(readBytes(copy), fileBytes(exampleJournal({{Fish, {"1", "05.03.2012"}}})));
        QCOMPARE(w.journalPath(), copy);
        QVERIFY(recordsIn(platform.recoveryFolder()).isEmpty());
    } else {
        QCOMPARE(countOf(w, Fish), QStringLiteral("1"));
        QVERIFY(w.saveButton->isEnabled());
        QCOMPARE(recordsIn(platform.recoveryFolder()).size(), 1);
    }
}

// Recovered marks on a food renamed since: named, and kept until the user puts them elsewhere.
void TestKeepingMarks::recoveredMarkOnARenamedFood() {
    const QString path = platform.path(ExampleName);
    const QString copy = platform.path(QStringLiteral("копия.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    markAndVanish(platform, path, Fish);
    QVERIFY(writeLines(path, withFoodRenamed(Fish, QStringLiteral("рыба морская"))));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());

    platform.messages.choices.enqueue(Messages::Choice::Yes);
    platform.messages.answers.enqueue(false);
    w.load(path);
    QCOMPARE(platform.messages.errors,
             QStringList{unplacedQuestion(path, QStringLiteral("«рыба»"))});
    QVERIFY(!w.saveButton->isEnabled());
    QCOMPARE(recordsIn(platform.recoveryFolder()).size(), 1);

    platform.messages.choices.enqueue(Messages::Choice::Yes);
    platform.messages.answers.enqueue(true);
    platform.dialogs.savePaths.enqueue(copy);
    w.load(path);
    QCOMPARE(readBytes(copy), fileBytes(exampleJournal({{Fish, {"1", "05.03.2012"}}})));
    QVERIFY(recordsIn(platform.recoveryFolder()).isEmpty());
    QCOMPARE(w.journalPath(), path);
}

// "Нет" before another journal: the button keeps showing "Сохранить", but the new journal has no
// marks, so it follows its file and its save merges nothing.
void TestKeepingMarks::declinedMarksAreNotMarks() {
    const QString path = platform.path(ExampleName);
    const QString other = platform.path(QStringLiteral("другой.doc"));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(writeLines(other, exampleResult()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(Fish);
    platform.messages.answers.enqueue(false);
    w.load(other);
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.saveButton->text(), SaveCaption);

    QVERIFY(writeLines(other, exampleJournal({{Peanuts, {"2", "04.03.2012"}}})));
    platform.watch.fileChanged();
    QCOMPARE(countOf(w, Peanuts), QStringLiteral("2"));

    const QStringList changed =
        exampleJournal({{Peanuts, {"2", "04.03.2012"}}, {Greens, {"1", "04.03.2012"}}});
    QVERIFY(writeLines(other, changed));
    w.click(w.saveButton);
    QVERIFY(platform.messages.informed.isEmpty());
    QCOMPARE(readBytes(other), fileBytes(changed));
    QCOMPARE(w.saveButton->text(), SavedCaption);
}

QTEST_MAIN(TestKeepingMarks)
#include "tst_keepingmarks.moc"
