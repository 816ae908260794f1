/*
 * Fills the clue widgets' references where they are set, and lets the director hold one pack
 * subscription at a time, taken in Check and given back in OnDisable.
 */
#include "ui/clue/StandInClueWidgets.h"

#include "logic/clue/CluePack.h"
#include "platform/assets/AssetReference.h"

namespace Brevant::UI::Clue {

void StandInUITextClue::Setup(const Config::TextClue* clue) {
    if (Engine::Text* text = txtContent.Get()) text->SetText(clue ? clue->Text : std::string());
}

void StandInUIImageClue::Setup(const Config::ImageClue* clue, std::function<void(bool fromCache)> onLoaded) {
    // A null clue leaves the picture alone but hides the shop link below.
    if (auto* image = addressableImage.Get(); image && clue) {
        image->LoadAsync(Engine::AssetReference(clue->ImageRef), true, std::move(onLoaded));
    }
    Shop::UIJumpToRealShop* shop = uiJumpToRealShop.Get();
    if (!shop) return;
    const Config::ShopCommodityConfig* commodity = clue ? clue->CommodityConfig.Get() : nullptr;
    if (commodity && commodity->JumpToShoppingLinkConfig) {
        shop->Setup(commodity);
        shop->Show();
    } else {
        shop->Hide();
    }
}

bool StandInUIClueDirector::Check(BusinessLogic::Clue::CluePack* pack) {
    if (!pack || pack->AllFound()) return false;
    // Releases the former pack before its pointer and id are overwritten. A refused pack returns
    // earlier and leaves the running subscription in place.
    OnDisable();
    pack_ = pack;
    pack->Subscribe({}, [this] { OnAllCluesFound(); });
    subscription_ = pack->LastSubscription();
    return true;
}

void StandInUIClueDirector::OnDisable() {
    // Needs the old id, so both fields are cleared afterwards; a second call finds no pack.
    if (pack_) pack_->Unsubscribe(subscription_);
    pack_ = nullptr;
    subscription_ = 0;
}

}  // namespace Brevant::UI::Clue

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::StandInUITextClue);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::StandInUIImageClue);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::StandInUIClueDirector);
