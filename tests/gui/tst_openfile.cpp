// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests of journals that come from outside the window: a file named at start-up and files
// dropped from a file manager.
#include "windowsuite.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

using namespace Fixtures;
using namespace Shown;

namespace {

const QString JournalName = QStringLiteral("журнал.doc");
const QString ReadFailedStart = QStringLiteral("Не удалось прочитать файл\n");

// What the user sees of the diet page and was told, one item a line.
QStringList dietPageState(const WindowDriver& w) {
    QStringList state{w.fileNameLabel->text(), w.dayLabel->text()};
    state += w.foodRows();
    state += w.texts(w.vitaminList, 0);
    state += w.texts(w.vitaminList, 1);
    for (const Look::Rgb colour : w.colours(w.vitaminList))
        state.append(QString::number(colour, 16));
    state += w.platform.messages.informed;
    state += w.platform.messages.errors;
    return state;
}

// Writes the file a row of a table names: a journal, a file that is no results file, or none.
QString prepare(TestPlatform& platform, const QString& kind) {
    if (kind == QLatin1String("journal")) {
        const QString path = platform.path(JournalName);
        return writeLines(path, exampleResult()) ? path : QString();
    }
    if (kind == QLatin1String("no results file")) {
        const QString path = platform.path(QStringLiteral("покупки.txt"));
        return writeLines(path, {QStringLiteral("Список покупок"), QStringLiteral("хлеб")})
                   ? path
                   : QString();
    }
    return platform.path(QStringLiteral("нет такого.doc"));
}

// Every path reads as the example journal, as on the system whose paths a row names.
class ExampleEverywhere : public DiskFileStore {
public:
    ReadResult read(const QString&) override { return {fileBytes(exampleResult()), {}}; }
    bool isFile(const QString&) override { return true; }
};

} // namespace

class TestOpenFile : public WindowSuite {
    Q_OBJECT
private slots:
    void opensLikeLoadData_data();
    void opensLikeLoadData();
    void dropWithUnsavedMarks_data();
    void dropWithUnsavedMarks();
    void refusedDrops_data();
    void refusedDrops();
    void fileNameOfAnyPath_data();
    void fileNameOfAnyPath();
    void relativePathMadeFull();
    void sessionEndAsksNothing();
};

void TestOpenFile::opensLikeLoadData_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("kind");
    for (const char* way : {"open", "drop"})
        for (const char* kind : {"journal", "no results file", "missing"})
            QTest::addRow("%s: %s", way, kind)
                << QString::fromLatin1(way) << QString::fromLatin1(kind);
}

// A file opened at start-up or dropped shows the diet page as "Загрузить данные" would have.
void TestOpenFile::opensLikeLoadData() {
    QFETCH(QString, way);
    QFETCH(QString, kind);
    // As a Windows user knows the path, with backslashes; on Linux nothing changes.
    const QString path = QDir::toNativeSeparators(prepare(platform, kind));
    QVERIFY(!path.isEmpty());

    WindowDriver chosen(platform);
    QVERIFY(chosen.complete());
    QVERIFY(chosen.showDietPage());
    chosen.load(path);
    const QStringList expected = dietPageState(chosen);
    platform.messages.informed.clear();
    platform.messages.errors.clear();

    TestPlatform own;
    WindowDriver w(own);
    QVERIFY(w.complete());
    QVERIFY(w.show());
    QVERIFY(w.dietPage->isHidden());
    if (way == QLatin1String("open"))
        w.window.openJournalFile(path);
    else
        QVERIFY(w.dropUrls({QUrl::fromLocalFile(path)}));

    QVERIFY(w.dietPage->isVisible());
    QCOMPARE(dietPageState(w), expected);
    // A file that cannot be read opens nothing.
    const bool read = kind != QLatin1String("missing");
    QCOMPARE(w.journalPath(), read ? path : QString());
    QCOMPARE(w.fileNameLabel->text(), read ? QFileInfo(path).fileName() : QString());
    if (kind == QLatin1String("journal")) {
        QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
        QCOMPARE(w.texts(w.vitaminList, 0), QStringList({VitaminE, VitaminB12}));
        QCOMPARE(w.dayLabel->text(), QStringLiteral("1й день"));
        QVERIFY(own.messages.informed.isEmpty());
        QVERIFY(own.messages.errors.isEmpty());
    } else if (kind == QLatin1String("no results file")) {
        QCOMPARE(own.messages.informed, QStringList{LoadFailed});
        QVERIFY(own.messages.errors.isEmpty());
        QCOMPARE(w.foodList->rowCount(), 0);
    } else {
        QVERIFY(own.messages.informed.isEmpty());
        QCOMPARE(own.messages.errors.size(), 1);
        const QString error = own.messages.errors.constFirst();
        QVERIFY2(error.startsWith(ReadFailedStart + path + QStringLiteral("\n\n")),
                 qPrintable(error));
        QVERIFY2(error.size() > ReadFailedStart.size() + path.size() + 2, qPrintable(error));
        QCOMPARE(w.foodList->rowCount(), 0);
    }
    QVERIFY(own.messages.questions.isEmpty());
    QVERIFY(own.pause.pauses.isEmpty());
    QCOMPARE(own.dialogs.openRuns, 0);
    QVERIFY(own.allAnswersUsed());
}

void TestOpenFile::dropWithUnsavedMarks_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<int>>("pauses");
    // The pause lets the user see the save before the open dialog covers the page; a drop has no
    // dialog to wait for.
    QTest::newRow("drop, saving") << QStringLiteral("drop") << true << QList<int>{};
    QTest::newRow("drop, not saving") << QStringLiteral("drop") << false << QList<int>{};
    QTest::newRow("Загрузить данные, saving") << QStringLiteral("load") << true << QList<int>{1000};
    QTest::newRow("Загрузить данные, not saving")
        << QStringLiteral("load") << false << QList<int>{1000};
}

void TestOpenFile::dropWithUnsavedMarks() {
    QFETCH(QString, way);
    QFETCH(bool, answer);
    QFETCH(QList<int>, pauses);
    const QString path = platform.path(JournalName);
    // A dropped file comes with backslashes on Windows.
    const QString otherPath = QDir::toNativeSeparators(platform.path(QStringLiteral("другой.txt")));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    w.mark(QStringLiteral("рыба"));
    const QByteArray before = readBytes(path);

    platform.messages.answers.enqueue(answer);
    if (way == QLatin1String("drop")) {
        QVERIFY(w.dropUrls({QUrl::fromLocalFile(otherPath)}));
    } else {
        w.load(otherPath);
    }

    QCOMPARE(platform.messages.questions, QStringList{SaveQuestion + path});
    QCOMPARE(platform.pause.pauses, pauses);
    QVERIFY(platform.allAnswersUsed());
    QCOMPARE(readBytes(path) != before, answer);
    if (answer)
        QVERIFY(readBytes(path).contains(" (1,05.03.2012)"));
    QCOMPARE(w.journalPath(), otherPath);
    QCOMPARE(w.fileNameLabel->text(), QStringLiteral("другой.txt"));
    QCOMPARE(w.texts(w.foodList, 0), QStringList{QStringLiteral("крапива")});
    QCOMPARE(w.texts(w.vitaminList, 0), QStringList{VitaminD});
    QVERIFY(platform.messages.errors.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
}

void TestOpenFile::refusedDrops_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<bool>("secondFile");
    QTest::newRow("two files") << QList<QUrl>{} << true;
    QTest::newRow("a web address")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.org/журнал.doc"))} << false;
    QTest::newRow("no address at all") << QList<QUrl>{} << false;
}

void TestOpenFile::refusedDrops() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(bool, secondFile);
    const QString path = platform.path(JournalName);
    const QString otherPath = platform.path(QStringLiteral("другой.txt"));
    QVERIFY(writeLines(path, exampleResult()));
    QVERIFY(writeLines(otherPath, journalLines({VitaminD}, {QStringLiteral("крапива")})));
    if (secondFile)
        urls = {QUrl::fromLocalFile(otherPath), QUrl::fromLocalFile(path)};
    WindowDriver& w = window();
    QVERIFY(w.showDietPage());
    w.load(path);
    const QStringList page = dietPageState(w);
    const QStringList folders = platform.dialogs.folders;

    QMimeData data;
    data.setUrls(urls);
    const QPoint at = w.window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&w.window, &enter);
    const bool taken = enter.isAccepted();
    if (taken) {
        // Ends the drag that should not have been taken, so the drag manager forgets the window.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&w.window, &leave);
    }
    QVERIFY(!taken);

    // Should such a drop reach the window all the same, it takes nothing either.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    static_cast<QObject&>(w.window).event(&drop);
    QVERIFY(!drop.isAccepted());
    QVERIFY(!w.dropUrls(urls));

    QCOMPARE(dietPageState(w), page);
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(platform.dialogs.folders, folders);
    QVERIFY(platform.messages.questions.isEmpty());
    QVERIFY(platform.messages.informed.isEmpty());
    QVERIFY(platform.messages.errors.isEmpty());
}

void TestOpenFile::fileNameOfAnyPath_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("drive and backslashes") << QStringLiteral("C:\\Документы\\журнал.doc");
    QTest::newRow("drive and no folder") << QStringLiteral("D:журнал.doc");
    QTest::newRow("network share") << QStringLiteral("\\\\сервер\\общая\\журнал.doc");
    QTest::newRow("forward slashes") << QStringLiteral("C:/Документы/журнал.doc");
    QTest::newRow("mixed slashes") << QStringLiteral("C:\\Документы/старое\\журнал.doc");
    QTest::newRow("Linux path") << QStringLiteral("/home/мария/журнал.doc");
}

// The label shows the name after the last "\", "/" or ":" whatever the system.
void TestOpenFile::fileNameOfAnyPath() {
    QFETCH(QString, path);
    ExampleEverywhere files;
    WindowDriver w(platform, files);
    QVERIFY(w.show());
    w.window.openJournalFile(path);
    QCOMPARE(w.fileNameLabel->text(), JournalName);
    QCOMPARE(w.journalPath(), JournalSession::absolutePath(path));
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    QVERIFY(platform.messages.errors.isEmpty());
}

// "velunar s1/j.doc": the journal is known by its full path, so that a start from another folder
// finds it again, and its unsaved marks with it.
void TestOpenFile::relativePathMadeFull() {
    QVERIFY(QDir(platform.dir.path()).mkdir(QStringLiteral("s1")));
    // Made full in the system's own form, as the command line gives a full path.
    const QString path =
        QDir::toNativeSeparators(platform.path(QStringLiteral("s1/") + JournalName));
    QVERIFY(writeLines(path, exampleResult()));
    const QString cwd = QDir::currentPath();
    {
        WindowDriver first(platform);
        QVERIFY(first.show());
        QVERIFY(QDir::setCurrent(platform.dir.path()));
        first.window.openJournalFile(QStringLiteral("s1/") + JournalName);
        QVERIFY(QDir::setCurrent(cwd));
        QCOMPARE(first.journalPath(), path);
        first.mark(exampleFoods().first());
        first.window.rememberOpenJournal();
    }
    QCOMPARE(platform.setting->read().path, path);

    // Started from another folder: the remembered journal opens, and its marks are offered.
    WindowDriver& w = window();
    platform.messages.choices.enqueue(Messages::Choice::Yes);
    QVERIFY(w.showDietPage());
    QCOMPARE(w.journalPath(), path);
    QCOMPARE(w.texts(w.foodList, 0), exampleFoods());
    QCOMPARE(platform.messages.questions.size(), 1);
    QCOMPARE(w.foodRows().first(), exampleFoods().first() + QStringLiteral("|1|05.03.2012"));
}

// A logoff or shutdown: the window closes without the question, the journal is remembered and the
// unsaved mark waits in its record, offered at the next start.
void TestOpenFile::sessionEndAsksNothing() {
    const QString path = platform.path(JournalName);
    QVERIFY(writeLines(path, exampleResult()));
    {
        WindowDriver ending(platform);
        QVERIFY(ending.show());
        ending.window.openJournalFile(path);
        ending.mark(exampleFoods().first());
        ending.window.endWithTheSession();
        QVERIFY(ending.window.close());
        QVERIFY(platform.messages.questions.isEmpty());
    }
    QCOMPARE(platform.setting->read().path, path);
    QCOMPARE(readBytes(path), fileBytes(exampleResult()));

    WindowDriver& w = window();
    platform.messages.choices.enqueue(Messages::Choice::Yes);
    QVERIFY(w.showDietPage());
    QCOMPARE(platform.messages.questions.size(), 1);
    QCOMPARE(w.foodRows().first(), exampleFoods().first() + QStringLiteral("|1|05.03.2012"));
}

QTEST_MAIN(TestOpenFile)
#include "tst_openfile.moc"
