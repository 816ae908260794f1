#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Sizes of a list's items along its scroll axis, with prefix sums in a Fenwick tree so that the
// start of an item and the item at an offset are found in O(log n) however long the list is.
// Inserting or removing items rebuilds the tree in O(n); scrolling never does.
class ItemSizes {
public:
    int Count() const { return static_cast<int>(sizes_.size()); }
    void Reset(int count, float size);
    void Insert(int index, int count, float size);
    void Remove(int index, int count);

    float Get(int index) const { return sizes_.at(static_cast<std::size_t>(index)); }
    void Set(int index, float size);

    // Sum of the sizes of the items before `index` (0 <= index <= Count()).
    double Start(int index) const;
    double Total() const { return Start(Count()); }
    // The item covering `offset` (items' sizes only, no spacing): the largest i with Start(i) <= offset,
    // clamped to [0, Count() - 1]; -1 for an empty list.
    int IndexAt(double offset) const;

private:
    void Rebuild();

    std::vector<float> sizes_;
    std::vector<double> tree_;  // 1-based Fenwick tree over sizes_
    int highBit_ = 0;
};

}  // namespace Engine
