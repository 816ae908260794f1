#pragma once

// Many boolean inputs into one output: true wins, and a key that falls back to false hands
// the output to the remaining keys. Subscribers and the successor hear changes of the output
// only. Nothing of a gate is saved.

#include <utility>

#include "framework/pools/Pools.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/core/OrderedMap.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Storage {

template <class T>
class OrGate : public IKeyValueSetter<T, bool>,
               public IGetValue<bool>,
               public ISetValue<bool>,
               public TK::GameBase::ITKPooledObject {
    ENGINE_TYPE(OrGate, IKeyValueSetter<T, bool>, IGetValue<bool>, ISetValue<bool>)
    using Callback = IGetValue<bool>::Callback;

    OrGate() = default;
    OrGate(const OrGate&) = delete;
    OrGate& operator=(const OrGate&) = delete;
    ~OrGate() override = default;

    // Where the output is forwarded, and under which key (none: kept to itself).
    void Initialize(T id, IKeyValueSetter<T, bool>* successor) {
        this->id = std::move(id);
        this->successor = successor;
    }

    // One input.
    void Set(const T& key, const bool& value) override {
        bool output = cachedValue;
        if (value) {
            output = true;
        } else if (bool* held = cache.Find(key); held && *held) {
            *held = false;
            output = AnyInput();
        }
        cache.Set(key, value);
        if (output != cachedValue) Set(output);
    }

    bool Get() const override { return cachedValue; }
    Engine::EventHandlerId Subscribe(Callback callback) override {
        if (!callback) return {};
        return onValueChangedEvent.Add(std::move(callback));
    }
    bool Unsubscribe(Engine::EventHandlerId subscription) override {
        return onValueChangedEvent.Remove(subscription);
    }

    // The output itself, inputs untouched: subscribers, then the successor.
    void Set(const bool& value) override {
        cachedValue = value;
        onValueChangedEvent.Invoke(value);
        if (successor) successor->Set(id, value);
    }

    // Back in a pool: no inputs, output false, told to nobody. Subscribers and the successor
    // are dropped too, so the next owner's gate never calls the previous owner.
    void OnEnterPool() override {
        cache.Clear();
        cachedValue = false;
        onValueChangedEvent.RemoveAll();
        successor = nullptr;
        id = T();
    }

    std::size_t InputCount() const { return cache.Count(); }

private:
    bool AnyInput() const {
        for (const auto& entry : cache)
            if (entry.Value()) return true;
        return false;
    }

    Engine::OrderedMap<T, bool> cache;
    bool cachedValue = false;
    Engine::Event<bool> onValueChangedEvent;
    IKeyValueSetter<T, bool>* successor = nullptr;
    T id{};
};

}  // namespace Brevant::BusinessLogic::Storage
