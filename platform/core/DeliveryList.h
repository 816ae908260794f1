#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Listeners kept in the order they were added.
struct AddOrder {};

// The listener list under every engine mechanism that calls listeners (Event, HookList,
// SignalBus). It owns the delivery contract, so that each mechanism only adds its own
// identity, ownership and calling form. Main thread only.
//
// Delivery contract:
// - a delivery calls the listeners present when it began, in order (with `Less`, by ascending
//   Less order, ties in the order added; otherwise in the order added);
// - a listener added during a delivery is first called by the next delivery (a nested
//   delivery begun after the add counts as a next one, and meets it at the end of the list);
// - a listener removed is never called after its removal, by the running delivery, an outer
//   one or a later one;
// - removal during a delivery leaves a tombstone; tombstones go after the outermost delivery
//   ends (normally or by an exception), and only then are the removed listeners destroyed, so a
//   running listener may remove itself and go on using its captures;
// - deliveries may nest;
// - an owner that goes away during a delivery ends it (StopAndRelease): nobody else is called,
//   and the list lives on until the outermost delivery returns.
// A removed listener is destroyed after the list is consistent again: its destructor may use
// the list.
template <class T, class Less = AddOrder>
class DeliveryList {
public:
    static constexpr bool kOrdered = !std::is_same_v<Less, AddOrder>;

    DeliveryList() = default;
    DeliveryList(const DeliveryList&) = delete;
    DeliveryList& operator=(const DeliveryList&) = delete;

    // Adds a listener and returns it (it stays at this address until it is removed).
    T& Add(T value) {
        auto slot = std::make_unique<Slot>(Slot{std::move(value), false});
        T& added = slot->value;
        bool placed = false;
        if constexpr (kOrdered) {
            if (depth_ == 0) {
                auto pos = std::upper_bound(slots_.begin(), slots_.end(), added,
                                            [](const T& v, const SlotPtr& s) { return Less{}(v, s->value); });
                slots_.insert(pos, std::move(slot));
                placed = true;
            } else {
                unsorted_ = true;  // put in place at the prune
            }
        }
        // Otherwise past the running deliveries' end.
        if (!placed) slots_.push_back(std::move(slot));
        ++live_;
        return added;
    }

    // Calls `call(T&)` for each listener of the contract above. When `call` returns bool,
    // false drops the listener (one that can never be called again, such as one whose
    // receiver is gone).
    template <class Call>
    void Deliver(Call&& call) {
        const std::size_t count = slots_.size();
        Depth depth(*this);
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = *slots_[i];  // on the heap: stays put while listeners add
            if (slot.removed) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Call&, T&>, bool>) {
                if (!call(slot.value)) Tombstone(slot);
            } else {
                call(slot.value);
            }
        }
    }

    bool Delivering() const { return depth_ > 0; }

    // For an owner that goes away during a delivery: stops the running deliveries and keeps
    // `keeper` (what owns this list) until the outermost one returns. Call it only while
    // Delivering(); otherwise the owner frees the list itself.
    void StopAndRelease(std::shared_ptr<void> keeper) {
        for (auto& slot : slots_)
            if (!slot->removed) Tombstone(*slot);  // what the running deliveries skip
        keeper_ = std::move(keeper);
    }

    // Removes the first (oldest) listener that matches; false when none does.
    template <class Pred>
    bool RemoveFirst(Pred&& match) {
        for (auto& slot : slots_) {
            if (!slot->removed && match(std::as_const(slot->value))) {
                RemoveSlot(*slot);
                return true;
            }
        }
        return false;
    }
    // Removes the most recently added listener that matches.
    template <class Pred>
    bool RemoveLast(Pred&& match) {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            if (!(*it)->removed && match(std::as_const((*it)->value))) {
                RemoveSlot(**it);
                return true;
            }
        }
        return false;
    }
    // Removes every listener that matches; returns how many.
    template <class Pred>
    std::size_t RemoveIf(Pred&& match) {
        std::size_t removed = 0;
        for (auto& slot : slots_)
            if (!slot->removed && match(std::as_const(slot->value))) Tombstone(*slot), ++removed;
        PruneIfIdle();
        return removed;
    }
    std::size_t Clear() {
        return RemoveIf([](const T&) { return true; });
    }

    // The most recently added listener that matches, or null.
    template <class Pred>
    const T* FindLast(Pred&& match) const {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
            if (!(*it)->removed && match((*it)->value)) return &(*it)->value;
        return nullptr;
    }
    template <class Pred>
    const T* FindFirst(Pred&& match) const {
        for (const auto& slot : slots_)
            if (!slot->removed && match(slot->value)) return &slot->value;
        return nullptr;
    }
    template <class Pred>
    std::size_t CountIf(Pred&& match) const {
        std::size_t n = 0;
        for (const auto& slot : slots_) n += (!slot->removed && match(slot->value)) ? 1 : 0;
        return n;
    }

    // Listeners not removed.
    std::size_t Size() const { return live_; }
    bool Empty() const { return live_ == 0; }

private:
    struct Slot {
        T value;
        bool removed;
    };
    using SlotPtr = std::unique_ptr<Slot>;

    struct Depth {
        DeliveryList& list;
        explicit Depth(DeliveryList& l) : list(l) { ++list.depth_; }
        ~Depth() {
            if (--list.depth_ != 0) return;
            list.PruneIfIdle();
            // Last: this may free the list itself.
            if (list.keeper_) std::shared_ptr<void> last = std::move(list.keeper_);
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };

    void Tombstone(Slot& slot) {
        slot.removed = true;
        tombstones_ = true;
        --live_;
    }

    void RemoveSlot(Slot& slot) {
        Tombstone(slot);
        PruneIfIdle();
    }

    void PruneIfIdle() {
        if (depth_ != 0 || (!tombstones_ && !unsorted_)) return;
        std::vector<SlotPtr> doomed;
        if (tombstones_) {
            tombstones_ = false;
            auto keep = std::stable_partition(slots_.begin(), slots_.end(), [](const SlotPtr& s) { return !s->removed; });
            doomed.assign(std::make_move_iterator(keep), std::make_move_iterator(slots_.end()));
            slots_.erase(keep, slots_.end());
        }
        if (unsorted_) {
            unsorted_ = false;
            if constexpr (kOrdered)
                std::stable_sort(slots_.begin(), slots_.end(),
                                 [](const SlotPtr& a, const SlotPtr& b) { return Less{}(a->value, b->value); });
        }
        // `doomed` goes here, with the list consistent: a destructor may add or remove.
    }

    std::vector<SlotPtr> slots_;
    std::size_t live_ = 0;
    int depth_ = 0;
    bool tombstones_ = false;
    bool unsorted_ = false;
    std::shared_ptr<void> keeper_;  // the owner's state, when the owner went during a delivery
};

}  // namespace Engine
