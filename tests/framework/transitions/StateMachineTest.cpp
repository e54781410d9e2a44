/*
 * Runs small state machines whose actions write to a log, and compares that log with the expected
 * order of start, update and stop. The fixture gives FadeIn and Loading logging actions, Idle
 * none, and leaves FadeOut unregistered, so one machine serves the ordinary, the silent and the
 * unknown case.
 */
#include "framework/transitions/StateMachine.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Phase { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };
auto EnumNames(Phase) {
    // Static, so the span returned below stays valid after the call.
    static constexpr std::pair<Phase, std::string_view> names[] = {
        {Phase::Idle, "Idle"}, {Phase::FadeIn, "FadeIn"}, {Phase::Loading, "Loading"}, {Phase::FadeOut, "FadeOut"}};
    return std::span(names);
}

using Machine = Halcor::StateMachine<Phase>;
using Strings = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        for (Phase phase : {Phase::FadeIn, Phase::Loading}) {
            // Uses the value as a position in the table, so the names must stay in order of value
            // from 0.
            std::string name(EnumNames(phase)[static_cast<std::size_t>(phase)].second);
            machine.AddState(
                phase, [this, name] { log.push_back(name + " start"); }, [this, name] { log.push_back(name + " update"); },
                [this, name] { log.push_back(name + " stop"); });
        }
        machine.AddState(Phase::Idle);
    }
    Machine machine;
    Strings log;
};

TEST_F(StateMachineTest, ChangingStopsTheOldStateAndStartsTheNew) {
    machine.SetCurrentState(Phase::FadeIn);
    machine.Update();
    machine.SetCurrentState(Phase::Loading);
    EXPECT_EQ(log, (Strings{"FadeIn start", "FadeIn update", "FadeIn stop", "Loading start"}));
    EXPECT_EQ(machine.ToString(), "Loading");
}

TEST_F(StateMachineTest, ChangingToTheCurrentStateStopsAndStartsItAgain) {
    machine.SetCurrentState(Phase::FadeIn);
    machine.SetCurrentState(Phase::FadeIn);
    EXPECT_EQ(log, (Strings{"FadeIn start", "FadeIn stop", "FadeIn start"}));
}

TEST_F(StateMachineTest, StateWithoutActionsDoesNothing) {
    machine.SetCurrentState(Phase::Idle);
    machine.Update();
    machine.SetCurrentState(Phase::Idle);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
}

TEST_F(StateMachineTest, UnknownStateFailsAfterTheOldStateStopped) {
    machine.SetCurrentState(Phase::Loading);
    EXPECT_THROW(machine.SetCurrentState(Phase::FadeOut), std::invalid_argument);
    // The old state's stop has run, yet Loading stays current because the failed change did not
    // replace it.
    EXPECT_EQ(log, (Strings{"Loading start", "Loading stop"}));
    EXPECT_EQ(machine.CurrentState(), Phase::Loading);
}

TEST_F(StateMachineTest, StartActionMayChangeStateAgain) {
    // The inner change must be the one that lasts: if the outer call set FadeOut after the start
    // action returned, Idle would be lost.
    machine.AddState(Phase::FadeOut, [this] { machine.SetCurrentState(Phase::Idle); });
    machine.SetCurrentState(Phase::FadeOut);
    EXPECT_EQ(machine.CurrentState(), Phase::Idle);
}

TEST_F(StateMachineTest, SubMachineStartsAtItsStateAndIsUpdatedByTheOuterOne) {
    Halcor::StateMachine<int> outer;
    outer.AddState(1, machine, Phase::FadeIn);
    outer.AddState(2);
    outer.SetCurrentState(1);
    outer.Update();
    outer.SetCurrentState(2);
    outer.Update();
    // No stop and no second update: leaving state 1 does not stop the inner machine, and the
    // update in state 2 does not reach it.
    EXPECT_EQ(log, (Strings{"FadeIn start", "FadeIn update"}));
    EXPECT_EQ(machine.CurrentState(), Phase::FadeIn) << "leaving the outer state leaves the inner one as it is";
    EXPECT_EQ(outer.ToString(), "2");
}

}  // namespace
