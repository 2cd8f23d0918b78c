// DeleteIf: ends and removes the owned elements of a list that a test picks, keeping the order of the rest.
#pragma once

#include <vector>

// In place, without a temporary buffer: lists of effects are walked every frame.
// dispose ends a picked element (delete unless told otherwise). List: a std::vector of
// pointers or a list with the same size, [] and shrinking resize.
template <class List, class Pred, class Dispose>
void DeleteIf(List& list, Pred pick, Dispose dispose) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        auto* item = list[i];
        if (pick(item)) {
            dispose(item);
        } else {
            list[kept++] = item;
        }
    }
    list.resize(kept);
}

template <class T, class Pred>
void DeleteIf(std::vector<T*>& list, Pred pick) {
    DeleteIf(list, pick, [](T* item) { delete item; });
}
