/*
 * Fills a column with one contact's buttons and lets a click on one open a dialog.
 * UIContactEntrances::Setup takes the contact's entrance types, asks the factory for each
 * template, spawns copies from the pool and hands them the contact. UIEntranceShowUI keeps that
 * contact, passes it to the dialog on a click and fires a signal with it on closing. spawnObjects_
 * records the copies, so that CleanUp can give them back.
 */
#include "ui/room/UIContactEntrances.h"

#include <any>

#include "definitions/defined/EnumName.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/RoomSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::Room {

// The first entry of the type decides: if its Prefab is empty the result is null without the
// error, and later entries of that type are not tried.
Engine::GameObject* EntrancePrefabFactory::Get(Defined::ContactEntranceType type) const {
    for (const EntrancePrefab& entry : entrancePrefabs) {
        if (entry.ContactEntranceType == type) return entry.Prefab.Get();
    }
    TK::TKLog::LogError("[EntrancePrefabFactory] 没有配置{0}类型对应的预制体", Defined::EnumName(type));
    return nullptr;
}

void UIEntranceShowUI::Awake() {
    if (Engine::Button* button = btn.Get()) button->onClick.AddListener([self = Engine::Ref<UIEntranceShowUI>(this)] {
        if (UIEntranceShowUI* entrance = self.Get()) entrance->OnClick();
    });
}

void UIEntranceShowUI::OnClick() {
    if (!launcher_) return;
    // Read once at the click, so the dialog's argument and the closing signal carry the same
    // contact even if this pooled entrance is set up for another one meanwhile.
    const Config::ContactConfig* contact = contactConfig_;
    const Engine::Ref<UIEntranceShowUI> self(this);
    launcher_->Prepare(Defined::UiDialogType(dialogType))
        .AddQuitCallback([self, contact] {
            // The entrance may be gone when the dialog closes; then no signal is fired.
            if (UIEntranceShowUI* entrance = self.Get()) entrance->OnHideSubUI(contact);
        })
        .SetArguments({std::any(contact)})
        .Launch();
}

void UIEntranceShowUI::OnHideSubUI(const Config::ContactConfig* contact) {
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnHideInteractionContactSubUISignal(contact));
}

void UIContactEntrances::Construct(BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                                   EntrancePrefabFactory& factory,
                                   Engine::Id<Engine::SpawnPool&, "InteractionEntrancePool"> pool) {
    settings_ = &settings;
    factory_ = &factory;
    pool_ = Engine::Ref<Engine::SpawnPool>(&pool.Get());
}

void UIContactEntrances::Awake() {
    if (Engine::Button* button = btnShow.Get()) button->onClick.AddListener(this, &UIContactEntrances::ToggleShow);
}

Engine::GameObject* UIContactEntrances::SpawnLast(const Engine::GameObject& prefab) {
    Engine::SpawnPool* pool = pool_.Get();
    Engine::GameObject* copy = pool ? pool->Spawn(prefab, root.Get()) : nullptr;
    if (!copy) return nullptr;
    // The column's order must follow the spawn order, wherever the pool placed the copy.
    copy->SetAsLastSibling();
    spawnObjects_.emplace_back(copy);
    return copy;
}

void UIContactEntrances::Setup(const Config::ContactConfig* contact) {
    if (Engine::GameObject* column = root.Get()) column->SetActive(true);
    // Runs before the guards, so a contact without a setting gets an empty column and not the
    // previous contact's buttons.
    CleanUp();
    if (!settings_ || !factory_ || !pool_.Get()) return;
    const auto* setting = settings_->Get(contact);
    if (!setting) return;
    for (Defined::ContactEntranceType type : setting->EntranceTypes) {
        Engine::GameObject* prefab = factory_->Get(type);
        if (!prefab) continue;
        if (Engine::GameObject* point = pfbPoint.Get()) SpawnLast(*point);
        Engine::GameObject* entrance = SpawnLast(*prefab);
        if (!entrance) continue;
        // A template without a UIEntranceBase still takes its place in the column, but receives no
        // contact.
        if (auto* base = entrance->GetComponent<UIEntranceBase>()) base->Setup(contact);
    }
}

void UIContactEntrances::CleanUp() {
    Engine::SpawnPool* pool = pool_.Get();
    for (const Engine::Ref<Engine::GameObject>& ref : spawnObjects_) {
        // Copies already destroyed or already back in the pool are passed over, so none is
        // despawned twice.
        if (Engine::GameObject* go = ref.Get(); go && pool && pool->IsSpawned(*go)) pool->Despawn(*go);
    }
    spawnObjects_.clear();
}

void UIContactEntrances::ToggleShow() {
    if (Engine::GameObject* column = root.Get()) column->SetActive(!column->ActiveSelf());
}

}  // namespace Brevant::UI::Room

ENGINE_REGISTER_TYPE(Brevant::UI::Room::EntrancePrefabFactory);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIEntranceBase);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIEntranceShowUI);
ENGINE_INJECTABLE(Brevant::UI::Room::UIEntranceShowUI);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIContactEntrances);
ENGINE_INJECTABLE(Brevant::UI::Room::UIContactEntrances);
