#pragma once

// The ads screens' players (IAdsController / IAdsPlayer) over the channel's rewarded-video
// players, whose results arrive as two signals that name no unit. One rewarded-video request
// (a load or a play) runs at a time across the game: whoever asked is remembered and alone
// takes the result; a request while another runs is answered at once as a failed one.

#include <map>
#include <memory>

#include "definitions/interfaces/IAdsController.h"
#include "definitions/interfaces/IAdsPlayer.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}
namespace Brevant::Support::HuaWei {
class IHmsAdsPlayer;
}

namespace Brevant::Support::Ads {

class AdsController;

// Who holds the one rewarded-video request now (null: nobody).
class RewardedVideoTurn {
    ENGINE_TYPE(RewardedVideoTurn)
public:
    virtual ~RewardedVideoTurn() = default;
    // False when another holds it.
    bool TryBegin(const void* owner) {
        if (owner_ && owner_ != owner) return false;
        owner_ = owner;
        return true;
    }
    bool IsHeldBy(const void* owner) const { return owner && owner_ == owner; }
    bool IsBusy() const { return owner_ != nullptr; }
    void End(const void* owner) {
        if (owner_ == owner) owner_ = nullptr;
    }

private:
    const void* owner_ = nullptr;
};

class AdsPlayersAdapter final : public Defined::Interfaces::IAdsController {
    ENGINE_TYPE(AdsPlayersAdapter, Defined::Interfaces::IAdsController)
public:
    void Construct(AdsController& controller, Engine::SignalBus& signalBus, RewardedVideoTurn& turn) {
        controller_ = &controller;
        signalBus_ = &signalBus;
        turn_ = &turn;
    }
    ~AdsPlayersAdapter() override;

    // The controller is initialised when the player enters the game.
    void Initialize() override {}
    bool TryGetPlayer(Defined::AdsUnitType unitType, Defined::Interfaces::IAdsPlayer*& player) override;

private:
    class Player;
    AdsController* controller_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    RewardedVideoTurn* turn_ = nullptr;
    std::map<Defined::AdsUnitType, std::shared_ptr<Player>> players_;  // shared: Player is complete only in the .cpp
};

}  // namespace Brevant::Support::Ads
