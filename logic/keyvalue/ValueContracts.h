#pragma once

// The observable value contracts of flags, switches, red dots and OR gates. Subscriptions are
// tokens: Subscribe answers one (empty for a missing callback), Unsubscribe takes it back.
// Callbacks run on the main thread inside the call that changed the value, by the delivery
// rules of Engine::Event (added during a delivery: first called by the next one; removed
// during a delivery: not called again).

#include <functional>

#include "platform/core/Event.h"
#include "platform/reflection/Type.h"

namespace Brevant::BusinessLogic::Storage {

template <class K, class V>
class IKeyValueGetter {
    ENGINE_TYPE(IKeyValueGetter)
    using Callback = std::function<void(K key, V value)>;
    virtual ~IKeyValueGetter() = default;

    // The stored value, else `defaultValue`.
    virtual V Get(const K& key, const V& defaultValue) const = 0;
    virtual Engine::EventHandlerId Subscribe(const K& key, Callback callback) = 0;
    virtual bool Unsubscribe(const K& key, Engine::EventHandlerId subscription) = 0;
};

template <class K, class V>
class IKeyValueSetter {
    ENGINE_TYPE(IKeyValueSetter)
    virtual ~IKeyValueSetter() = default;
    virtual void Set(const K& key, const V& value) = 0;
};

template <class K, class V>
class IKeyValueMap : public IKeyValueGetter<K, V>, public IKeyValueSetter<K, V> {
    ENGINE_TYPE(IKeyValueMap, IKeyValueGetter<K, V>, IKeyValueSetter<K, V>)
};

template <class T>
class IGetValue {
    ENGINE_TYPE(IGetValue)
    using Callback = std::function<void(T value)>;
    virtual ~IGetValue() = default;

    virtual T Get() const = 0;
    virtual Engine::EventHandlerId Subscribe(Callback callback) = 0;
    virtual bool Unsubscribe(Engine::EventHandlerId subscription) = 0;
};

template <class T>
class ISetValue {
    ENGINE_TYPE(ISetValue)
    virtual ~ISetValue() = default;
    virtual void Set(const T& value) = 0;
};

}  // namespace Brevant::BusinessLogic::Storage
