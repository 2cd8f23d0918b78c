// Shared body of the node file fuzz targets: read, type every attribute, write
// both forms back (the writers prove their own output reads back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Node.h"
#include "engine/data/NodeWriter.h"
#include "engine/data/ParamSet.h"
#include "engine/data/ValueParsers.h"

namespace fuzzsupport {

inline void CheckTree(const Tolm::Node& root) {
    std::vector<const Tolm::Node*> work = {&root};
    while (!work.empty()) {
        const Tolm::Node* node = work.back();
        work.pop_back();
        Tolm::ParamSet params;
        params.Read(node);
        auto terminated = [](std::string_view text) { return text.data()[text.size()] == '\0'; };
        if (!terminated(node->Name())) {
            std::abort();  // names and values are C strings
        }
        for (const Tolm::NodeAttribute& a : node->Attributes()) {
            if (!terminated(a.name) || !terminated(a.value)) {
                std::abort();
            }
            float f[4];
            Tolm::ParseRect(a.value.data(), &f[0], &f[1], &f[2], &f[3]);
            Tolm::ParseColor(a.value.data());
            Tolm::StringToInt(a.value.data());
            if (node->FindAttribute(a.name.data()) == nullptr) {
                std::abort();  // every attribute must be found by its own name
            }
        }
        for (const Tolm::Node* child : node->Children()) {
            if (node->FindChild(child->Name().data()) == nullptr) {
                std::abort();
            }
            work.push_back(child);
        }
    }
    std::string text;
    for (const char* form : {"xml", "ndx"}) {
        auto writer = Tolm::NodeWriter::Create(&root, form);
        writer->WriteText(&text);
    }
    Tolm::Node copy;
    copy.Copy(root);
    if (!copy.SameTree(root)) {
        std::abort();
    }
}

// Reads arbitrary bytes with Reader, then checks the tree.
template <class Reader>
int FuzzReader(const uint8_t* data, size_t size) {
    Tolm::Node root;
    Reader reader(&root);
    reader.ReadBuffer(std::string_view(reinterpret_cast<const char*>(data), size));
    CheckTree(root);
    return 0;
}

}  // namespace fuzzsupport
