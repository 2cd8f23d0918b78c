// Deletion paths of owning containers; the first definition of a name wins.
#pragma once

#include "engine/core/NameKey.h"

namespace Tolm {

template <class T>
void SafeDelete(T*& p) {
    delete p;
    p = nullptr;
}

template <class T>
void DeleteOwnedHolder(T*& p) {
    delete p;
    p = nullptr;
}

// Deletes every value in key order, then empties the map.
template <class V>
void DeleteMapValues(NameKeyMap<V*>& map) {
    for (auto& entry : map) {
        delete entry.second;
    }
    map.clear();
}
template <class V>
void DeleteMapValuesTrivial(NameKeyMap<V*>& map) {
    DeleteMapValues(map);
}
template <class V>
void DeleteMapValuesPlain(NameKeyMap<V*>& map) {
    DeleteMapValues(map);
}

// Deletes every element in list order, then empties the list.
template <class List>
void DeleteListObjects(List& list) {
    for (auto* p : list) {
        delete p;
    }
    list.clear();
}

// Inserts unless the key already holds a value; then the newcomer is deleted.
// Returns whether it was inserted.
template <class V>
bool InsertFirstByKey(NameKeyMap<V*>& map, const NameKey& key, V* record) {
    if (map.Find(key) != nullptr) {
        delete record;
        return false;
    }
    map.emplace(key, record);
    return true;
}
template <class V>
bool InsertFirstByKeyVirtual(NameKeyMap<V*>& map, const NameKey& key, V* object) {
    return InsertFirstByKey(map, key, object);
}

}  // namespace Tolm
