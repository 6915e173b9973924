// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of a file handed over by a later start of the program: the window comes to the
// front and loads it as a dropped file.
#include "windowsuite.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

using namespace Fixtures;
using namespace Shown;

namespace {

const QString OtherName = QStringLiteral("другой.txt");

// Another window of the desktop, active in front of the main window.
bool activateOtherWindow(QWidget& other) {
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    return QTest::qWaitForWindowActive(&other);
}

} // namespace

class TestHandOver : public WindowSuite {
    Q_OBJECT
private slots:
    void loadsLikeDrop_data();
    void loadsLikeDrop();
    void nothingHandedOverOnlyComesForward();
    void theOpenJournalAgain_data();
    void theOpenJournalAgain();
    void unreadableFileChangesNothing();
    void waitsForOpenDialog();
    void handedOverWhileClosing_data();
    void handedOverWhileClosing();
};

void TestHandOver::handedOverWhileClosing_data() {
    QTest::addColumn<int>("choice");
    QTest::newRow("saved") << int(Messages::Choice::Yes);
}

// A later start hands a journal over while "Сохранить изменения …?" of the closing is open: the
// answer is carried out, then the window stays and shows the handed journal.
void TestHandOver::handedOverWhileClosing() {
    QFETCH(int, choice);
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    const QString otherPath = platform.path(OtherName);
    QVERIFY(writeLines(path, exampleJournal()));
    QVERIFY(writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    WindowDriver& w = window();
    w.window.show();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    platform.messages.choices.enqueue(Messages::Choice(choice));
    platform.messages.whileAsking = [&] { w.window.openHandedOverFile(otherPath); };

    QVERIFY(!w.window.close());

    QVERIFY(w.window.isVisible());
    QCOMPARE(w.journalPath(), otherPath);
    QCOMPARE(readBytes(path).contains(" (1,05.03.2012)"), choice == int(Messages::Choice::Yes));
}

void TestHandOver::loadsLikeDrop_data() {
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("answer");
    QTest::newRow("no unsaved marks") << false << false;
    QTest::newRow("unsaved marks, saving") << true << true;
    QTest::newRow("unsaved marks, not saving") << true << false;
}

// The window comes to the front; unsaved marks are offered for saving first, as for a drop, and
// then the handed file is the open journal.
void TestHandOver::loadsLikeDrop() {
    QFETCH(bool, marked);
    QFETCH(bool, answer);
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    const QString otherPath = platform.path(OtherName);
    QVERIFY(writeLines(path, exampleJournal()));
    QVERIFY(writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    if (marked) {
        w.mark(QStringLiteral("рыба"));
        platform.messages.answers.enqueue(answer);
    }
    const QByteArray before = readBytes(path);
    const int openRuns = platform.dialogs.openRuns;
    QWidget other;
    QVERIFY(activateOtherWindow(other));
    QVERIFY(!w.window.isActiveWindow());

    w.window.openHandedOverFile(otherPath);

    QTRY_VERIFY(w.window.isActiveWindow());
    QCOMPARE(platform.messages.questions,
             marked ? QStringList{SaveQuestion + path} : QStringList());
    QVERIFY(platform.allAnswersUsed());
    QCOMPARE(readBytes(path) != before, answer);
    if (answer)
        QVERIFY(readBytes(path).contains(" (1,05.03.2012)"));
    QVERIFY(w.dietPage->isVisible());
    QCOMPARE(w.journalPath(), otherPath);
    QCOMPARE(w.fileNameLabel->text(), OtherName);
    QCOMPARE(w.texts(w.foodList, 0), QStringList{QStringLiteral("крапива")});
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminD});
    QVERIFY(platform.pause.pauses.isEmpty());
    QCOMPARE(platform.dialogs.openRuns, openRuns);
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestHandOver::theOpenJournalAgain_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("handed over") << QStringLiteral("hand over");
    QTest::newRow("handed over by a relative path") << QStringLiteral("relative");
    QTest::newRow("dropped") << QStringLiteral("drop");
#ifndef Q_OS_WIN
    // The same file by another name is the same journal, as the system tells.
    QTest::newRow("handed over by a hard link") << QStringLiteral("hard link");
#endif
}

// The journal that is open, opened again (a second double-click in the file manager): the window
// comes to the front, and nothing is loaded or asked; the unsaved marks and their record stay.
void TestHandOver::theOpenJournalAgain() {
    QFETCH(QString, way);
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    QVERIFY(writeLines(path, exampleJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    const QStringList rows = w.foodRows();
    const QDir records(platform.recoveryFolder(), QStringLiteral("*.marks"));
    QCOMPARE(records.entryList().size(), 1);
    QWidget other;
    QVERIFY(activateOtherWindow(other));
    const QString cwd = QDir::currentPath();

    if (way == QLatin1String("drop")) {
        QVERIFY(w.dropUrls({QUrl::fromLocalFile(path)}));
    } else if (way == QLatin1String("hard link")) {
#ifndef Q_OS_WIN
        const QString link = platform.path(QStringLiteral("ссылка.txt"));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()),
                 0);
        w.window.openHandedOverFile(link);
        QTRY_VERIFY(w.window.isActiveWindow());
#endif
    } else if (way == QLatin1String("relative")) {
        QVERIFY(QDir::setCurrent(platform.dir.path()));
        w.window.openHandedOverFile(QStringLiteral("журнал.txt"));
        QVERIFY(QDir::setCurrent(cwd));
        QTRY_VERIFY(w.window.isActiveWindow());
    } else {
        w.window.openHandedOverFile(path);
        QTRY_VERIFY(w.window.isActiveWindow());
    }

    QVERIFY(platform.messages.questions.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
    QCOMPARE(w.foodRows(), rows);
    QVERIFY(w.saveButton->isEnabled());
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(records.entryList().size(), 1);
    QVERIFY(w.dietPage->isVisible());
}

// A handed file that cannot be read: the error, and the open journal stays as it was, its path
// and name, its unsaved marks and their record too.
void TestHandOver::unreadableFileChangesNothing() {
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    const QString typo = platform.path(QStringLiteral("опечатка/журнал.doc"));
    QVERIFY(writeLines(path, exampleJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    const QStringList rows = w.foodRows();
    platform.messages.answers.enqueue(false);

    w.window.openHandedOverFile(typo);

    QCOMPARE(platform.messages.questions, QStringList{SaveQuestion + path});
    QCOMPARE(platform.messages.errors.size(), 1);
    QVERIFY(platform.messages.errors.constFirst().contains(typo));
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.fileNameLabel->text(), QStringLiteral("журнал.txt"));
    QCOMPARE(w.foodRows(), rows);
    QCOMPARE(QDir(platform.recoveryFolder(), QStringLiteral("*.marks")).entryList().size(), 1);
    // The marks still go to the journal they were made in.
    w.click(w.saveButton);
    QVERIFY(readBytes(path).contains(" (1,05.03.2012)"));
    QVERIFY(!QFileInfo::exists(typo));
}

// A start with no file only brings the window back from the task bar to the front: the page, the
// journal and its unsaved marks stay as they were.
void TestHandOver::nothingHandedOverOnlyComesForward() {
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    QVERIFY(writeLines(path, exampleJournal()));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    const QStringList rows = w.foodRows();
    w.window.showMinimized();
    QTRY_VERIFY(w.window.isMinimized());

    w.window.openHandedOverFile(QString());

    QTRY_VERIFY(w.window.isActiveWindow());
    QVERIFY(!w.window.isMinimized());
    QVERIFY(w.window.isVisible());
    QVERIFY(w.dietPage->isVisible());
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.foodRows(), rows);
    QCOMPARE(w.saveButton->text(), SaveCaption);
    QVERIFY(platform.messages.questions.isEmpty());
}

// While a dialog of the program waits for an answer, the handed file waits too: the answer
// belongs to what the dialog asked about. Once the dialog is closed, the file is loaded.
void TestHandOver::waitsForOpenDialog() {
    const QString path = platform.path(QStringLiteral("журнал.txt"));
    QVERIFY(writeLines(path, exampleJournal()));
    WindowDriver& w = window();
    QVERIFY(w.show());
    QDialog dialog(&w.window);
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);

    w.window.openHandedOverFile(path);
    QTest::qWait(300);
    QVERIFY(w.dietPage->isHidden());
    QCOMPARE(w.journalPath(), QString());

    dialog.accept();
    QTRY_COMPARE(w.journalPath(), path);
    QVERIFY(w.dietPage->isVisible());
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    QVERIFY(platform.messages.errors.isEmpty());
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
