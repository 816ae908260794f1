/*
 * Runs the interaction room screen: it gathers the contacts the player may visit, shows one at a
 * time and steps through them in a ring. OnWillShow preloads the pictures, builds
 * unlockedContacts_, picks the starting contact and subscribes to the all-staff selection;
 * OnWillHide releases the pictures and the subscription. The buttons and the signal just move
 * curIndex_ and then call ShowCurrent, which hands the contact to the view. The installer binds
 * the pool and the factories that the room's components receive by injection.
 */
#include "ui/room/UIInteractionRoom.h"

#include <algorithm>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/room/StrokeCat.h"
#include "logic/signals/RoomSignals.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SpriteAsset.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/widgets/Button.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIDressUp.h"
#include "ui/room/UIInteractionRoomContact.h"

namespace Brevant::UI::Room {

void UIInteractionRoom::DescribeType(Engine::TypeBuilder<UIInteractionRoom>& t) {
    t.Field("btnPre", &UIInteractionRoom::btnPre)
        .Field("btnNext", &UIInteractionRoom::btnNext)
        .Field("btnHide", &UIInteractionRoom::btnHide)
        .Field("uiInteractionRoomContact", &UIInteractionRoom::uiInteractionRoomContact);
}

void UIInteractionRoom::Construct(TK::GameBase::IItemUpdater& items,
                                  BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                                  Engine::SignalBus& bus, BusinessLogic::InteractiveRoom::StrokeCatStateGetter& cat,
                                  Config::Helper::ConfigCollectionFactory& records) {
    records_ = &records;
    items_ = &items;
    settings_ = &settings;
    bus_ = &bus;
    cat_ = &cat;
}

void UIInteractionRoom::Awake() {
    UIApp::Awake();
    if (Engine::Button* b = btnNext.Get()) b->onClick.AddListener(this, &UIInteractionRoom::ShowNext);
    if (Engine::Button* b = btnPre.Get()) b->onClick.AddListener(this, &UIInteractionRoom::ShowPre);
    // Hide takes a std::any, which a click does not supply, so the lambda passes an empty one. The
    // Ref makes a click after the room is gone do nothing.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIInteractionRoom>(this)] {
        if (UIInteractionRoom* room = self.Get()) room->Hide(std::any());
    });
}

void UIInteractionRoom::OnWillShow(const std::any& param) {
    UIApp::OnWillShow(param);
    Preload();
    // Rebuilt at each show, because the owned items and the cat's state can differ between visits.
    // The order is that of ContactSettings, which is also the order of the next and previous
    // buttons.
    unlockedContacts_.clear();
    if (settings_ && items_) {
        for (const auto& setting : settings_->ContactSettings()) {
            const Config::ContactConfig* contact = setting.ContactConfig.Get();
            if (!contact || !items_->HasItem(contact->Id)) continue;
            // The cat needs its item and CanStrokeCat as well; without a state getter it is left
            // out.
            if (contact->Id == kCatContactId && !(cat_ && cat_->CanStrokeCat())) continue;
            unlockedContacts_.push_back(contact);
        }
    }
    curIndex_ = 0;
    // The asked contact is the second element of a std::any list, held as exactly a const
    // ContactConfig pointer; another type fails the cast. With contacts A, B, C and C asked for,
    // curIndex_ becomes 2. With a missing, mistyped or locked contact it stays 0.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && list->size() > 1) {
        if (const auto* asked = std::any_cast<const Config::ContactConfig*>(&(*list)[1])) {
            auto it = std::find(unlockedContacts_.begin(), unlockedContacts_.end(), *asked);
            if (it != unlockedContacts_.end()) curIndex_ = static_cast<std::size_t>(it - unlockedContacts_.begin());
        }
    }
    if (unlockedContacts_.empty()) TK::TKLog::LogError("[UIInteractionRoom]no contact to show");
    ShowCurrent();

    if (const Config::AppConfig* app = ShownConfig(); app && items_) {
        // Read: the app icon's red dot goes.
        auto* room = items_->GetOrAddItem<BusinessLogic::InteractiveRoom::ItemInteractionRoom>(app->Id);
        if (room && room->IsDirty()) room->SetIsDirty(false);
    }
    if (bus_) {
        // Subscribed after the list is built, since the handler searches it. The handler holds a
        // Ref, so a signal that comes after the room is destroyed is ignored.
        const Engine::Ref<UIInteractionRoom> self(this);
        allStaff_ = bus_->Connect<BusinessLogic::Signals::OnAllStaffSelectContactSignal>(
            [self](const BusinessLogic::Signals::OnAllStaffSelectContactSignal& s) {
                if (UIInteractionRoom* room = self.Get()) room->OnAllStaffSelectContact(s.ContactConfig);
            });
    }
}

void UIInteractionRoom::OnWillHide() {
    ReleasePreloads();
    allStaff_ = {};
    UIApp::OnWillHide();
}

// Keeps the pictures loaded for the whole visit, so that stepping to another contact need not
// start from nothing. It runs before the unlocked list exists and covers the outfits and
// expressions of each configured contact, locked ones included.
void UIInteractionRoom::Preload() {
    ReleasePreloads();  // a show without a hide between keeps one set
    Engine::AssetDatabase* db = Engine::AssetDatabase::TryCurrent();
    if (!db || !settings_) return;
    // A key the catalogue lacks is the figure's to report when it is shown.
    auto hold = [&](const std::string& key) {
        if (!key.empty() && db->Contains(key)) preloads_.push_back(db->LoadAssetAsync<Engine::SpriteAsset>(key));
    };
    for (const auto& setting : settings_->ContactSettings()) {
        const Config::DressUpConfig* dressUp = setting.DressUpConfig.Get();
        if (!dressUp) continue;
        for (const auto& cloth : dressUp->Cloths)
            if (const Config::ClothConfig* c = cloth.Get()) hold(c->PortraitRef);
        for (const auto& expression : dressUp->Expressions)
            if (const Config::ExpressionConfig* e = expression.Get()) hold(e->ExpressionRef);
    }
    // Backgrounds are not reached through a DressUpConfig here, so the whole collection is walked.
    // It is disposed once its keys have been handed to hold.
    if (!records_) return;
    auto* backgrounds = records_->CreateConfigCollection<Config::ContactBackgroundConfig>();
    for (const Config::ContactBackgroundConfig* background : *backgrounds) hold(background->BackgroundRef);
    backgrounds->Dispose();
}

// Clearing the list after the release makes a second call harmless: Preload and OnWillHide both
// call this, in either order.
void UIInteractionRoom::ReleasePreloads() {
    for (const Engine::AssetHandle& handle : preloads_) handle.Release();
    preloads_.clear();
}

void UIInteractionRoom::ShowCurrent() {
    // Also covers the empty list, where 0 >= 0 returns before the index is used.
    if (curIndex_ >= unlockedContacts_.size()) return;
    if (UIInteractionRoomContact* view = uiInteractionRoomContact.Get()) view->Setup(unlockedContacts_[curIndex_]);
}

// Wraps at the end: with three contacts the index goes 0, 1, 2, 0. A single contact is simply set
// up again.
void UIInteractionRoom::ShowNext() {
    if (unlockedContacts_.empty()) return;
    curIndex_ = curIndex_ + 1 == unlockedContacts_.size() ? 0 : curIndex_ + 1;
    ShowCurrent();
}

void UIInteractionRoom::ShowPre() {
    if (unlockedContacts_.empty()) return;
    // The index is unsigned, so 0 is handled before subtracting; 0 - 1 would become a huge value.
    // With three contacts it goes 0, 2, 1, 0.
    curIndex_ = curIndex_ == 0 ? unlockedContacts_.size() - 1 : curIndex_ - 1;
    ShowCurrent();
}

// A contact outside the list leaves the index and the view as they were. Null ends up there too,
// because OnWillShow adds no null entries.
void UIInteractionRoom::OnAllStaffSelectContact(const Config::ContactConfig* contact) {
    auto it = std::find(unlockedContacts_.begin(), unlockedContacts_.end(), contact);
    if (it == unlockedContacts_.end()) {
        TK::TKLog::LogWarning("[UIInteractionRoom]{0} is not in this visit's list", contact ? contact->Name : "null");
        return;
    }
    curIndex_ = static_cast<std::size_t>(it - unlockedContacts_.begin());
    ShowCurrent();
}

void UIAllStaffEntrance::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIAllStaffEntrance::OnClick);
}

void UIAllStaffEntrance::OnClick() {
    if (launcher_) launcher_->Prepare(Defined::UiDialogType::UIAllStaff).Launch();
}

void UIInteractionRoomInstaller::DescribeType(Engine::TypeBuilder<UIInteractionRoomInstaller>& t) {
    t.Field("entrancePool", &UIInteractionRoomInstaller::entrancePool)
        .Field("entrancePrefabFactory", &UIInteractionRoomInstaller::entrancePrefabFactory)
        .Field("contactRelatedPrefabFactory", &UIInteractionRoomInstaller::contactRelatedPrefabFactory);
}

// Each binding is made only when its scene reference is filled in. The id
// "InteractionEntrancePool" must stay equal to the one in UIContactEntrances::Construct, or that
// parameter no longer finds this pool; EntrancePrefabFactory is asked for there without an id, so
// it is bound without one.
void UIInteractionRoomInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    if (Engine::SpawnPool* pool = entrancePool.Get())
        c.Bind<Engine::SpawnPool>().WithId("InteractionEntrancePool").FromInstance(pool);
    if (EntrancePrefabFactory* factory = entrancePrefabFactory.Get()) c.Bind<EntrancePrefabFactory>().FromInstance(factory);
    if (ContactRelatedPrefabFactory* figures = contactRelatedPrefabFactory.Get())
        c.Bind<ContactRelatedPrefabFactory>().WithId("ContactRelatedDressUpSpawnPool").FromInstance(figures);
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIInteractionRoom);
ENGINE_INJECTABLE(Brevant::UI::Room::UIInteractionRoom);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIInteractionRoomInstaller);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIAllStaffEntrance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIAllStaffEntrance);
