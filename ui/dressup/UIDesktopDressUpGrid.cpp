/*
 * Turns config records into sorted models, draws them through recycled cells and keeps those cells
 * in step with the player's choice. Records flow from InitModels into Models, then through a
 * holder's UpdateViews into the cell's Setup, which asks the item getter whether the record is
 * owned. The chosen record lives in the ListSelector that cells and grid share: a tap writes to
 * it, and its listeners bring each listening cell up to date. A picked signal makes the matching
 * cell check ownership again. Cells start listening only once Construct has supplied the bus and
 * selector and the component is enabled, whichever comes last. Records are compared by pointer, so
 * selector, signals and models must refer to the same config objects.
 */
#include "ui/dressup/UIDesktopDressUpGrid.h"

#include <algorithm>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemBase.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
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
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::DressUp {

namespace {
// A chosen cell is drawn at 110% in x and y; an animated change in either direction takes a tenth
// of a second.
constexpr float kSelectedScale = 1.1f;
constexpr float kScaleSeconds = 0.1f;
}  // namespace

// ---- cell ----

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::DescribeType(Engine::TypeBuilder<UIDesktopDressUpItem>& t) {
    // Covers the fields shared by all kinds; each kind's own DescribeType adds just its picture or
    // line field.
    t.Field("goLocked", &UIDesktopDressUpItem::goLocked)
        .Field("txtCanNotPurchasedDesc", &UIDesktopDressUpItem::txtCanNotPurchasedDesc)
        .Field("btn", &UIDesktopDressUpItem::btn)
        .Field("uiPaymentInfo", &UIDesktopDressUpItem::uiPaymentInfo)
        .Field("goNew", &UIDesktopDressUpItem::goNew)
        .Field("imgBg", &UIDesktopDressUpItem::imgBg)
        .Field("spSelectedBg", &UIDesktopDressUpItem::spSelectedBg)
        .Field("spUnSelectedBg", &UIDesktopDressUpItem::spUnSelectedBg)
        .Field("txtName", &UIDesktopDressUpItem::txtName);
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::Construct(TK::GameBase::IItemGetter& items, Shop::ListSelector<TConfig>& selector,
                                              Engine::SignalBus& bus, UIDesktopDressUpItemDetail* detail,
                                              Config::DressUpUnlockMapConfig* unlockMap) {
    // Must come before the members are replaced: the token belongs to the old selector, and
    // removing it from the new one would leave the old subscription in place.
    StopListening();
    items_ = &items;
    selector_ = &selector;
    bus_ = &bus;
    detail_ = detail;
    unlockMap_ = unlockMap;
    // OnEnable may already have run with no bus or selector, in which case Listen returned without
    // subscribing. This catches up for a cell that is already active.
    if (IsActiveAndEnabled()) Listen();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIDesktopDressUpItem::OnClick);
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnEnable() {
    Listen();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnDisable() {
    StopListening();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnDestroy() {
    StopListening();
    // The scale tween works on this cell's transform, so it must not outlive the cell.
    scale_.Kill();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::Listen() {
    // Both Construct and OnEnable can end up here; the flag keeps the cell from subscribing twice,
    // which would leave the first token lost and impossible to remove.
    if (listening_ || !bus_ || !selector_) return;
    listening_ = true;
    // The callbacks hold a reference that is resolved on each call instead of a raw this, so a
    // late call after the cell is gone does nothing.
    const Engine::Ref<UIDesktopDressUpItem> self(this);
    selectToken_ = selector_->AddSelectListener([self](const TConfig* chosen) {
        if (UIDesktopDressUpItem* cell = self.Get()) cell->OnSelectItem(chosen);
    });
    picked_ = bus_->Connect<BusinessLogic::Signals::OnDressUpItemPickedSignal>(
        [self](const BusinessLogic::Signals::OnDressUpItemPickedSignal& s) {
            UIDesktopDressUpItem* cell = self.Get();
            // The signal reaches every listening cell, and only the one drawing that record
            // redraws. The test on config_ stops an empty cell from matching a signal that carries
            // a null record.
            if (cell && cell->config_ && s.DressUpItemConfig == cell->config_) cell->RefreshUnlockState();
        });
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::StopListening() {
    // Calling this twice is harmless, which matters because OnDestroy calls it whether or not
    // OnDisable already did. Clearing the flag lets a later OnEnable subscribe again.
    if (!listening_) return;
    listening_ = false;
    picked_ = {};
    if (selector_) selector_->RemoveSelectListener(selectToken_);
}

template <class TConfig>
TK::GameBase::ItemBase* UIDesktopDressUpItem<TConfig>::Item() const {
    // Null also results when the cell has no record or hasn't been constructed, so callers handle
    // those cases the same way as an item that isn't owned.
    return items_ && config_ ? items_->GetItem(config_->Id) : nullptr;
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::Setup(const TConfig* record) {
    // Stored even when null, so that later signals, selections and taps find no record and ignore
    // the cell until the next Setup.
    config_ = record;
    if (!record) return;
    InitUI();
    RefreshUnlockState();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::RefreshUnlockState() {
    if (!config_) return;
    if (TK::GameBase::ItemBase* owned = Item()) {
        // Drawn without animation, because a cell that was just bound to another record should
        // appear in its final state. If the record is the chosen one, this also fires Preview.
        RefreshSelectedState(selector_ && selector_->SelectedItem() == config_, true);
        SetActive(goNew, owned->IsDirty());
        SetActive(goLocked, false);
        return;
    }
    // A locked record is drawn as not chosen here whatever the selector holds, which also keeps
    // this redraw from firing a preview for something the player doesn't own.
    RefreshSelectedState(false, true);
    SetActive(goNew, false);
    SetActive(goLocked, true);
    Engine::Text* shortText = txtCanNotPurchasedDesc.Get();
    Shop::UIPaymentInfo* price = uiPaymentInfo.Get();
    // This flag wins over any commodity: the short text replaces the price and the unlock map
    // isn't consulted.
    if (config_->CanNotPurchased) {
        if (shortText) shortText->GetGameObject().SetActive(true);
        SetText(txtCanNotPurchasedDesc, config_->CanNotPurchasedShortDesc);
        if (price) price->Hide();
        return;
    }
    // The cell may last have drawn a record that can't be purchased, so its short text has to be
    // switched off again.
    if (shortText) shortText->GetGameObject().SetActive(false);
    if (const Config::CommodityConfig* commodity = FindUnlockCommodity(unlockMap_, config_, LogOwner())) {
        if (price)
            price->Show(commodity, Shop::UIPaymentInfoSettings{}
                                       .SetShowDiscountIfAvailable(true)
                                       .SetStrikeNormalPrice(true)
                                       .SetShowDiscountTimer(true));
    } else if (price) {
        price->Hide();  // a recycled cell would show another record's price
    }
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::RefreshSelectedState(bool selected, bool immediately) {
    shownSelected_ = selected;
    // Fires on every call with true, not only when the state changes, so a redraw of the chosen
    // cell announces its record again.
    if (selected) Preview();
    if (Engine::Image* bg = imgBg.Get()) bg->SetSprite(LoadRecordSprite(selected ? spSelectedBg : spUnSelectedBg));
    Engine::Transform& transform = GetGameObject().GetTransform();
    // A tween still running would go on writing the scale and overwrite the value set below, so it
    // is stopped on both paths.
    scale_.Kill();
    if (immediately) {
        transform.SetLocalScale(selected ? Engine::Vector3{kSelectedScale, kSelectedScale, 1} : Engine::Vector3{1, 1, 1});
        return;
    }
    const float to = selected ? kSelectedScale : 1.0f;
    scale_ = Engine::UiTween::ScaleTo(transform, Engine::Vector3{to, to, to}, kScaleSeconds);
    scale_.SetLink(transform);
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnSelectItem(const TConfig* chosen) {
    // Runs in every listening cell, not just the chosen one. When the choice moves from A to B,
    // A's cell gets false and shrinks from 1.1 to 1 while B's gets true and grows; a null choice
    // shrinks them all.
    if (config_) RefreshSelectedState(chosen == config_, false);
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnBeforeRecycle() {
    // Immediate, so that a running tween is stopped and the next record starts from scale 1.
    // Passing false also means that recycling never fires a preview. The record itself stays until
    // the next Setup.
    RefreshSelectedState(false, true);
    if (Shop::UIPaymentInfo* price = uiPaymentInfo.Get()) price->Clean();
}

template <class TConfig>
void UIDesktopDressUpItem<TConfig>::OnClick() {
    // A tap made while two or more fingers are down is ignored.
    if (Engine::Input::TouchCount() >= 2 || !config_) return;
    TK::GameBase::ItemBase* owned = Item();
    if (!owned) {
        if (detail_) detail_->Show(config_);
        return;
    }
    // Comes before the selection check, so the mark is cleared even if this record is already the
    // chosen one. The mark is hidden by hand because a selection change redraws only the backing
    // and scale, not goNew.
    if (owned->IsDirty()) {
        owned->SetIsDirty(false);
        SetActive(goNew, false);
    }
    // The chosen cell stays chosen: the selection is never cleared from here.
    if (selector_ && selector_->SelectedItem() != config_) selector_->Select(config_);
}

// ---- holders ----

template <class TConfig, class TModel, class TItem>
void UIDesktopDressUpKindViewHolder<TConfig, TModel, TItem>::CollectViews() {
    UIDesktopDressUpViewHolder::CollectViews();
    // Without a root the cell stays unset, and the two methods below then do nothing.
    if (Engine::RectTransform* r = Root()) cell = Engine::Ref<TItem>(r->GetGameObject().template GetComponentInChildren<TItem>(true));
}

template <class TConfig, class TModel, class TItem>
void UIDesktopDressUpKindViewHolder<TConfig, TModel, TItem>::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    // The cast is unchecked. It relies on the grid's list holding only TModel objects, which is
    // what InitModels creates.
    if (TItem* item = cell.Get()) item->Setup(static_cast<TModel&>(model).Config);
}

template <class TConfig, class TModel, class TItem>
void UIDesktopDressUpKindViewHolder<TConfig, TModel, TItem>::OnBeforeRecycledOrDisabled() {
    if (TItem* item = cell.Get()) item->OnBeforeRecycle();
}

// ---- grid ----

template <class TModel, class TViewHolder, class TConfig>
void UIDesktopDressUpGrid<TModel, TViewHolder, TConfig>::InitModels() {
    // Rebuilt from nothing each time, so repeated calls don't add duplicates. Before Construct has
    // run there is no record source and the list ends up empty.
    Models.clear();
    if (records_) {
        auto* all = records_->template CreateConfigCollection<TConfig>();
        for (const TConfig* record : *all) {
            auto model = std::make_shared<TModel>();
            model->Config = record;
            Models.push_back(std::move(model));
        }
        // Only the collection is released here. The models keep bare pointers to its records, so
        // those must stay alive for as long as the models do.
        all->Dispose();
    }
    // Not stable: records of equal Order have no agreed order.
    std::sort(Models.begin(), Models.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

template <class TModel, class TViewHolder, class TConfig>
void UIDesktopDressUpGrid<TModel, TViewHolder, TConfig>::Refresh() {
    this->Init();
    if (this->IsInitialized()) {
        RefreshGrid();
        return;
    }
    // Initialization may finish after the grid is gone; the reference is resolved in the callback
    // so that nothing is drawn then.
    const Engine::Ref<UIDesktopDressUpGrid> self(this);
    this->Initialize([self] {
        if (UIDesktopDressUpGrid* grid = self.Get()) grid->RefreshGrid();
    });
}

template <class TModel, class TViewHolder, class TConfig>
void UIDesktopDressUpGrid<TModel, TViewHolder, TConfig>::RefreshGrid() {
    // The list must receive the models before the scroll below, since the index passed to ScrollTo
    // is a position in them.
    this->RefreshItems(Models);
    const TConfig* chosen = selector_ ? selector_->SelectedItem() : nullptr;
    for (std::size_t i = 0; i < Models.size(); ++i) {
        // If the chosen record is the eighth model, this scrolls to index 7. With nothing chosen,
        // or a choice that isn't in this grid, no scroll is requested.
        if (chosen && Models[i]->Config == chosen) {
            this->ScrollTo(static_cast<int>(i), 0, 0);
            break;
        }
    }
}

template <class TModel, class TViewHolder, class TConfig>
int UIDesktopDressUpGrid<TModel, TViewHolder, TConfig>::IndexOf(std::int32_t id) const {
    // A linear search that skips models without a record. The index holds only until InitModels or
    // ReleaseModels changes the list.
    for (std::size_t i = 0; i < Models.size(); ++i)
        if (Models[i]->Config && Models[i]->Config->Id == id) return static_cast<int>(i);
    return -1;
}

template <class TModel, class TViewHolder, class TConfig>
typename TViewHolder::Cell* UIDesktopDressUpGrid<TModel, TViewHolder, TConfig>::VisibleCell(std::int32_t id) const {
    const int index = IndexOf(id);
    // An unknown id gives -1 and must not reach the list as an index. Null therefore covers an
    // unknown id, a record that isn't on screen and a holder without a cell. Don't keep the
    // result: the cell may be recycled for another record.
    TViewHolder* holder = index < 0 ? nullptr : this->GetCellViewsHolderIfVisible(index);
    return holder ? holder->cell.Get() : nullptr;
}

// ---- the kinds ----

void UIDesktopBgItem::InitUI() {
    // InitUI reads config_ unchecked, because Setup calls it only after ruling out a null record.
    // Backgrounds and portrait frames resize the image to the sprite's native size.
    ShowPicture(imgIcon, config_->Icon, true);
    SetText(txtName, config_->Name);
}
void UIDesktopBgItem::Preview() {
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnPreviewDesktopBackgroundSignal(config_));
}

void UIDesktopLineItem::InitUI() {
    SetText(txtLine, config_->Line);
    SetText(txtName, config_->Name);
}
void UIDesktopLineItem::Preview() {
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnPreviewDesktopLineSignal(config_));
}

void UIDesktopPortraitItem::InitUI() {
    // Unlike backgrounds and frames, a portrait keeps the size its image already has.
    ShowPicture(imgPortrait, config_->Portrait, false);
    SetText(txtName, config_->Name);
}
void UIDesktopPortraitItem::Preview() {
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnPreviewDesktopPortraitSignal(config_));
}

void UIDesktopPortraitBoxItem::InitUI() {
    ShowPicture(imgPortraitBox, config_->PortraitBox, true);
    SetText(txtName, config_->Name);
}
void UIDesktopPortraitBoxItem::Preview() {
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnPreviewDesktopPortraitBoxSignal(config_));
}

// The template bodies are in this source file, so other files can link only against the
// instantiations listed here. A new kind needs its own cell, holder and grid entry.
template class UIDesktopDressUpItem<Config::DesktopBackgroundConfig>;
template class UIDesktopDressUpItem<Config::DesktopLineConfig>;
template class UIDesktopDressUpItem<Config::PortraitConfig>;
template class UIDesktopDressUpItem<Config::PortraitBoxConfig>;
// The holders call into their item class, so that class must be complete at this point; the header
// only forward-declares it when it defines the holder.
template class UIDesktopDressUpKindViewHolder<Config::DesktopBackgroundConfig, UIDesktopBgModel, UIDesktopBgItem>;
template class UIDesktopDressUpKindViewHolder<Config::DesktopLineConfig, UIDesktopLineModel, UIDesktopLineItem>;
template class UIDesktopDressUpKindViewHolder<Config::PortraitConfig, UIDesktopPortraitModel, UIDesktopPortraitItem>;
template class UIDesktopDressUpKindViewHolder<Config::PortraitBoxConfig, UIDesktopPortraitBoxModel, UIDesktopPortraitBoxItem>;
template class UIDesktopDressUpGrid<UIDesktopBgModel, UIDesktopBgViewHolder, Config::DesktopBackgroundConfig>;
template class UIDesktopDressUpGrid<UIDesktopLineModel, UIDesktopLineViewHolder, Config::DesktopLineConfig>;
template class UIDesktopDressUpGrid<UIDesktopPortraitModel, UIDesktopPortraitViewHolder, Config::PortraitConfig>;
template class UIDesktopDressUpGrid<UIDesktopPortraitBoxModel, UIDesktopPortraitBoxViewHolder, Config::PortraitBoxConfig>;

}  // namespace Brevant::UI::DressUp

// Registration is per concrete cell and grid class; a new kind needs both macros for each of the
// two.
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopBgItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopBgItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopLineItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopLineItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortraitItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortraitItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortraitBoxItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortraitBoxItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopBgGrid);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopBgGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopLineGrid);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopLineGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortraitGrid);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortraitGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDesktopPortraitBoxGrid);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIDesktopPortraitBoxGrid);
