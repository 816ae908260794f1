#pragma once

// The container's record of one binding statement. Internal: installers use the fluent
// builder (BindingBuilder.h); this is what the builder fills in.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/ContainerTypes.h"

namespace Engine {

class Container;

// single: one instance per container for the concrete class (shared by every binding of
// that class made with To/AsSingle); cached: one instance per binding statement;
// transient: a new instance for every request. Instance and value sources ignore it.
enum class Lifetime : std::uint8_t { Transient, Cached, Single };

// Who is asking. Conditions ("for C only", "for object X only") are tested against it.
struct InjectContext {
    Container* container = nullptr;              // the container doing the injection
    std::span<const TypeKey> targetTypes;        // class being injected and its declared bases
    const void* targetObject = nullptr;          // complete address of the object being injected
    const Object* targetEngineObject = nullptr;  // the same, when it is a scene-graph object
    DiDetail::NameFn targetName = nullptr;       // null: asked for from code
    const InjectContext* parent = nullptr;       // the request that made the target
    int depth = 0;
};

namespace DiDetail {

// Unique ownership of one object of any class.
class OwnedBox {
public:
    OwnedBox() = default;
    template <class T>
    explicit OwnedBox(T* object) : object_(object), delete_([](void* p) { delete static_cast<T*>(p); }) {}
    OwnedBox(OwnedBox&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)), delete_(std::exchange(other.delete_, nullptr)) {}
    OwnedBox& operator=(OwnedBox&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
            delete_ = std::exchange(other.delete_, nullptr);
        }
        return *this;
    }
    OwnedBox(const OwnedBox&) = delete;
    OwnedBox& operator=(const OwnedBox&) = delete;
    ~OwnedBox() { Reset(); }

    void Reset() {
        if (object_ && delete_) delete_(std::exchange(object_, nullptr));
        object_ = nullptr;
    }
    void* Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void* object_ = nullptr;
    void (*delete_)(void*) = nullptr;
};

// What a source hands out: a pointer to its produced class, and ownership when it made it.
struct Produced {
    void* object = nullptr;
    OwnedBox owner;
};

using UpcastFn = void* (*)(void*);
template <class From, class To>
void* Upcast(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

struct ContractEntry {
    TypeKey type = nullptr;
    NameFn name = nullptr;
    UpcastFn upcast = nullptr;  // produced class -> contract
    bool removed = false;       // taken away by a later Rebind
};

using ProviderFn = std::function<Produced(Container& owner, const InjectContext& request)>;

enum class SourceKind : std::uint8_t { None, New, Instance, Method, Resolve, SubContainer };

struct Binding {
    std::size_t order = 0;
    std::vector<ContractEntry> contracts;
    BindingId id;
    Lifetime lifetime = Lifetime::Transient;
    SourceKind source = SourceKind::None;
    ProviderFn provider;
    TypeKey producedType = nullptr;
    NameFn producedName = nullptr;
    bool interfacesBinding = false;  // BindInterfaces...: made when the container starts
    bool nonLazy = false;
    bool skipInitialize = false;
    bool alive = true;

    TypeKey whenInto = nullptr;
    NameFn whenIntoName = nullptr;
    bool hasObjectCondition = false;
    bool whenIsEngineObject = false;
    const void* whenObject = nullptr;
    Ref<Object> whenEngineObject;

    void* cached = nullptr;
    bool hasCached = false;
    bool making = false;
    void* startInstance = nullptr;  // what Start made, for transient bindings
    bool hasStartInstance = false;

    bool HasCondition() const { return whenInto != nullptr || hasObjectCondition; }
    bool Matches(const InjectContext& request) const;
    const ContractEntry* FindContract(TypeKey type) const;
    // "'IFoo', 'IBar' under id "X"" for messages.
    std::string Describe() const;
};

struct OpenBinding {
    TypeKey openKey = nullptr;
    Lifetime lifetime = Lifetime::Transient;
    BindingId id;
};

// Makes the closed binding of one class template instance on first request.
using CloseFn = Binding& (*)(Container& owner, const OpenBinding& open);

}  // namespace DiDetail
}  // namespace Engine
