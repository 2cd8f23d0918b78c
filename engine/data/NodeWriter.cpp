// Writing a node file: format in memory, prove it reads back, then replace the
// file whole so a failed save never loses the old file.
#include "engine/data/NodeWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/data/NDXFormat.h"
#include "engine/data/Node.h"
#include "engine/data/NodeText.h"
#include "engine/data/Texts.h"
#include "engine/data/XMLFormat.h"
#include "engine/system/FileReplace.h"
#include "engine/system/Log.h"

namespace Tolm {

namespace {

// Written as name = "value" and read back by the tag text parser.
bool IsWritableAttribute(const NodeAttribute& a) {
    // Steps through whole characters, so the second byte of a pair is not tested as a lead byte:
    // 0x83 0x83 passes, while a text ending in a single 0x83 fails.
    auto complete = [](std::string_view text) {
        for (size_t i = 0; i < text.size(); i += IsNodeLeadByte(text[i]) ? 2 : 1) {
            if (IsNodeLeadByte(text[i]) && i + 1 == text.size()) {
                return false;  // would pair with the closing quote
            }
        }
        return true;
    };
    // The lengths 14 and 3 are given because both sets end in a zero byte, which a view made from
    // the bare literal would drop. A value may hold spaces, braces and other separators, since the
    // quotes around it delimit it; a name has no quotes and may not.
    return !a.name.empty() &&
           a.name.find_first_of(std::string_view(" \t\r\n/=\"'{}<>\x1A\0", 14)) == std::string::npos &&
           a.value.find_first_of(std::string_view("\"\x1A\0", 3)) == std::string::npos && complete(a.name) &&
           complete(a.value);
}

}  // namespace

// The writer keeps only the pointer, so target must outlive it. Callers must check for null before
// writing.
std::unique_ptr<NodeWriter> NodeWriter::Create(const Node* target, std::string_view extension) {
    if (extension == "xml") {
        return std::make_unique<XMLWriter>(target);
    }
    if (extension == "ndx") {
        return std::make_unique<NDXWriter>(target);
    }
    return nullptr;
}

// The bytes are complete and checked before ReplaceFile is called, so a refused tree leaves the
// file at path untouched. A refusal logs two lines, the cause and then the failed save; a failed
// replacement logs only the second.
bool NodeWriter::Write(const char* path) {
    std::string bytes;
    if (!WriteText(&bytes)) {
        // An attribute with an empty name but a value still gets the value message; only when both
        // are empty is the element alone reported.
        if (refusedName_.empty() && refusedValue_.empty()) {
            WriteLog(datatext::NodeNameRefused, path, refusedElement_.c_str());
        } else {
            WriteLog(datatext::NodeValueRefused, path, refusedElement_.c_str(), refusedName_.c_str(),
                     refusedValue_.c_str());
        }
        WriteLog(datatext::NodeSaveFailed, path);
        return false;
    }
    if (!ReplaceFile(path, bytes)) {
        WriteLog(datatext::NodeSaveFailed, path);
        return false;
    }
    return true;
}

// On false, out still holds the formatted text, so callers must go by the result and not by
// whether out is empty.
bool NodeWriter::WriteText(std::string* out) {
    // A writer can be used again, so the cause found by an earlier call must not survive into this
    // one.
    refusedElement_.clear();
    refusedName_.clear();
    refusedValue_.clear();
    out->clear();
    Format(out);
    // Nothing is escaped: a quote, 0x1A, a lone lead byte or a separator in a
    // name would change what the file says. Only a file that reads back as the
    // tree is written.
    Node readBack;
    // The derived class supplies the reader for its own file form, so the check uses the same
    // syntax that Open and Close wrote.
    MakeReader(&readBack)->ReadBuffer(*out);
    std::span<const Node* const> want = target_->Children();
    std::span<const Node* const> got = std::as_const(readBack).Children();
    // Only children are compared, because the target's own name and attributes are not written.
    // The count goes first, which keeps got[i] in range in the loop.
    bool same = want.size() == got.size();
    for (size_t i = 0; same && i < want.size(); ++i) {
        same = want[i]->SameTree(*got[i]);
    }
    if (same) {
        return true;
    }
    FindRefused(readBack);
    return false;
}

void NodeWriter::FindRefused(const Node& readBack) {
    // The usual causes first: they name the attribute even when the damage
    // shows only further on.
    std::vector<const Node*> nodes(target_->Children().rbegin(), target_->Children().rend());
    // An explicit stack walks the tree, so deep nesting does not use up the call stack. Children
    // are pushed last to first and therefore pop in file order: for A (with child A1) and B the
    // visits are A, A1, B.
    while (!nodes.empty()) {
        const Node* node = nodes.back();
        nodes.pop_back();
        for (const NodeAttribute& a : node->Attributes()) {
            if (!IsWritableAttribute(a)) {
                refusedElement_ = node->Name();
                refusedName_ = a.name;
                refusedValue_ = a.value;
                return;
            }
        }
        nodes.insert(nodes.end(), node->Children().rbegin(), node->Children().rend());
    }
    // Else the first element, in file order, that did not come back as written.
    std::vector<std::pair<const Node*, const Node*>> work;
    // Pairs each written child with the one at the same position in the tree read back, or with
    // null when fewer came back. The index counts down to 0 without wrapping, and an empty list
    // pushes nothing.
    auto pushChildren = [&work](const Node& a, const Node* b) {
        std::span<const Node* const> ac = a.Children();
        for (size_t i = ac.size(); i-- > 0;) {
            const Node* bi = nullptr;
            if (b != nullptr && i < b->Children().size()) {
                bi = b->Children()[i];
            }
            work.push_back({ac[i], bi});
        }
    };
    pushChildren(*target_, &readBack);
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        // The null test must come first, as a missing partner has no name to compare.
        if (b == nullptr || a->Name() != b->Name()) {
            refusedElement_ = a->Name();
            return;
        }
        const auto& aa = a->Attributes();
        const auto& ba = b->Attributes();
        // With both ends given, std::equal also reports a difference in length, so missing and
        // extra attributes are caught here too.
        if (!std::equal(aa.begin(), aa.end(), ba.begin(), ba.end())) {
            size_t i = 0;
            while (i < aa.size() && i < ba.size() && aa[i] == ba[i]) {
                ++i;
            }
            refusedElement_ = a->Name();
            // The first differing attribute is blamed. If two were written and three came back
            // with the first two equal, i is 2 and the last written one, aa[1], is named. An
            // element written without attributes is reported by its name alone.
            if (!aa.empty()) {
                // Extra attributes came out of the last one.
                const NodeAttribute& cause = aa[i < aa.size() ? i : aa.size() - 1];
                refusedName_ = cause.name;
                refusedValue_ = cause.value;
            }
            return;
        }
        // Only surplus children are tested here. Missing ones get a null partner from pushChildren
        // and are reported when that pair is popped.
        if (a->Children().size() < b->Children().size()) {
            refusedElement_ = a->Name();
            return;
        }
        pushChildren(*a, b);
    }
    // Reached when each written element matches, for example when one top-level element was
    // written and two came back: the surplus has no written partner to blame.
    refusedElement_ = target_->Name();
}

// Turns the tree into Open and Close calls with a stack of steps instead of recursion. For A with
// the single child B the calls are Open A, Open B, Close A.
void NodeWriter::Format(std::string* out) const {
    struct Step {
        const Node* node;
        int depth;
        bool close;
    };
    std::vector<Step> work;
    auto pushChildren = [&work](const Node& node, int depth) {
        std::span<const Node* const> children = node.Children();
        for (size_t i = children.size(); i-- > 0;) {
            work.push_back({children[i], depth, false});
        }
    };
    // The target serves only as a container: its children are the top level of the file, at depth
    // 0.
    pushChildren(*target_, 0);
    while (!work.empty()) {
        Step step = work.back();
        work.pop_back();
        if (step.close) {
            Close(out, *step.node, step.depth);
            continue;
        }
        Open(out, *step.node, step.depth);
        // Close is called only for a node with children, so Open by itself must finish a childless
        // element.
        if (!step.node->Children().empty()) {
            // Pushed before the children, so that it pops after all of them and their descendants.
            work.push_back({step.node, step.depth, true});
            pushChildren(*step.node, step.depth + 1);
        }
    }
}

// depth must not be negative: the cast would turn -1 into a huge count.
void NodeWriter::AppendIndent(std::string* out, int depth) {
    out->append(static_cast<size_t>(depth), '\t');
}

void NodeWriter::AppendNameAndAttributes(std::string* out, const Node& node, int depth) {
    AppendTextMode(out, node.Name());
    size_t count = 0;
    for (const NodeAttribute& a : node.Attributes()) {
        out->push_back(' ');
        AppendTextMode(out, a.name);
        out->append(" = \"");
        AppendTextMode(out, a.value);
        out->push_back('"');
        // Counts only name and value bytes, not the spaces, equals sign and quotes. Attributes of
        // 30 bytes each give 30, 60, 90, so the line breaks after the third. The break falls
        // between attributes, never inside one, and can also follow the last.
        count += a.name.size() + a.value.size();
        if (count >= 80) {
            out->append("\r\n");
            AppendIndent(out, depth + 1);
            count = 0;
        }
    }
}

}  // namespace Tolm
