/*
 * Runs one contact's dress-up session from opening to closing. OnWillShow resolves the contact,
 * spawns its figure and loads the cloths; afterwards each tab that is switched on passes its kind
 * to OnSelectDressUpType, which has the list view call InitModels once it is initialized.
 * InitModels builds and sorts the kind's models, fills an empty selector from the saved look and
 * hands the models to the list, whose rows are built per model type. A picked item comes back as a
 * signal that redraws the rows. OnWillHide undoes the opening's bindings and empties the
 * selectors, which the next opening relies on.
 */
#include "ui/dressup/UIEditDressUp.h"

#include <algorithm>
#include <string>

#include "definitions/configs/RoomConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/logging/TKLog.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/room/UIDressUp.h"
#include "ui/shop/ListSelector.h"
#include "ui/shop/UIInAppPurchase.h"

namespace Brevant::UI::DressUp {

using Defined::DressUpType;

namespace {

constexpr const char* kTipSuffix = "应该穿的是……？(ﾟωﾟ )";
constexpr const char* kSaved = "保存成功";

// Appends one Model per record in the given order and does not clear models first. Model keeps a
// raw pointer to the record, so the config data has to outlive the list.
template <class Model, class Record>
void AddModels(UIEditDressUp::ModelList& models, const std::vector<Content::ConfigRef<Record>>& records) {
    for (const auto& ref : records) {
        // A reference that resolves to nothing is skipped, so positions in models can differ from
        // positions in records.
        if (const Record* record = ref.Get()) {
            auto model = std::make_shared<Model>();
            model->DressUpItemConfig = record;
            models.push_back(std::move(model));
        }
    }
}

}  // namespace

// ---- tab ----

void UIDressUpTab::DescribeType(Engine::TypeBuilder<UIDressUpTab>& t) {
    t.Field("toggle", &UIDressUpTab::toggle).Field("dressUpType", &UIDressUpTab::dressUpType);
}

void UIDressUpTab::Awake() {
    if (TK::UI::Toggle::ToggleBase* t = toggle.Get()) t->onValueChanged.AddListener(this, &UIDressUpTab::OnValueChanged);
}

// When the selection moves from one tab to another, the tab going off raises only
// onToggleChangedEvent(false), while the one going on first reports its kind and then raises
// onToggleChangedEvent(true). The list is therefore asked for once per switch, not twice.
void UIDressUpTab::OnValueChanged(bool value) {
    if (value) ActOnSelectDressUpType.Invoke(dressUpType);
    onToggleChangedEvent.Invoke(value);
}

// ---- list ----

std::unique_ptr<Engine::ViewsHolder> UIDressUpListView::CreateViewsHolder(int itemIndex) {
    UIDressUpBaseModel* model = ModelAt(itemIndex);
    const UIDressUpParams& p = Params();
    // The row kind is chosen by the model's runtime type, not by the screen's current tab. A null
    // model has no type and ends up in the plain holder below.
    const Engine::TypeInfo* type = model ? &model->CachedType() : nullptr;
    std::unique_ptr<UIDressUpBaseViewsHolder> vh;
    const Engine::GameObject* prefab = nullptr;
    const char* field = "";
    if (type && type->IsA<ClothModel>()) {
        vh = std::make_unique<ClothViewsHolder>();
        prefab = p.PfbCloth.Get();
        field = "PfbCloth";
    } else if (type && type->IsA<BackgroundModel>()) {
        vh = std::make_unique<BackgroundViewsHolder>();
        prefab = p.PfbBg.Get();
        field = "PfbBg";
    } else if (type && type->IsA<ExpressionModel>()) {
        vh = std::make_unique<ExpressionViewsHolder>();
        prefab = p.PfbExpress.Get();
        field = "PfbExpress";
    } else if (type && type->IsA<LineModel>()) {
        vh = std::make_unique<LineViewsHolder>();
        prefab = p.PfbLine.Get();
        field = "PfbLine";
    } else {
        // This holder gets no prefab and skips Init, so its index has to be set by hand; the same
        // goes for the missing prefab case further down.
        vh = std::make_unique<UIDressUpBaseViewsHolder>();
        vh->ItemIndex = itemIndex;
        return vh;
    }
    // Set before Init so that the row is taken through the pool's spawner when Init creates it
    // from the prefab.
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(p.Pool);
    Engine::RectTransform* content = p.content.Get();
    if (!prefab || !content) {
        TK::TKLog::LogError(this, "[UIDressUpListView]没有配置{0}，该行留空", field);
        vh->ItemIndex = itemIndex;
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// The cast holds because CreateViewsHolder makes nothing but UIDressUpBaseViewsHolder and types
// derived from it. The result is null for an index that is not visible and for a holder without a
// row.
UIDressUpItemBase* UIDressUpListView::VisibleRow(int index) const {
    auto* vh = static_cast<UIDressUpBaseViewsHolder*>(GetItemViewsHolderIfVisible(index));
    return vh ? vh->row.Get() : nullptr;
}

// ---- the screen ----

void UIEditDressUp::DescribeType(Engine::TypeBuilder<UIEditDressUp>& t) {
    t.Field("txtTip", &UIEditDressUp::txtTip)
        .Field("btnHide", &UIEditDressUp::btnHide)
        .Field("uiDressUpTabs", &UIEditDressUp::uiDressUpTabs)
        .Field("uiDressUpListView", &UIEditDressUp::uiDressUpListView)
        .Field("contactRelatedDressUpDynamicPool", &UIEditDressUp::contactRelatedDressUpDynamicPool)
        .Field("dressUpRoot", &UIEditDressUp::dressUpRoot)
        .Field("btnSave", &UIEditDressUp::btnSave);
}

void UIEditDressUp::Construct(Engine::SignalBus& bus, Shop::ListSelector<Config::ClothConfig>& clothSelector,
                              Shop::ListSelector<Config::ExpressionConfig>& expressionSelector,
                              Shop::ListSelector<Config::LineConfig>& lineSelector,
                              Shop::ListSelector<Config::ContactBackgroundConfig>& backgroundSelector,
                              BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp,
                              BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                              Config::Helper::ConfigCollectionFactory& records, MessageBox::TipUi::ITipUi* tips) {
    // Only addresses are kept, so everything passed in must outlive the screen. tips is the one
    // argument that may be null from the start.
    bus_ = &bus;
    clothSelector_ = &clothSelector;
    expressionSelector_ = &expressionSelector;
    lineSelector_ = &lineSelector;
    backgroundSelector_ = &backgroundSelector;
    dressUp_ = &dressUp;
    settings_ = &settings;
    records_ = &records;
    tips_ = tips;
}

void UIEditDressUp::Awake() {
    UiDialog::Awake();
    // Bound once for the life of the dialog, unlike the save button, which is bound again at every
    // opening. The reference is checked at click time in case the dialog is gone.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIEditDressUp>(this)] {
        if (UIEditDressUp* dialog = self.Get()) dialog->Hide();
    });
}

Room::UIDressUpDynamic* UIEditDressUp::Figure() const { return uiDressUpDynamic_.Get(); }

void UIEditDressUp::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The contact may come bare or as the first element of an argument list. any_cast matches the
    // exact type, so the caller must wrap a const ContactConfig*; a pointer to non-const counts as
    // no contact.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    contactConfig_ = asked ? *asked : nullptr;
    if (!contactConfig_) {
        TK::TKLog::LogError("[UIEditDressUp]没有要换装的联系人");
        return;
    }
    if (Engine::Text* tip = txtTip.Get()) tip->SetText(contactConfig_->Name + kTipSuffix);
    // Cleared first, so that a failed spawn leaves no figure rather than the one from an earlier
    // opening.
    uiDressUpDynamic_ = {};
    if (Room::ContactRelatedPrefabFactory* pool = contactRelatedDressUpDynamicPool.Get()) {
        if (Engine::GameObject* figure = pool->Spawn(contactConfig_, dressUpRoot.Get()))
            uiDressUpDynamic_ = Engine::Ref<Room::UIDressUpDynamic>(figure->GetComponent<Room::UIDressUpDynamic>());
    }
    if (Engine::Button* b = btnSave.Get()) {
        // This runs at every opening. Without the removal, a second opening would add a second
        // listener and one click would save twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &UIEditDressUp::Save);
    }
    if (Room::UIDressUpDynamic* figure = uiDressUpDynamic_.Get()) figure->Setup(contactConfig_);
    // Called directly, so the cloths load even if the first tab's toggle is already on and reports
    // no change.
    OnSelectDressUpType(DressUpType::Cloth);
    tabTokens_.clear();
    for (const auto& ref : uiDressUpTabs) {
        UIDressUpTab* tab = ref.Get();
        // A null tab still gets an empty token, which keeps tabTokens_ index for index in step
        // with uiDressUpTabs; OnWillHide removes handlers by that shared index.
        tabTokens_.push_back(tab ? tab->ActOnSelectDressUpType.Add(this, &UIEditDressUp::OnSelectDressUpType)
                                 : Engine::EventHandlerId{});
    }
    if (!uiDressUpTabs.empty()) {
        if (UIDressUpTab* first = uiDressUpTabs.front().Get())
            if (TK::UI::Toggle::ToggleBase* toggle = first->toggle.Get()) toggle->SetIsOn(true);
    }
    if (bus_) {
        picked_ = bus_->Connect<BusinessLogic::Signals::OnDressUpItemPickedSignal>(
            [self = Engine::Ref<UIEditDressUp>(this)](const BusinessLogic::Signals::OnDressUpItemPickedSignal&) {
                if (UIEditDressUp* dialog = self.Get()) dialog->RefreshItems();
            });
    }
}

void UIEditDressUp::OnWillHide() {
    if (Room::ContactRelatedPrefabFactory* pool = contactRelatedDressUpDynamicPool.Get()) pool->DespawnAll();
    uiDressUpDynamic_ = {};
    picked_ = {};
    // The bound on both sizes covers an opening that stopped early for lack of a contact, when
    // tabTokens_ is shorter than the tab list.
    for (std::size_t i = 0; i < uiDressUpTabs.size() && i < tabTokens_.size(); ++i) {
        if (UIDressUpTab* tab = uiDressUpTabs[i].Get()) tab->ActOnSelectDressUpType.Remove(tabTokens_[i]);
    }
    tabTokens_.clear();
    if (backgroundSelector_) backgroundSelector_->UnSelect();
    if (lineSelector_) lineSelector_->UnSelect();
    if (clothSelector_) clothSelector_->UnSelect();
    if (expressionSelector_) expressionSelector_->UnSelect();
    UiDialog::OnWillHide();
}

void UIEditDressUp::OnSelectDressUpType(DressUpType type) {
    UIDressUpListView* view = uiDressUpListView.Get();
    if (!view) return;
    view->Init();
    // The callback holds a checked reference and its own copy of type, so it does not depend on
    // this call still being active or on the dialog still existing.
    const Engine::Ref<UIEditDressUp> self(this);
    view->Initialize([self, type] {
        if (UIEditDressUp* dialog = self.Get()) dialog->InitModels(type);
    });
}

void UIEditDressUp::InitModels(DressUpType type) {
    // Done before the checks below, so that an early return cannot leave the previous kind's
    // models behind.
    models_.clear();
    shownKind_ = type;
    if (!contactConfig_ || !settings_ || !dressUp_) return;
    const auto* setting = settings_->Get(contactConfig_);
    const Config::DressUpConfig* wardrobe = setting ? setting->DressUpConfig.Get() : nullptr;
    if (!wardrobe) return;
    const std::int32_t id = contactConfig_->Id;
    const Config::DressUpItemConfig* saved = nullptr;
    switch (type) {
    case DressUpType::Cloth:
        AddModels<ClothModel>(models_, wardrobe->Cloths);
        break;
    case DressUpType::Expression:
        AddModels<ExpressionModel>(models_, wardrobe->Expressions);
        break;
    case DressUpType::Background:
        if (records_) {
            // Backgrounds come from the whole record collection, not from the contact's wardrobe,
            // though a contact without a wardrobe has already returned above. The models keep the
            // record pointers after Dispose, so it may release the collection but not the records.
            auto* backgrounds = records_->CreateConfigCollection<Config::ContactBackgroundConfig>();
            for (const Config::ContactBackgroundConfig* background : *backgrounds) {
                auto model = std::make_shared<BackgroundModel>();
                model->DressUpItemConfig = background;
                models_.push_back(std::move(model));
            }
            backgrounds->Dispose();
        }
        break;
    case DressUpType::Line:
        AddModels<LineModel>(models_, wardrobe->Lines);
        break;
    }
    // Items of the same Order have no agreed order among themselves.
    std::sort(models_.begin(), models_.end(), [](const auto& a, const auto& b) { return SortModels(*a, *b) < 0; });
    // A second switch, because each kind has its own typed loader and selector. saved holds the
    // same record as its base type, for the search below.
    switch (type) {
    case DressUpType::Cloth: {
        const Config::ClothConfig* worn = dressUp_->LoadCloth(id);
        saved = worn;
        // Filled only when empty. If cloth A is saved and B was picked, coming back to this tab
        // leaves B selected.
        if (clothSelector_ && !clothSelector_->SelectedItem()) clothSelector_->Select(worn);
        break;
    }
    case DressUpType::Expression: {
        const Config::ExpressionConfig* worn = dressUp_->LoadExpression(id);
        saved = worn;
        if (expressionSelector_ && !expressionSelector_->SelectedItem()) expressionSelector_->Select(worn);
        break;
    }
    case DressUpType::Background: {
        const Config::ContactBackgroundConfig* worn = dressUp_->LoadBackground(id);
        saved = worn;
        if (backgroundSelector_ && !backgroundSelector_->SelectedItem()) backgroundSelector_->Select(worn);
        break;
    }
    case DressUpType::Line: {
        const Config::LineConfig* worn = dressUp_->LoadLine(id);
        saved = worn;
        if (lineSelector_ && !lineSelector_->SelectedItem()) lineSelector_->Select(worn);
        break;
    }
    }
    // The view receives its own list, but the shared pointers in it refer to the same model
    // objects as models_.
    if (UIDressUpListView* view = uiDressUpListView.Get()) view->RefreshItems(ModelList(models_.begin(), models_.end()));
    for (std::size_t i = 0; i < models_.size(); ++i) {
        // Compares record addresses and looks for the saved item, not the current pick. With the
        // saved item at index 5 the list scrolls to 5 even if the pick is at 2; with nothing saved
        // it does not scroll.
        if (saved && models_[i]->DressUpItemConfig == saved) {
            ScrollTo(static_cast<int>(i));
            break;
        }
    }
}

// A model without a record sorts as Order 0. Comparing instead of subtracting avoids overflow with
// extreme Order values.
int UIEditDressUp::SortModels(const UIDressUpBaseModel& x, const UIDressUpBaseModel& y) {
    const int a = x.DressUpItemConfig ? x.DressUpItemConfig->Order : 0;
    const int b = y.DressUpItemConfig ? y.DressUpItemConfig->Order : 0;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void UIEditDressUp::ScrollTo(int index) {
    // The first row leaves the list where it is.
    if (index == 0) return;
    if (UIDressUpListView* view = uiDressUpListView.Get()) view->ScrollTo(index, 0, 0);
}

void UIEditDressUp::RefreshItems() {
    // A pick can arrive before the list is initialized; it is then ignored. Otherwise the rows are
    // redrawn from the models they have, without running InitModels again.
    if (UIDressUpListView* view = uiDressUpListView.Get(); view && view->IsInitialized()) view->Refresh();
}

void UIEditDressUp::Save() {
    if (tips_) tips_->Show(kSaved, Defined::TipUiType::Normal);
    // The screen writes nothing itself; storing the choices is left to the figure.
    if (Room::UIDressUpDynamic* figure = uiDressUpDynamic_.Get()) figure->Save();
}

// ---- the screen's container ----

void UIEditDressUpInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    // AsSingle is essential for these four: with separate instances, a pick made in a row would
    // not reach the selector that InitModels checks and OnWillHide clears.
    c.Bind<Shop::ListSelector<Config::ClothConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::ExpressionConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::LineConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::ContactBackgroundConfig>>().AsSingle();
    if (UIDressUpItemDetail* detail = uiDressUpItemDetail.Get()) c.Bind<UIDressUpItemDetail>().FromInstance(detail);
}

}  // namespace Brevant::UI::DressUp

ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpTab);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpListView);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIEditDressUp);
// Of the types registered here, the screen is the one with a Construct that takes injected
// arguments.
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIEditDressUp);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIEditDressUpInstaller);
