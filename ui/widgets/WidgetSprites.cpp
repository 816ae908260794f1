/*
 * Turns an asset key into a shared sprite, and releases the caller's earlier hold when no sprite
 * asset is found.
 */
#include "ui/widgets/WidgetSprites.h"

#include <set>

#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"

namespace Brevant::UI {

std::shared_ptr<Engine::Sprite> LoadRecordSprite(const std::string& key, Engine::AssetHold* keep) {
    if (key.empty()) {
        if (keep) keep->Reset();
        return nullptr;
    }
    if (Engine::AssetDatabase* database = Engine::AssetDatabase::TryCurrent()) {
        auto hold = database->Acquire(key, Engine::TypeOf<Engine::SpriteAsset>());
        // The sprite is shared: the widget keeps the pixels after the hold goes.
        if (hold)
            if (const auto* asset = dynamic_cast<const Engine::SpriteAsset*>(hold->Get())) {
                // Taken before the hold is moved, since `asset` is reached through it.
                std::shared_ptr<Engine::Sprite> sprite = asset->GetSprite();
                if (keep) *keep = std::move(*hold);
                return sprite;
            }
    }
    // Reached without a database, without a hold, or when the asset isn't a sprite.
    if (keep) keep->Reset();
    static std::set<std::string> reported;
    // The set lasts for the whole run and is shared by all callers.
    if (reported.insert(key).second) TK::TKLog::LogWarning("[UIWidgets]没有找到图片:{0}", key);
    return nullptr;
}

}  // namespace Brevant::UI
