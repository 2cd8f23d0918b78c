// Fuzz target: the NDX and XML readers' fast readings against their byte-by-byte references on
// arbitrary bytes; any difference in the tree or the flags aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/XMLFormat.h"

namespace {

template <class Reader, class Setup>
void Compare(std::string_view bytes, Setup reference) {
    Tolm::Node fast;
    Reader fastReader(&fast);
    fastReader.ReadBuffer(bytes);
    Tolm::Node slow;
    Reader slowReader(&slow);
    reference(slowReader);
    slowReader.ReadBuffer(bytes);
    if (!fast.SameTree(slow) || fastReader.EndedUnfinished() != slowReader.EndedUnfinished() ||
        fastReader.StoppedAtStrayClose() != slowReader.StoppedAtStrayClose()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Compare<Tolm::NDXReader>(bytes, [](Tolm::NDXReader& r) { r.SetSimpleScan(true); });
    Compare<Tolm::XMLReader>(bytes, [](Tolm::XMLReader& r) {
        r.SetSimpleScan(true);
        r.SetAlwaysConvert(true);
    });
    return 0;
}
