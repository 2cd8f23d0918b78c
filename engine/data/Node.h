// Node: one element of a data file, with its ordered attributes and owned children.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/data/NodeStore.h"

namespace Tolm {

// A name or value of a node: Shift-JIS as read, a view into the tree's memory
// that is always followed by a zero byte, so c_str() is a C string. Valid
// until the node is cleared or destroyed.
class NodeText : public std::string_view {
public:
    constexpr NodeText() : std::string_view("", 0) {}
    // text must be followed by a zero byte.
    constexpr NodeText(std::string_view text) : std::string_view(text) {}  // NOLINT(google-explicit-constructor)
    const char* c_str() const { return data(); }
    // Reads like a std::string where one is wanted.
    operator std::string() const { return std::string(data(), size()); }  // NOLINT(google-explicit-constructor)
};

struct NodeAttribute {
    NodeText name;
    NodeText value;

    friend bool operator==(const NodeAttribute& a, const NodeAttribute& b) {
        return a.name == b.name && a.value == b.value;
    }
};

class Node {
public:
    Node() = default;
    explicit Node(std::string_view name) { SetName(name); }
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeText Name() const { return name_; }
    void SetName(std::string_view name);

    // In file order. The parent owns every child.
    std::span<Node* const> Children() { return {children_, childCount_}; }
    std::span<const Node* const> Children() const { return {children_, childCount_}; }
    // Takes ownership; returns the appended child.
    Node* AppendChild(std::unique_ptr<Node> child);
    // Appends a new child of that name and returns it.
    Node* AppendChild(std::string_view name);

    // In file order; names given twice stay twice.
    std::span<const NodeAttribute> Attributes() const { return {attributes_, attributeCount_}; }
    // Appends without looking for an attribute of the same name.
    void AddAttribute(std::string_view name, std::string_view value);

    // The first child named name (ASCII case ignored) after the child `after`,
    // from the first child when after is null; null when none, or when after
    // is not a child of this node.
    Node* FindChild(const char* name, const Node* after = nullptr);
    const Node* FindChild(const char* name, const Node* after = nullptr) const;
    // The value of the first attribute named name (ASCII case ignored), or null.
    const NodeText* FindAttribute(const char* name) const;
    // out = the first value of name, or fallback when there is none; returns out.
    std::string& GetAttribute(std::string& out, const char* name, const char* fallback) const;

    // Reads the "xml" or "ndx" file (by the text after the last '.', exact
    // case) into this node, which becomes a nameless root holding the file's
    // top-level elements. False for another extension (node untouched) or an
    // unopenable file (node left empty).
    bool Load(const char* path);
    // Writes the children (not this node's own name or attributes) in the form
    // the extension names. The old file is replaced only by a complete new one:
    // false, with the old file kept, when anything cannot be written.
    bool Save(const char* path) const;

    // This node becomes a deep copy of other (other may be a descendant).
    void Copy(const Node& other);
    // Deletes children and attributes and empties the name.
    void Clear();

    // Equal names, attributes and children, all the way down.
    bool SameTree(const Node& other) const;

private:
    friend class NodeBuilder;

    NodeStore* Store();
    void DeleteChildren();
    void Swap(Node& other);
    void AppendChildPointer(Node* child) {
        if (childCount_ == childCapacity_) {
            GrowChildren();
        }
        children_[childCount_++] = child;
    }
    void GrowChildren();

    NodeText name_;
    NodeAttribute* attributes_ = nullptr;
    uint32_t attributeCount_ = 0;
    uint32_t attributeCapacity_ = 0;
    Node** children_ = nullptr;
    uint32_t childCount_ = 0;
    uint32_t childCapacity_ = 0;
    // Where this node's texts and arrays live: its own store, or for nodes a
    // reader made, the store of the node the file was read into.
    NodeStore* store_ = nullptr;
    std::unique_ptr<NodeStore> ownStore_;
    bool inStore_ = false;  // the node itself lives in a store: destroyed, never deleted
};

// The text after the last '.' of the whole path; empty when there is none.
std::string_view PathExtension(const char* path);

}  // namespace Tolm
