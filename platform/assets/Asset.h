#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/reflection/ObjectType.h"
#include "platform/reflection/Type.h"

namespace Engine {

// Base of the things the asset database loads from content files (texts, audio clips,
// fonts, pictures). An asset is owned by the database while some load holds it and is
// destroyed when the last hold is released; everyone else keeps a Ref<T> or a handle.
class Asset : public Object {
    ENGINE_TYPE(Asset, Object)

public:
    ~Asset() override;

    // The file name without folder and extension ("coin" for "ui/icons/coin.png").
    const std::string& GetName() const { return name_; }
    // The catalogue key it was loaded by, or "resources/<path>" for resource loads.
    const std::string& Key() const { return key_; }
    std::string ToString() const override;

protected:
    Asset() = default;

private:
    friend class AssetDatabase;
    void Revoke() { MarkDestroyed(); }

    std::string name_;
    std::string key_;
};

}  // namespace Engine
