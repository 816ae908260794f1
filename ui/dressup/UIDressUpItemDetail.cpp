/*
 * Fills and drives the two unlock panels, one for contact items and one for desktop items. Show
 * remembers the item, starts the animation, switches off every kind's content and turns on what
 * fits the item's run-time type, then hands the purchase area to a shared helper. OnConfirm looks
 * up the commodity for the remembered item and passes it to the purchase entry, so it relies on an
 * earlier Show. Both panels keep an isShowing_ flag that decides whether an animation has to play,
 * and the helpers at the top hold the steps they have in common.
 */
#include "ui/dressup/UIDressUpItemDetail.h"

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/RoomConfigs.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/logging/TKLog.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimation.h"
#include "ui/dressup/DressUpViews.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIPaymentInfo.h"

namespace Brevant::UI::DressUp {

namespace {

// One set of price options for both panels, so the same commodity's price is presented alike in
// each.
Shop::UIPaymentInfoSettings PriceSettings() {
    return Shop::UIPaymentInfoSettings{}.SetShowDiscountIfAvailable(true).SetStrikeNormalPrice(true).SetShowDiscountTimer(
        true);
}

// Switches the button's whole game object, so an inactive button disappears instead of staying
// visible but disabled. An unassigned button is ignored.
void SetButtonActive(const Engine::Ref<Engine::Button>& button, bool active) {
    if (Engine::Button* b = button.Get()) b->GetGameObject().SetActive(active);
}

// Steps 2 and the end of Hide, shared by both panels.
void StartShow(UIAnimation::UIAnimation* show, UIAnimation::UIAnimation* hide, bool showing, Engine::Component* host) {
    // The opposite animation is stopped first, so show and hide do not run against each other on
    // the same panel.
    if (hide && hide->IsRunning()) hide->StopAnimation(nullptr);
    // The flag must be the state from before this Show. First Show: false, so the animation plays.
    // Second Show while open: true, so only the content changes. Show after Hide: false again, so
    // it plays once more.
    if (show && !showing) show->StartAnimation(host, nullptr);
}
// Does not check whether the panel is open; both Hide methods return early when it is not, which
// keeps the hide animation from replaying.
void StartHide(UIAnimation::UIAnimation* show, UIAnimation::UIAnimation* hide, Engine::Component* host) {
    if (show && show->IsRunning()) show->StopAnimation(nullptr);
    if (hide) hide->StartAnimation(host, nullptr);
}

// What both panels do after the picture: the not-for-sale text, or the buy button and price.
void ShowPurchase(const Config::DressUpItemConfig* item, const Config::DressUpUnlockMapConfig* map, const char* owner,
                  const Engine::Ref<Engine::Text>& canNotPurchased, const Engine::Ref<Engine::Button>& confirm,
                  const Engine::Ref<Shop::UIPaymentInfo>& price) {
    // Items that cannot be bought return before the commodity lookup, so a missing unlock entry is
    // not logged as an error for them.
    if (item->CanNotPurchased) {
        if (Engine::Text* t = canNotPurchased.Get()) t->GetGameObject().SetActive(true);
        SetText(canNotPurchased, item->CanNotPurchasedDesc);
        SetButtonActive(confirm, false);
        if (Shop::UIPaymentInfo* p = price.Get()) p->Hide();
        return;
    }
    // The panel is reused for one item after another, so this branch must undo what a previous
    // item that could not be bought left behind: the button off and the text on.
    SetButtonActive(confirm, true);
    if (Engine::Text* t = canNotPurchased.Get()) t->GetGameObject().SetActive(false);
    // When the lookup fails the buy button remains active and only the price goes; the error has
    // already been logged by the lookup.
    if (const Config::CommodityConfig* commodity = FindUnlockCommodity(map, item, owner)) {
        if (Shop::UIPaymentInfo* p = price.Get()) p->Show(commodity, PriceSettings());
    } else if (Shop::UIPaymentInfo* p = price.Get()) {
        p->Hide();  // not the previous item's price
    }
}

}  // namespace

const Config::CommodityConfig* FindUnlockCommodity(const Config::DressUpUnlockMapConfig* map,
                                                   const Config::DressUpItemConfig* item, const char* owner) {
    const Config::CommodityConfig* commodity = nullptr;
    // An entry that exists but holds a null commodity counts as missing, so callers get either a
    // usable commodity or null.
    if (map && item && map->Find(item, commodity) && commodity) return commodity;
    // The owner becomes part of the format text, while the item's short description fills {0}.
    // Every failed call logs, so an item without a commodity is reported on Show and again on a
    // confirm.
    TK::TKLog::LogError(std::string("[") + owner + "]没有配置{0}的解锁商品", item ? item->ShortDesc() : std::string("Null"));
    return nullptr;
}

bool IsTiedToVoiceLine(const Config::RecordUtteranceUnlockMapConfig* map, const Config::DressUpItemConfig* item) {
    if (!map || !item) return false;
    // Only needed as the lookup's output argument; the answer is the returned bool, and the record
    // found is dropped.
    const Config::RecordedUtteranceConfig* found = nullptr;
    if (const auto* cloth = dynamic_cast<const Config::ClothConfig*>(item))
        return map->TryGetRecordedUtteranceUnlockByCloth(cloth, found);
    if (const auto* line = dynamic_cast<const Config::LineConfig*>(item))
        return map->TryGetRecordedUtteranceUnlockByLine(line, found);
    return false;
}

// ---- the contact panel ----

void UIDressUpItemDetail::DescribeType(Engine::TypeBuilder<UIDressUpItemDetail>& t) {
    t.Field("txtName", &UIDressUpItemDetail::txtName)
        .Field("txtDressUpName", &UIDressUpItemDetail::txtDressUpName)
        .Field("imgBg", &UIDressUpItemDetail::imgBg)
        .Field("imgExpression", &UIDressUpItemDetail::imgExpression)
        .Field("imgCloth", &UIDressUpItemDetail::imgCloth)
        .Field("goLine", &UIDressUpItemDetail::goLine)
        .Field("txtLine", &UIDressUpItemDetail::txtLine)
        .Field("txtDesc", &UIDressUpItemDetail::txtDesc)
        .Field("goRecordedUtterance", &UIDressUpItemDetail::goRecordedUtterance)
        .Field("aniShow", &UIDressUpItemDetail::aniShow)
        .Field("aniHide", &UIDressUpItemDetail::aniHide)
        .Field("txtCanNotPurchasedDesc", &UIDressUpItemDetail::txtCanNotPurchasedDesc)
        .Field("btnHide", &UIDressUpItemDetail::btnHide)
        .Field("btnConfirm", &UIDressUpItemDetail::btnConfirm)
        .Field("uiPaymentInfo", &UIDressUpItemDetail::uiPaymentInfo);
}

void UIDressUpItemDetail::Awake() {
    // Listeners are added in Awake and not in Show, so reopening the panel does not add them again
    // and one tap runs the handler once.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener(this, &UIDressUpItemDetail::Hide);
    if (Engine::Button* b = btnConfirm.Get()) b->onClick.AddListener(this, &UIDressUpItemDetail::OnConfirm);
}

void UIDressUpItemDetail::Show(const Config::DressUpItemConfig* item) {
    // A null item leaves the panel exactly as it was, open or closed, with the previous item still
    // remembered.
    if (!item) return;
    dressUpItemConfig_ = item;
    SetButtonActive(btnHide, true);
    // Has to run before isShowing_ is set; with the two lines swapped the show animation would
    // never start.
    StartShow(aniShow.Get(), aniHide.Get(), isShowing_, this);
    isShowing_ = true;
    // Everything that depends on the kind is switched off first, because the previous item may
    // have been of another kind. Going from a line to a cloth, for example, would otherwise leave
    // the line's box visible under the cloth.
    SetImageActive(imgBg, false);
    SetImageActive(imgCloth, false);
    SetImageActive(imgExpression, false);
    SetActive(goLine, false);
    SetActive(goRecordedUtterance, false);
    SetText(txtDressUpName, item->Name);
    SetText(txtDesc, item->Description);
    // The item arrives as its base type, so the casts find the actual kind and the first match
    // wins. An item of none of these kinds shows just its name, description and purchase area.
    if (const auto* cloth = dynamic_cast<const Config::ClothConfig*>(item)) {
        ShowPicture(imgCloth, cloth->CommodityIcon, true);
        SetText(txtName, "解锁服装");
        // Cloths and lines alone set the mark; for backgrounds and expressions it stays off from
        // the reset above. Without a voice-line map the answer is false.
        SetActive(goRecordedUtterance, IsTiedToVoiceLine(voiceLines_, item));
    } else if (const auto* background = dynamic_cast<const Config::ContactBackgroundConfig*>(item)) {
        ShowPicture(imgBg, background->BackgroundRef);
        SetText(txtName, "解锁背景");
    } else if (const auto* line = dynamic_cast<const Config::LineConfig*>(item)) {
        SetActive(goLine, true);
        SetText(txtLine, line->strLine);
        SetText(txtName, "解锁台词");
        SetActive(goRecordedUtterance, IsTiedToVoiceLine(voiceLines_, item));
    } else if (const auto* expression = dynamic_cast<const Config::ExpressionConfig*>(item)) {
        ShowPicture(imgExpression, expression->CommodityIcon, true);
        SetText(txtName, "解锁表情");
    }
    ShowPurchase(item, unlockMap_, "UIDressUpItemDetail", txtCanNotPurchasedDesc, btnConfirm, uiPaymentInfo);
}

void UIDressUpItemDetail::Hide() {
    // This and the price clean-up come before the isShowing_ check, so they also happen when Hide
    // is called on a panel that is already closed.
    SetButtonActive(btnHide, false);
    if (Shop::UIPaymentInfo* p = uiPaymentInfo.Get()) p->Clean();
    if (!isShowing_) return;
    StartHide(aniShow.Get(), aniHide.Get(), this);
    isShowing_ = false;
}

void UIDressUpItemDetail::OnConfirm() {
    // Looks the commodity up again from the remembered item instead of keeping the one found by
    // Show. Before any Show the item is null, which logs "Null" and buys nothing.
    if (const Config::CommodityConfig* commodity =
            FindUnlockCommodity(unlockMap_, dressUpItemConfig_, "UIDressUpItemDetail")) {
        if (purchase_) purchase_->TryToPurchase(commodity, 1, nullptr, true);
    }
    // Closed whatever the outcome: the rows follow the picked signal, not this panel.
    Hide();
}

// ---- the desktop panel ----

void UIDesktopDressUpItemDetail::DescribeType(Engine::TypeBuilder<UIDesktopDressUpItemDetail>& t) {
    t.Field("txtDressUpName", &UIDesktopDressUpItemDetail::txtDressUpName)
        .Field("bgRoot", &UIDesktopDressUpItemDetail::bgRoot)
        .Field("imgBg", &UIDesktopDressUpItemDetail::imgBg)
        .Field("PortraitRoot", &UIDesktopDressUpItemDetail::PortraitRoot)
        .Field("imgPortrait", &UIDesktopDressUpItemDetail::imgPortrait)
        .Field("PortraitBoxRoot", &UIDesktopDressUpItemDetail::PortraitBoxRoot)
        .Field("imgPortraitBox", &UIDesktopDressUpItemDetail::imgPortraitBox)
        .Field("goLine", &UIDesktopDressUpItemDetail::goLine)
        .Field("txtLine", &UIDesktopDressUpItemDetail::txtLine)
        .Field("aniShow", &UIDesktopDressUpItemDetail::aniShow)
        .Field("aniHide", &UIDesktopDressUpItemDetail::aniHide)
        .Field("txtCanNotPurchasedDesc", &UIDesktopDressUpItemDetail::txtCanNotPurchasedDesc)
        .Field("btnHide", &UIDesktopDressUpItemDetail::btnHide)
        .Field("btnConfirm", &UIDesktopDressUpItemDetail::btnConfirm)
        .Field("uiPaymentInfo", &UIDesktopDressUpItemDetail::uiPaymentInfo);
}

// Same wiring as the contact panel, bound to this class's own Hide and OnConfirm.
void UIDesktopDressUpItemDetail::Awake() {
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener(this, &UIDesktopDressUpItemDetail::Hide);
    if (Engine::Button* b = btnConfirm.Get()) b->onClick.AddListener(this, &UIDesktopDressUpItemDetail::OnConfirm);
}

void UIDesktopDressUpItemDetail::Show(const Config::DressUpItemConfig* item) {
    if (!item) return;
    dressUpItemConfig_ = item;
    SetButtonActive(btnHide, true);
    StartShow(aniShow.Get(), aniHide.Get(), isShowing_, this);
    isShowing_ = true;
    // Here the portrait, frame and background are switched through their root objects, so anything
    // placed under a root appears and disappears with its picture.
    SetActive(bgRoot, false);
    SetActive(PortraitRoot, false);
    SetActive(PortraitBoxRoot, false);
    SetActive(goLine, false);
    SetText(txtDressUpName, item->Name);
    // Exactly one branch runs, turning its root on before filling it. For a frame, for example,
    // only PortraitBoxRoot ends up active and the other three stay off.
    if (const auto* portrait = dynamic_cast<const Config::PortraitConfig*>(item)) {
        SetActive(PortraitRoot, true);
        ShowPicture(imgPortrait, portrait->Portrait, false);
    } else if (const auto* box = dynamic_cast<const Config::PortraitBoxConfig*>(item)) {
        SetActive(PortraitBoxRoot, true);
        ShowPicture(imgPortraitBox, box->PortraitBox, true);
    } else if (const auto* line = dynamic_cast<const Config::DesktopLineConfig*>(item)) {
        SetActive(goLine, true);
        SetText(txtLine, line->Line);
    } else if (const auto* background = dynamic_cast<const Config::DesktopBackgroundConfig*>(item)) {
        SetActive(bgRoot, true);
        ShowPicture(imgBg, background->Icon, false);
    }
    ShowPurchase(item, unlockMap_, "UIDesktopDressUpItemDetail", txtCanNotPurchasedDesc, btnConfirm, uiPaymentInfo);
}

void UIDesktopDressUpItemDetail::Hide() {
    SetButtonActive(btnHide, false);
    // A second Hide stops here, so the hide animation plays once per opening.
    if (!isShowing_) return;
    StartHide(aniShow.Get(), aniHide.Get(), this);
    isShowing_ = false;
}

void UIDesktopDressUpItemDetail::OnConfirm() {
    const Config::CommodityConfig* commodity =
        FindUnlockCommodity(unlockMap_, dressUpItemConfig_, "UIDesktopDressUpItemDetail");
    // Returning before Hide leaves isShowing_ true, so a following Show only redraws the content.
    // The lookup has already logged the missing commodity.
    if (!commodity) return;  // stays open
    // Without a purchase entry nothing is bought, yet the panel still closes, because Hide depends
    // only on the commodity having been found.
    if (purchase_) purchase_->TryToPurchase(commodity, nullptr, true);
    Hide();
}

}  // namespace Brevant::UI::DressUp

// Both panels are registered as types and for injection; their Construct methods receive the
// purchase entry and the maps used above.
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpItemDetail);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDressUpItemDetail);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopDressUpItemDetail);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopDressUpItemDetail);
