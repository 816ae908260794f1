#include "framework/widgets/ToggleImage.h"

#include "platform/assets/SpriteAsset.h"
#include "platform/content/AuthoredProperty.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleImage);

namespace TK::UI::Toggle {

namespace {
const bool authoredSprites = [] {
    Engine::RegisterAssetProperty<ToggleImage, Engine::SpriteAsset>(
        "spOn", [](ToggleImage& t, Engine::SpriteAsset* a) { t.spOn = a ? a->GetSprite() : nullptr; });
    Engine::RegisterAssetProperty<ToggleImage, Engine::SpriteAsset>(
        "spOff", [](ToggleImage& t, Engine::SpriteAsset* a) { t.spOff = a ? a->GetSprite() : nullptr; });
    return true;
}();
}  // namespace

void ToggleImage::DescribeType(Engine::TypeBuilder<ToggleImage>& t) {
    t.Field("targetImage", &ToggleImage::targetImage).Field("autoFit", &ToggleImage::autoFit);
}

void ToggleImage::OnToggleChanged() {
    ToggleBase::OnToggleChanged();
    Engine::Image* image = targetImage.Get();
    if (!image) return;
    image->SetSprite(IsOn() ? spOn : spOff);
    if (autoFit) image->SetNativeSize();
}

void ToggleImage::OnAfterCopy(const Engine::Component& source) {
    ToggleBase::OnAfterCopy(source);
    if (const auto* s = dynamic_cast<const ToggleImage*>(&source)) {
        spOn = s->spOn;
        spOff = s->spOff;
    }
}

}  // namespace TK::UI::Toggle
