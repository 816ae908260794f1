#pragma once

// The settings app: its unread mark is the app's entry in the Setting red dot (902001017),
// keyed by the app's config id. Clearing the mark tells the shell once.

#include "logic/app/ItemApp.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::App {

class ItemSetting : public ItemApp {
    ENGINE_TYPE(ItemSetting, ItemApp)
public:
    ItemSetting() = default;
    explicit ItemSetting(std::int32_t itemId) : ItemApp(itemId) {}

    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001017> redDotNode);

    // The same value does nothing; otherwise stored, set on the red dot, and a change to false
    // fires OnSettingAppNotDirtySignal.
    void SetIsDirty(bool value) override;

private:
    RedDot::IRedDotNode* unreadSetter = nullptr;
};

}  // namespace Brevant::BusinessLogic::App
