/*
 * Keeps a flat array of item sizes and a Fenwick tree of partial sums in step. Changing one size
 * adds the difference along O(log n) nodes, while changes of the count rebuild the tree in one
 * pass. Position queries read the sums from the tree alone, so a write to sizes_ must reach tree_
 * before the next query.
 */
#include "platform/lists/ItemSizes.h"

#include <algorithm>
#include <cassert>

namespace Engine {

void ItemSizes::Reset(int count, float size) {
    sizes_.assign(static_cast<std::size_t>(std::max(count, 0)), size);
    Rebuild();
}

void ItemSizes::Insert(int index, int count, float size) {
    assert(index >= 0 && index <= Count() && count >= 0);
    sizes_.insert(sizes_.begin() + index, static_cast<std::size_t>(count), size);
    Rebuild();
}

void ItemSizes::Remove(int index, int count) {
    assert(index >= 0 && count >= 0 && index + count <= Count());
    sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
    Rebuild();
}

void ItemSizes::Set(int index, float size) {
    const double delta = double(size) - double(sizes_.at(static_cast<std::size_t>(index)));
    sizes_[static_cast<std::size_t>(index)] = size;
    if (delta == 0) return;
    // The step is the lowest set bit of i: index 4 updates nodes 5, 6, 8 and so on.
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

double ItemSizes::Start(int index) const {
    assert(index >= 0 && index <= Count());
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(index); i > 0; i &= i - 1) sum += tree_[i];
    return sum;
}

int ItemSizes::IndexAt(double offset) const {
    if (sizes_.empty()) return -1;
    // Descend the tree: the largest position whose prefix sum is <= offset.
    std::size_t pos = 0;
    double left = offset;
    for (std::size_t step = static_cast<std::size_t>(highBit_); step > 0; step >>= 1) {
        const std::size_t next = pos + step;
        // Sizes 10, 20, 30 and offset 30: step 2 takes node 2 (sum 30), step 1 refuses node 3,
        // giving item 2.
        if (next < tree_.size() && tree_[next] <= left) {
            pos = next;
            left -= tree_[next];
        }
    }
    return std::clamp(static_cast<int>(pos), 0, Count() - 1);
}

void ItemSizes::Rebuild() {
    const std::size_t n = sizes_.size();
    tree_.assign(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) {
        tree_[i] += sizes_[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) tree_[parent] += tree_[i];
    }
    highBit_ = 1;
    while (static_cast<std::size_t>(highBit_) * 2 <= n) highBit_ *= 2;
}

}  // namespace Engine
