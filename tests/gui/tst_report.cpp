// SPDX-License-Identifier: GPL-3.0-or-later
// Reports as PDF: Ctrl+P and the context menus reach the report's save dialog, the file written
// reads back as text, and "velunar --report" writes a journal's report without a window.
#include "fixtures.h"
#include "journal/history.h"
#include "platform/qtedges.h"
#include "session/journalsession.h"
#include "windowsuite.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

constexpr int Ulcer = 95; // B12 +5: a test that finds B12 alone

// reportCommandOf() finds the command by this exact text, the ellipsis character included.
const QString SaveReportCommand = QStringLiteral("Сохранить отчёт (PDF)…");
// The fixed day of the window tests' clock.
const QString ProposedName = QStringLiteral("Отчёт Велунар 05.03.2012.pdf");

// How askForReport() gives the command: by the key, which needs no area, or through the context
// menu of one.
enum class Way { CtrlP, Menu };

// Another name of the journal: itself, a hard link or a symbolic link beside it. Empty when this
// system makes no such name.
QString otherNameOf(const QString& journal, const QString& door) {
    if (door == QLatin1String("itself"))
        return journal;
#ifdef Q_OS_WIN
    return {};
#else
    // The new name stands in the journal's own folder, such as "журнал.doc hard link.doc". A hard
    // link must stay on the journal's file system.
    const QString name = journal + u' ' + door + QStringLiteral(".doc");
    if (door == QLatin1String("hard link"))
        return ::link(QFile::encodeName(journal).constData(),
                      QFile::encodeName(name).constData()) == 0
                   ? name
                   : QString();
    // On Unix QFile::link() makes a symbolic link, which is why the hard link above goes through
    // the system call.
    return QFile::link(journal, name) ? name : QString();
#endif
}

// The text of a PDF as pdftotext lays it out, rows of a table on one line; empty when the file
// is no PDF it can read.
QString pdfText(const QString& path) {
    QProcess pdftotext;
    // The last argument "-" sends the text to standard output, so no file appears beside the
    // report to upset the tests that list the folder.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     path, QStringLiteral("-")});
    // waitForFinished() is false for a program that never started as well as for one still running
    // after 30 seconds, so a missing pdftotext also gives the empty text.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// "velunar --report" in a home of its own, with no display at all: the report needs none.
QProcessEnvironment reportEnvironment(const QDir& home) {
    // The system's environment is the base, so that PATH and library settings still hold. Only the
    // display and the folders of the home are changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    // The names "config" and "run" must match the folders that the command line tests create under
    // the home.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    return environment;
}

// The text as one line, pdftotext's line breaks and runs of spaces as single spaces.
QString flattened(QString text) {
    // A sentence that the page width broke over two lines can then be found with a plain
    // contains().
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return text;
}

// True when some line of the text holds the cells in this order, with only spaces between.
bool hasRow(const QString& text, const QStringList& cells) {
    QStringList parts;
    // Cells hold brackets, dots and plus signs, as in "В12 (цианокобаламин)" or "+5", which must
    // be matched as they stand.
    for (const QString& cell : cells)
        parts.append(QRegularExpression::escape(cell));
    // The cells "рыба" and "1" give (^|\s)рыба\s+1(\s|$). The ends ask for a space or a line's
    // edge, so "рыба 12" does not pass for "рыба 1".
    const QRegularExpression row(QStringLiteral("(^|\\s)") + parts.join(QStringLiteral("\\s+")) +
                                     QStringLiteral("(\\s|$)"),
                                 QRegularExpression::MultilineOption);
    return row.match(text).hasMatch();
}

// Opens the area's context menu as a right click does and returns it.
QMenu* openContextMenu(QAbstractScrollArea* area) {
    // The event goes to the viewport, where a scroll area receives its mouse and context menu
    // events, with the same point given in local and global coordinates.
    const QPoint at = area->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->viewport()->mapToGlobal(at));
    QApplication::sendEvent(area->viewport(), &event);
    // sendEvent() returns once the event is handled, so the menu must be open by then. Null when
    // no popup is open or the popup is no menu; the caller puts the menu away.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A disabled command is returned too, so the caller must check isEnabled(). Null means that the
// menu has no such command.
QAction* reportCommandOf(const QMenu* menu) {
    for (QAction* action : menu->actions())
        if (action->text() == SaveReportCommand)
            return action;
    return nullptr;
}

} // namespace

// The window tests answer the save dialog in advance: a path is queued in reportPaths, the report
// is asked for, and the test waits until a proposed name or an error message turns up.
// allAnswersUsed() then shows that the dialog took the answer. The command line tests start the
// built program as a process of its own and judge it by its exit code, its output and the files it
// leaves.
class TestReport : public WindowSuite {
    Q_OBJECT

private slots:
    void reportOfTheShownPage_data();
    void reportOfTheShownPage();
    void nothingToReport_data();
    void nothingToReport();
    void cancelWritesNothing();
    void failedWriteIsTold();
    void reportNeverReplacesTheJournal_data();
    void reportNeverReplacesTheJournal();
    void menuBarStaysAsItIs();
    void journalUsedOnThreeDaysTellsItsHistory();
    void dialogOffersTheNameInTheLastFolder();
    void commandLine_data();
    void commandLine();
    void commandLineTellsTheHistoryFromTheEvents();

private:
    // Ticks the symptom that finds B12 and confirms, on the test page.
    void showTestResult();
    void openExampleJournal();
    // Asks for the report by the key or the area's context menu; false when the command was not
    // there to choose.
    bool askForReport(Way way, QAbstractScrollArea* area);
    // This function's window, shown and active so that keys reach it.
    WindowDriver& activeWindow();
};

WindowDriver& TestReport::activeWindow() {
    WindowDriver& w = window();
    // showActive() is called only when the window is not active yet, so helpers and tests may call
    // this repeatedly. A failure gives a warning and the test goes on.
    if (!w.window.isActiveWindow() && !w.showActive())
        qWarning("the window did not become active");
    return w;
}

// The buttons are pressed in the order a user needs: start, tick, review, confirm. The save button
// being enabled shows that a result is there to report. A failed check leaves only this helper,
// not the test that called it.
void TestReport::showTestResult() {
    WindowDriver& w = activeWindow();
    WindowDriver::click(w.startButton);
    w.clickCheckBox(Ulcer);
    WindowDriver::click(w.reviewButton);
    WindowDriver::click(w.confirmButton);
    QVERIFY(w.saveResultButton->isEnabled());
}

void TestReport::openExampleJournal() {
    WindowDriver& w = activeWindow();
    const QString journal = w.platform.path(QStringLiteral("журнал.doc"));
    // Two foods are eaten, миндаль 3 times and рыба once, so the report has counts and dates to
    // show beside foods still at 0.
    QVERIFY(Fixtures::writeLines(
        journal,
        Fixtures::exampleJournal(
            {{QStringLiteral("миндаль"), {QStringLiteral("3"), QStringLiteral("04.03.2012")}},
             {QStringLiteral("рыба"), {QStringLiteral("1"), QStringLiteral("05.03.2012")}}})));
    QVERIFY(w.showDietPage());
    w.load(journal);
    // All ten example foods are listed, eaten or not; this confirms that the load went through
    // before a report is asked for.
    QCOMPARE(w.foodList->rowCount(), 10);
}

bool TestReport::askForReport(Way way, QAbstractScrollArea* area) {
    // The key goes to the window and not to the area, so the area may be null here. True means
    // only that the key was pressed; the caller waits for what comes of it.
    if (way == Way::CtrlP) {
        activeWindow();
        WindowDriver::pressKey(Qt::Key_P, Qt::ControlModifier);
        return true;
    }
    QMenu* menu = openContextMenu(area);
    if (!menu)
        return false;
    QAction* command = reportCommandOf(menu);
    // The menu is closed before giving up, since an open popup would take the input of the steps
    // that follow.
    if (!command || !command->isEnabled()) {
        menu->close();
        return false;
    }
    // Triggering an action from code does not put its menu away as a click does, so the popup is
    // hidden first.
    menu->hide();
    command->trigger();
    return true;
}

void TestReport::reportOfTheShownPage_data() {
    QTest::addColumn<bool>("diet");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QList<QStringList>>("rows");

    // Each inner list is one row for hasRow(). The ticked symptom gives B12 5 points, and 5
    // reaches the threshold of 4, so the vitamin is reported as found.
    const QList<QStringList> test{
        {QStringLiteral("Дата теста: 05.03.2012")},
        {QStringLiteral("В12 (цианокобаламин)"), QStringLiteral("сумма 5, порог 4: выявлен")},
        {QStringLiteral("Язвенная болезнь желудка и двенадцатиперстной кишки"),
         QStringLiteral("+5")},
        {QStringLiteral("рыба"), QStringLiteral("В12 (цианокобаламин)")},
        {QStringLiteral("Программа не заменяет врача.")}};
    // The statuses follow from the marks of openExampleJournal(): миндаль eaten 3 times puts E at
    // 3, in progress, and рыба eaten once leaves B12 at 1, still needed.
    const QList<QStringList> journal{
        {QStringLiteral("День диеты: 1й день")},
        {QStringLiteral("Е (токоферол)"), QStringLiteral("3"), QStringLiteral("в процессе")},
        {QStringLiteral("В12 (цианокобаламин)"), QStringLiteral("1"), QStringLiteral("требуется")},
        {QStringLiteral("миндаль"), QStringLiteral("3"), QStringLiteral("04.03.2012")},
        {QStringLiteral("рыба"), QStringLiteral("1"), QStringLiteral("05.03.2012")},
        {QStringLiteral("овес"), QStringLiteral("0")},
        {QStringLiteral("Программа не заменяет врача.")}};
    // The area is the object name of the control whose menu is opened; it stays empty for Ctrl+P.
    // Both ways must give the same rows for a page.
    QTest::newRow("test page, Ctrl+P") << false << Way::CtrlP << QString() << test;
    QTest::newRow("test page, menu of the result") << false << Way::Menu << "Memo1" << test;
    QTest::newRow("test page, menu of the sources") << false << Way::Menu << "Memo2" << test;
    QTest::newRow("diet page, Ctrl+P") << true << Way::CtrlP << QString() << journal;
    QTest::newRow("diet page, menu of the foods") << true << Way::Menu << "LV" << journal;
    QTest::newRow("diet page, menu of the vitamins") << true << Way::Menu << "LV1" << journal;
}

void TestReport::reportOfTheShownPage() {
    QFETCH(bool, diet);
    QFETCH(Way, way);
    QFETCH(QString, area);
    QFETCH(QList<QStringList>, rows);

    WindowDriver& w = activeWindow();
    if (diet)
        openExampleJournal();
    else
        showTestResult();
    const QString report = w.platform.path(QStringLiteral("отчёт.pdf"));
    // The answer must be queued before the command is given, because the dialog may ask for it at
    // once.
    w.platform.dialogs.reportPaths.enqueue(report);
    QVERIFY(askForReport(way, area.isEmpty() ? nullptr : w.control<QAbstractScrollArea>(area)));
    // The whole list is compared: the dialog was asked exactly once and offered the name with the
    // clock's day in it.
    QTRY_COMPARE(w.platform.dialogs.proposedReportNames, QStringList{ProposedName});
    QVERIFY(w.platform.allAnswersUsed());
    QVERIFY(w.platform.messages.errors.isEmpty());
    QVERIFY(Fixtures::readBytes(report).startsWith("%PDF-"));
    // Written whole where the user said, and nothing else.
    QCOMPARE(QDir(w.platform.path({})).entryList({QStringLiteral("*.pdf")}),
             QStringList{QStringLiteral("отчёт.pdf")});
#ifdef Q_OS_WIN
    // pdftotext is a program of the Linux build machine, out of reach of the Windows build.
    return;
#endif
    const QString text = pdfText(report);
    QVERIFY2(!text.isEmpty(), "pdftotext could not read the report");
    // On a failure the message shows the missing row and the whole text of the report, since the
    // file goes away with the test.
    for (const QStringList& row : rows)
        QVERIFY2(hasRow(text, row), qPrintable(row.join(u'|') + QStringLiteral("\n") + text));
}

void TestReport::nothingToReport_data() {
    QTest::addColumn<bool>("diet");
    QTest::addColumn<QString>("area");

    QTest::newRow("test page before any test, result box") << false << "Memo1";
    QTest::newRow("diet page with no journal, food list") << true << "LV";
    QTest::newRow("diet page with no journal, vitamin list") << true << "LV1";
}

// Both doors are tried without anything to report: the key must do nothing, and the menu must
// still hold the command, but disabled.
void TestReport::nothingToReport() {
    QFETCH(bool, diet);
    QFETCH(QString, area);

    WindowDriver& w = activeWindow();
    if (diet)
        QVERIFY(w.showDietPage());
    WindowDriver::pressKey(Qt::Key_P, Qt::ControlModifier);
    QMenu* menu = openContextMenu(w.control<QAbstractScrollArea>(area));
    QVERIFY(menu);
    const QAction* command = reportCommandOf(menu);
    QVERIFY(command);
    QVERIFY(!command->isEnabled());
    menu->close();
    // A dialog asked for through the event loop would turn up only now, so pending events run
    // before the list is found empty.
    QApplication::processEvents();
    QVERIFY(w.platform.dialogs.proposedReportNames.isEmpty());
}

void TestReport::cancelWritesNothing() {
    WindowDriver& w = activeWindow();
    showTestResult();
    // An empty path stands for a dialog that the user cancelled.
    w.platform.dialogs.reportPaths.enqueue(QString());
    WindowDriver::pressKey(Qt::Key_P, Qt::ControlModifier);
    // The name was proposed, so the dialog was reached and the missing file comes from the cancel,
    // not from a key that went nowhere.
    QTRY_COMPARE(w.platform.dialogs.proposedReportNames.size(), 1);
    QVERIFY(w.platform.allAnswersUsed());
    QVERIFY(QDir(w.platform.path({})).entryList({QStringLiteral("*.pdf")}).isEmpty());
    QVERIFY(w.platform.messages.errors.isEmpty());
}

void TestReport::failedWriteIsTold() {
    WindowDriver& w = activeWindow();
    openExampleJournal();
    const QString report = w.platform.path(QStringLiteral("отчёт.pdf"));
    w.platform.dialogs.reportPaths.enqueue(report);
    // Set after the journal is open and right before the key, so that the one failing write is the
    // report's.
    w.platform.files.failingWrites = 1;
    WindowDriver::pressKey(Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(w.platform.messages.errors.size(), 1);
    QVERIFY(w.platform.allAnswersUsed());
    // The user is told both the path chosen and the reason of the failure.
    QCOMPARE(
        w.platform.messages.errors.first(),
        QStringLiteral("Не удалось сохранить файл\n%1\n\nНет места на устройстве").arg(report));
    // Not even an empty or half-written file stays under the chosen name.
    QVERIFY(!QFile::exists(report));
}

void TestReport::reportNeverReplacesTheJournal_data() {
    QTest::addColumn<QString>("door");
    QTest::newRow("its own name") << "itself";
#ifndef Q_OS_WIN
    // A link has a different path from the journal, so comparing names alone would let these two
    // rows overwrite it.
    QTest::newRow("a hard link of it") << "hard link";
    QTest::newRow("a symbolic link to it") << "symbolic link";
#endif
}

void TestReport::reportNeverReplacesTheJournal() {
    QFETCH(QString, door);
    WindowDriver& w = activeWindow();
    openExampleJournal();
    const QString journal = w.journalPath();
    const QByteArray before = Fixtures::readBytes(journal);
    const QString chosen = otherNameOf(journal, door);
    // An empty name means that the link could not be made; queued as it is, it would count as a
    // cancel and test nothing.
    QVERIFY(!chosen.isEmpty());
    w.platform.dialogs.reportPaths.enqueue(chosen);
    WindowDriver::pressKey(Qt::Key_P, Qt::ControlModifier);
    // The message names the path that the user chose, which for a link is not the journal's own.
    QTRY_COMPARE(w.platform.messages.errors,
                 QStringList{QStringLiteral("Отчёт не записан: %1 — это сам журнал.").arg(chosen)});
    QVERIFY(w.platform.allAnswersUsed());
    QCOMPARE(Fixtures::readBytes(journal), before);
}

// The report is reached by key and context menu alone: the bar keeps its three entries, captions
// compared to the letter, the three spaces after "Тест" included.
void TestReport::menuBarStaysAsItIs() {
    QStringList captions;
    for (const QAction* action : activeWindow().window.menuBar()->actions())
        captions.append(action->text());
    QCOMPARE(captions, (QStringList{QStringLiteral("Тест   "), QStringLiteral("Рацион питания"),
                                    QStringLiteral("о программе")}));
}

void TestReport::dialogOffersTheNameInTheLastFolder() {
    QTemporaryDir folder;
    // The application's own dialogs are looked at here, not the prepared answers of the window
    // tests. The dialog is only examined and never run.
    QtFileDialogs dialogs;
    // Only the folder of this path counts; the journal itself does not exist.
    dialogs.useFolderOf(folder.filePath(QStringLiteral("журнал.doc")));
    QFileDialog* dialog = dialogs.reportDialog(ProposedName);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link and so have two spellings.
    QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), ProposedName);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
    // The next report is offered under its own day's name.
    const QString next = QStringLiteral("Отчёт Велунар 06.03.2012.pdf");
    QCOMPARE(QFileInfo(dialogs.reportDialog(next)->selectedFiles().value(0)).fileName(), next);
}

void TestReport::commandLine_data() {
    // journal, garbage, missing, or the journal by another name: itself, hard link, symbolic link
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");

    // Only this row expects success. An empty stderrHas goes with exit code 0, where the program
    // must say nothing at all.
    QTest::newRow("a journal on its fourth day") << "journal" << 0 << QString();
    QTest::newRow("a file that is no journal")
        << "garbage" << 1 << QStringLiteral("не читается как журнал: Ошибка при загрузке данных!");
    QTest::newRow("no such file") << "missing" << 1 << QStringLiteral("Не удалось прочитать файл");
    QTest::newRow("the report over its own journal")
        << "itself" << 1 << QStringLiteral("это сам журнал");
#ifndef Q_OS_WIN
    QTest::newRow("the report over a hard link of its journal")
        << "hard link" << 1 << QStringLiteral("это сам журнал");
    QTest::newRow("the report over a symbolic link to its journal")
        << "symbolic link" << 1 << QStringLiteral("это сам журнал");
#endif
    // The journal's path is given but no output path, so the program answers with its usage line.
    QTest::newRow("no output named")
        << "no output" << 1 << QStringLiteral("Использование: velunar --report");
}

void TestReport::commandLine() {
    QFETCH(QString, content);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);

    QTemporaryDir home;
    const QDir folder(home.path());
    QVERIFY(folder.mkpath(QStringLiteral("config/Велунар")));
    QVERIFY(folder.mkpath(QStringLiteral("work")));
    // A runtime folder open to others, which Qt warns about: the report's terminal still shows
    // the program's own words alone.
    QVERIFY(folder.mkpath(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(home.filePath(QStringLiteral("run")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther));
    // A remembered journal that the report must neither read nor change.
    QVERIFY(Fixtures::writeBytes(home.filePath(QStringLiteral("config/Велунар/Велунар.ini")),
                                 "[General]\nx=1\n"));
    const QString journal = home.filePath(QStringLiteral("work/журнал.doc"));
    // The test day counts as day 1, so three days back makes today the fourth day. It is taken
    // from the real date because the program runs by the system's clock.
    const QDate testDay = QDate::currentDate().addDays(-3);
    const bool overTheJournal = content == QLatin1String("itself") ||
                                content == QLatin1String("hard link") ||
                                content == QLatin1String("symbolic link");
    // The other rows leave the journal unwritten here: "garbage" fills it below, while "missing"
    // and "no output" need no file.
    if (content == QLatin1String("journal") || overTheJournal)
        QVERIFY(Fixtures::writeLines(
            journal,
            Fixtures::journalLines(
                {Fixtures::VitaminE, Fixtures::VitaminK},
                {Fixtures::intakeLine(QStringLiteral("миндаль"), QStringLiteral("4"),
                                      testDay.addDays(3).toString(QStringLiteral("dd.MM.yyyy"))),
                 Fixtures::intakeLine(QStringLiteral("зеленый чай"), QStringLiteral("2"),
                                      testDay.toString(QStringLiteral("dd.MM.yyyy"))),
                 Fixtures::intakeLine(QStringLiteral("овес"), QStringLiteral("0"), QString())},
                testDay.toString(QStringLiteral("dd.MM.yyyy")))));
    if (content == QLatin1String("garbage"))
        QVERIFY(Fixtures::writeBytes(journal, "no journal at all\r\n"));
    // The links are made here, before the snapshot, so they count as part of the home as it was.
    const QString output = overTheJournal ? otherNameOf(journal, content)
                                          : home.filePath(QStringLiteral("work/отчёт.pdf"));
    QVERIFY(!output.isEmpty());
    const QByteArray journalBefore = Fixtures::readBytes(journal);
    // Taken after all the preparation, so that any later difference is the program's doing.
    const auto before = Fixtures::snapshot(home.path());

    QProcess program;
    program.setProcessEnvironment(reportEnvironment(folder));
    QStringList arguments{QStringLiteral("--report"), journal};
    if (content != QLatin1String("no output"))
        arguments.append(output);
    program.start(QStringLiteral(VELUNAR_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    // Nothing of Qt's own (Wine's stand-in for Windows has a warning about scaling to give on
    // every start): at most the program's one message.
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY(program.readAllStandardOutput().isEmpty());
    QCOMPARE(Fixtures::readBytes(journal), journalBefore);

    auto after = Fixtures::snapshot(home.path());
    if (exitCode != 0) {
        // Exactly one line: it starts with the program's name, ends with the only line break and
        // holds the expected words.
        QVERIFY2(errors.startsWith(QStringLiteral("velunar: ")) && errors.count(u'\n') == 1 &&
                     errors.endsWith(u'\n') && errors.contains(stderrHas),
                 qPrintable(errors));
        // Nothing written anywhere, the settings included.
        QCOMPARE(after, before);
        return;
    }
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // The report is the one new file; the settings and the rest of the home are as they were.
    QVERIFY(after.remove(output) == 1);
    QCOMPARE(after, before);
    QVERIFY(Fixtures::readBytes(output).startsWith("%PDF-"));
#ifndef Q_OS_WIN
    // pdftotext is a program of the Linux build machine, out of reach of the Windows build.
    const QString text = pdfText(output);
    QVERIFY2(!text.isEmpty(), "pdftotext could not read the report");
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // миндаль eaten 4 times brings E to 4, which is enough, and зеленый чай eaten twice brings K
    // to 2, in progress.
    const QList<QStringList> rows{
        {QStringLiteral("День диеты: 4й день")},
        {QStringLiteral("Дата отчёта: ") + today},
        {Fixtures::VitaminE, QStringLiteral("4"), QStringLiteral("не нужно")},
        {Fixtures::VitaminK, QStringLiteral("2"), QStringLiteral("в процессе")},
        {QStringLiteral("миндаль"), QStringLiteral("4"), today},
        {QStringLiteral("зеленый чай"), QStringLiteral("2")},
        {QStringLiteral("овес"), QStringLiteral("0")}};
    for (const QStringList& row : rows)
        QVERIFY2(hasRow(text, row), qPrintable(row.join(u'|') + QStringLiteral("\n") + text));
    // Eaten foods first.
    QVERIFY(text.indexOf(QStringLiteral("зеленый чай")) < text.indexOf(QStringLiteral("овес")));
#endif
}

// Three days, a mark and a save each: the report's "История" tells each change with its day, as
// selectable text under the grid.
void TestReport::journalUsedOnThreeDaysTellsItsHistory() {
    WindowDriver& w = activeWindow();
    const QString journal = w.platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(Fixtures::writeLines(journal, Fixtures::exampleJournal()));
    QVERIFY(w.showDietPage());
    w.load(journal);
    // The marks move E one status a day: 1 mark after the first day is still needed, 2 after the
    // second are in progress, and 4 after the third are enough. B12 keeps its first status
    // throughout.
    const QList<QStringList> foods{{QStringLiteral("миндаль")},
                                   {QStringLiteral("арахис")},
                                   {QStringLiteral("овес"), QStringLiteral("миндаль")}};
    for (int day = 0; day < 3; ++day) {
        // The clock moves before the marks, so that the marks and the save both fall on the new
        // day.
        w.platform.clock.date = QDate(2012, 3, 5).addDays(day);
        for (const QString& food : foods.at(day))
            w.mark(food);
        WindowDriver::click(w.saveButton);
    }
    // A fourth day: the third day's save told by the journal itself.
    w.platform.clock.date = QDate(2012, 3, 8);
    const QString report = w.platform.path(QStringLiteral("отчёт.pdf"));
    w.platform.dialogs.reportPaths.enqueue(report);
    QVERIFY(askForReport(Way::CtrlP, nullptr));
    QTRY_VERIFY(Fixtures::readBytes(report).startsWith("%PDF-"));
#ifdef Q_OS_WIN
    return;
#endif
    const QString text = pdfText(report);
    QVERIFY2(!text.isEmpty(), "pdftotext could not read the report");
    // A history line is longer than others and may be broken by the page width, so it is looked
    // for in the flattened text.
    const QString flat = flattened(text);
    QVERIFY(text.contains(QStringLiteral("История")));
    for (const QString& line :
         {QStringLiteral("Е (токоферол): требуется с 05.03.2012, в процессе с 06.03.2012, не нужно "
                         "с 07.03.2012"),
          QStringLiteral("В12 (цианокобаламин): требуется с 05.03.2012")})
        QVERIFY2(flat.contains(line), qPrintable(flat));
    // After the journal's tables.
    QVERIFY(flat.indexOf(QStringLiteral("История")) > flat.indexOf(QStringLiteral("Продукты")));
}

// Three days of marks kept as events beside the journal, and no daily copy where the command looks
// for them: "velunar --report" tells each change with its day, as the window's report does.
void TestReport::commandLineTellsTheHistoryFromTheEvents() {
    WindowDriver& w = activeWindow();
    // The window runs by the test's clock but the program by the real one. Days counted back from
    // today put the three saves in the past for both; the last one falls on yesterday.
    const QDate testDay = QDate::currentDate().addDays(-3);
    QStringList foodLines;
    for (const QString& food : Fixtures::exampleFoods())
        foodLines.append(Fixtures::intakeLine(food, QStringLiteral("0"), QString()));
    const QString journal = w.platform.path(QStringLiteral("журнал.doc"));
    QVERIFY(Fixtures::writeLines(
        journal, Fixtures::journalLines({Fixtures::VitaminE, Fixtures::VitaminB12}, foodLines,
                                        JournalHistory::dayText(testDay))));
    QVERIFY(w.showDietPage());
    const QList<QStringList> foods{{QStringLiteral("миндаль")},
                                   {QStringLiteral("арахис")},
                                   {QStringLiteral("овес"), QStringLiteral("миндаль")}};
    for (int day = 0; day < 3; ++day) {
        w.platform.clock.date = testDay.addDays(day);
        // The journal is loaded once, after the clock is set to the test day, so the window never
        // sees it under another date. It then stays open over all three days.
        if (day == 0)
            w.load(journal);
        for (const QString& food : foods.at(day))
            w.mark(food);
        WindowDriver::click(w.saveButton);
    }
    // Without this file the program would have no events to tell the history from, and the failure
    // would show only later in the report.
    QVERIFY(QFileInfo::exists(JournalSession::eventsPathOf(journal)));

    // A new home, apart from the folder the window used, is what leaves the command without daily
    // copies. Only the journal's own folder is shared between the two.
    QTemporaryDir home;
    const QDir folder(home.path());
    QVERIFY(folder.mkpath(QStringLiteral("run")));
    const QString output = home.filePath(QStringLiteral("отчёт.pdf"));
    QProcess program;
    program.setProcessEnvironment(reportEnvironment(folder));
    program.start(QStringLiteral(VELUNAR_PROGRAM), {QStringLiteral("--report"), journal, output});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(Fixtures::readBytes(output).startsWith("%PDF-"));
#ifndef Q_OS_WIN
    const QString flat = flattened(pdfText(output));
    QVERIFY2(!flat.isEmpty(), "pdftotext could not read the report");
    for (const QString& line :
         {Fixtures::VitaminE + QStringLiteral(": требуется с %1, в процессе с %2, не нужно с %3")
                                   .arg(JournalHistory::dayText(testDay),
                                        JournalHistory::dayText(testDay.addDays(1)),
                                        JournalHistory::dayText(testDay.addDays(2))),
          Fixtures::VitaminB12 + QStringLiteral(": требуется с ") +
              JournalHistory::dayText(testDay)})
        QVERIFY2(flat.contains(line), qPrintable(line + QStringLiteral("\n") + flat));
#endif
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
