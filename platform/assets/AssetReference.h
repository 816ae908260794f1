#pragma once

#include <string>
#include <string_view>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetHandle.h"
#include "platform/reflection/Type.h"

namespace Engine {

// A reference to an addressable asset, by runtime key, as content and records hold it
// (authored as the key text, or {"key": "..."}). It is a value: equal references have equal
// keys, and a copy has the key only.
//
// A reference can keep one load of its own (LoadAssetAsync through the reference): it
// stays until ReleaseAsset, or until the reference is destroyed or pointed at another key.
// Records are read-only, so that kept load is not part of the reference's value (a const
// reference can load too, and copies do not share it).
class AssetReference {
    ENGINE_STRUCT(AssetReference)

public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key_(std::move(key)) {}
    AssetReference(const AssetReference& other) : key_(other.key_) {}
    // Pointing the reference elsewhere releases the load it kept.
    AssetReference& operator=(const AssetReference& other) {
        if (this != &other && key_ != other.key_) {
            ReleaseAsset();
            key_ = other.key_;
        }
        return *this;
    }
    ~AssetReference() { ReleaseAsset(); }

    const std::string& RuntimeKey() const { return key_; }
    void SetRuntimeKey(std::string key) { *this = AssetReference(std::move(key)); }
    // True when the current asset database's catalogue knows the key.
    bool RuntimeKeyIsValid() const;

    // The load the reference keeps; empty when it has none.
    const AssetHandle& OperationHandle() const { return handle_; }
    // The reference keeps a load that was not released.
    bool HasLoad() const { return handle_.IsValid(); }

    // Starts a load through the reference, which keeps it. While it keeps one, another call
    // logs an error and gives the kept load viewed as T (empty if it was loaded as another type).
    template <class T = Object>
    TypedAssetHandle<T> LoadAssetAsync() const {
        return LoadAssetAsync(TypeOf<T>()).template As<T>();
    }
    AssetHandle LoadAssetAsync(const TypeInfo& type) const;
    // Releases the kept load (nothing when there is none).
    void ReleaseAsset() const;

    bool operator==(const AssetReference& other) const { return key_ == other.key_; }
    std::string ToString() const { return "[" + key_ + "]"; }

    static void DescribeType(TypeBuilder<AssetReference>& t) { t.Field("key", &AssetReference::key_); }

private:
    std::string key_;
    mutable AssetHandle handle_;
};

}  // namespace Engine
