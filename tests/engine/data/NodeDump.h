// A compact text of a node tree for test expectations: Name{a=1,b=2}[Child{}[]].
#pragma once

#include <string>

#include "engine/data/Node.h"

namespace testsupport {

inline std::string DumpChildren(const Tolm::Node& node);

inline std::string Dump(const Tolm::Node& node) {
    std::string out = std::string(node.Name()) + "{";
    bool first = true;
    for (const Tolm::NodeAttribute& a : node.Attributes()) {
        out += (first ? "" : ",") + std::string(a.name) + "=" + std::string(a.value);
        first = false;
    }
    out += "}";
    if (!node.Children().empty()) {
        out += "[" + DumpChildren(node) + "]";
    }
    return out;
}

// The children only: what a file holds.
inline std::string DumpChildren(const Tolm::Node& node) {
    std::string out;
    for (const Tolm::Node* child : node.Children()) {
        out += (out.empty() ? "" : " ") + Dump(*child);
    }
    return out;
}

}  // namespace testsupport
