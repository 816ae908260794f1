#pragma once

#include <cstdint>
#include <string>

#include "platform/reflection/Type.h"

namespace TK::GameBase {

class ItemParams;

// Base of every read-only config record authored in the content editor. Its Id is the
// nine-digit item id of the thing the player can own.
class BaseConfig {
    ENGINE_TYPE(BaseConfig)
    virtual ~BaseConfig() = default;

    std::int32_t Id = 0;
    std::string Name;           // never absent, empty by default
    std::string Image;          // picture, by asset key
    std::string ImageRef;       // the same picture as an addressable key, loaded on demand
    std::string ImageAcquired;  // picture shown once the item is owned
    std::string DescAcquired;   // shown once the item is owned
    std::string note;          // editor-only remark

    // The index nnn of MMMmmmnnn.
    std::int32_t ConfigIndex() const { return Id % 1000; }

    // Hook for the editor's record factory.
    virtual void OnCreated() {}
    // Adds (Id, num, Default) with the list's merging Add.
    virtual void AddToItemParams(std::int32_t num, ItemParams& items) const;

    // "[Id/Name]", for logs.
    std::string ShortDesc() const;

    static void DescribeType(Engine::TypeBuilder<BaseConfig>& t) {
        t.Field("Id", &BaseConfig::Id)
            .Field("Name", &BaseConfig::Name)
            .Field("Image", &BaseConfig::Image)
            .Field("ImageRef", &BaseConfig::ImageRef)
            .Field("ImageAcquired", &BaseConfig::ImageAcquired)
            .Field("DescAcquired", &BaseConfig::DescAcquired)
            .Field("note", &BaseConfig::note);
    }
};

}  // namespace TK::GameBase
