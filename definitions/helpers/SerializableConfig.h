#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/BaseConfig.h"
#include "framework/config/IConfigGetter.h"
#include "platform/di/Container.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A typed record reference kept by id (the only state: `configId`), with the record cached.
template <class T>
class SerializableConfig {
    ENGINE_TYPE(SerializableConfig)
public:
    virtual ~SerializableConfig() = default;
    void Construct(TK::Interface::IConfigGetter& getter) { configGetter = &getter; }

    // Null for 0; a missing record is asked for again on the next read.
    const T* Value() const {
        if (configId == 0) return nullptr;
        if (config) return config;
        if (configGetter) config = configGetter->GetConfig<T>(configId);
        return config;
    }
    void SetValue(const T* value) {
        config = value;
        configId = value ? value->Id : 0;
    }
    // An id whose record is missing reads as 0.
    std::int32_t Id() const {
        const T* v = Value();
        return v ? v->Id : 0;
    }
    void SetId(std::int32_t id) {
        configId = id;
        config = nullptr;
    }

    static void DescribeType(Engine::TypeBuilder<SerializableConfig>& t) {
        t.Field("configId", &SerializableConfig::configId);
    }

    std::int32_t configId = 0;

private:
    mutable const T* config = nullptr;
    TK::Interface::IConfigGetter* configGetter = nullptr;
};

// Makes references injected by the project container.
class SerializableConfigFactory {
    ENGINE_TYPE(SerializableConfigFactory)
public:
    SerializableConfigFactory() = default;
    virtual ~SerializableConfigFactory() = default;
    explicit SerializableConfigFactory(Engine::Container& c) : container(&c) {}
    void Construct(Engine::Container& c) { container = &c; }

    template <class T>
    std::unique_ptr<SerializableConfig<T>> Create() const {
        auto reference = std::make_unique<SerializableConfig<T>>();
        if (container) container->Inject(*reference);
        return reference;
    }
    template <class T>
    std::unique_ptr<SerializableConfig<T>> Create(const T* value) const {
        auto reference = Create<T>();
        reference->SetValue(value);
        return reference;
    }

private:
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::Config
