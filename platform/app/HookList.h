#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Owned registration in a HookList: destroying it (or Reset) removes the
// callback. Outliving the list is fine.
class [[nodiscard]] HookConnection {
public:
    HookConnection() = default;
    HookConnection(HookConnection&& other) noexcept : remove_(std::move(other.remove_)) {
        other.remove_ = nullptr;
    }
    HookConnection& operator=(HookConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::move(other.remove_);
            other.remove_ = nullptr;
        }
        return *this;
    }
    HookConnection(const HookConnection&) = delete;
    HookConnection& operator=(const HookConnection&) = delete;
    ~HookConnection() { Reset(); }

    void Reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    bool IsConnected() const { return static_cast<bool>(remove_); }

private:
    template <class...>
    friend class HookList;
    explicit HookConnection(std::function<void()> remove) : remove_(std::move(remove)) {}
    std::function<void()> remove_;
};

// Ordered callback list. Delivery rules:
// - callbacks run by ascending `order`, then in the order they were added;
// - a callback removed during delivery is not called afterwards;
// - one added during delivery is first called on the next Invoke;
// - nested Invoke is allowed; removed entries are pruned after the outermost one.
template <class... Args>
class HookList {
public:
    using Callback = std::function<void(Args...)>;

    HookList() : state_(std::make_shared<State>()) {}
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;
    ~HookList() { assert(state_->invoking == 0 && "HookList destroyed while delivering"); }

    HookConnection Add(Callback callback, int order = 0) {
        State& s = *state_;
        const std::uint64_t id = ++s.nextId;
        auto entry = std::make_unique<Entry>(Entry{id, order, std::move(callback), true});
        if (s.invoking > 0) {
            // Past the running delivery's end, so it is first called next time; sorted after.
            s.entries.push_back(std::move(entry));
            s.unsorted = true;
        } else {
            auto pos = std::upper_bound(s.entries.begin(), s.entries.end(), order,
                                        [](int o, const std::unique_ptr<Entry>& e) { return o < e->order; });
            s.entries.insert(pos, std::move(entry));
        }
        std::weak_ptr<State> weak = state_;
        return HookConnection([weak, id] {
            if (auto st = weak.lock()) st->Remove(id);
        });
    }

    void Invoke(Args... args) {
        State& s = *state_;
        ++s.invoking;
        const std::size_t end = s.entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            // Entries are heap-allocated and only erased after the outermost delivery,
            // so this one stays put even if the callback adds or removes hooks.
            Entry* e = s.entries[i].get();
            if (e->live) e->callback(args...);
        }
        if (--s.invoking == 0) s.Prune();
    }

    std::size_t Size() const {
        return static_cast<std::size_t>(
            std::count_if(state_->entries.begin(), state_->entries.end(),
                          [](const std::unique_ptr<Entry>& e) { return e->live; }));
    }
    bool Empty() const { return Size() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        int order;
        Callback callback;
        bool live;
    };
    struct State {
        std::vector<std::unique_ptr<Entry>> entries;
        std::uint64_t nextId = 0;
        int invoking = 0;
        bool dirty = false;
        bool unsorted = false;

        void Remove(std::uint64_t id) {
            for (auto& e : entries) {
                if (e->id == id && e->live) {
                    e->live = false;  // the callback itself goes at the prune: it may be running now
                    dirty = true;
                }
            }
            if (invoking == 0) Prune();
        }
        void Prune() {
            if (dirty) {
                std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
                dirty = false;
            }
            if (unsorted) {
                std::stable_sort(entries.begin(), entries.end(),
                                 [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                                     return a->order < b->order;
                                 });
                unsorted = false;
            }
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
