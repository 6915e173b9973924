// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands of the terminal: what each command line asks for, and "--help",
// "--version" and an unknown option answered by the program itself with no display at all, as a
// report is, without a word from Qt about a missing session folder.
#include "platform/commandline.h"

#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Checks the command line at two levels. whatIsAsked() calls CommandLine::command() directly with
// a hand-made argv and looks only at the command chosen. The other tests run the built program as
// a process of its own through runWithoutDisplay(), which takes the display variables away, and
// judge it by exit code, output and error text. Each run gets a fresh temporary folder, where the
// report test then looks for the session folder.
struct Finished {
    // Stays -1 when the program did not start, crashed or ran out of time. The tests expect 0, 1
    // or 2, so such a run cannot pass.
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs the program in an environment without any display, Qt platform or session runtime folder,
// and with temporaryFolder as the folder for temporary files.
Finished runWithoutDisplay(const QStringList& arguments, const QString& temporaryFolder) {
    QProcess program;
    // Starts from the full environment, so that whatever else the program needs to run is kept.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    // On Unix Qt takes its temporary folder from TMPDIR, which keeps what the program makes there
    // inside the test's own folder.
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELUNAR_PROGRAM), arguments);
    // Waits at most a minute. The exit status is checked too because a crashed program has also
    // finished, but its exit code means nothing.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    // Windows ends the lines of a program's text output with CR LF.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    // QProcess keeps both channels until they are read, so reading after the end loses nothing.
    return {program.exitCode(), text(program.readAllStandardOutput()),
            text(program.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void whatIsAsked_data();
    void whatIsAsked();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void reportWithoutSessionFolderIsQuiet();
};

// The rows leave out the program's name, which whatIsAsked() puts in front.
void TestCommandLine::whatIsAsked_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<CommandLine::Command>("command");
    using C = CommandLine::Command;
    QTest::newRow("nothing") << QByteArrayList{} << C::Window;
    QTest::newRow("a file") << QByteArrayList{"journal.doc"} << C::Window;
    // One dash is not enough to be an unknown option; compare "--platform" in the last row.
    QTest::newRow("a file called like a Qt option") << QByteArrayList{"-platform"} << C::Window;
    QTest::newRow("Qt's options, then the file")
        << QByteArrayList{"-style", "fusion", "--", "journal.doc"} << C::Window;
    // After "--" even the name of a command is a file.
    QTest::newRow("a file called --help, after --") << QByteArrayList{"--", "--help"} << C::Window;
    // A command counts only in first place; after a file it no longer asks for help.
    QTest::newRow("--help after a file") << QByteArrayList{"journal.doc", "--help"} << C::Window;
    QTest::newRow("a report") << QByteArrayList{"--report", "j.doc", "r.pdf"} << C::Report;
    QTest::newRow("help") << QByteArrayList{"--help"} << C::Help;
    QTest::newRow("version") << QByteArrayList{"--version"} << C::Version;
    // The option must match as a whole: beginning with "--help" does not make it help.
    QTest::newRow("an unknown option") << QByteArrayList{"--helpme"} << C::UnknownOption;
    QTest::newRow("a Qt option with two dashes")
        << QByteArrayList{"--platform", "offscreen"} << C::UnknownOption;
}

void TestCommandLine::whatIsAsked() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Command, command);
    arguments.prepend("velunar");
    // Holds pointers into arguments, so that list must stay unchanged until the call is done.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    // argv ends in a null pointer as it does for main(), and the count leaves it out: for "--help"
    // the count is 2 and argv has 3 entries.
    argv.push_back(nullptr);
    QCOMPARE(CommandLine::command(int(arguments.size()), argv.data()), command);
}

// outputHas lists parts the output must contain, so the text around them is free to change, while
// errors must match in full.
void TestCommandLine::answersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outputHas");
    QTest::addColumn<QString>("errors");
    // Parts that end in a line break also fix where their line ends.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringList{QStringLiteral("Использование: velunar [ФАЙЛ]\n"),
                                           QStringLiteral("velunar [ПАРАМЕТРЫ QT] -- [ФАЙЛ]\n"),
                                           QStringLiteral(
                                               "velunar --report [--] ЖУРНАЛ ОТЧЁТ.pdf\n"),
                                           QStringLiteral("«-» вместо\n"),
                                           QStringLiteral("  --version     ")}
                            << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringList{QStringLiteral("velunar " VELUNAR_VERSION "\n")}
                               << QString();
    // Nothing may go to the output here. The error names the unknown option and not the file after
    // it, and the exit code is 2, apart from the 1 of a failed report.
    QTest::newRow("an unknown option")
        << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("journal.doc")} << 2
        << QStringList{}
        << QStringLiteral("velunar: неизвестный параметр --frobnicate (справка: velunar --help)\n");
}

void TestCommandLine::answersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outputHas);
    QFETCH(QString, errors);
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // Without a display an application could not even start: Qt would end the program.
    const Finished finished = runWithoutDisplay(arguments, temporary.path());
    // Compared before the exit code, so that a failing run shows what the program said.
    QCOMPARE(finished.errors, errors);
    QCOMPARE(finished.exitCode, exitCode);
    // With no parts listed the loop below would check nothing, so an empty list is made to mean
    // empty output.
    if (outputHas.isEmpty())
        QCOMPARE(finished.output, QString());
    for (const QString& part : std::as_const(outputHas))
        QVERIFY2(finished.output.contains(part), qPrintable(finished.output));
}

void TestCommandLine::reportWithoutSessionFolderIsQuiet() {
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // The file is never made, so the report must fail at reading its journal, after the program
    // has come through its start without a session folder.
    const QString journal = temporary.filePath(QStringLiteral("нет такого.doc"));
    const Finished finished = runWithoutDisplay(
        {QStringLiteral("--report"), journal, temporary.filePath(QStringLiteral("отчёт.pdf"))},
        temporary.path());
    // The reason on one line, and nothing from Qt.
    QCOMPARE(finished.exitCode, 1);
    // Only the beginning is compared, since the rest depends on the temporary path and the
    // system's reason.
    QVERIFY2(finished.errors.startsWith(QStringLiteral("velunar: Не удалось прочитать файл ")),
             qPrintable(finished.errors));
    // One line break means one line: a warning from Qt would add another.
    QCOMPARE(finished.errors.count(u'\n'), 1);
#if defined(Q_OS_UNIX)
    // The folder Qt would have taken, made private as Qt makes it.
    const QStringList made =
        QDir(temporary.path()).entryList({QStringLiteral("runtime-*")}, QDir::Dirs);
    // Must come before constFirst() below, which needs a list that is not empty.
    QCOMPARE(made.size(), 1);
    const QFile::Permissions permissions =
        QFileInfo(temporary.filePath(made.constFirst())).permissions();
    // testFlags() asks for all three rights of the owner at once, while the check below fails on a
    // single right of group or others. Together they demand mode 0700.
    QVERIFY(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(!(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));
#endif
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
