#pragma once

// The hide-and-seek statistics, saved under "HideAndSeekStat": the event the counts belong to,
// the targets caught in it and the reward steps claimed. A run of another event (the settings'
// EventId differs from the saved one) starts again from nothing; a finished event's counts stay
// until then. Reward i can be claimed once the count reaches Rewards[i].Count, once.
//
// An index outside the settings' rewards reads NoClaim and cannot be claimed; Total without
// rewards is 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definitions/configs/EventSettings.h"
#include "definitions/defined/Enums.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/persistence/PersistableObject.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "platform/core/Event.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::BusinessLogic::HideAndSeek {

class HideAndSeekStat : public TK::Interface::PersistableObject {
    ENGINE_TYPE(HideAndSeekStat, TK::Interface::PersistableObject)
public:
    void Construct(HideAndSeekState& eventState, Config::HideAndSeekSettings& settings, Engine::SignalBus& signalBus,
                   TK::GameBase::IItemUpdater& itemUpdater);
    // Listens for the debug console's reset.
    void Initialize() override;
    // Starts now when the event state is known, else once it is.
    void OnLoaded() override;

    std::int32_t Curr() const { return count; }
    std::int32_t Total() const;
    const std::string& EventId() const { return eventId; }
    Defined::HideAndSeekRewardState GetRewardState(std::int32_t index) const;
    bool HasClaimed(std::int32_t index) const;
    bool Claimable(std::int32_t index) const;
    // Grants the step's reward once; a claimed step only logs the error
    // "HideAndSeekStat|已领取过奖励:{index}", one not reached the warning
    // "HideAndSeekStat|不可领取奖励:{index}|{already claimed}|{step count < count}".
    void Claim(std::int32_t index);
    void Reset();

    static void DescribeType(Engine::TypeBuilder<HideAndSeekStat>& t) {
        t.Field("eventId", &HideAndSeekStat::eventId)
            .Field("count", &HideAndSeekStat::count)
            .Field("claimed", &HideAndSeekStat::claimed);
    }

private:
    void Start();
    void CheckEvent();
    void OnFound();
    // The step's needed count; none outside the rewards.
    std::optional<std::int32_t> Needed(std::int32_t index) const;

    std::string eventId;
    std::int32_t count = 0;
    std::vector<std::int32_t> claimed;

    HideAndSeekState* eventState = nullptr;
    Config::HideAndSeekSettings* settings = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::EventConnection startWhenInitialized;
    Engine::SignalConnection found;
    Engine::SignalConnection resetRequested;
};

}  // namespace Brevant::BusinessLogic::HideAndSeek
