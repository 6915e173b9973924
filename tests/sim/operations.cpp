// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations.h"

#include <functional>
#include <string>

// An operation that is not in KnownFaults is drawn whatever the environment says; a listed one
// needs its name, or "all", in the variable. nextStep() asks this about whole operations, and the
// draw functions ask it again about a detail of one, such as an answer or a save fault.
bool isDrawn(const QString& operation) {
    if (!KnownFaults.contains(operation))
        return true;
    // The pieces are compared whole, with case and without trimming, so a space after a comma
    // keeps the name behind it from matching.
    const QStringList named = qEnvironmentVariable("VELUNAR_SIM_KNOWN_FAULTS").split(u',');
    return named.contains(QStringLiteral("all")) || named.contains(operation);
}

namespace {

// One step: what it does, how it changes what the drawing knows, and when it may be drawn.
class Action : public Step {
public:
    // An empty change leaves SimState as it is, and an empty valid lets the step run in any state.
    // act is called without a check, so it must be set.
    Action(std::string text, std::function<void(Simulation&)> act,
           std::function<void(SimState&)> change = {},
           std::function<bool(const SimState&)> valid = {})
        : m_text(std::move(text)), m_act(std::move(act)), m_change(std::move(change)),
          m_valid(std::move(valid)) {}

    // RapidCheck asks this again when it shrinks a failing sequence. RC_PRE discards a candidate
    // in which this step no longer fits what the steps before it left.
    void checkPreconditions(const SimState& state) const override {
        const bool valid = !m_valid || m_valid(state);
        RC_PRE(valid);
    }
    // Touches the model alone, so RapidCheck can plan a sequence without running it. The change
    // has to foretell what act does to the windows and the sync, because later steps are drawn
    // from it.
    void apply(SimState& state) const override {
        if (m_change)
            m_change(state);
    }
    // afterStep() comes before the check, so while the sync is online the journals are read after
    // the computers have exchanged files. A journal that broke fails the sequence at this step,
    // not at its end.
    void run(const SimState&, Simulation& simulation) const override {
        m_act(simulation);
        simulation.afterStep();
        const QString problem = simulation.journalProblem();
        if (!problem.isEmpty())
            RC_FAIL(problem.toStdString());
    }
    // The text was built from the drawn values, so a failing sequence prints as a script that can
    // be followed by hand.
    void show(std::ostream& os) const override { os << m_text; }

private:
    std::string m_text;
    std::function<void(Simulation&)> m_act;
    std::function<void(SimState&)> m_change;
    std::function<bool(const SimState&)> m_valid;
};

// Computer 1 with window 1 gives "B'"; window 0 of the same computer is plain "B".
std::string windowName(int computer, int window) {
    return std::string(1, char('A' + computer)) + (window == 0 ? "" : "'");
}

std::string foodName(int food) {
    return Simulation::foods().at(food).toStdString();
}

// The window must still be there when a shrunk sequence lost the step that opened it.
std::function<bool(const SimState&)> hasWindow(int computer, int window) {
    // The state holds a count and window is an index: window 1 needs a count of 2. Both numbers
    // are captured by value because the check outlives this call.
    return [=](const SimState& state) { return window < state.windows[computer]; };
}

// A question put off may be answered on a later day.
Answer drawAnswer() {
    // Marks whose question is put off can stay unsaved past midnight, so "Later" is left out
    // together with that fault. A name absent from KnownFaults counts as drawn, and then all three
    // answers are possible.
    if (!isDrawn(QStringLiteral("unsaved-over-midnight")))
        return *rc::gen::element(Answer::Yes, Answer::No);
    return *rc::gen::element(Answer::Yes, Answer::No, Answer::Later);
}

StepPtr drawMark(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    // The upper bound of inRange is left out, so with one window open this is 0.
    const int w = *rc::gen::inRange(0, state.windows[c]);
    const int food = *rc::gen::inRange(0, int(Simulation::foods().size()));
    return std::make_shared<Action>(
        windowName(c, w) + ": mark " + foodName(food),
        [=](Simulation& sim) {
            // Asked when the step runs, not when it is drawn: the answer depends on the ledger,
            // the clock and the sync, which SimState does not carry in full. A mark that would
            // meet the fault becomes a step that changes nothing.
            if (isDrawn(QStringLiteral("outside-beside-a-mark-apart")) ||
                !sim.markMeetsOutsideApart(c, food))
                sim.mark(c, w, food);
        },
        nullptr, hasWindow(c, w));
}

StepPtr drawTakeBack(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    const int food = *rc::gen::inRange(0, int(Simulation::foods().size()));
    return std::make_shared<Action>(
        windowName(c, w) + ": -1 " + foodName(food),
        [=](Simulation& sim) { sim.takeBack(c, w, food); }, nullptr, hasWindow(c, w));
}

StepPtr drawSave(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    // A weight of 0 takes the fault out of the draw. With 1 the weights add up to 17, so 12 saves
    // in 17 meet no fault.
    const std::size_t afterWrite = isDrawn(QStringLiteral("crash-after-write")) ? 1 : 0;
    const SaveFault fault =
        *rc::gen::weightedElement<SaveFault>({{12, SaveFault::None},
                                              {1, SaveFault::NoSpace},
                                              {1, SaveFault::IoError},
                                              {1, SaveFault::CrashBeforeWrite},
                                              {afterWrite, SaveFault::CrashAfterWrite},
                                              {1, SaveFault::CrashAfterRecord}});
    const Answer answer = drawAnswer();
    // Needed for the text alone. The answer is drawn for every save, but sim.save() uses it only
    // when a crash leads to a new start.
    const bool crashes = fault == SaveFault::CrashBeforeWrite ||
                         fault == SaveFault::CrashAfterWrite ||
                         fault == SaveFault::CrashAfterRecord;
    return std::make_shared<Action>(
        windowName(c, w) + ": save" + faultName(fault) +
            (crashes ? std::string(", new start answers ") + answerName(answer) : ""),
        [=](Simulation& sim) { sim.save(c, w, fault, answer); }, nullptr, hasWindow(c, w));
}

StepPtr drawSaveElsewhere(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    const Answer answer = drawAnswer();
    return std::make_shared<Action>(
        windowName(c, w) + ": save elsewhere, load the journal again (" + answerName(answer) + ")",
        [=](Simulation& sim) { sim.saveElsewhereAndBack(c, w, answer); }, nullptr, hasWindow(c, w));
}

StepPtr drawLoadOther(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    const bool saveFirst = *rc::gen::arbitrary<bool>();
    const Answer answer = drawAnswer();
    return std::make_shared<Action>(
        windowName(c, w) + ": load another journal (save first: " + (saveFirst ? "Да" : "Нет") +
            "), then this one (" + answerName(answer) + ")",
        [=](Simulation& sim) { sim.loadOtherAndBack(c, w, saveFirst, answer); }, nullptr,
        hasWindow(c, w));
}

StepPtr drawPassTime(const SimState&) {
    // Of nine parts, four stay under an hour, three run from an hour to just under a day, and two
    // from one day to 5759 minutes, just under four days.
    const int minutes = *rc::gen::weightedOneOf<int>({{4, rc::gen::inRange(1, 60)},
                                                      {3, rc::gen::inRange(60, 24 * 60)},
                                                      {2, rc::gen::inRange(24 * 60, 4 * 24 * 60)}});
    const bool saveFirst = !isDrawn(QStringLiteral("unsaved-over-midnight"));
    return std::make_shared<Action>("time passes: " + std::to_string(minutes) + " min" +
                                        (saveFirst ? " (saved before midnight)" : ""),
                                    [=](Simulation& sim) { sim.passTime(minutes, saveFirst); });
}

StepPtr drawClockWrong(const SimState&) {
    const int c = *rc::gen::inRange(0, 2);
    // One to four weeks, as 5 is left out.
    const int weeks = *rc::gen::inRange(1, 5);
    const bool saveFirst = !isDrawn(QStringLiteral("unsaved-over-midnight"));
    return std::make_shared<Action>(
        windowName(c, 0) + "'s clock runs " + std::to_string(weeks) + " weeks ahead" +
            (saveFirst ? " (saved first)" : ""),
        [=](Simulation& sim) { sim.setClockWrong(c, weeks, saveFirst); });
}

StepPtr drawClockRight(const SimState&) {
    const int c = *rc::gen::inRange(0, 2);
    // The step has no precondition: a clock that is already right may be set right again.
    const bool saveFirst = !isDrawn(QStringLiteral("unsaved-over-midnight"));
    return std::make_shared<Action>(windowName(c, 0) + "'s clock is set right" +
                                        (saveFirst ? " (saved first)" : ""),
                                    [=](Simulation& sim) { sim.setClockRight(c, saveFirst); });
}

// SimState needs no change, since the crash removes one window and the new start adds one.
StepPtr drawCrash(const SimState& state) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    const Answer answer = drawAnswer();
    return std::make_shared<Action>(
        windowName(c, w) + ": crash; a new start answers " + answerName(answer),
        [=](Simulation& sim) { sim.crashAndStart(c, w, answer); }, nullptr, hasWindow(c, w));
}

StepPtr drawOutsideRewrite(const SimState&) {
    const int c = *rc::gen::inRange(0, 2);
    const int food = *rc::gen::inRange(0, int(Simulation::foods().size()));
    return std::make_shared<Action>(
        windowName(c, 0) + ": another program adds an intake of " + foodName(food),
        [=](Simulation& sim) {
            // The same meeting as in drawMark() from the other side: here the mark came first and
            // the other program's intake would be second.
            if (isDrawn(QStringLiteral("outside-beside-a-mark-apart")) ||
                !sim.outsideMeetsMarkApart(c, food))
                sim.outsideRewrite(c, food);
        });
}

// The caller fixes cut instead of drawing it, so each kind of damage has its own name and weight
// in operations().
StepPtr drawDamage(const SimState& state, bool cut) {
    const int c = *rc::gen::inRange(0, 2);
    const int w = *rc::gen::inRange(0, state.windows[c]);
    return std::make_shared<Action>(
        windowName(c, w) + (cut ? ": the journal is cut short" : ": the journal is garbled") +
            ", save, its copy opened, save",
        [=](Simulation& sim) { sim.damageJournal(c, w, cut); }, nullptr, hasWindow(c, w));
}

// The precondition repeats the availability check in operations(), because a shrunk sequence may
// have lost the step that brought the sync online.
StepPtr drawOffline(const SimState&) {
    return std::make_shared<Action>(
        "sync goes offline", [](Simulation& sim) { sim.goOffline(); },
        [](SimState& s) { s.online = false; }, [](const SimState& s) { return s.online; });
}

StepPtr drawOnline(const SimState&) {
    return std::make_shared<Action>(
        "sync comes online", [](Simulation& sim) { sim.goOnline(); },
        [](SimState& s) { s.online = true; }, [](const SimState& s) { return !s.online; });
}

StepPtr drawOpenWindow(const SimState& state) {
    // The coin is tossed only when both computers have one window. With windows {1, 2} the result
    // is 0, with {2, 1} it is 1. With neither at 1 it would still be 1, so the caller checks
    // oneWindowSomewhere() first.
    const int c =
        state.windows[0] == 1 && (state.windows[1] != 1 || *rc::gen::arbitrary<bool>()) ? 0 : 1;
    const Answer answer = drawAnswer();
    return std::make_shared<Action>(
        windowName(c, 1) + ": a second window opens the journal (" + answerName(answer) + ")",
        [=](Simulation& sim) { sim.openWindow(c, answer); }, [=](SimState& s) { s.windows[c] = 2; },
        [=](const SimState& s) { return s.windows[c] == 1; });
}

StepPtr drawCloseWindow(const SimState& state) {
    // Chooses as drawOpenWindow() does, but among computers with two windows, and relies on
    // twoWindowsSomewhere() in the same way.
    const int c =
        state.windows[0] == 2 && (state.windows[1] != 2 || *rc::gen::arbitrary<bool>()) ? 0 : 1;
    const int w = *rc::gen::inRange(0, 2);
    return std::make_shared<Action>(
        windowName(c, w) + ": closed, saving first",
        [=](Simulation& sim) { sim.closeWindow(c, w); }, [=](SimState& s) { s.windows[c] = 1; },
        [=](const SimState& s) { return s.windows[c] == 2; });
}

// A row of the table that nextStep() draws from. The weight counts relative to the other rows
// available at that moment, and an empty available means the row fits any state.
struct Operation {
    int weight;
    QString name;
    std::function<StepPtr(const SimState&)> draw;
    std::function<bool(const SimState&)> available = {};
};

bool online(const SimState& s) {
    return s.online;
}
bool offline(const SimState& s) {
    return !s.online;
}
bool oneWindowSomewhere(const SimState& s) {
    return s.windows[0] == 1 || s.windows[1] == 1;
}
bool twoWindowsSomewhere(const SimState& s) {
    return s.windows[0] == 2 || s.windows[1] == 2;
}

// Built once, on the first call. In the starting state "online" and "close-window" do not fit, so
// if isDrawn() lets every name through the weights add up to 87, and "mark" takes 30 of them.
const QList<Operation>& operations() {
    static const QList<Operation> all{
        {30, QStringLiteral("mark"), drawMark},
        {8, QStringLiteral("take-back"), drawTakeBack},
        {16, QStringLiteral("save"), drawSave},
        {2, QStringLiteral("save-elsewhere"), drawSaveElsewhere},
        {3, QStringLiteral("load-other"), drawLoadOther},
        {12, QStringLiteral("time"), drawPassTime},
        {1, QStringLiteral("clock-ahead"), drawClockWrong},
        {2, QStringLiteral("clock-right"), drawClockRight},
        {3, QStringLiteral("crash"), drawCrash},
        {3, QStringLiteral("outside-rewrite"), drawOutsideRewrite},
        {1, QStringLiteral("garbled-journal"),
         [](const SimState& s) { return drawDamage(s, false); }},
        {1, QStringLiteral("cut-journal"), [](const SimState& s) { return drawDamage(s, true); }},
        {3, QStringLiteral("offline"), drawOffline, online},
        {3, QStringLiteral("online"), drawOnline, offline},
        {2, QStringLiteral("second-window"), drawOpenWindow, oneWindowSomewhere},
        {2, QStringLiteral("close-window"), drawCloseWindow, twoWindowsSomewhere},
    };
    return all;
}

} // namespace

rc::Gen<StepPtr> nextStep(const SimState& state) {
    // The state is copied into the lambda because the generator runs later, when the caller's
    // reference may be gone. Under exec, each value taken with * can be shrunk.
    return rc::gen::exec([state]() -> StepPtr {
        QList<Operation> drawn;
        int total = 0;
        for (const Operation& operation : operations()) {
            if (!isDrawn(operation.name) || (operation.available && !operation.available(state)))
                continue;
            drawn.append(operation);
            total += operation.weight;
        }
        // The total covers only the rows that passed, so a row left out gives its share to the
        // rest.
        int pick = *rc::gen::inRange(0, total);
        for (const Operation& operation : std::as_const(drawn)) {
            if (pick < operation.weight)
                return operation.draw(state);
            // Moves the pick into the next row's range: 35 passes "mark" (30), becomes 5 and falls
            // within the 8 of "take-back".
            pick -= operation.weight;
        }
        return drawn.constLast().draw(state);
    });
}
