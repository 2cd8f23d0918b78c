// Fuzz target: the XML reader on arbitrary bytes, then everything a loader does
// with the tree; the fast read of CR LF text must equal the converted read.
#include "engine/data/XMLFormat.h"
#include "tests/fuzz/NodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Tolm::Node fast;
    Tolm::XMLReader fastReader(&fast);
    fastReader.ReadBuffer(bytes);
    Tolm::Node converted;
    Tolm::XMLReader convertedReader(&converted);
    convertedReader.SetAlwaysConvert(true);
    convertedReader.ReadBuffer(bytes);
    if (!fast.SameTree(converted) || fastReader.EndedUnfinished() != convertedReader.EndedUnfinished()) {
        std::abort();
    }
    fuzzsupport::CheckTree(fast);
    return 0;
}
