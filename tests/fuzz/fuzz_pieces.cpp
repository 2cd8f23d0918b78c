// Fuzz target: a piece section read, then every piece asked for a spread of indices.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/sprite/PieceContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "ndx")->ReadBuffer(std::string_view(reinterpret_cast<const char*>(data), size));
    Tolm::PieceContainer pieces;
    pieces.Read(root);
    for (const auto& entry : pieces.Pieces()) {
        for (int index : {-2147483647 - 1, -1, 0, 1, 8, 9, 1000, 2147483647}) {
            entry.second->GetRect(index);
        }
    }
    return 0;
}
