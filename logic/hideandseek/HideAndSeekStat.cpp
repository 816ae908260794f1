/*
 * Counts the targets caught in one event and hands out reward steps against that count. Loading
 * leads to Start, at once or when the event state first becomes known; Start settles which event
 * the count belongs to, then listens for catches. A catch raises the count and fires the update
 * signal with this object, and Claim later compares the same count with the settings' steps. The
 * saved eventId, count and claimed indices change together in Reset.
 */
#include "logic/hideandseek/HideAndSeekStat.h"

#include <algorithm>

#include "definitions/configs/EventSettings.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "logic/signals/EventSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::HideAndSeek {

ENGINE_REGISTER_TYPE(HideAndSeekStat);
ENGINE_INJECTABLE(HideAndSeekStat);

using Defined::HideAndSeekEventState;
using Defined::HideAndSeekRewardState;

void HideAndSeekStat::Construct(HideAndSeekState& eventState_, Config::HideAndSeekSettings& settings_,
                                Engine::SignalBus& signalBus_, TK::GameBase::IItemUpdater& itemUpdater_) {
    eventState = &eventState_;
    settings = &settings_;
    signalBus = &signalBus_;
    itemUpdater = &itemUpdater_;
}

void HideAndSeekStat::Initialize() {
    resetRequested = signalBus->Connect<OnResetHideAndSeekStatSignal>([this] {
        Start();
        Reset();
    });
}

void HideAndSeekStat::OnLoaded() {
    PersistableObject::OnLoaded();
    if (eventState->HasInitialized()) {
        // Drops a wait left by an earlier load, so Start does not run a second time when the event
        // state becomes known.
        startWhenInitialized.Disconnect();
        Start();
    } else {
        startWhenInitialized = eventState->OnInitialized().Connect([this] { Start(); });
    }
}

void HideAndSeekStat::Start() {
    CheckEvent();
    // Assigning replaces the connection of an earlier Start, so the debug reset, which calls Start
    // again, still leaves one count per catch.
    found = signalBus->Connect<OnHideAndSeekFoundSignal>([this] { OnFound(); });
}

void HideAndSeekStat::CheckEvent() {
    if (eventState->State() == HideAndSeekEventState::Ongoing && settings->EventId != eventId) Reset();
}

void HideAndSeekStat::Reset() {
    eventId = settings->EventId;
    count = 0;
    claimed.clear();
}

void HideAndSeekStat::OnFound() {
    ++count;
    signalBus->Fire(OnHideAndSeekStatUpdatedSignal(this));
}

std::int32_t HideAndSeekStat::Total() const {
    // The last entry, not the largest: counts 5, 3 give 3.
    return settings->Rewards.empty() ? 0 : settings->Rewards.back().Count;
}

std::optional<std::int32_t> HideAndSeekStat::Needed(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(settings->Rewards.size())) return std::nullopt;
    return settings->Rewards[static_cast<std::size_t>(index)].Count;
}

bool HideAndSeekStat::HasClaimed(std::int32_t index) const {
    return std::find(claimed.begin(), claimed.end(), index) != claimed.end();
}

HideAndSeekRewardState HideAndSeekStat::GetRewardState(std::int32_t index) const {
    const std::optional<std::int32_t> needed = Needed(index);
    // The count is tested before the claim: with steps at 1 and 3 and a count of 1, step 0 is
    // Claimable, then Claimed, and step 1 is NoClaim.
    if (!needed || count < *needed) return HideAndSeekRewardState::NoClaim;
    return HasClaimed(index) ? HideAndSeekRewardState::Claimed : HideAndSeekRewardState::Claimable;
}

bool HideAndSeekStat::Claimable(std::int32_t index) const {
    const std::optional<std::int32_t> needed = Needed(index);
    return needed && !HasClaimed(index) && count >= *needed;
}

void HideAndSeekStat::Claim(std::int32_t index) {
    if (HasClaimed(index)) {
        TK::TKLog::LogError("{0}|已领取过奖励:{1}", "HideAndSeekStat", index);
        return;
    }
    if (!Claimable(index)) {
        const std::optional<std::int32_t> needed = Needed(index);
        TK::TKLog::LogWarning("{0}|不可领取奖励:{1}|{2}|{3}", "HideAndSeekStat", index, HasClaimed(index),
                              needed.has_value() && *needed < count);
        return;
    }
    // Recorded before the item is added, so code run by AddItem already finds the step claimed.
    claimed.push_back(index);
    const Defined::CountingItem& reward = settings->Rewards[static_cast<std::size_t>(index)].Reward;
    if (const TK::GameBase::BaseConfig* item = reward.Item.Get()) itemUpdater->AddItem(item->Id, reward.Num);
}

}  // namespace Brevant::BusinessLogic::HideAndSeek
