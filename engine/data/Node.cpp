// Node tree: look-ups, deep copy and load/save dispatch. Trees from files can be
// arbitrarily deep, so nothing here recurses.
#include "engine/data/Node.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/core/ShiftJis.h"
#include "engine/data/NodeBuilder.h"
#include "engine/data/NodeReader.h"
#include "engine/data/NodeWriter.h"

namespace Tolm {

// Runs while ownStore_ is still alive: members are destroyed after this body, and the child array
// and store nodes may lie in that store.
Node::~Node() {
    DeleteChildren();
}

// A node without a store gets its own the first time something has to be kept. Otherwise store_
// may point to another node's store, with ownStore_ empty.
NodeStore* Node::Store() {
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<NodeStore>();
        store_ = ownStore_.get();
    }
    return store_;
}

void Node::DeleteChildren() {
    if (childCount_ == 0) {
        return;
    }
    // A tree made only of nodes in this node's own store goes with the store.
    if (ownStore_ && store_ == ownStore_.get() && !ownStore_->HoldsOwners()) {
        // HoldsOwners() is set once a heap child is appended or a store node is about to get a
        // store of its own. Those need a delete or a destructor call, so they take the long way
        // below.
        children_ = nullptr;
        childCount_ = childCapacity_ = 0;
        return;
    }
    // Every node first, parents before children; then each is destroyed after
    // all of its descendants, which may live in its own store.
    std::vector<Node*> work(children_, children_ + childCount_);
    std::vector<Node*> all;
    children_ = nullptr;
    childCount_ = childCapacity_ = 0;
    while (!work.empty()) {
        Node* node = work.back();
        work.pop_back();
        all.push_back(node);
        // If the children are B and C, and C has child D, the order in all is C, D, B. Walked
        // backwards that destroys B, D, C, so D goes before its parent.
        work.insert(work.end(), node->children_, node->children_ + node->childCount_);
        // With the count at zero the node's own destructor finds no children, so it neither
        // recurses nor destroys them twice.
        node->childCount_ = 0;
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Node* node = *it;
        if (!node->inStore_) {
            delete node;
        } else if (node->ownStore_) {
            // The memory belongs to the store, so only the destructor runs, to release the node's
            // own store.
            node->~Node();
        }
        // Other store nodes own nothing: their memory goes with the store.
    }
}

// The children go first because they may lie in the store that is reset last. A store borrowed
// from another node is left untouched.
void Node::Clear() {
    DeleteChildren();
    attributes_ = nullptr;
    attributeCount_ = attributeCapacity_ = 0;
    name_ = NodeText();
    if (ownStore_) {
        ownStore_->Reset();
    }
}

// inStore_ stays behind: it tells how this object's own memory is released, which swapping
// contents doesn't change. store_ and ownStore_ must move together, or store_ would point to a
// store the other node owns.
void Node::Swap(Node& other) {
    std::swap(name_, other.name_);
    std::swap(attributes_, other.attributes_);
    std::swap(attributeCount_, other.attributeCount_);
    std::swap(attributeCapacity_, other.attributeCapacity_);
    std::swap(children_, other.children_);
    std::swap(childCount_, other.childCount_);
    std::swap(childCapacity_, other.childCapacity_);
    std::swap(store_, other.store_);
    std::swap(ownStore_, other.ownStore_);
}

void Node::SetName(std::string_view name) {
    name_ = Store()->Keep(name);
}

void Node::GrowChildren() {
    NodeBuilder::Grow(Store(), children_, childCount_, childCapacity_);
}

// The mark makes DeleteChildren visit this heap node. Ownership is released only after the pointer
// is in the child array.
Node* Node::AppendChild(std::unique_ptr<Node> child) {
    Store()->MarkHoldsOwners();
    AppendChildPointer(child.get());
    return child.release();
}

Node* Node::AppendChild(std::string_view name) {
    Node* child = NodeBuilder::AppendNew(this);
    child->SetName(name);
    return child;
}

void Node::AddAttribute(std::string_view name, std::string_view value) {
    NodeStore* store = Store();
    NodeBuilder::AddAttributeInPlace(this, store->Keep(name), store->Keep(value));
}

// Passing the last result as after steps through the matches: with children a, B, b, the name "b"
// gives B, then b, then null. An after that isn't a child here also gives null.
const Node* Node::FindChild(const char* name, const Node* after) const {
    size_t i = 0;
    if (after != nullptr) {
        while (i < childCount_ && children_[i] != after) {
            ++i;
        }
        if (i == childCount_) {
            return nullptr;
        }
        ++i;
    }
    const char* wanted = name ? name : "";
    for (; i < childCount_; ++i) {
        if (SjisEqualsNoCase(children_[i]->name_.data(), wanted)) {
            return children_[i];
        }
    }
    return nullptr;
}

// as_const picks the const overload; without it this would call itself forever.
Node* Node::FindChild(const char* name, const Node* after) {
    return const_cast<Node*>(std::as_const(*this).FindChild(name, after));
}

// The first match wins when names repeat.
const NodeText* Node::FindAttribute(const char* name) const {
    const char* wanted = name ? name : "";
    for (const NodeAttribute& a : Attributes()) {
        if (SjisEqualsNoCase(a.name.c_str(), wanted)) {
            return &a.value;
        }
    }
    return nullptr;
}

// The fallback is used only when the attribute is absent; one with an empty value gives an empty
// string.
std::string& Node::GetAttribute(std::string& out, const char* name, const char* fallback) const {
    const NodeText* value = FindAttribute(name);
    if (value != nullptr) {
        out.assign(value->data(), value->size());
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
    auto copyOwn = [](const Node& from, Node* to) {
        to->SetName(from.name_);
        NodeBuilder::ReserveAttributes(to, from.attributeCount_);
        for (const NodeAttribute& a : from.Attributes()) {
            to->AddAttribute(a.name, a.value);
        }
    };
    copyOwn(other, &copy);
    std::vector<std::pair<const Node*, Node*>> work = {{&other, &copy}};
    while (!work.empty()) {
        auto [from, to] = work.back();
        work.pop_back();
        for (const Node* child : from->Children()) {
            // All children of a node are appended before any is expanded, so siblings keep their
            // order although work is a stack.
            Node* made = NodeBuilder::AppendNew(to);
            copyOwn(*child, made);
            work.push_back({child, made});
        }
    }
    Clear();
    if (inStore_ && store_ != nullptr) {
        // The swap gives this node a store of its own. The surrounding store must know, or its
        // shortcut would skip this destructor and leak that store. It has to come before the swap,
        // which replaces store_.
        store_->MarkHoldsOwners();
    }
    Swap(copy);
}

bool Node::SameTree(const Node& other) const {
    std::vector<std::pair<const Node*, const Node*>> work = {{this, &other}};
    while (!work.empty()) {
        auto [a, b] = work.back();
        work.pop_back();
        // Equal counts keep the index loops below inside both arrays. Order matters: the same
        // attributes in another order make the trees differ.
        if (a->name_ != b->name_ || a->attributeCount_ != b->attributeCount_ || a->childCount_ != b->childCount_) {
            return false;
        }
        for (uint32_t i = 0; i < a->attributeCount_; ++i) {
            if (!(a->attributes_[i] == b->attributes_[i])) {
                return false;
            }
        }
        for (uint32_t i = 0; i < a->childCount_; ++i) {
            work.push_back({a->children_[i], b->children_[i]});
        }
    }
    return true;
}

// Takes what follows the last dot: "map.old.ndx" gives "ndx". No dot, or a null path, gives an
// empty view. The result points into path and lasts only as long as it does.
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

// The surrounding store is marked before store_ is redirected, as in Copy. The target's name,
// attributes and children aren't cleared here, so nothing still in use may point into its own
// store when that is reset.
NodeStore* NodeBuilder::BeginTree(Node* target) {
    if (target->inStore_ && target->store_ != nullptr) {
        target->store_->MarkHoldsOwners();
    }
    if (!target->ownStore_) {
        target->ownStore_ = std::make_unique<NodeStore>();
    }
    target->store_ = target->ownStore_.get();
    target->ownStore_->Reset();
    return target->store_;
}

// count is the room wanted beyond the attributes already there: with 3 used of 4, asking for 2
// finds 1 free and moves to an array of 5.
void NodeBuilder::ReserveAttributes(Node* node, size_t count) {
    if (count > node->attributeCapacity_ - node->attributeCount_) {
        NodeAttribute* fresh = node->Store()->AllocateArray<NodeAttribute>(node->attributeCount_ + count);
        for (uint32_t i = 0; i < node->attributeCount_; ++i) {
            fresh[i] = node->attributes_[i];
        }
        node->attributes_ = fresh;
        node->attributeCapacity_ = static_cast<uint32_t>(node->attributeCount_ + count);
    }
}

}  // namespace Tolm
