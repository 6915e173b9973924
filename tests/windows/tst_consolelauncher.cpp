// SPDX-License-Identifier: GPL-3.0-or-later
// velunar.com, the console launcher: the arguments it hands on to velunar.exe, the UTF-8 it
// copies to a console, and a report run through it with its message and exit status.
#include "commandline.h"
#include "consolerelay.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace {

// One argument quoted as the C runtime and CommandLineToArgvW read it back: backslashes double
// only before a quote.
QString quoted(const QString& argument) {
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[ \t\"]"))))
        return argument;
    QString result = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        result += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        backslashes = 0;
        result += c;
    }
    result += QString(2 * backslashes, u'\\');
    return result + u'"';
}

QStringList parsed(const std::wstring& commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QString::fromWCharArray(arguments[i]);
    LocalFree(arguments);
    return result;
}

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

const QString Launcher = QStringLiteral(VELUNAR_CONSOLE_LAUNCHER);
const QString ExampleJournal = QStringLiteral(VELUNAR_EXAMPLE_JOURNAL);

} // namespace

class TestConsoleLauncher : public QObject {
    Q_OBJECT
private slots:
    void argumentsAfterProgramName_data();
    void argumentsAfterProgramName();
    void everyArgumentArrivesWhole_data();
    void everyArgumentArrivesWhole();
    void onlyCommandsBelongToTheConsole_data();
    void onlyCommandsBelongToTheConsole();
    void wholeCharactersLength_data();
    void wholeCharactersLength();
    void reportThroughTheLauncher();
    void answersThroughTheLauncher_data();
    void answersThroughTheLauncher();
};

void TestConsoleLauncher::argumentsAfterProgramName_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("arguments");
    QTest::newRow("typed name") << QStringLiteral("velunar --report a.doc b.pdf")
                                << QStringLiteral("--report a.doc b.pdf");
    QTest::newRow("quoted path, blanks kept inside")
        << QStringLiteral("\"C:\\Program Files\\Velunar\\velunar.com\" \t --report \"a  b.doc\" c")
        << QStringLiteral("--report \"a  b.doc\" c");
    QTest::newRow("quote inside the name")
        << QStringLiteral("\"C:\\Program Files\\Velunar\"\\velunar журнал.doc")
        << QStringLiteral("журнал.doc");
    QTest::newRow("name alone") << QStringLiteral("velunar") << QString();
    QTest::newRow("name and blanks") << QStringLiteral("\"velunar.com\"   ") << QString();
}

void TestConsoleLauncher::argumentsAfterProgramName() {
    QFETCH(QString, commandLine);
    QFETCH(QString, arguments);
    const std::wstring line = wide(commandLine);
    QCOMPARE(
        QString::fromStdWString(std::wstring(LauncherCommandLine::argumentsAfterProgramName(line))),
        arguments);
}

void TestConsoleLauncher::everyArgumentArrivesWhole_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList();
    QTest::newRow("report, Cyrillic with blanks")
        << QStringList{"--report", "C:\\Users\\Мария\\Мои документы\\журнал.doc", "отчёт.pdf"};
    QTest::newRow("shell characters stay text")
        << QStringList{"--report", "a & del b.doc", "%PATH% | c ^ d.pdf"};
    QTest::newRow("quotes and backslashes")
        << QStringList{"--report", "say \"hi\".doc", "C:\\folder with blank\\", "end\\\\"};
    QTest::newRow("empty and option-like names")
        << QStringList{"--report", "", "--report=x", "-style"};
}

// Whatever the prompt passed, velunar.exe reads the same arguments the launcher was given, under
// its own quoted path: no file name splits in two, merges with the next or becomes an option.
void TestConsoleLauncher::everyArgumentArrivesWhole() {
    QFETCH(QStringList, arguments);
    const QString program = QStringLiteral("C:\\Program Files\\Velunar\\velunar.exe");
    for (const QString& launcherName :
         {QStringLiteral("velunar"),
          QStringLiteral("\"C:\\Program Files\\Velunar\\velunar.com\"")}) {
        QString launcherLine = launcherName;
        for (const QString& argument : arguments)
            launcherLine += u' ' + quoted(argument);
        const QStringList received =
            parsed(LauncherCommandLine::forProgram(wide(program), wide(launcherLine)));
        QCOMPARE(received, QStringList{program} + arguments);
    }
}

void TestConsoleLauncher::onlyCommandsBelongToTheConsole_data() {
    QTest::addColumn<QString>("firstArgument");
    QTest::addColumn<bool>("command");
    QTest::newRow("report") << QStringLiteral("--report") << true;
    QTest::newRow("help") << QStringLiteral("--help") << true;
    QTest::newRow("version") << QStringLiteral("--version") << true;
    QTest::newRow("unknown option") << QStringLiteral("--verbose") << true;
    QTest::newRow("option-like name") << QStringLiteral("--report.doc") << true;
    QTest::newRow("end of options") << QStringLiteral("--") << false;
    QTest::newRow("Qt's option") << QStringLiteral("-style") << false;
    QTest::newRow("single dash") << QStringLiteral("-") << false;
    QTest::newRow("journal") << QStringLiteral("журнал.doc") << false;
    QTest::newRow("empty") << QString() << false;
}

// What velunar.exe answers as a command waits at the prompt, as the program decides it; a window
// is not waited for.
void TestConsoleLauncher::onlyCommandsBelongToTheConsole() {
    QFETCH(QString, firstArgument);
    QFETCH(bool, command);
    QCOMPARE(LauncherCommandLine::asksForCommand(wide(firstArgument)), command);
}

void TestConsoleLauncher::wholeCharactersLength_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("whole");
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("ASCII") << QByteArray("velunar: x\n") << 11;
    QTest::newRow("Cyrillic, whole") << QByteArray("журнал") << 12;
    QTest::newRow("Cyrillic, cut") << QByteArray("жу").left(3) << 2;
    QTest::newRow("three bytes, cut after one") << QByteArray("a\xE2\x80") << 1;
    QTest::newRow("three bytes, cut after two") << QByteArray("ab\xE2\x80") << 2;
    QTest::newRow("three bytes, whole") << QByteArray("a\xE2\x80\x94") << 4;
    QTest::newRow("four bytes, cut after three") << QByteArray("a\xF0\x9F\x98") << 1;
    QTest::newRow("four bytes, whole") << QByteArray("\xF0\x9F\x98\x80") << 4;
    QTest::newRow("broken lead byte") << QByteArray("a\xFF") << 2;
    QTest::newRow("stray continuation bytes") << QByteArray("\x80\x80\x80\x80") << 4;
}

void TestConsoleLauncher::wholeCharactersLength() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, whole);
    QCOMPARE(ConsoleRelay::wholeCharactersLength(
                 std::string_view(bytes.constData(), std::size_t(bytes.size()))),
             std::size_t(whole));
}

// The built launcher beside the built program: the report's exit status and its message arrive
// through it, for a file name with blanks, Cyrillic and a shell character.
void TestConsoleLauncher::reportThroughTheLauncher() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString journal = folder.filePath(QStringLiteral("мой журнал & 1.doc"));
    const QString notAJournal = folder.filePath(QStringLiteral("не журнал.doc"));
    const QString pdf = folder.filePath(QStringLiteral("отчёт.pdf"));
    QVERIFY(QFile::copy(ExampleJournal, journal));
    QFile other(notAJournal);
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("just a letter\r\n");
    other.close();

    QProcess report;
    report.start(Launcher, {QStringLiteral("--report"), journal, pdf});
    QVERIFY(report.waitForFinished(120000));
    QCOMPARE(report.exitStatus(), QProcess::NormalExit);
    // Nothing at all: neither the program nor Qt (its platform's warnings) has a word to say.
    const QByteArray warnings = report.readAllStandardError();
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    QCOMPARE(report.exitCode(), 0);
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");

    report.start(Launcher, {QStringLiteral("--report"), notAJournal, pdf});
    QVERIFY(report.waitForFinished(120000));
    QCOMPARE(report.exitCode(), 1);
    // The program's one line, and nothing of Qt's.
    const QString output = QString::fromUtf8(report.readAllStandardError());
    const QStringList messages =
        output.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("velunar: Файл ")), qPrintable(output));
    QVERIFY2(messages.first().contains(QStringLiteral("не журнал.doc")), qPrintable(output));
}

void TestConsoleLauncher::answersThroughTheLauncher_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::newRow("help") << QStringLiteral("--help") << 0
                          << QStringLiteral("Использование: velunar [ФАЙЛ]") << QString();
    QTest::newRow("version") << QStringLiteral("--version") << 0
                             << QStringLiteral("velunar " VELUNAR_VERSION) << QString();
    QTest::newRow("unknown option")
        << QStringLiteral("--verbose") << 2 << QString() << QStringLiteral("velunar: ");
}

// The answers that velunar.exe writes arrive through the launcher, which waits for them and ends
// with the program's status: a launcher that started the window program and went would leave
// nothing to read and status 0.
void TestConsoleLauncher::answersThroughTheLauncher() {
    QFETCH(QString, argument);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QProcess launcher;
    launcher.start(Launcher, {argument});
    QVERIFY(launcher.waitForFinished(120000));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), status);
    const QString written = QString::fromUtf8(launcher.readAllStandardOutput());
    const QString complaint = QString::fromUtf8(launcher.readAllStandardError());
    if (output.isEmpty())
        QVERIFY2(written.isEmpty(), qPrintable(written));
    else
        QVERIFY2(written.startsWith(output), qPrintable(written));
    if (error.isEmpty())
        QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    else
        QVERIFY2(complaint.startsWith(error) && complaint.contains(argument),
                 qPrintable(complaint));
}

QTEST_GUILESS_MAIN(TestConsoleLauncher)
#include "tst_consolelauncher.moc"
