// State programs: a table of small programs, the updates they run and the actions they do.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/Node.h"
#include "engine/data/ParamSet.h"
#include "framework/state/StateListener.h"
#include "framework/state/StateMachine.h"
#include "framework/state/StateTable.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

namespace {

// Records every action as "update:name" and answers the conditions "Yes" and "No"; the action
// "Goto" changes the state at once, from inside the run.
class Recorder : public StateListener {
public:
    // A "+flag" in the log means that "Once" or "Not" was still among the parameters when the
    // action ran, so the table had not taken it out as a flag.
    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override {
        if (!log.empty()) {
            log += ' ';
        }
        log += std::to_string(update) + ":" + name.ToString();
        if (params.Has(Tolm::NameKey("Once")) || params.Has(Tolm::NameKey("Not"))) {
            log += "+flag";
        }
        // The action is logged before the state changes, so "Goto" itself shows up under the
        // update that ran it.
        if (name == Tolm::NameKey("Goto") && machine != nullptr) {
            machine->ChangeState(params.GetName(Tolm::NameKey("Name"), Tolm::NameKey()));
        }
        if (name == Tolm::NameKey("Join") && machine != nullptr && joining != nullptr) {
            machine->AddResident(joining);
        }
    }
    // Only "Yes" holds; every other name that reaches the listener fails. The names are kept in
    // the order asked, each followed by a space.
    bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) override {
        asked += name.ToString() + " ";
        if (params.Has(Tolm::NameKey("Not"))) {
            asked += "+flag ";
        }
        return name == Tolm::NameKey("Yes");
    }

    std::string log;
    std::string asked;
    // Set by the test, not counted here; a test that leaves it alone logs its actions under 0.
    int update = 0;
    // While null, "Goto" and "Join" are logged but do nothing else.
    StateMachine* machine = nullptr;
    const StateTable* joining = nullptr;  // the table "Join" adds residents from
};

// The table of an XML text whose top-level element is the "State" node.
void ReadProgram(const std::string& xml, StateTable& table) {
    // The folder and the node tree both end with this function, so the table must not refer to
    // them after Read. The table is an out parameter because ASSERT_TRUE needs a function
    // returning void; a failure there leaves only this function, not the calling test.
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Program.xml", xml);
    Tolm::Node root;
    ASSERT_TRUE(root.Load((dir / "Program.xml").c_str()));
    table.Read(root.FindChild("State"));
}

// One program and what is expected after the given number of updates. The frame count is that of
// the current state, so it is 0 right after a change.
struct ProgramCase {
    const char* name;
    const char* program;
    int updates;
    const char* actions;  // "update:action" in order
    const char* state;    // the current state afterwards ("" none)
    int frameCount;
    const char* pending;  // "" none
};

// The count goes up at the end of an update, so Frame='3' first holds on the fourth, when it reads
// 3. In the re-entry case A runs on update 1, the state restarts at the end of update 2, and A
// runs again on update 3. In the resident case the count reaches 2 on update 3, restarts after
// update 4 and reaches 2 again on update 7, giving "3:F 4:F 7:F".
const ProgramCase kCases[] = {
    {"once transition runs on the first update only", "<State><Root><A /></Root></State>", 3, "1:A", "Root", 3, ""},
    {"Once false runs on every update", "<State><Root><A Once='false' /></Root></State>", 3, "1:A 2:A 3:A", "Root", 3,
     ""},
    {"Once counts only in lower case", "<State><Root><A Once='False' /><B Once='TRUE' /></Root></State>", 2,
     "1:A+flag 1:B+flag", "Root", 2, ""},
    {"Frame 0 holds at once, Frame 3 from the fourth update",
     "<State><Root><Z><Frame Frame='0' /></Z><T><Frame Frame='3' /></T></Root></State>", 5, "1:Z 4:T", "Root", 5, ""},
    {"Frame without a value holds at once", "<State><Root><Z><Frame /></Z></Root></State>", 1, "1:Z", "Root", 1, ""},
    {"the change happens at the end of the update and the new state starts next update",
     "<State><Root><State Name='Next' /><A Once='false' /></Root><Next><B><Frame Frame='0' /></B></Next></State>", 2,
     "1:A 2:B", "Next", 1, ""},
    {"the first request of an update wins",
     "<State><Root><State Name='First' /><State Name='Second' /></Root><First /><Second /></State>", 1, "", "First", 0,
     ""},
    {"End holds while a change is pending; Not End while none is",
     "<State><Root><N><End Not='true' /></N><State Name='Next' /><E><End /></E><M><End Not='true' /></M></Root>"
     "<Next /></State>",
     1, "1:N 1:E", "Next", 0, ""},
    {"State tests the current state name",
     "<State><Root><Y><State Name='Root' /></Y><N><State Name='Other' /></N><Q><State Name='Other' Not='true' /></Q>"
     "</Root></State>",
     1, "1:Y 1:Q", "Root", 1, ""},
    {"re-entering the state resets its fired bits and its frame count",
     "<State><Root><A /><State Name='Root'><Frame Frame='1' /></State></Root></State>", 3, "1:A 3:A", "Root", 1, ""},
    {"an unknown state stays pending and blocks later requests",
     "<State><Root><State Name='Nowhere' /><E Once='false'><End /></E><State Name='Next' Once='false' /></Root>"
     "<Next /></State>",
     3, "1:E 2:E 3:E", "Root", 3, "Nowhere"},
    {"a State action without a name or with a typed name requests nothing",
     "<State><Root><State /><State Name='1' /><State Name='true' /><E><End /></E><A /></Root><1 /></State>", 2, "1:A",
     "Root", 2, ""},
    {"residents run before the current state and see its name",
     "<State><Resident><R Once='false'><State Name='Second' /></R></Resident>"
     "<Root><A /><State Name='Second' /></Root><Second><B Once='false' /></Second></State>",
     3, "1:A 2:R 2:B 3:R 3:B", "Second", 2, ""},
    {"a resident's Frame is the current state's frame count",
     "<State><Resident><F Once='false'><Frame Frame='2' /></F></Resident><Root><State Name='Root'>"
     "<Frame Frame='3' /></State></Root></State>",
     7, "3:F 4:F 7:F", "Root", 3, ""},
    {"a resident once-transition fires once in the machine's life",
     "<State><Resident><R /></Resident><Root><State Name='Root' /></Root></State>", 3, "1:R", "Root", 0, ""},
    {"without Root only the residents run",
     "<State><Resident><R Once='false' /></Resident><Other><A /></Other></State>", 2, "1:R 2:R", "", 0, ""},
    {"of two names sharing 8 characters the first stays",
     "<State><Root><State Name='LongStateB' /></Root><LongStateA><X /></LongStateA><LongStateB><Y /></LongStateB>"
     "</State>",
     2, "2:X", "LongStat", 1, ""},
    {"listener conditions, Not, and the first failure ends the check",
     "<State><Root><A><Yes /><No Not='true' /></A><B><No /><Yes /></B><C><Yes Not='false' /><Yes Not='TRUE' /></C>"
     "</Root></State>",
     1, "1:A 1:C", "Root", 1, ""},
    {"a change made by the listener during the run ends the old state's run",
     "<State><Root><Goto Name='Next' /><A /></Root><Next><B><Frame Frame='0' /></B><C><Frame Frame='1' /></C></Next>"
     "</State>",
     3, "1:Goto 2:B 3:C", "Next", 2, ""},
};

// GoogleTest finds this through the argument's namespace and prints the case's name in failures
// instead of the struct's raw bytes, so it must stay beside ProgramCase.
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

class StateProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(StateProgram, RunsAsExpected) {
    const ProgramCase& c = GetParam();
    // The table and listener are declared before the machine and so outlive it, which matters
    // because Init is given their addresses.
    StateTable table;
    ReadProgram(c.program, table);
    Recorder listener;
    StateMachine machine;
    // Must be set before the updates, or the "Goto" case would log its action without changing the
    // state.
    listener.machine = &machine;
    machine.Init(&table, &listener);
    // The listener's own counter is the loop variable, so each logged action carries the number of
    // the update running it, starting at 1.
    for (listener.update = 1; listener.update <= c.updates; ++listener.update) {
        machine.Update();
    }
    EXPECT_EQ(listener.log, c.actions);
    EXPECT_EQ(machine.GetStateName(), Tolm::NameKey(c.state));
    EXPECT_EQ(machine.GetFrameCount(), c.frameCount);
    EXPECT_EQ(machine.GetPendingState(), Tolm::NameKey(c.pending));
    EXPECT_EQ(machine.IsChangePending(), c.pending[0] != '\0');
}

// These run under the suite name "Programs/StateProgram", so the plain tests below can use the
// name StateProgram without clashing with the fixture class.
INSTANTIATE_TEST_SUITE_P(Programs, StateProgram, ::testing::ValuesIn(kCases), testsupport::CaseName());

TEST(StateProgram, ConditionsAskTheListenerInOrderWithoutTheirFlags) {
    StateTable table;
    ReadProgram("<State><Root><A><Yes /><No Not='true' /></A><B><No /><Yes /></B></Root></State>", table);
    Recorder listener;
    StateMachine machine;
    machine.Init(&table, &listener);
    machine.Update();
    // A asks both of its conditions: "No" answers false and its Not turns that into a pass. B
    // stops at its own "No", so its "Yes" is never asked. No "+flag" appears because Not was
    // removed from the parameters.
    EXPECT_EQ(listener.asked, "Yes No No ");
}

TEST(StateProgram, ChangeStateFromOutside) {
    StateTable table;
    ReadProgram("<State><Root><A Once='false' /></Root><Hit><B /></Hit></State>", table);
    Recorder listener;
    StateMachine machine;
    machine.Init(&table, &listener);
    machine.Update();
    machine.Update();
    // Unlike a State action naming an unknown state, which stays pending, a direct call leaves no
    // request behind.
    machine.ChangeState("Nowhere");  // unknown: nothing changes
    EXPECT_EQ(machine.GetStateName(), Tolm::NameKey("Root"));
    EXPECT_EQ(machine.GetFrameCount(), 2);
    EXPECT_FALSE(machine.IsChangePending());
    // Takes effect at once instead of at the end of an update, so the count is back to 0 before
    // the next Update.
    machine.ChangeState("Hit");
    EXPECT_EQ(machine.GetFrameCount(), 0);
    // The first two updates ran with the counter untouched, hence the two "0:A" entries; this one
    // is numbered to tell it apart.
    listener.update = 3;
    machine.Update();
    EXPECT_EQ(listener.log, "0:A 0:A 3:B");
}

TEST(StateProgram, ResidentsFromASecondTable) {
    StateTable table;
    StateTable shared;
    ReadProgram("<State><Root /></State>", table);
    ReadProgram("<State><Resident><S Once='false' /></Resident></State>", shared);
    Recorder listener;
    StateMachine machine;
    machine.Init(&table, &listener);
    EXPECT_EQ(machine.GetResidentCount(), 0);
    // Adds the residents of another table to the machine, while the states still come from the
    // table given to Init. The two calls after it add nothing, so the count stays at 1.
    machine.AddResident(&shared);
    machine.AddResident(&table);  // no "Resident" there
    machine.AddResident(nullptr);
    EXPECT_EQ(machine.GetResidentCount(), 1);
    listener.update = 1;
    machine.Update();
    EXPECT_EQ(listener.log, "1:S");
}

TEST(StateProgram, AResidentAddedDuringAnUpdateRunsFromTheNext) {
    StateTable table;
    ReadProgram("<State><Resident><Join Once='false' /></Resident><Root /></State>", table);
    Recorder listener;
    StateMachine machine;
    listener.machine = &machine;
    // The resident adds its own table again, so every run of it puts one more copy of itself into
    // the machine.
    listener.joining = &table;
    machine.Init(&table, &listener);
    for (listener.update = 1; listener.update <= 3; ++listener.update) {
        // An update has to stop at the residents present when it began. Going on into the new ones
        // would never end, as each of them adds another.
        machine.Update();
    }
    // Each resident adds one more every update: 1, 2 and then 4 of them run.
    EXPECT_EQ(listener.log, "1:Join 2:Join 2:Join 3:Join 3:Join 3:Join 3:Join");
    // The four residents that ran in the third update each added one, and those four have not run
    // yet.
    EXPECT_EQ(machine.GetResidentCount(), 8);
}

TEST(StateProgram, EmptyAndMissingPrograms) {
    StateTable table;
    // A null node gives an empty table, not an error, and the machine below must accept such a
    // table.
    table.Read(nullptr);
    EXPECT_EQ(table.GetStateCount(), 0);
    StateMachine idle;
    idle.Update();  // never initialised
    Recorder listener;
    StateMachine machine;
    machine.Init(&table, &listener);
    machine.Update();
    EXPECT_TRUE(machine.GetStateName().IsZero());
    // An update without a current state does not count frames.
    EXPECT_EQ(machine.GetFrameCount(), 0);
    // The same machine is initialised a second time, now without any table; updating it must still
    // do nothing.
    machine.Init(nullptr, &listener);
    machine.Update();
    EXPECT_EQ(listener.log, "");
}

TEST(StateTable, ReadKeepsOrderAndTakesTheFlagsOut) {
    StateTable table;
    ReadProgram(
        "<State><Root><Move Speed='2' Once='false'><Near Range='30' Not='true' /><Frame Frame='5' /></Move>"
        "<Fire Not='true' /></Root><Root><Other /></Root></State>",
        table);
    // The second "Root" is dropped whole, neither replacing the first nor adding to it, which is
    // why only Move and Fire are found below.
    EXPECT_EQ(table.GetStateCount(), 1);
    const StateDef* root = table.Find("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transitions.size(), 2u);
    const StateTransition& move = *root->transitions[0];
    EXPECT_EQ(move.action, Tolm::NameKey("Move"));
    EXPECT_FALSE(move.once);
    // Once is now held in the transition's own field and is gone from the parameters, so the
    // listener sees only the program's real ones, such as Speed.
    EXPECT_FALSE(move.params.Has("Once"));
    EXPECT_FLOAT_EQ(move.params.GetFloat("Speed", 0.0f), 2.0f);
    ASSERT_EQ(move.conditions.size(), 2u);
    EXPECT_EQ(move.conditions[0]->name, Tolm::NameKey("Near"));
    EXPECT_TRUE(move.conditions[0]->notFlag);
    // Conditions treat Not the same way: the flag moves into notFlag and Range stays behind.
    EXPECT_FALSE(move.conditions[0]->params.Has("Not"));
    EXPECT_FLOAT_EQ(move.conditions[0]->params.GetFloat("Range", 0.0f), 30.0f);
    EXPECT_FALSE(move.conditions[1]->notFlag);
    // "Not" on a transition is an ordinary parameter.
    const StateTransition& fire = *root->transitions[1];
    // Fire gives no Once, so this is the default: a transition fires once unless told otherwise.
    EXPECT_TRUE(fire.once);
    EXPECT_TRUE(fire.params.Has("Not"));
    // "Other" is only an action inside the dropped "Root", so it must not turn up as a state.
    EXPECT_EQ(table.Find("Other"), nullptr);
}

}  // namespace
