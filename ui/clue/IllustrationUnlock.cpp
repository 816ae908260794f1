/*
 * Grants illustration cards, announces them in a dialog and leads on to sharing. Three filters
 * without state of their own choose cards from a list; the unlocker feeds them its records and the
 * inventory's ownership test, then adds what they return. It does not call the listener: the
 * dialog request hangs on the picked signal alone. The dialog receives the card as its parameter
 * and passes the same pointer on to the share dialog.
 */
#include "ui/clue/IllustrationUnlock.h"

#include <algorithm>

#include "definitions/dialogs/IUIDialogLauncher.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "online/share/ShareApi.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/widgets/Button.h"
#include "ui/effects/UIGifPlayer.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::IllustrationUnlocker);
ENGINE_INJECTABLE(Brevant::UI::Clue::IllustrationUnlocker);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::IllustrationUnlockListener);
ENGINE_INJECTABLE(Brevant::UI::Clue::IllustrationUnlockListener);
ENGINE_REGISTER_TYPE(Brevant::UI::Clue::UIUnlockIllustration);
ENGINE_INJECTABLE(Brevant::UI::Clue::UIUnlockIllustration);

namespace Brevant::UI::Clue {

// A card that is neither automatic nor lists a schedule fails here, since any_of over an empty
// list is false; that is how cards bound to a vent prop stay out of the catch-up.
IllustrationList IllustrationsToCatchUp(const IllustrationList& records, const std::function<bool(std::int32_t)>& owned,
                                        const std::function<Defined::ScheduleState(std::int32_t)>& scheduleState) {
    IllustrationList out;
    for (const Config::IllustrationConfig* record : records) {
        // The null test must come first, as the id is read right after it. An owned card leaves
        // before any schedule state is asked for.
        if (!record || owned(record->Id)) continue;
        if (record->AutoUnlock) {
            out.push_back(record);
            continue;
        }
        const auto& schedules = record->SchedulesUnlockBy;
        const bool finished = std::any_of(schedules.begin(), schedules.end(), [&](const auto& schedule) {
            // Id 0 stands for an empty reference and is passed over before the state lookup.
            return schedule.Id != 0 && scheduleState(schedule.Id) == Defined::ScheduleState::Finished;
        });
        if (finished) out.push_back(record);
    }
    return out;
}

// The finish signal vouches for the state, so none is looked up. A card that lists the same
// schedule twice is still added once, because any_of gives one answer per card.
IllustrationList IllustrationsUnlockedBySchedule(const IllustrationList& records, std::int32_t scheduleId,
                                                 const std::function<bool(std::int32_t)>& owned) {
    IllustrationList out;
    for (const Config::IllustrationConfig* record : records) {
        if (!record || owned(record->Id)) continue;
        const auto& schedules = record->SchedulesUnlockBy;
        if (std::any_of(schedules.begin(), schedules.end(), [&](const auto& s) { return s.Id == scheduleId; }))
            out.push_back(record);
    }
    return out;
}

IllustrationList IllustrationsUnlockedByVentProp(const IllustrationList& records, std::int32_t ventPropId,
                                                 const std::function<bool(std::int32_t)>& owned) {
    IllustrationList out;
    for (const Config::IllustrationConfig* record : records) {
        // The test for 0 keeps cards without a prop out: with ventPropId 0, a card whose own
        // reference is 0 would otherwise count as a match.
        if (record && record->VentPropUnlockBy.Id != 0 && record->VentPropUnlockBy.Id == ventPropId && !owned(record->Id))
            out.push_back(record);
    }
    return out;
}

// ---- the unlocker ----

void IllustrationUnlocker::Construct(Engine::SignalBus& bus, Config::Helper::ConfigCollectionFactory& configs,
                                     TK::GameBase::IItemUpdater& updater) {
    signalBus = &bus;
    configFactory = &configs;
    itemUpdater = &updater;
}

// Builds a new list at each call, empty without a factory. The pointers are used after the
// collection is disposed, so the configs themselves must outlive it.
IllustrationList IllustrationUnlocker::Records() const {
    IllustrationList records;
    if (!configFactory) return records;
    auto* all = configFactory->CreateConfigCollection<Config::IllustrationConfig>();
    for (const Config::IllustrationConfig* config : *all) records.push_back(config);
    all->Dispose();
    return records;
}

// Expects no null entries, which the three filters guarantee by dropping them.
void IllustrationUnlocker::Grant(const IllustrationList& cards) {
    // Ownership again at each grant: one card's pick may have granted another meanwhile.
    for (const Config::IllustrationConfig* card : cards) {
        if (itemUpdater && !itemUpdater->HasItem(card->Id)) itemUpdater->AddItem(card->Id, 1);
    }
}

// Can be run again at will: cards granted by an earlier run are owned by then and drop out in the
// filter.
void IllustrationUnlocker::CheckToUnlock() {
    if (!itemUpdater) return;
    TK::GameBase::IItemUpdater& items = *itemUpdater;
    Grant(IllustrationsToCatchUp(
        Records(), [&](std::int32_t id) { return items.HasItem(id); },
        [&](std::int32_t id) {
            auto* schedule = items.GetItem<BusinessLogic::Schedule::ItemSchedule>(id);
            // A schedule missing from the inventory reads as Invalid, so it does not count as
            // Finished.
            return schedule ? schedule->ScheduleState() : Defined::ScheduleState::Invalid;
        }));
}

// The catch-up runs before the handlers are connected, so signals fired during its own grants do
// not come back into them.
void IllustrationUnlocker::Start() {
    CheckToUnlock();
    if (!signalBus) return;
    scheduleFinished = signalBus->Connect<BusinessLogic::Signals::OnScheduleFinishedSignal>(
        [this](const BusinessLogic::Signals::OnScheduleFinishedSignal& s) {
            // A signal without a config names no schedule and is ignored. Records are read afresh
            // at each signal, and ownership is asked at that moment.
            if (!s.ScheduleConfig || !itemUpdater) return;
            Grant(IllustrationsUnlockedBySchedule(Records(), s.ScheduleConfig->Id,
                                                  [this](std::int32_t id) { return itemUpdater->HasItem(id); }));
        });
    ventPropUsed = signalBus->Connect<BusinessLogic::Signals::OnUseVentPropSignal>(
        [this](const BusinessLogic::Signals::OnUseVentPropSignal& s) {
            if (!s.VentPropConfig || !itemUpdater) return;
            Grant(IllustrationsUnlockedByVentProp(Records(), s.VentPropConfig->Id,
                                                  [this](std::int32_t id) { return itemUpdater->HasItem(id); }));
        });
}

// The handlers capture this, so the stored connections are replaced by empty ones before the
// component goes.
void IllustrationUnlocker::OnDestroy() {
    scheduleFinished = {};
    ventPropUsed = {};
}

// ---- the listener ----

void IllustrationUnlockListener::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher) {
    signalBus = &bus;
    dialogLauncher = &launcher;
}

void IllustrationUnlockListener::Awake() {
    if (!signalBus) return;
    picked = signalBus->Connect<BusinessLogic::Signals::OnIllustrationPickedSignal>(
        [this](const BusinessLogic::Signals::OnIllustrationPickedSignal& s) { OnIllustrationUnlock(s.Illustration); });
}

void IllustrationUnlockListener::OnIllustrationUnlock(const Config::IllustrationConfig* illustration) {
    // Automatic cards come silently.
    if (!illustration || illustration->AutoUnlock || !dialogLauncher) return;
    std::vector<std::any> arguments;
    // Stored as a pointer to const, because std::any_cast matches the exact type: the dialog asks
    // for this very type, and a non-const pointer would come out there as no card.
    arguments.emplace_back(illustration);
    dialogLauncher->Prepare(Defined::UiDialogType("UIUnlockIllustration"))
        .SetShowOption(kShowOption)
        .SetArguments(std::move(arguments))
        .Enqueue();
}

// ---- the dialog ----

void UIUnlockIllustration::DescribeType(Engine::TypeBuilder<UIUnlockIllustration>& t) {
    t.Field("btnShare", &UIUnlockIllustration::btnShare)
        .Field("imgIllustration", &UIUnlockIllustration::imgIllustration)
        .Field("sparkle", &UIUnlockIllustration::sparkle);
}

// The launcher is required, but share may be null; the dialog then hides its share button.
void UIUnlockIllustration::Construct(Defined::Interfaces::IUIDialogLauncher& launcher, Support::Share::ShareApi* share) {
    dialogLauncher = &launcher;
    shareApi = share;
}

void UIUnlockIllustration::Awake() {
    UiDialog::Awake();
    if (Engine::Button* button = btnShare.Get()) button->onClick.AddListener(this, &UIUnlockIllustration::OnTryToShare);
}

// The share button is set before the card is looked at, so its state is refreshed even when no
// card came; a tap then ends at the null test in OnTryToShare.
void UIUnlockIllustration::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    if (Engine::Button* button = btnShare.Get())
        button->GetGameObject().SetActive(shareApi && shareApi->GetShareableState());
    // The pointer form of any_cast returns null on a wrong type instead of throwing. A wrong type
    // and a null card both clear the card of the previous showing.
    const auto* const* config = std::any_cast<const Config::IllustrationConfig*>(&param);
    illustrationConfig = config ? *config : nullptr;
    if (!illustrationConfig) {
        TK::TKLog::LogError("[UIUnlockIllustration]没有传入插画");
        return;
    }
    if (TK::Addressable::UIAddressableImage* image = imgIllustration.Get()) {
        // An empty reference is not looked up in the database. A missing picture is logged without
        // leaving the method, so the sparkle below still plays.
        if (!illustrationConfig->ImageRef.empty() && Engine::AssetDatabase::Current().Contains(illustrationConfig->ImageRef)) {
            image->LoadAsync(Engine::AssetReference(illustrationConfig->ImageRef), true);
        } else {
            TK::TKLog::LogError("[UIUnlockIllustration]插画{0}的图片[{1}]不存在", illustrationConfig->Id, illustrationConfig->ImageRef);
        }
    }
    // A player already set to loop is left as it is; one that is not plays a single round.
    if (Support::Gifs::UIGifPlayer* player = sparkle.Get(); player && !player->IsLooping()) player->PlayLoops(1);
}

// Unloads the picture but keeps illustrationConfig, which stays readable until the next OnWillShow
// replaces it.
void UIUnlockIllustration::OnWillHide() {
    if (TK::Addressable::UIAddressableImage* image = imgIllustration.Get()) image->Unload();
    UiDialog::OnWillHide();
}

void UIUnlockIllustration::OnTryToShare() {
    if (!illustrationConfig || !dialogLauncher) return;
    std::vector<std::any> arguments;
    arguments.emplace_back(illustrationConfig);
    dialogLauncher->Prepare(Defined::UiDialogType("UIShareIllustration")).SetArguments(std::move(arguments)).Launch();
}

}  // namespace Brevant::UI::Clue
