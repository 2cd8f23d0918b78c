// Node tree: look-ups, deep copy and load/save dispatch. Trees from files can be
// arbitrarily deep, so nothing here recurses.
#include "engine/data/Node.h"

#include <cstring>
#include <utility>

#include "engine/core/ShiftJis.h"
#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"

namespace Tolm {

Node::~Node() {
    DeleteChildren();
}

void Node::DeleteChildren() {
    std::vector<Node*> work = std::move(children_);
    children_.clear();
    while (!work.empty()) {
        Node* node = work.back();
        work.pop_back();
        work.insert(work.end(), node->children_.begin(), node->children_.end());
        node->children_.clear();
        delete node;
    }
}

void Node::Clear() {
    DeleteChildren();
    attributes_.clear();
    name_.clear();
}

void Node::Swap(Node& other) {
    name_.swap(other.name_);
    attributes_.swap(other.attributes_);
    children_.swap(other.children_);
}

Node* Node::AppendChild(std::unique_ptr<Node> child) {
    children_.push_back(child.get());
    return child.release();
}

Node* Node::AppendChild(std::string_view name) {
    return AppendChild(std::make_unique<Node>(name));
}

void Node::AddAttribute(const char* name, std::string_view value) {
    AddAttribute(std::string_view(name ? name : ""), value);
}

void Node::AddAttribute(std::string_view name, std::string_view value) {
    attributes_.push_back({std::string(name), std::string(value)});
}

const Node* Node::FindChild(const char* name, const Node* after) const {
    size_t i = 0;
    if (after != nullptr) {
        while (i < children_.size() && children_[i] != after) {
            ++i;
        }
        if (i == children_.size()) {
            return nullptr;
        }
        ++i;
    }
    const char* wanted = name ? name : "";
    for (; i < children_.size(); ++i) {
        if (SjisEqualsNoCase(children_[i]->name_.c_str(), wanted)) {
            return children_[i];
        }
    }
    return nullptr;
}

Node* Node::FindChild(const char* name, const Node* after) {
    return const_cast<Node*>(std::as_const(*this).FindChild(name, after));
}

const std::string* Node::FindAttribute(const char* name) const {
    const char* wanted = name ? name : "";
    for (const NodeAttribute& a : attributes_) {
        if (SjisEqualsNoCase(a.name.c_str(), wanted)) {
            return &a.value;
        }
    }
    return nullptr;
}

std::string* Node::FindAttribute(const char* name) {
    return const_cast<std::string*>(std::as_const(*this).FindAttribute(name));
}

std::string& Node::GetAttribute(std::string& out, const char* name, const char* fallback) const {
    const std::string* value = FindAttribute(name);
    if (value != nullptr) {
        out = *value;
    } else {
        out = fallback ? fallback : "";
    }
    return out;
}

void Node::Copy(const Node& other) {
    if (&other == this) {
        return;
    }
    // Built aside first: other may live inside this tree.
    Node copy;
    copy.name_ = other.name_;
    copy.attributes_ = other.attributes_;
    std::vector<std::pair<const Node*, Node*>> work = {{&other, &copy}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        to->children_.reserve(from->children_.size());
        for (const Node* child : from->children_) {
            Node* made = to->AppendChild(child->name_);
            made->attributes_ = child->attributes_;
            work.push_back({child, made});
        }
    }
    Clear();
    Swap(copy);
}

bool Node::SameTree(const Node& other) const {
    std::vector<std::pair<const Node*, const Node*>> work = {{this, &other}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        if (a->name_ != b->name_ || a->attributes_ != b->attributes_ || a->children_.size() != b->children_.size()) {
            return false;
        }
        for (size_t i = 0; i < a->children_.size(); ++i) {
            work.push_back({a->children_[i], b->children_[i]});
        }
    }
    return true;
}

std::string_view PathExtension(const char* path) {
    if (path == nullptr) {
        return {};
    }
    const char* dot = std::strrchr(path, '.');
    return dot ? std::string_view(dot + 1) : std::string_view();
}

bool Node::Load(const char* path) {
    std::unique_ptr<NodeReader> reader = NodeReader::Create(this, PathExtension(path));
    return reader && reader->Read(path);
}

bool Node::Save(const char* path) const {
    std::unique_ptr<NodeWriter> writer = NodeWriter::Create(this, PathExtension(path));
    return writer && writer->Write(path);
}

}  // namespace Tolm
