#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/DeliveryList.h"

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

// Ordered callback list (frame phases, application callbacks). Delivery follows the contract of
// DeliveryList (platform/core/DeliveryList.h): callbacks run by ascending `order`, then in the
// order they were added; one removed is not called afterwards; one added during delivery is first
// called by the next Invoke (in its place by order); Invoke nests. Destroying the list during a
// delivery ends that delivery: nobody else is called.
template <class... Args>
class HookList {
public:
    using Callback = std::function<void(Args...)>;

    HookList() : state_(std::make_shared<State>()) {}
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;
    ~HookList() {
        if (state_->list.Delivering()) state_->list.StopAndRelease(state_);
    }

    HookConnection Add(Callback callback, int order = 0) {
        State& s = *state_;
        const std::uint64_t id = ++s.nextId;
        s.list.Add(Entry{id, order, std::move(callback)});
        std::weak_ptr<State> weak = state_;
        return HookConnection([weak, id] {
            if (auto st = weak.lock()) st->list.RemoveFirst([id](const Entry& e) { return e.id == id; });
        });
    }

    void Invoke(Args... args) {
        // A callback may destroy this HookList: the state then outlives it until the delivery ends.
        state_->list.Deliver([&](Entry& e) { e.callback(args...); });
    }

    std::size_t Size() const { return state_->list.Size(); }
    bool Empty() const { return Size() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        int order;
        Callback callback;
    };
    struct ByOrder {
        bool operator()(const Entry& a, const Entry& b) const { return a.order < b.order; }
    };
    struct State {
        DeliveryList<Entry, ByOrder> list;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
