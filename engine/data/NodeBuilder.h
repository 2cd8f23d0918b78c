// NodeBuilder: how the readers fill a tree without copying: nodes and arrays
// come from the target's store, names and values point into the kept text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "engine/data/Node.h"

namespace Tolm {

class NodeBuilder {
public:
    // The cleared target's store, emptied, that the whole file will live in.
    static NodeStore* BeginTree(Node* target);
    // A new nameless node made in the store of parent's tree, appended to parent.
    static Node* AppendNew(Node* parent) { return AppendNew(parent, parent->Store()); }
    // The same where store is known to be that store.
    static Node* AppendNew(Node* parent, NodeStore* store) {
        Node* child = new (store->AllocateArray<Node>(1)) Node();
        child->store_ = store;
        child->inStore_ = true;
        if (parent->childCount_ == parent->childCapacity_) {
            Grow(store, parent->children_, parent->childCount_, parent->childCapacity_);
        }
        parent->children_[parent->childCount_++] = child;
        return child;
    }
    // Back to nameless and without attributes (their texts stay in the store).
    static void ClearNameAndAttributes(Node* node) {
        node->name_ = NodeText();
        node->attributeCount_ = 0;
    }
    // Texts that already live in node's store and are followed by a zero byte.
    static void SetNameInPlace(Node* node, std::string_view name) { node->name_ = name; }
    // A node's attribute list made of exactly count entries, for the caller
    // to construct; the node must have none yet.
    static NodeAttribute* NewAttributesInPlace(Node* node, uint32_t count) {
        return NewAttributesInPlace(node, count, node->Store());
    }
    static NodeAttribute* NewAttributesInPlace(Node* node, uint32_t count, NodeStore* store) {
        NodeAttribute* list = store->AllocateArray<NodeAttribute>(count);
        node->attributes_ = list;
        node->attributeCount_ = node->attributeCapacity_ = count;
        return list;
    }
    // The node's attribute list made of the first count of found, which must have no attributes
    // yet; nothing when count is 0.
    static void NewAttributesInPlace(Node* node, const std::vector<NodeAttribute>& found, size_t count,
                                     NodeStore* store) {
        if (count == 0) {
            return;
        }
        NodeAttribute* list = NewAttributesInPlace(node, static_cast<uint32_t>(count), store);
        const NodeAttribute* from = found.data();
        for (size_t k = 0; k < count; ++k) {
            list[k] = from[k];
        }
    }
    // Room for exactly count attributes, to be filled with AddAttributeInPlace.
    static void ReserveAttributes(Node* node, size_t count);
    static void AddAttributeInPlace(Node* node, std::string_view name, std::string_view value) {
        if (node->attributeCount_ == node->attributeCapacity_) {
            Grow(node->Store(), node->attributes_, node->attributeCount_, node->attributeCapacity_);
        }
        node->attributes_[node->attributeCount_++] = {name, value};
    }

    // Grows a store array to hold at least one more element; the old array
    // stays in the store until it is reset.
    template <class T>
    static void Grow(NodeStore* store, T*& items, uint32_t count, uint32_t& capacity) {
        uint32_t bigger = capacity < 4 ? 4 : capacity * 2;
        T* fresh = store->AllocateArray<T>(bigger);
        for (uint32_t i = 0; i < count; ++i) {
            new (fresh + i) T(items[i]);
        }
        items = fresh;
        capacity = bigger;
    }
    static NodeStore* StoreOf(Node* node) { return node->Store(); }
};

}  // namespace Tolm
