#include "ui/widgets/WidgetSprites.h"

#include <set>

#include "framework/logging/TKLog.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"

namespace Brevant::UI {

std::shared_ptr<Engine::Sprite> LoadRecordSprite(const std::string& key) {
    if (key.empty()) return nullptr;
    if (Engine::AssetDatabase* database = Engine::AssetDatabase::TryCurrent()) {
        auto hold = database->Acquire(key, Engine::TypeOf<Engine::SpriteAsset>());
        // The sprite is shared: the widget keeps the pixels after the hold goes.
        if (hold)
            if (const auto* asset = dynamic_cast<const Engine::SpriteAsset*>(hold->Get())) return asset->GetSprite();
    }
    static std::set<std::string> reported;
    if (reported.insert(key).second) TK::TKLog::LogWarning("[UIWidgets]没有找到图片:{0}", key);
    return nullptr;
}

}  // namespace Brevant::UI
