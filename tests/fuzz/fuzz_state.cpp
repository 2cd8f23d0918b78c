// Fuzz target: any bytes as an XML state program, read into a table and run for a while.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/data/ParamSet.h"
#include "framework/state/StateListener.h"
#include "framework/state/StateMachine.h"
#include "framework/state/StateTable.h"

namespace {

// Answers conditions by a hash of the name and the frame, and sometimes changes the state at once.
class FuzzListener : public StateListener {
public:
    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override {
        if ((name.word0 & 3) == 0 && machine != nullptr) {
            machine->ChangeState(params.GetName("Name", Tolm::NameKey()));
        }
        if ((name.word0 & 7) == 1 && machine != nullptr && table != nullptr && machine->GetResidentCount() < 16) {
            machine->AddResident(table);
        }
    }
    bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet&) override {
        return ((name.word0 ^ name.word1) + ++calls) % 3 != 0;
    }

    StateMachine* machine = nullptr;
    const StateTable* table = nullptr;
    unsigned calls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(std::string_view(reinterpret_cast<const char*>(data), size));
    StateTable table;
    table.Read(root.FindChild("State"));
    FuzzListener listener;
    StateMachine machine;
    listener.machine = &machine;
    listener.table = &table;
    machine.Init(&table, &listener);
    for (int i = 0; i < 64; ++i) {
        machine.Update();
    }
    return 0;
}
