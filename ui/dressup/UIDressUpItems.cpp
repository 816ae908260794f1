/*
 * Draws one row of a dress-up list and keeps it in step with ownership and selection; the base
 * class does the shared work and each kind fills in small overrides. A views holder passes the
 * item to Setup, which starts listening if needed and draws the row. After that the kind's
 * selector redraws it through OnSelected, and the picked signal through RefreshUnlockState. Listen
 * and StopListening open and close both subscriptions together. Construct must come before
 * listening, since it brings the bus and the selector.
 */
#include "ui/dressup/UIDressUpItems.h"

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/RoomConfigs.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/dressup/DressUpViews.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/shop/ListSelector.h"
#include "ui/shop/UIPaymentInfo.h"

namespace Brevant::UI::DressUp {

namespace {

constexpr float kSelectedScale = 1.1f;
constexpr float kScaleSeconds = 0.1f;

void SetAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

}  // namespace

// ---- the shared row ----

void UIDressUpItemBase::DescribeType(Engine::TypeBuilder<UIDressUpItemBase>& t) {
    // Kinds describe only their own members in their own DescribeType, so a member shared by all
    // rows is listed here once.
    t.Field("txtLockedName", &UIDressUpItemBase::txtLockedName)
        .Field("goLocked", &UIDressUpItemBase::goLocked)
        .Field("goUnlocked", &UIDressUpItemBase::goUnlocked)
        .Field("goSelectedList", &UIDressUpItemBase::goSelectedList)
        .Field("goUnSelectedList", &UIDressUpItemBase::goUnSelectedList)
        .Field("txtCanNotPurchasedDesc", &UIDressUpItemBase::txtCanNotPurchasedDesc)
        .Field("btn", &UIDressUpItemBase::btn)
        .Field("uiPaymentInfo", &UIDressUpItemBase::uiPaymentInfo);
}

void UIDressUpItemBase::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                                  Config::DressUpUnlockMapConfig* unlockMap, UIDressUpItemDetail* detail,
                                  Config::RecordUtteranceUnlockMapConfig* voiceLines) {
    // Ends listening while the bus and the kind's selector are still the old ones, so a row can be
    // constructed again. Nothing is reopened here: the next OnEnable or Setup does that.
    StopListening();
    items_ = &items;
    bus_ = &bus;
    unlockMap_ = unlockMap;
    detail_ = detail;
    voiceLines_ = voiceLines;
}

void UIDressUpItemBase::Awake() {
    // Added in Awake and not in OnEnable, so switching the row off and on does not stack click
    // handlers.
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIDressUpItemBase::OnClick);
}

// Has no effect while bus_ is null; a row enabled before Construct starts listening from Setup
// instead.
void UIDressUpItemBase::OnEnable() { Listen(); }
void UIDressUpItemBase::OnDisable() { StopListening(); }
void UIDressUpItemBase::OnDestroy() {
    // If OnDisable has already closed the subscriptions, this call ends at its guard.
    StopListening();
    scale_.Kill();
}

void UIDressUpItemBase::Listen() {
    // picked_ stands for both subscriptions. When Setup follows OnEnable, the second call stops
    // here; otherwise another selector handler would be added and its token would overwrite the
    // first one in selectToken_.
    if (!bus_ || picked_.IsConnected()) return;
    ListenToSelector(true);
    // The handler holds a Ref, so a signal that arrives after the row is gone finds null and does
    // nothing.
    const Engine::Ref<UIDressUpItemBase> self(this);
    picked_ = bus_->Connect<BusinessLogic::Signals::OnDressUpItemPickedSignal>(
        [self](const BusinessLogic::Signals::OnDressUpItemPickedSignal& s) {
            UIDressUpItemBase* row = self.Get();
            // Compares config pointers, not ids. config_ is read when the signal arrives, so a row
            // refilled with another item follows the new one without reconnecting.
            if (row && row->config_ && s.DressUpItemConfig == row->config_) row->RefreshUnlockState();
        });
}

void UIDressUpItemBase::StopListening() {
    // A row that never listened stops here, before the selector is asked to remove a token it
    // never gave out.
    if (!picked_.IsConnected()) return;
    picked_ = {};
    ListenToSelector(false);
}

// False before Construct or without an item, so such a row counts as locked.
bool UIDressUpItemBase::HasUnlock() const { return items_ && config_ && items_->HasItem(config_->Id); }

// Fills a new or recycled row. A null item only clears config_: the look stays as it was, and
// clicks, selection changes and picked signals are ignored, because each of those paths tests
// config_ first.
void UIDressUpItemBase::Setup(const Config::DressUpItemConfig* item) {
    config_ = item;
    if (!item) return;
    // Rows are made before the container injects them: listen as soon as the services are here.
    if (IsActiveAndEnabled()) Listen();
    ShowPicture();
    // Set at once, so a refilled row does not animate out of the previous item's state.
    // RefreshUnlockState has the last word: if the selector holds this item but it is not owned,
    // the mark set here comes off again.
    RefreshSelectedState(Selected() == item, true);
    RefreshUnlockState();
}

// Switches the two mark lists to opposite states and sets the size: 1.1 for a selected row, 1 for
// the others. With immediately false the size is reached over 0.1 seconds.
void UIDressUpItemBase::RefreshSelectedState(bool selected, bool immediately) {
    shownSelected_ = selected;
    SetAll(goSelectedList, selected);
    SetAll(goUnSelectedList, !selected);
    Engine::Transform& transform = GetGameObject().GetTransform();
    // A tween still running would go on writing the scale and overrule the new value, so it ends
    // before either path below.
    scale_.Kill();
    if (immediately) {
        transform.SetLocalScale(selected ? Engine::Vector3{kSelectedScale, kSelectedScale, 1} : Engine::Vector3{1, 1, 1});
        return;
    }
    const float to = selected ? kSelectedScale : 1.0f;
    scale_ = Engine::UiTween::ScaleTo(transform, Engine::Vector3{to, to, to}, kScaleSeconds);
    scale_.SetLink(transform);
}

// Redraws all that depends on ownership, which it reads afresh, so the picked signal only has to
// call it. For an unowned item that can be purchased and has a commodity, the row shows the price,
// hides the short text, loses its mark and switches goLocked on and goUnlocked off.
void UIDressUpItemBase::RefreshUnlockState() {
    if (!config_) return;
    const bool owned = HasUnlock();
    const bool tied = IsTiedToVoiceLine(voiceLines_, config_);
    ShowTexts(owned);
    ShowVoiceMarks(owned, tied);
    bool selected = false;
    if (owned) {
        selected = Selected() == config_;
    } else if (config_->CanNotPurchased) {
        // Both locked branches set the text and the price explicitly, on or off, because the row
        // may have shown an item of the other sort before.
        if (Engine::Text* t = txtCanNotPurchasedDesc.Get()) t->GetGameObject().SetActive(true);
        SetText(txtCanNotPurchasedDesc, config_->CanNotPurchasedShortDesc);
        if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Hide();
    } else {
        if (Engine::Text* t = txtCanNotPurchasedDesc.Get()) t->GetGameObject().SetActive(false);
        // When no commodity is found, the price and the short text both end up hidden.
        if (const Config::CommodityConfig* commodity = FindUnlockCommodity(unlockMap_, config_, LogOwner())) {
            if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get())
                price->Show(commodity, Shop::UIPaymentInfoSettings{}
                                           .SetShowDiscountIfAvailable(true)
                                           .SetStrikeNormalPrice(true)
                                           .SetShowDiscountTimer(true));
        } else if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) {
            price->Hide();  // a recycled row would show another item's price
        }
    }
    RefreshSelectedState(selected, true);
    SetActive(goUnlocked, owned);
    SetActive(goLocked, !owned);
}

void UIDressUpItemBase::OnBeforeRecycle() {
    // Also kills a running tween, so the old item's scaling cannot run on into the next one.
    // config_ stays until the next Setup replaces it.
    RefreshSelectedState(false, true);
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Clean();
}

void UIDressUpItemBase::OnClick() {
    // A click that comes while two or more touches are down is dropped.
    if (Engine::Input::TouchCount() >= 2 || !config_) return;
    if (HasUnlock()) {
        // The row does not mark itself here; the mark changes when the selector reports back
        // through OnSelected.
        SelectOnSelector();
        return;
    }
    if (detail_) detail_->Show(config_);
}

// Reaches each listening row of the kind, not just the chosen one. If the choice goes from A to B,
// A's row no longer matches and shrinks from 1.1 to 1, while B's grows from 1 to 1.1. A null
// choice matches no row, since config_ is not null at the comparison.
void UIDressUpItemBase::OnSelected(const Config::DressUpItemConfig* chosen) {
    // A locked row stays unmarked whatever the selector holds.
    if (config_) RefreshSelectedState(chosen == config_ && HasUnlock(), false);
}

void UIDressUpIconItem::DescribeType(Engine::TypeBuilder<UIDressUpIconItem>& t) {
    t.Field("txtUnlockedName", &UIDressUpIconItem::txtUnlockedName).Field("imgIcon", &UIDressUpIconItem::imgIcon);
}

void UIDressUpIconItem::ShowTexts(bool owned) {
    // config_ is used without a test because RefreshUnlockState calls this after its own null
    // check. Only the label of the current look is written, so a change of ownership must pass
    // through here again.
    SetText(owned ? txtUnlockedName : txtLockedName, config_->Name);
}

// ---- cloth ----

void UIClothItem::DescribeType(Engine::TypeBuilder<UIClothItem>& t) {
    t.Field("goRecordedUtteranceUnlocked", &UIClothItem::goRecordedUtteranceUnlocked)
        .Field("goRecordedUtteranceLocked", &UIClothItem::goRecordedUtteranceLocked);
}

void UIClothItem::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                            Config::DressUpUnlockMapConfig* unlockMap, UIDressUpItemDetail* detail,
                            Config::RecordUtteranceUnlockMapConfig* voiceLines,
                            Shop::ListSelector<Config::ClothConfig>& selector) {
    // The base goes first: its StopListening removes the handler from the selector that selector_
    // still points to. In the other order the old token would go to the new selector, and the old
    // selector would keep its handler.
    UIDressUpItemBase::Construct(items, bus, unlockMap, detail, voiceLines);
    selector_ = &selector;
}

// Returned as the base config type, so the shared code can compare it with config_ by pointer.
const Config::DressUpItemConfig* UIClothItem::Selected() const { return selector_ ? selector_->SelectedItem() : nullptr; }
void UIClothItem::SelectOnSelector() {
    // Narrows the shared config_ to the type this selector holds; an item of another kind would
    // become null.
    if (selector_) selector_->Select(dynamic_cast<const Config::ClothConfig*>(config_));
}
void UIClothItem::ListenToSelector(bool listen) {
    // Without a selector the base still connects the picked signal, so the row goes on following
    // ownership.
    if (!selector_) return;
    if (listen) {
        // The token is kept because it is what RemoveSelectListener needs to find this handler
        // again.
        selectToken_ = selector_->AddSelectListener([self = Engine::Ref<UIClothItem>(this)](const Config::ClothConfig* c) {
            if (UIClothItem* row = self.Get()) row->OnSelected(c);
        });
    } else {
        selector_->RemoveSelectListener(selectToken_);
    }
}
void UIClothItem::ShowPicture() {
    // An item that is not a cloth leaves the picture untouched.
    if (const auto* cloth = dynamic_cast<const Config::ClothConfig*>(config_))
        DressUp::ShowPicture(imgIcon, cloth->CommodityIcon, true);
}
void UIClothItem::ShowVoiceMarks(bool owned, bool tied) {
    // At most one mark shows: owned and tied gives the unlocked one, locked and tied the other. An
    // untied item switches both off, which also clears what a recycled row showed before.
    SetActive(goRecordedUtteranceUnlocked, owned && tied);
    SetActive(goRecordedUtteranceLocked, !owned && tied);
}

// ---- expression ----

void UIExpressionItem::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                                 Config::DressUpUnlockMapConfig* unlockMap, UIDressUpItemDetail* detail,
                                 Config::RecordUtteranceUnlockMapConfig* voiceLines,
                                 Shop::ListSelector<Config::ExpressionConfig>& selector) {
    // Runs before selector_ changes, so that the old selector loses this row's handler.
    UIDressUpItemBase::Construct(items, bus, unlockMap, detail, voiceLines);
    selector_ = &selector;
}

const Config::DressUpItemConfig* UIExpressionItem::Selected() const {
    return selector_ ? selector_->SelectedItem() : nullptr;
}
void UIExpressionItem::SelectOnSelector() {
    if (selector_) selector_->Select(dynamic_cast<const Config::ExpressionConfig*>(config_));
}
void UIExpressionItem::ListenToSelector(bool listen) {
    if (!selector_) return;
    if (listen) {
        selectToken_ =
            selector_->AddSelectListener([self = Engine::Ref<UIExpressionItem>(this)](const Config::ExpressionConfig* c) {
                if (UIExpressionItem* row = self.Get()) row->OnSelected(c);
            });
    } else {
        selector_->RemoveSelectListener(selectToken_);
    }
}
void UIExpressionItem::ShowPicture() {
    if (const auto* expression = dynamic_cast<const Config::ExpressionConfig*>(config_))
        DressUp::ShowPicture(imgIcon, expression->CommodityIcon, true);
}

// ---- background ----

void UIBackgroundItem::DescribeType(Engine::TypeBuilder<UIBackgroundItem>& t) {
    t.Field("txtUnlockedName", &UIBackgroundItem::txtUnlockedName)
        .Field("uiAddressableImage", &UIBackgroundItem::uiAddressableImage);
}

void UIBackgroundItem::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                                 Config::DressUpUnlockMapConfig* unlockMap, UIDressUpItemDetail* detail,
                                 Config::RecordUtteranceUnlockMapConfig* voiceLines,
                                 Shop::ListSelector<Config::ContactBackgroundConfig>& selector) {
    // As in the other kinds, the old selector must still be in place while the base stops
    // listening.
    UIDressUpItemBase::Construct(items, bus, unlockMap, detail, voiceLines);
    selector_ = &selector;
}

const Config::DressUpItemConfig* UIBackgroundItem::Selected() const {
    return selector_ ? selector_->SelectedItem() : nullptr;
}
void UIBackgroundItem::SelectOnSelector() {
    if (selector_) selector_->Select(dynamic_cast<const Config::ContactBackgroundConfig*>(config_));
}
void UIBackgroundItem::ListenToSelector(bool listen) {
    if (!selector_) return;
    if (listen) {
        selectToken_ = selector_->AddSelectListener(
            [self = Engine::Ref<UIBackgroundItem>(this)](const Config::ContactBackgroundConfig* c) {
                if (UIBackgroundItem* row = self.Get()) row->OnSelected(c);
            });
    } else {
        selector_->RemoveSelectListener(selectToken_);
    }
}
void UIBackgroundItem::ShowPicture() {
    const auto* background = dynamic_cast<const Config::ContactBackgroundConfig*>(config_);
    if (!background) return;
    // Cancels a load still waiting for the former item. If A and then B are set within one frame,
    // both routines would otherwise go on to request their pictures.
    Engine::RoutineScheduler::Current().Stop(loading_);
    // A frame later, so that a quickly scrolled row does not load pictures it no longer shows.
    loading_ = Engine::RoutineScheduler::Current().Start(
        GetGameObject(), [](Engine::Ref<UIBackgroundItem> self, std::string key) -> Engine::Routine {
            // The lambda object is a temporary and is gone once the starting statement ends. The
            // row and the key are therefore coroutine parameters, which live in the coroutine's
            // frame; captures would dangle after this wait.
            co_await Engine::Wait::NextFrame();
            // Looked up again because the row may have been destroyed during the wait.
            if (UIBackgroundItem* row = self.Get()) DressUp::ShowPicture(row->uiAddressableImage, key);
        }(Engine::Ref<UIBackgroundItem>(this), background->BackgroundRef));
}
void UIBackgroundItem::ShowTexts(bool owned) { SetText(owned ? txtUnlockedName : txtLockedName, config_->Name); }

// ---- line ----

void UILineItem::DescribeType(Engine::TypeBuilder<UILineItem>& t) {
    t.Field("txtName", &UILineItem::txtName)
        .Field("txtLine", &UILineItem::txtLine)
        .Field("txtLockedLine", &UILineItem::txtLockedLine)
        .Field("goRecordedUtteranceUnlocked", &UILineItem::goRecordedUtteranceUnlocked)
        .Field("goRecordedUtteranceLocked", &UILineItem::goRecordedUtteranceLocked);
}

void UILineItem::Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                           Config::DressUpUnlockMapConfig* unlockMap, UIDressUpItemDetail* detail,
                           Config::RecordUtteranceUnlockMapConfig* voiceLines,
                           Shop::ListSelector<Config::LineConfig>& selector) {
    // Must precede the new selector_, since the base still unsubscribes from the old one.
    UIDressUpItemBase::Construct(items, bus, unlockMap, detail, voiceLines);
    selector_ = &selector;
}

const Config::DressUpItemConfig* UILineItem::Selected() const { return selector_ ? selector_->SelectedItem() : nullptr; }
void UILineItem::SelectOnSelector() {
    if (selector_) selector_->Select(dynamic_cast<const Config::LineConfig*>(config_));
}
void UILineItem::ListenToSelector(bool listen) {
    if (!selector_) return;
    if (listen) {
        selectToken_ = selector_->AddSelectListener([self = Engine::Ref<UILineItem>(this)](const Config::LineConfig* c) {
            if (UILineItem* row = self.Get()) row->OnSelected(c);
        });
    } else {
        selector_->RemoveSelectListener(selectToken_);
    }
}
void UILineItem::ShowTexts(bool owned) {
    // A line has no picture override, so its texts carry the content. The owned look gets the name
    // and the sentence, the locked look the name and strLockedName; the fields of the other look
    // keep their old text.
    const auto* line = dynamic_cast<const Config::LineConfig*>(config_);
    if (!line) return;
    if (owned) {
        SetText(txtName, line->Name);
        SetText(txtLine, line->strLine);
    } else {
        SetText(txtLockedName, line->Name);
        SetText(txtLockedLine, line->strLockedName);
    }
}
void UILineItem::ShowVoiceMarks(bool owned, bool tied) {
    SetActive(goRecordedUtteranceUnlocked, owned && tied);
    SetActive(goRecordedUtteranceLocked, !owned && tied);
}

// ---- views holders ----

void UIDressUpBaseViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    // Searched by the base type, so one lookup serves all four kinds. Without a root, row stays
    // unset and the calls below skip it.
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<UIDressUpItemBase>();
}

void UIDressUpBaseViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // The static_cast relies on CanPresentModelType: each kind's holder accepts only its own model
    // type, and all of those derive from UIDressUpBaseModel.
    if (UIDressUpItemBase* view = row.Get()) view->Setup(static_cast<UIDressUpBaseModel&>(model).DressUpItemConfig);
}

void UIDressUpBaseViewsHolder::OnBeforeRecycleOrDisable(int newItemIndex) {
    OsaBaseViewsHolder::OnBeforeRecycleOrDisable(newItemIndex);
    // Done whatever newItemIndex is, so a row being disabled is reset in the same way as one being
    // reused.
    if (UIDressUpItemBase* view = row.Get()) view->OnBeforeRecycle();
}

}  // namespace Brevant::UI::DressUp

ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpBaseModel);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::ClothModel);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::ExpressionModel);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::BackgroundModel);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::LineModel);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpItemBase);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpIconItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIClothItem);
// The four concrete kinds are injectable because each has a Construct taking its own selector; the
// base rows are registered as types only.
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIClothItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIExpressionItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIExpressionItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIBackgroundItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIBackgroundItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UILineItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UILineItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpBaseViewsHolder);
