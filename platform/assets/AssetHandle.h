#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ObjectType.h"
#include "platform/reflection/Type.h"

namespace Engine {

class AssetDatabase;
template <class T>
class TypedAssetHandle;

enum class LoadStatus : std::uint8_t { None, Succeeded, Failed };
const char* LoadStatusName(LoadStatus status);

namespace Detail {
struct AssetEntry;
struct AssetOperation;
}  // namespace Detail

// A handle on one load: a cheap value, copies share the load. Main thread only.
//
// - IsDone: the load has completed (succeeded or failed), or the handle is empty or released:
//   nothing is left to wait for.
// - IsValid: the load exists: not empty, not released, its database still open.
// - Status and ErrorText: None while pending; Succeeded with Result(), or Failed with a text.
// - OnCompleted: one-shot callbacks, in the order added, run when the load completes (or at
//   once when it already has). Loads through the database complete in its frame hook, never
//   inside the call that started them unless the asset was already loaded.
// - Release: gives back the hold this load took (the asset unloads when no hold is left) and
//   invalidates every copy. Releasing a pending load completes it at once as Failed
//   ("released before it completed"), so that its waiters are let go.
//
// A handle remembers the type it was loaded as. As<T>() views it typed; the view is
// empty (invalid) when the load was started for another type.
class AssetHandle {
public:
    AssetHandle() = default;

    bool IsValid() const;
    bool IsDone() const;
    LoadStatus Status() const;
    // The asset, for immediate use; null unless the load succeeded and the handle is valid.
    Object* Result() const;
    std::string ErrorText() const;
    // The key (or resource path) it loads; empty for an empty handle.
    std::string Key() const;
    // The type the load was started for (Object for untyped loads); null for an empty handle.
    const TypeInfo* LoadType() const;
    float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }

    EventHandlerId OnCompleted(std::function<void(const AssetHandle&)> callback) const;
    bool RemoveCompleted(EventHandlerId id) const;

    void Release() const;

    template <class T>
    TypedAssetHandle<T> As() const;

    // The same load (not the same asset).
    bool operator==(const AssetHandle& other) const { return op_ == other.op_; }
    bool IsEmpty() const { return op_ == nullptr; }

    // A handle complete at once: Succeeded with `result` (which may be null) when
    // `errorText` is empty, else Failed. It holds nothing: `result` lives as its owner decides.
    static AssetHandle Completed(const TypeInfo& type, Object* result, std::string errorText = {});
    template <class T>
    static TypedAssetHandle<T> Completed(T* result, std::string errorText = {});
    // A handle that completes when `dependency` does: with the status and error of the
    // dependency and, when it succeeded, the result `compute(dependency)` gives. It holds
    // nothing of its own (releasing it leaves the dependency alone).
    template <class T>
    static TypedAssetHandle<T> Chain(const AssetHandle& dependency,
                                     std::function<T*(const AssetHandle& dependency)> compute);

protected:
    friend class AssetDatabase;
    explicit AssetHandle(std::shared_ptr<Detail::AssetOperation> op) : op_(std::move(op)) {}
    static std::shared_ptr<Detail::AssetOperation> NewOperation(std::string key, const TypeInfo& type);
    static void Complete(const std::shared_ptr<Detail::AssetOperation>& op, LoadStatus status, Object* result,
                         std::string error);
    static AssetHandle ChainRaw(const AssetHandle& dependency, const TypeInfo& type,
                                std::function<Object*(const AssetHandle&)> compute);

    std::shared_ptr<Detail::AssetOperation> op_;
};

template <class T>
class TypedAssetHandle : public AssetHandle {
public:
    TypedAssetHandle() = default;

    T* Result() const { return dynamic_cast<T*>(AssetHandle::Result()); }

    EventHandlerId OnCompleted(std::function<void(const TypedAssetHandle<T>&)> callback) const {
        return AssetHandle::OnCompleted(
            [callback = std::move(callback)](const AssetHandle& h) { callback(TypedAssetHandle<T>(h)); });
    }

private:
    friend class AssetHandle;
    friend class AssetDatabase;
    explicit TypedAssetHandle(const AssetHandle& untyped) : AssetHandle(untyped) {}
};

template <class T>
TypedAssetHandle<T> AssetHandle::As() const {
    if (!op_ || LoadType() != &TypeOf<T>()) return {};
    return TypedAssetHandle<T>(*this);
}

template <class T>
TypedAssetHandle<T> AssetHandle::Completed(T* result, std::string errorText) {
    return TypedAssetHandle<T>(Completed(TypeOf<T>(), result, std::move(errorText)));
}

template <class T>
TypedAssetHandle<T> AssetHandle::Chain(const AssetHandle& dependency,
                                       std::function<T*(const AssetHandle& dependency)> compute) {
    return TypedAssetHandle<T>(
        ChainRaw(dependency, TypeOf<T>(), [compute = std::move(compute)](const AssetHandle& d) -> Object* {
            return compute ? compute(d) : nullptr;
        }));
}

}  // namespace Engine
