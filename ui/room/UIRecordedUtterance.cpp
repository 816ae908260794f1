/*
 * Carries a contact's voice lines from the config records to the screen. OwnedRecordedUtterances
 * filters them, InitModels splits them by the unlock map into two sorted model lists, and the
 * toggles choose which list Fill passes to the view. The order in OnWillShow matters: the contact
 * is set first, then both lists are built, and only then are the toggles moved, since their
 * handlers read those lists. The entrance applies the same filter, so it and the dialog agree on
 * what counts as owned.
 */
#include "ui/room/UIRecordedUtterance.h"

#include <algorithm>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/signals/RoomSignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/room/UIDressUp.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::Room {

namespace {

constexpr const char* kSpecialRefused = "购买渣堆部分服装或台词时，可解锁特别语录";

// The Ref is taken by value so that the suspended routine keeps its own copy; a reference
// parameter could dangle during the wait. Get() is tested afterwards because the bubble may have
// gone by then.
Engine::Routine HideAfter(Engine::Ref<UIAutoHideBubble> bubble, float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (UIAutoHideBubble* shown = bubble.Get()) shown->Hide();
}

}  // namespace

// Walks the whole collection on each call and caches nothing, so a line gained since the last call
// is included. The result holds pointers to config records and owns none of them.
std::vector<const Config::RecordedUtteranceConfig*> OwnedRecordedUtterances(
    Config::Helper::ConfigCollectionFactory& records, const TK::GameBase::IItemGetter& items,
    const Config::ContactConfig* contact) {
    std::vector<const Config::RecordedUtteranceConfig*> owned;
    // Returning early keeps a null contact from matching records whose own Contact is unset, and
    // happens before there is a collection to dispose.
    if (!contact) return owned;
    auto* lines = records.CreateConfigCollection<Config::RecordedUtteranceConfig>();
    for (const Config::RecordedUtteranceConfig* line : *lines) {
        if (line->Contact.Get() == contact && items.HasItem(line->Id)) owned.push_back(line);
    }
    lines->Dispose();
    return owned;
}

// ---- the entrance ----

void UIRecordedUtteranceEntrance::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                                            TK::GameBase::IItemGetter& items, MessageBox::TipUi::ITipUi& tips,
                                            Config::Helper::ConfigCollectionFactory& records) {
    // The base class needs the bus and the launcher for its own part, so its Construct is called
    // explicitly.
    UIEntranceShowUI::Construct(bus, launcher);
    items_ = &items;
    tips_ = &tips;
    records_ = &records;
}

void UIRecordedUtteranceEntrance::OnClick() {
    if (!items_ || !records_ || !contactConfig_) return;
    // Ownership is checked at the click, not when the button is set up, so the first line a
    // contact gains opens the list without a rebuild of the entrance.
    if (!OwnedRecordedUtterances(*records_, *items_, contactConfig_).empty()) {
        UIEntranceShowUI::OnClick();
        return;
    }
    if (tips_) tips_->Show(contactConfig_->Name + "语录暂无解锁", Defined::TipUiType::Normal);
}

// ---- the bubble ----

void UIAutoHideBubble::Show(const std::string& text) {
    GetGameObject().SetActive(true);
    if (Engine::Text* content = txtContent.Get()) content->SetText(text);
    // The earlier wait must be stopped or it would hide the newer text too soon. With a duration
    // of 3, taps at 0 s and 2 s hide the bubble at 5 s; without this line the first wait would
    // hide it at 3 s.
    handle_.Stop();
    handle_ = StartRoutine(HideAfter(Engine::Ref<UIAutoHideBubble>(this), duration));
}

// Called at the end of HideAfter and open to other callers; stopping the handle lets an early hide
// cancel the wait still pending.
void UIAutoHideBubble::Hide() {
    handle_.Stop();
    GetGameObject().SetActive(false);
}

// Reads the state in the hierarchy, so a bubble under an inactive parent counts as not shown.
bool UIAutoHideBubble::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

// ---- a row ----

void UIRecordedUtterance::DescribeType(Engine::TypeBuilder<UIRecordedUtterance>& t) {
    t.Field("imgBg", &UIRecordedUtterance::imgBg)
        .Field("spNormalBg", &UIRecordedUtterance::spNormalBg)
        .Field("spSpecialBg", &UIRecordedUtterance::spSpecialBg)
        .Field("btn", &UIRecordedUtterance::btn)
        .Field("txtTitle", &UIRecordedUtterance::txtTitle);
}

// The voice player and the bubble come as pointers and may be null, and OnClick tests both; the
// other services are references and must exist.
void UIRecordedUtterance::Construct(AudioManager::INpcAudioPlayer* voice, TK::GameBase::IItemGetter& items,
                                    Engine::SignalBus& bus, UIAutoHideBubble* bubble,
                                    const Config::RecordUtteranceUnlockMapConfig& map) {
    voice_ = voice;
    items_ = &items;
    bus_ = &bus;
    bubble_ = bubble;
    map_ = &map;
}

void UIRecordedUtterance::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIRecordedUtterance::OnClick);
}

// Loads each key once per row and keeps whatever came back, null included. A linear search is
// enough because Setup asks for only two keys.
std::shared_ptr<Engine::Sprite> UIRecordedUtterance::Sprite(const std::string& key) {
    for (const auto& [k, sprite] : sprites_) {
        if (k == key) return sprite;
    }
    sprites_.emplace_back(key, LoadRecordSprite(key));
    return sprites_.back().second;
}

// Rows are reused for different lines, so title and background are both written again here. A null
// line is stored before the return, which makes later taps do nothing.
void UIRecordedUtterance::Setup(const Config::RecordedUtteranceConfig* line) {
    line_ = line;
    if (!line) return;
    if (Engine::Text* title = txtTitle.Get()) title->SetText(line->Title);
    // Uses the same test as InitModels, including the case without a map, where a line counts as
    // special. Change both together, or a row's background will disagree with its tab.
    const bool mainLine = map_ && map_->IsUnlockBySchedule(line);
    if (Engine::Image* bg = imgBg.Get()) bg->SetSprite(Sprite(mainLine ? spNormalBg : spSpecialBg));
}

void UIRecordedUtterance::OnClick() {
    if (!line_ || !items_) return;
    TK::GameBase::ItemBase* item = items_->GetItem(line_->Id);
    if (!item) return;  // rows are built from owned lines only
    // The item's number serves as the play counter: a line at 3 goes to 4. It is raised before the
    // signal fires, so listeners read the new count.
    item->SetNum(item->Num() + 1);
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnRecordedUtterancePlayedSignal(line_));
    if (voice_) {
        // The running voice stops before the clip is looked up, so a line whose clip can't be
        // found still silences the previous one.
        voice_->Stop();
        Engine::AudioClipPtr clip = line_->CharacterVoice.empty() ? nullptr : Engine::AudioClip::Resolve(line_->CharacterVoice);
        if (clip) voice_->Play(clip);
        else TK::TKLog::LogError("[UIRecordedUtterance]语录{0}没有找到语音{1}", line_->Id, line_->CharacterVoice);
    }
    // The text is shown whether or not a clip was played.
    if (bubble_) bubble_->Show(line_->Text);
}

// ---- the list ----

void UIRecordedUtteranceViewsHolder::CollectViews() {
    if (Engine::RectTransform* r = Root()) ui = r->GetGameObject().GetComponentInChildren<UIRecordedUtterance>();
}

void UIRecordedUtteranceViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    // The unchecked cast relies on CanPresentModelType, which accepts only
    // UIRecordedUtteranceModel and types derived from it.
    if (UIRecordedUtterance* row = ui.Get()) row->Setup(static_cast<UIRecordedUtteranceModel&>(model).Config);
}

// Null for an index whose row is scrolled out of view, so callers must test the result.
UIRecordedUtterance* UIRecordedUtteranceListView::VisibleRow(int index) const {
    auto* vh = static_cast<UIRecordedUtteranceViewsHolder*>(GetItemViewsHolderIfVisible(index));
    return vh ? vh->ui.Get() : nullptr;
}

// ---- the dialog ----

void UIRecordedUtteranceList::DescribeType(Engine::TypeBuilder<UIRecordedUtteranceList>& t) {
    t.Field("btnHide", &UIRecordedUtteranceList::btnHide)
        .Field("uiRecordedUtteranceListView", &UIRecordedUtteranceList::uiRecordedUtteranceListView)
        .Field("dressUpRoot", &UIRecordedUtteranceList::dressUpRoot)
        .Field("contactRelatedPrefabFactory", &UIRecordedUtteranceList::contactRelatedPrefabFactory)
        .Field("txtContactName", &UIRecordedUtteranceList::txtContactName)
        .Field("mainLineToggle", &UIRecordedUtteranceList::mainLineToggle)
        .Field("specialToggle", &UIRecordedUtteranceList::specialToggle)
        .Field("btnMainLine", &UIRecordedUtteranceList::btnMainLine)
        .Field("btnSpecial", &UIRecordedUtteranceList::btnSpecial);
}

void UIRecordedUtteranceList::Construct(TK::GameBase::IItemGetter& items,
                                        Config::Helper::ConfigCollectionFactory& records,
                                        AudioManager::INpcAudioPlayer* voice, MessageBox::TipUi::ITipUi& tips,
                                        const Config::RecordUtteranceUnlockMapConfig& map) {
    items_ = &items;
    records_ = &records;
    voice_ = voice;
    tips_ = &tips;
    map_ = &map;
}

void UIRecordedUtteranceList::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIRecordedUtteranceList>(this)] {
        if (UIRecordedUtteranceList* dialog = self.Get()) dialog->Hide();
    });
    // The tab buttons only make a request. The list is filled by the toggles' value change, so a
    // refused request leaves the current tab and its rows alone.
    if (Engine::Button* b = btnMainLine.Get()) b->onClick.AddListener(this, &UIRecordedUtteranceList::TryToToggleMainLineToggle);
    if (Engine::Button* b = btnSpecial.Get()) b->onClick.AddListener(this, &UIRecordedUtteranceList::TryToToggleSpecialToggle);
    if (Engine::Toggle* t = mainLineToggle.Get())
        t->onValueChanged.AddListener(this, &UIRecordedUtteranceList::OnMainLineToggleValueChanged);
    if (Engine::Toggle* t = specialToggle.Get())
        t->onValueChanged.AddListener(this, &UIRecordedUtteranceList::OnSpecialToggleValueChanged);
}

void UIRecordedUtteranceList::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The launcher hands a single argument over as itself.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    // In the list form only the first argument counts. any_cast matches the exact type, so a
    // pointer to a non-const ContactConfig is not recognised and is treated as no contact.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    // The pointer is copied out here because asked points into param. With no contact the title is
    // blank, no figure is spawned and both lists come out empty.
    contact_ = asked ? *asked : nullptr;
    if (UIRecordedUtteranceListView* view = uiRecordedUtteranceListView.Get()) view->GetGameObject().SetActive(true);
    if (Engine::Text* name = txtContactName.Get()) name->SetText(contact_ ? contact_->Name : std::string());
    if (ContactRelatedPrefabFactory* factory = contactRelatedPrefabFactory.Get(); factory && contact_) {
        // Clears any figure left from an earlier show, so that showing twice without a hide does
        // not stack two.
        factory->DespawnAll();
        if (Engine::GameObject* figure = factory->Spawn(contact_, dressUpRoot.Get())) {
            if (UIDressUp* dressUp = figure->GetComponent<UIDressUp>()) dressUp->Setup(contact_);
        }
    }
    // Both lists are built before the toggles move: the main-line handler reads its list at once,
    // and the special button tests the other for emptiness.
    InitMainLineModels();
    InitSpecialModels();
    // Off then on, so the main-line tab is chosen and fills the list even when it was on.
    if (Engine::Toggle* t = mainLineToggle.Get()) {
        t->SetIsOn(false);
        t->SetIsOn(true);
    }
}

void UIRecordedUtteranceList::OnWillHide() {
    if (ContactRelatedPrefabFactory* factory = contactRelatedPrefabFactory.Get()) factory->DespawnAll();
    // Cuts a line still being spoken, which would otherwise go on after the dialog has closed.
    if (voice_) voice_->Stop();
    UiDialog::OnWillHide();
}

void UIRecordedUtteranceList::InitModels(ModelList& models, bool mainLine) {
    // Cleared before the service check, so a failed rebuild leaves an empty list and not the
    // previous contact's lines.
    models.clear();
    if (!records_ || !items_) return;
    for (const Config::RecordedUtteranceConfig* line : OwnedRecordedUtterances(*records_, *items_, contact_)) {
        // Called once with true and once with false, this puts each owned line in exactly one
        // list. Without a map the test is false, so every line goes to the special list.
        if ((map_ && map_->IsUnlockBySchedule(line)) != mainLine) continue;
        auto model = std::make_shared<UIRecordedUtteranceModel>();
        model->Config = line;
        models.push_back(std::move(model));
    }
    // The stable sort keeps lines with equal pick times in their collection order: A, B and C
    // picked at 10, 30 and 10 come out as B, A, C.
    std::stable_sort(models.begin(), models.end(),
                     [this](const auto& a, const auto& b) { return RecordedUtteranceSorter(*a, *b) < 0; });
}

void UIRecordedUtteranceList::InitMainLineModels() { InitModels(mainLineModels_, true); }
void UIRecordedUtteranceList::InitSpecialModels() { InitModels(specialModels_, false); }

// With x picked at 200 and y at 100, ty < tx gives -1 and x goes first. A missing item or config
// counts as time 0, behind any positive time. Comparing instead of subtracting avoids squeezing a
// 64-bit difference into an int.
int UIRecordedUtteranceList::RecordedUtteranceSorter(const UIRecordedUtteranceModel& x,
                                                     const UIRecordedUtteranceModel& y) const {
    const TK::GameBase::ItemBase* ix = items_ && x.Config ? items_->GetItem(x.Config->Id) : nullptr;
    const TK::GameBase::ItemBase* iy = items_ && y.Config ? items_->GetItem(y.Config->Id) : nullptr;
    const std::int64_t tx = ix ? ix->PickedTimeStamp() : 0, ty = iy ? iy->PickedTimeStamp() : 0;
    return ty < tx ? -1 : (ty > tx ? 1 : 0);
}

void UIRecordedUtteranceList::TryToToggleMainLineToggle() {
    if (Engine::Toggle* t = mainLineToggle.Get(); t && !t->IsOn()) t->SetIsOn(true);
}

void UIRecordedUtteranceList::TryToToggleSpecialToggle() {
    Engine::Toggle* t = specialToggle.Get();
    if (!t || t->IsOn()) return;
    // Emptiness is tested before the toggle moves, so a refusal never shows an empty tab. The list
    // dates from the last show; a line gained while the dialog is open counts from the next one.
    if (!specialModels_.empty()) {
        t->SetIsOn(true);
        return;
    }
    if (tips_) tips_->Show(kSpecialRefused, Defined::TipUiType::Shop);
}

void UIRecordedUtteranceList::Fill(const ModelList& models) {
    UIRecordedUtteranceListView* view = uiRecordedUtteranceListView.Get();
    if (!view) return;
    view->Init();
    view->RefreshItems(models);
    // An empty list has no item 0 to scroll to.
    if (!models.empty()) view->ScrollTo(0);
}

// Reacts only to switching on. The tab being left also reports a change, and acting on it would
// fill the list with the wrong lines.
void UIRecordedUtteranceList::OnMainLineToggleValueChanged(bool on) {
    if (on) Fill(mainLineModels_);
}

void UIRecordedUtteranceList::OnSpecialToggleValueChanged(bool on) {
    if (on) Fill(specialModels_);
}

void UIRecordedUtteranceListInstaller::InstallBindings() {
    // With no bubble assigned nothing is bound.
    if (UIAutoHideBubble* bubble = uiAutoHideBubble.Get()) GetContainer().Bind<UIAutoHideBubble>().FromInstance(bubble);
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceEntrance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIRecordedUtteranceEntrance);
// Has no ENGINE_INJECTABLE line, unlike the classes around it that declare a Construct; a
// Construct added to the bubble would call for one.
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAutoHideBubble);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtterance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIRecordedUtterance);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceListView);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceList);
ENGINE_INJECTABLE(Brevant::UI::Room::UIRecordedUtteranceList);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIRecordedUtteranceListInstaller);
