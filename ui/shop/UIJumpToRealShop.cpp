/*
 * Wires the button to OnClick once in Awake, then looks the link up anew at each tap from whatever
 * commodity Setup stored last. Show and Hide switch the whole object on and off, so the owner
 * decides when the button can be tapped.
 */
#include "ui/shop/UIJumpToRealShop.h"

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/defined/RecordUrl.h"
#include "framework/logging/TKLog.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Shop {

void UIJumpToRealShop::Awake() {
    if (Engine::Button* button = btnJump.Get()) button->onClick.AddListener(this, &UIJumpToRealShop::OnClick);
}

void UIJumpToRealShop::Show() { GetGameObject().SetActive(true); }

void UIJumpToRealShop::Hide() { GetGameObject().SetActive(false); }

void UIJumpToRealShop::OnClick() {
    // Covers both a tap before Setup and a commodity without a link config.
    const Config::JumpToShoppingLinkConfig* link = commodity ? commodity->JumpToShoppingLinkConfig.Get() : nullptr;
    if (!link) {
        TK::TKLog::LogWarning("[UIJumpToRealShop]no shopping link");
        return;
    }
    if (Engine::Status opened = Defined::OpenRecordUrl(link->URL); !opened) {
        TK::TKLog::LogWarning("[UIJumpToRealShop]{0}", opened.ErrorText());
    }
}

}  // namespace Brevant::UI::Shop

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIJumpToRealShop);

namespace {
// The bool exists to run the lambda during static initialization, which registers OnClick under
// its name.
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::Shop::UIJumpToRealShop>("OnClick", &Brevant::UI::Shop::UIJumpToRealShop::OnClick);
    return true;
}();
}  // namespace
