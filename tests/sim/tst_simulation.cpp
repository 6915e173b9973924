// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of a user's days on two computers, drawn at random, each checked against the ledger
// of what the user did. RC_PARAMS sets how many and their seed; a failure is shrunk to the
// shortest sequence and printed with the way to run it again.
#include "operations.h"

#include <QTest>

class SimulationTest : public QObject {
    Q_OBJECT
private slots:
    void everyIntakeKeptOnBothComputers();
};

void SimulationTest::everyIntakeKeptOnBothComputers() {
    const bool held = rc::check("every intake the user kept is in both journals", [] {
        Simulation simulation;
        rc::state::check(SimState{}, simulation, &nextStep);
        simulation.finish();
        const QStringList problems = simulation.finalProblems();
        if (!problems.isEmpty())
            RC_FAIL(problems.join(u'\n').toStdString());
    });
    QVERIFY2(held, "a sequence lost, doubled or left something: see its steps above");
}

QTEST_GUILESS_MAIN(SimulationTest)
#include "tst_simulation.moc"
