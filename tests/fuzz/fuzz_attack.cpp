// Fuzz target of the attack file reader: any bytes loaded as an attack file (naming itself or not),
// its sub-attacks followed, and everything released again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/DataFileFuzz.h"
#include "world/attack/AttackData.h"

namespace {

// Every name the data uses is looked up; the chain of sub-attacks is followed a few steps.
void Walk(const AttackData* attack, int depth) {
    if (attack == nullptr || depth > 4) {
        return;
    }
    const AttackParam& p = attack->GetParam();
    attack->FindEffectFile(p.effect);
    attack->FindEffectFile(p.endEffect);
    if (p.end <= 0 && attack->GetReach() != 0.0f) {
        std::abort();  // no life, no reach
    }
    attack->GetStateTable().Find("Fly");
    Walk(attack->FindAttack(p.endAttack), depth + 1);
    Walk(attack->FindAttack(p.hitAttack), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::EnterDataFuzzFolder();
    std::string path = fuzzsupport::WriteDataInput(data, size, "Attack");
    ResourceManager resources;
    if (AttackResource* attack = GetAttackResource(resources, path.c_str())) {
        Walk(attack->Get(), 0);
        attack->Release();
    }
    fuzzsupport::CheckAllReleased(resources);
    return 0;
}
