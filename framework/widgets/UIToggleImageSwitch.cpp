/*
 * Swaps the target image's sprite when the base class reports the toggle's value. The target is a
 * described field, while the two sprites are registered as asset properties during static
 * initialization and carried to copies by OnAfterCopy.
 */
#include "framework/widgets/UIToggleImageSwitch.h"

#include "platform/assets/SpriteAsset.h"
#include "platform/content/AuthoredProperty.h"

ENGINE_REGISTER_TYPE(TK::UI::UIToggleImageSwitch);

namespace TK::UI {

namespace {
const bool authoredSprites = [] {
    Engine::RegisterAssetProperty<UIToggleImageSwitch, Engine::SpriteAsset>(
        "selected", [](UIToggleImageSwitch& s, Engine::SpriteAsset* a) { s.selected = a ? a->GetSprite() : nullptr; });
    Engine::RegisterAssetProperty<UIToggleImageSwitch, Engine::SpriteAsset>(
        "unselected",
        [](UIToggleImageSwitch& s, Engine::SpriteAsset* a) { s.unselected = a ? a->GetSprite() : nullptr; });
    return true;
}();
}  // namespace

void UIToggleImageSwitch::DescribeType(Engine::TypeBuilder<UIToggleImageSwitch>& t) {
    t.Field("target", &UIToggleImageSwitch::target);
}

void UIToggleImageSwitch::OnToggleChanged(bool isOn) {
    Engine::Image* image = target.Get();
    if (!image) return;
    image->SetSprite(isOn ? selected : unselected);
    // Follows SetSprite because the size is taken from the sprite just set; a size given to the
    // image by hand is replaced at each change.
    image->SetNativeSize();
}

void UIToggleImageSwitch::OnAfterCopy(const Engine::Component& source) {
    UIToggleSwitchBase::OnAfterCopy(source);
    if (const auto* s = dynamic_cast<const UIToggleImageSwitch*>(&source)) {
        selected = s->selected;
        unselected = s->unselected;
    }
}

}  // namespace TK::UI
