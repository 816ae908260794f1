#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentValueReader.h"
#include "platform/core/Result.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {

// Values a component authors that are not described fields: shared assets it keeps by
// pointer (an image's sprite, a raw image's texture), set through its own setter. A
// template writes them like fields ("sprite": "ui/button"); a registration per class and
// name tells the loader what to do. Lookups walk the class hierarchy.
class AuthoredProperties {
public:
    // Reads `value` and calls the setter; an Error (nothing set) when the value is unusable.
    using Apply =
        std::function<Status(Component& target, const JsonValue& value, ContentReferences& references)>;

    static bool Register(const TypeInfo& owner, std::string name, Apply apply);
    static const Apply* Find(const TypeInfo& type, std::string_view name);
};

// A property given as an asset key (or null): `set(target, asset)` with the loaded asset of
// class AssetT (null for null).
template <class T, class AssetT>
bool RegisterAssetProperty(std::string name, std::function<void(T&, AssetT*)> set) {
    return AuthoredProperties::Register(
        TypeOf<T>(), std::move(name),
        [set = std::move(set)](Component& target, const JsonValue& value, ContentReferences& refs) -> Status {
            AssetT* asset = nullptr;
            if (!value.IsNull()) {
                const Json& raw = value.Raw();
                const Json* key = raw.is_string() ? &raw : nullptr;
                if (raw.is_object() && raw.size() == 1 && raw.contains("asset")) key = &raw["asset"];
                if (!key || !key->is_string())
                    return Error("expected an asset key, found " + std::string(JsonTypeName(value.Type())));
                ENGINE_TRY(Object * found, refs.FindAsset(key->get<std::string>(), TypeOf<AssetT>()));
                asset = dynamic_cast<AssetT*>(found);
                if (!asset)
                    return Error("asset \"" + key->get<std::string>() + "\" is not a " +
                                 TypeOf<AssetT>().Name());
            }
            set(static_cast<T&>(target), asset);
            return {};
        });
}

// A property given as a list of asset keys: `set(target, assets)` with every key's loaded asset
// of class AssetT, in order; a key that names no such asset fails the template.
template <class T, class AssetT>
bool RegisterAssetListProperty(std::string name, std::function<void(T&, const std::vector<AssetT*>&)> set) {
    return AuthoredProperties::Register(
        TypeOf<T>(), std::move(name),
        [set = std::move(set)](Component& target, const JsonValue& value, ContentReferences& refs) -> Status {
            const Json& raw = value.Raw();
            if (!raw.is_array()) return Error("expected a list of asset keys");
            std::vector<AssetT*> assets;
            for (const Json& key : raw) {
                if (!key.is_string()) return Error("expected an asset key");
                ENGINE_TRY(Object * found, refs.FindAsset(key.get<std::string>(), TypeOf<AssetT>()));
                auto* asset = dynamic_cast<AssetT*>(found);
                if (!asset) return Error("asset \"" + key.get<std::string>() + "\" is not a " + TypeOf<AssetT>().Name());
                assets.push_back(asset);
            }
            set(static_cast<T&>(target), assets);
            return {};
        });
}

}  // namespace Engine
