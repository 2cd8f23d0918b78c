// DeleteIf: deletes and removes the owned elements of a list that a test picks, keeping the order of the rest.
#pragma once

#include <vector>

// In place, without a temporary buffer: lists of effects are walked every frame.
template <class T, class Pred>
void DeleteIf(std::vector<T*>& list, Pred pick) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        T* item = list[i];
        if (pick(item)) {
            delete item;
        } else {
            list[kept++] = item;
        }
    }
    list.resize(kept);
}
