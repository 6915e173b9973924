// SPDX-License-Identifier: GPL-3.0-or-later
// The open journal watched on disk: written in place, replaced by a rename, removed and back.
#include "session/filewatch.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool writeInPlace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// As editors and sync folders save: a new file renamed over the old one.
bool replaceByRename(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

class TestFileWatch : public QObject {
    Q_OBJECT
private slots:
    void seesEveryKindOfChange();
    void stopsWhenToldTo();
};

void TestFileWatch::seesEveryKindOfChange() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("журнал.doc"));
    QVERIFY(writeInPlace(path, "1"));
    DiskFileWatch watch;
    int changes = 0;
    QObject::connect(&watch, &FileWatch::changed, [&changes] { ++changes; });
    watch.watch(path);

    QVERIFY(writeInPlace(path, "2"));
    QTRY_VERIFY(changes > 0);
    changes = 0;
    QVERIFY(replaceByRename(path, "3"));
    QTRY_VERIFY(changes > 0);
    // The file that replaced the old one is watched in its turn.
    QTest::qWait(50);
    changes = 0;
    QVERIFY(writeInPlace(path, "4"));
    QTRY_VERIFY(changes > 0);
    changes = 0;
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY(changes > 0);
    QVERIFY(writeInPlace(path, "5"));
    QTest::qWait(50);
    changes = 0;
    QVERIFY(writeInPlace(path, "6"));
    QTRY_VERIFY(changes > 0);
}

void TestFileWatch::stopsWhenToldTo() {
    QTemporaryDir dir;
    // In folders of their own: on Windows a write in place also changes the folder, which stays
    // watched for the replacements of its journal.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("другая")));
    const QString first = dir.filePath(QStringLiteral("первый.doc"));
    const QString second = dir.filePath(QStringLiteral("другая/второй.doc"));
    QVERIFY(writeInPlace(first, "1"));
    QVERIFY(writeInPlace(second, "1"));
    DiskFileWatch watch;
    int changes = 0;
    QObject::connect(&watch, &FileWatch::changed, [&changes] { ++changes; });
    watch.watch(first);
    watch.watch(second);
    QVERIFY(writeInPlace(second, "2"));
    QTRY_VERIFY(changes > 0);
    // The first file is watched no more.
    QTest::qWait(100);
    changes = 0;
    QVERIFY(writeInPlace(first, "2"));
    QTest::qWait(200);
    QCOMPARE(changes, 0);

    watch.watch({});
    QVERIFY(writeInPlace(first, "3"));
    QVERIFY(writeInPlace(second, "3"));
    QTest::qWait(200);
    QCOMPARE(changes, 0);
}

QTEST_GUILESS_MAIN(TestFileWatch)
#include "tst_filewatch.moc"
