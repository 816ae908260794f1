/*
 * Shows the endings of one type at a time and replays an owned one on tap. A tab report sets
 * displayType, RefreshUi fills that type's list if needed and hands it to the grid, and each views
 * holder passes its model's config to a UIEndItem. That cell looks up ownership and switches to
 * its locked or unlocked state, which draws the ending. The config reaches a state inside a
 * std::any, so GetContext and ConfigOf must agree on the exact pointer type.
 */
#include "ui/schedule/UIEndApp.h"

#include <algorithm>

#include "definitions/defined/RedDotId.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/widgets/ToggleBase.h"
#include "logic/ends/ItemEnd.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/schedule/UIShowEnd.h"

// Types that declare Construct are also marked injectable, since that is the way they receive
// their services.
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndAppTab);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIEndItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UILockedEndItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIUnlockedEndItem);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIUnlockedEndItem);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndGrid);
ENGINE_REGISTER_TYPE(Brevant::UI::Schedule::UIEndApp);
ENGINE_INJECTABLE(Brevant::UI::Schedule::UIEndApp);

namespace {
// The bool exists just to have an initialiser that runs at static initialisation and files OnClose
// under its name.
const bool kInvokables = [] {
    using namespace Brevant::UI::Schedule;
    Engine::RegisterInvokable<UIEndApp>("OnClose", &UIEndApp::OnClose);
    return true;
}();
}  // namespace

namespace Brevant::UI::Schedule {

namespace {
// The pointer form of any_cast yields null on a type mismatch instead of throwing, so an empty
// context and a null config both come out as "no ending".
const Config::EndConfig* ConfigOf(const std::any& context) {
    if (const auto* config = std::any_cast<const Config::EndConfig*>(&context)) return *config;
    return nullptr;
}
}  // namespace

// ---- the cell ----

void UIEndItem::DescribeType(Engine::TypeBuilder<UIEndItem>& t) { t.Field("txtIndex", &UIEndItem::txtIndex); }

// A null config is allowed: it blanks the index text, and RefreshUi then stops at the default
// state.
void UIEndItem::Setup(const Config::EndConfig* config) {
    endConfig = config;
    if (Engine::Text* index = txtIndex.Get()) index->SetText(config ? EndOrderText(config->Order) : std::string());
    RefreshUi();
}

void UIEndItem::RefreshUi() {
    ResetToDefaultState();
    if (!endConfig) return;
    // Ownership is asked for at each refresh and not stored; without an item getter the ending
    // counts as locked.
    const bool owned = itemGetter && itemGetter->HasItem(endConfig->Id);
    TransitToState(owned ? "Unlocked" : "Locked", true);
}

void UIEndItem::Cleanup() { ResetToDefaultState(); }

void UILockedEndItem::DescribeType(Engine::TypeBuilder<UILockedEndItem>& t) {
    t.Field("settings", &UILockedEndItem::settings).Field("txtName", &UILockedEndItem::txtName);
}

// The context is ignored because the locked look is the same whichever ending the cell holds.
void UILockedEndItem::OnEnter(const std::any&) {
    for (const auto& setting : settings) setting.Apply();
    if (Engine::Text* name = txtName.Get()) name->SetText("？？？？？？");
}

void UILockedEndItem::OnExit() {
    for (const auto& setting : settings) setting.Undo();
}

void UILockedEndItem::OnReset() { OnExit(); }

void UIUnlockedEndItem::DescribeType(Engine::TypeBuilder<UIUnlockedEndItem>& t) {
    t.Field("settings", &UIUnlockedEndItem::settings)
        .Field("txtName", &UIUnlockedEndItem::txtName)
        .Field("addressableImage", &UIUnlockedEndItem::addressableImage)
        .Field("btnCheck", &UIUnlockedEndItem::btnCheck);
}

void UIUnlockedEndItem::Construct(Defined::Interfaces::IUIDialogLauncher& launcher, TK::GameBase::IItemGetter& items) {
    dialogLauncher = &launcher;
    itemGetter = &items;
}

// The settings are applied even if the context carries no ending; in that case the text, picture
// and button are left alone and a tap does nothing.
void UIUnlockedEndItem::OnEnter(const std::any& context) {
    for (const auto& setting : settings) setting.Apply();
    endConfig = ConfigOf(context);
    if (!endConfig) return;
    if (Engine::Text* name = txtName.Get()) name->SetText(endConfig->Name);
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) {
        // A missing picture is logged but does not end the method, so the button below is still
        // bound and the scene can be replayed.
        if (!endConfig->ImageRef.empty() && Engine::AssetDatabase::Current().Contains(endConfig->ImageRef)) {
            image->LoadAsync(Engine::AssetReference(endConfig->ImageRef), false);
        } else {
            TK::TKLog::LogError("[UIUnlockedEndItem]结局{0}的图片[{1}]不存在", endConfig->Id, endConfig->ImageRef);
        }
    }
    // OnEnter may run again without an exit between; bound keeps the listener single, as a second
    // one would launch the scene twice for one tap.
    if (Engine::Button* button = btnCheck.Get(); button && !bound) {
        button->onClick.AddListener(this, &UIUnlockedEndItem::OnShowEnd);
        bound = true;
    }
}

// Takes back what OnEnter set up. The bound flag lets the listener part run without a preceding
// enter, which matters because OnReset comes here too, and the cleared endConfig makes OnShowEnd
// return early.
void UIUnlockedEndItem::OnExit() {
    if (Engine::Button* button = btnCheck.Get(); button && bound) {
        button->onClick.RemoveListener(this, &UIUnlockedEndItem::OnShowEnd);
        bound = false;
    }
    if (TK::Addressable::UIAddressableImage* image = addressableImage.Get()) image->Unload();
    for (const auto& setting : settings) setting.Undo();
    endConfig = nullptr;
}

void UIUnlockedEndItem::OnReset() { OnExit(); }

void UIUnlockedEndItem::OnShowEnd() {
    // A click while two or more fingers are down is dropped; one touch, or none as with a mouse,
    // goes on.
    if (Engine::Input::TouchCount() >= 2 || !endConfig) return;
    if (auto* end = itemGetter ? itemGetter->GetItem<BusinessLogic::Ends::ItemEnd>(endConfig->Id) : nullptr)
        end->SetIsDirty(false);
    if (!dialogLauncher) return;
    std::vector<std::any> arguments;
    // The tree travels as the sole argument inside a std::any, so the dialog has to read it back
    // as exactly the type of EndConfig's Tree.
    arguments.emplace_back(endConfig->Tree);
    dialogLauncher->Prepare(Defined::UiDialogType("UIEndSceneChat")).SetArguments(std::move(arguments)).Launch();
}

void UIEndViewsHolder::CollectViews() {
    if (Engine::RectTransform* r = Root()) ui = r->GetGameObject().GetComponent<UIEndItem>();
}

void UIEndViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    // The cast is unchecked: it holds because UIEndGrid is declared over UIEndModel, and a grid of
    // another model type must not use this holder.
    if (UIEndItem* item = ui.Get()) item->Setup(static_cast<UIEndModel&>(model).Config);
}

void UIEndViewsHolder::OnBeforeRecycledOrDisabled() {
    if (UIEndItem* item = ui.Get()) item->Cleanup();
}

// ---- the app ----

void UIEndApp::DescribeType(Engine::TypeBuilder<UIEndApp>& t) {
    t.Field("grid", &UIEndApp::grid).Field("tglSmall", &UIEndApp::tglSmall).Field("tglBig", &UIEndApp::tglBig);
}

// OnWillShow never calls RefreshUi itself and relies on these listeners to fill the grid.
void UIEndApp::Awake() {
    UIApp::Awake();
    if (TK::UI::Toggle::ToggleBase* toggle = tglSmall.Get()) toggle->onValueChanged.AddListener(this, &UIEndApp::OnSwitchedToSmall);
    if (TK::UI::Toggle::ToggleBase* toggle = tglBig.Get()) toggle->onValueChanged.AddListener(this, &UIEndApp::OnSwitchedToBig);
}

void UIEndApp::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    // The small endings at each showing: off and on, so that the tab reports.
    if (TK::UI::Toggle::ToggleBase* toggle = tglSmall.Get()) {
        // OnSwitchedToSmall drops the report of false, so the pair leads to one refresh, from the
        // true. It also brings displayType back to Small after a visit to the big endings.
        toggle->SetIsOn(false);
        toggle->SetIsOn(true);
    }
}

// A change of tab can report an off as well as an on; acting on the on alone avoids a refresh for
// the type being left.
void UIEndApp::OnSwitchedToSmall(bool isOn) {
    if (!isOn) return;
    displayType = Defined::EndType::Small;
    RefreshUi();
}

void UIEndApp::OnSwitchedToBig(bool isOn) {
    if (!isOn) return;
    displayType = Defined::EndType::Big;
    RefreshUi();
}

// displayType must be set before this call, since both the list that is filled and the list that
// is shown are picked by it.
void UIEndApp::RefreshUi() {
    PrepareModels();
    if (UIEndGrid* g = grid.Get()) g->RefreshItems(CurrentModels());
}

void UIEndApp::PrepareModels() {
    ModelList& models = CurrentModels();
    // A filled list is kept, so this costs one pass per type. A list that stayed empty, for want
    // of a factory or of matching endings, is tried again at the next refresh.
    if (!models.empty() || !configFactory) return;
    auto* all = configFactory->CreateConfigCollection<Config::EndConfig>();
    for (const Config::EndConfig* config : *all) {
        if (config->EndType != displayType) continue;
        auto model = std::make_shared<UIEndModel>();
        // The model keeps the bare config pointer and the sort below reads it after the collection
        // is disposed, so configs have to outlive the collection.
        model->Config = config;
        models.push_back(std::move(model));
    }
    all->Dispose();
    // The stable sort keeps endings of equal Order in config order: Orders 2, 1 (a), 1 (b) come
    // out as 1 (a), 1 (b), 2.
    std::stable_sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a->Config->Order < b->Config->Order; });
}

void UIEndAppTab::DescribeType(Engine::TypeBuilder<UIEndAppTab>& t) {
    t.Field("toggle", &UIEndAppTab::toggle)
        .Field("endType", &UIEndAppTab::endType)
        .Field("toggleWatcher", &UIEndAppTab::toggleWatcher)
        .Field("redDotWatcher", &UIEndAppTab::redDotWatcher);
}

// The red dot is set before the early return, so a tab lacking a toggle or toggle watcher still
// gets its dot.
void UIEndAppTab::Start() {
    if (UIRedDotWatcher* watcher = redDotWatcher.Get())
        watcher->SetRedDotId(endType == Defined::EndType::Small ? Defined::RedDotId::EndSmall : Defined::RedDotId::EndBig);
    TK::UI::Toggle::ToggleBase* tab = toggle.Get();
    if (!tab || !toggleWatcher.Get()) return;
    // The listener holds a copy of the reference and not the tab itself; it resolves the watcher
    // at each change and drops the change if there is none.
    const Engine::Ref<ToggleWatcher> watcher = toggleWatcher;
    tab->onValueChanged.AddListener([watcher](bool on) {
        if (ToggleWatcher* w = watcher.Get()) w->OnToggleValueChanged(on);
    });
}

}  // namespace Brevant::UI::Schedule
