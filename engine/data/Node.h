// Node: one element of a data file, with its ordered attributes and owned children.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tolm {

struct NodeAttribute {
    std::string name;
    std::string value;

    friend bool operator==(const NodeAttribute&, const NodeAttribute&) = default;
};

class Node {
public:
    Node() = default;
    explicit Node(std::string_view name) : name_(name) {}
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name.data(), name.size()); }

    // In file order. The parent owns every child.
    std::span<Node* const> Children() { return children_; }
    std::span<const Node* const> Children() const { return {children_.data(), children_.size()}; }
    // Takes ownership; returns the appended child.
    Node* AppendChild(std::unique_ptr<Node> child);
    // Appends a new child of that name and returns it.
    Node* AppendChild(std::string_view name);

    // In file order; names given twice stay twice.
    const std::vector<NodeAttribute>& Attributes() const { return attributes_; }
    // Appends without looking for an attribute of the same name.
    void AddAttribute(const char* name, std::string_view value);
    void AddAttribute(std::string_view name, std::string_view value);

    // The first child named name (ASCII case ignored) after the child `after`,
    // from the first child when after is null; null when none, or when after
    // is not a child of this node.
    Node* FindChild(const char* name, const Node* after = nullptr);
    const Node* FindChild(const char* name, const Node* after = nullptr) const;
    // The value of the first attribute named name (ASCII case ignored), or null.
    std::string* FindAttribute(const char* name);
    const std::string* FindAttribute(const char* name) const;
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

    // Element-by-element equality of name, attributes and children.
    bool SameTree(const Node& other) const;

    // Used by the readers: space for attributes known in advance.
    void ReserveAttributes(size_t count) { attributes_.reserve(count); }

private:
    void DeleteChildren();
    void Swap(Node& other);

    std::string name_;
    std::vector<NodeAttribute> attributes_;
    std::vector<Node*> children_;
};

// The text after the last '.' of the whole path; empty when there is none.
std::string_view PathExtension(const char* path);

}  // namespace Tolm
