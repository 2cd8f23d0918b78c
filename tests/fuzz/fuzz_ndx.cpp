// Fuzz target: the NDX reader on arbitrary bytes, then everything a loader does with the tree.
#include "engine/data/NDXFormat.h"
#include "tests/fuzz/NodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzsupport::FuzzReader<Tolm::NDXReader>(data, size);
}
