// The node readers' fast readings and their byte-by-byte references, each as a comparable text:
// the tree (every name or value that is no C string marked) and the flags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/XMLFormat.h"
#include "tests/engine/data/NodeDump.h"

namespace testsupport {

struct Reading {
    std::string tree;
    bool unfinished = false;
    bool strayClose = false;

    bool operator==(const Reading&) const = default;
};

// The tree, with a mark on every name or value that is no C string.
inline std::string DumpMarked(const Tolm::Node& root) {
    std::string out = DumpChildren(root);
    std::vector<const Tolm::Node*> work = {&root};
    while (!work.empty()) {
        const Tolm::Node* node = work.back();
        work.pop_back();
        auto ended = [](std::string_view t) { return t.data()[t.size()] == '\0'; };
        bool ok = ended(node->Name());
        for (const Tolm::NodeAttribute& a : node->Attributes()) {
            ok = ok && ended(a.name) && ended(a.value);
        }
        if (!ok) {
            out += " <unterminated " + std::string(node->Name()) + ">";
        }
        work.insert(work.end(), node->Children().begin(), node->Children().end());
    }
    return out;
}

inline Reading ReadNdx(std::string_view bytes, bool reference) {
    Tolm::Node root;
    Tolm::NDXReader reader(&root);
    reader.SetSimpleScan(reference);
    reader.ReadBuffer(bytes);
    return {DumpMarked(root), reader.EndedUnfinished(), reader.StoppedAtStrayClose()};
}

// convert: line ends converted before the reading, as the reference does, without its byte-by-byte
// scan unless reference is set too.
inline Reading ReadXml(std::string_view bytes, bool reference, bool convert = false) {
    Tolm::Node root;
    Tolm::XMLReader reader(&root);
    reader.SetSimpleScan(reference);
    reader.SetAlwaysConvert(reference || convert);
    reader.ReadBuffer(bytes);
    return {DumpMarked(root), reader.EndedUnfinished(), reader.StoppedAtStrayClose()};
}

}  // namespace testsupport
