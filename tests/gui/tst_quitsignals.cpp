// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP reach the event loop as a Qt signal instead of ending the process.
#include "platform/quitsignals.h"

#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

class TestQuitSignals : public QObject {
    Q_OBJECT
private slots:
    void signalReachesEventLoop_data();
    void signalReachesEventLoop();
    void ignoredSignalStaysIgnored();
};

void TestQuitSignals::signalReachesEventLoop_data() {
    QTest::addColumn<int>("number");
#ifdef Q_OS_UNIX
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
#endif
}

// The process lives on and hears of the signal from its event loop, once per signal; afterwards
// the signals have their own action back.
void TestQuitSignals::signalReachesEventLoop() {
#ifdef Q_OS_UNIX
    QFETCH(int, number);
    struct sigaction before = {};
    QCOMPARE(::sigaction(number, nullptr, &before), 0);
    {
        QuitSignals quitSignals;
        QVERIFY(quitSignals.isActive());
        QSignalSpy spy(&quitSignals, &QuitSignals::quitRequested);
        QCOMPARE(::raise(number), 0);
        // Nothing is done inside the handler: the news waits for the event loop.
        QCOMPARE(spy.size(), 0);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), number);
        QCOMPARE(::raise(number), 0);
        QTRY_COMPARE(spy.size(), 2);
    }
    struct sigaction after = {};
    QCOMPARE(::sigaction(number, nullptr, &after), 0);
    QVERIFY(after.sa_handler == before.sa_handler);
#else
    QSKIP("only POSIX systems send these signals");
#endif
}

// A program started with SIGHUP ignored (nohup) keeps running through a hang-up.
void TestQuitSignals::ignoredSignalStaysIgnored() {
#ifdef Q_OS_UNIX
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    QCOMPARE(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        QuitSignals quitSignals;
        QVERIFY(quitSignals.isActive());
        QSignalSpy spy(&quitSignals, &QuitSignals::quitRequested);
        QCOMPARE(::raise(SIGHUP), 0);
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(SIGTERM));
    }
    struct sigaction after = {};
    QCOMPARE(::sigaction(SIGHUP, &before, &after), 0);
    QVERIFY(after.sa_handler == SIG_IGN);
#else
    QSKIP("only POSIX systems send these signals");
#endif
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
