#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

// Stable min-priority queue: the lowest priority comes out first and equal priorities come out
// in the order they were enqueued. A binary heap keyed by (priority, insertion number), so
// Enqueue and Dequeue are O(log n). Main thread only; no locking.
//
//   PriorityQueue<ICommand*> queue;
//   queue.Enqueue(cmd, cmd->Priority());
//   ICommand* head = queue.Peek();
template <class T>
class PriorityQueue {
public:
    std::size_t Count() const { return heap_.size(); }
    bool Empty() const { return heap_.empty(); }

    void Enqueue(T item, std::int32_t priority) {
        heap_.push_back(Entry{priority, nextSequence_++, std::move(item)});
        SiftUp(heap_.size() - 1);
    }

    // The head: lowest priority, earliest enqueued among equals. The queue must not be empty.
    const T& Peek() const {
        assert(!heap_.empty() && "Peek on an empty PriorityQueue");
        return heap_.front().item;
    }
    T& Peek() {
        assert(!heap_.empty() && "Peek on an empty PriorityQueue");
        return heap_.front().item;
    }
    std::int32_t PeekPriority() const {
        assert(!heap_.empty() && "PeekPriority on an empty PriorityQueue");
        return heap_.front().priority;
    }

    // Removes and returns the head. The queue must not be empty.
    T Dequeue() {
        assert(!heap_.empty() && "Dequeue on an empty PriorityQueue");
        T item = std::move(heap_.front().item);
        RemoveAt(0);
        return item;
    }
    bool TryDequeue(T& out) {
        if (heap_.empty()) return false;
        out = Dequeue();
        return true;
    }

    // Removes the earliest-enqueued entry equal to `item`; false when there is none.
    bool Remove(const T& item) {
        std::size_t found = heap_.size();
        for (std::size_t i = 0; i < heap_.size(); ++i) {
            if (heap_[i].item == item &&
                (found == heap_.size() || heap_[i].sequence < heap_[found].sequence)) {
                found = i;
            }
        }
        if (found == heap_.size()) return false;
        RemoveAt(found);
        return true;
    }

    bool Contains(const T& item) const {
        for (const Entry& e : heap_)
            if (e.item == item) return true;
        return false;
    }

    // Visits every queued item in no particular order (for disposing them before Clear).
    template <class F>
    void ForEach(F&& fn) {
        for (Entry& e : heap_) fn(e.item);
    }

    void Clear() { heap_.clear(); }

private:
    struct Entry {
        std::int32_t priority;
        std::uint64_t sequence;
        T item;
    };

    static bool Before(const Entry& a, const Entry& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
    }

    void SiftUp(std::size_t i) {
        while (i > 0) {
            std::size_t parent = (i - 1) / 2;
            if (!Before(heap_[i], heap_[parent])) break;
            std::swap(heap_[i], heap_[parent]);
            i = parent;
        }
    }

    void SiftDown(std::size_t i) {
        const std::size_t n = heap_.size();
        for (;;) {
            std::size_t best = i;
            const std::size_t l = 2 * i + 1, r = 2 * i + 2;
            if (l < n && Before(heap_[l], heap_[best])) best = l;
            if (r < n && Before(heap_[r], heap_[best])) best = r;
            if (best == i) return;
            std::swap(heap_[i], heap_[best]);
            i = best;
        }
    }

    void RemoveAt(std::size_t i) {
        if (i + 1 != heap_.size()) {
            std::swap(heap_[i], heap_.back());
            heap_.pop_back();
            // The moved entry may belong above or below its new place.
            SiftDown(i);
            SiftUp(i);
        } else {
            heap_.pop_back();
        }
    }

    std::vector<Entry> heap_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace Engine
