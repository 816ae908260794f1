/*
 * Puts one Player per unit type in front of the controller's channel players and turns their two
 * game-wide signals into a callback for whoever asked. Load and Play first take the shared turn,
 * then store the callback and forward. Both signals reach every Player, and Answer drops them
 * unless this one holds the turn and has a callback waiting. The turn must outlive the adapter,
 * because each Player hands it back when destroyed.
 */
#include "online/ads/AdsPlayersAdapter.h"

#include <utility>

#include "online/ads/AdsController.h"
#include "online/channel/ChannelSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

ENGINE_REGISTER_TYPE(Brevant::Support::Ads::RewardedVideoTurn);
ENGINE_REGISTER_TYPE(Brevant::Support::Ads::AdsPlayersAdapter);
ENGINE_INJECTABLE(Brevant::Support::Ads::AdsPlayersAdapter);

namespace Brevant::Support::Ads {

namespace Signals = Channel::Signals;

class AdsPlayersAdapter::Player final : public Defined::Interfaces::IAdsPlayer {
public:
    Player(HuaWei::IHmsAdsPlayer& hms, Engine::SignalBus& bus, RewardedVideoTurn& turn) : hms_(&hms), turn_(&turn) {
        loaded_ = bus.Connect<Signals::OnHmsLoadedRewardAdSignal>(
            [this](const Signals::OnHmsLoadedRewardAdSignal& s) { Answer(onLoad_, s.Success, true); });
        played_ = bus.Connect<Signals::OnHmsPlayedRewardAdSignal>(
            [this](const Signals::OnHmsPlayedRewardAdSignal& s) { Answer(onPlay_, s.Success, false); });
    }
    // A Player destroyed in mid-request would otherwise stay the owner and block the rest; End
    // does nothing when another holds the turn.
    ~Player() override { turn_->End(this); }

    void Rebind(HuaWei::IHmsAdsPlayer& hms) { hms_ = &hms; }

    void Initialize(const Defined::Ads::AdsUnitConfig& unit) override { hms_->Initialize(unit); }
    const Defined::Ads::AdsUnitConfig& Config() const override { return hms_->Config(); }
    bool IsReadyToPlay() const override { return ready_; }
    void Load(Callback callback) override {
        if (!turn_->TryBegin(this)) {
            if (callback) callback(false, Config());
            return;
        }
        // Stored before the send, since the answer may arrive inside the Load call.
        onLoad_ = std::move(callback);
        hms_->Load();  // a failed send answers at once, through the signal
    }
    void Play(Callback callback) override {
        if (!turn_->TryBegin(this)) {
            if (callback) callback(false, Config());
            return;
        }
        // Cleared only once the turn is won, so a refused Play keeps the loaded video.
        ready_ = false;
        onPlay_ = std::move(callback);
        hms_->Play();
    }

private:
    void Answer(Callback& pending, bool success, bool load) {
        if (!turn_->IsHeldBy(this) || !pending) return;  // another asked
        // Turn and callback slot are both freed before the callback runs, so it can start the next
        // request from this Player or another.
        turn_->End(this);
        if (load) ready_ = success;
        std::exchange(pending, {})(success, Config());
    }

    HuaWei::IHmsAdsPlayer* hms_;
    RewardedVideoTurn* turn_;
    Engine::SignalConnection loaded_, played_;
    Callback onLoad_, onPlay_;
    bool ready_ = false;
};

AdsPlayersAdapter::~AdsPlayersAdapter() = default;

bool AdsPlayersAdapter::TryGetPlayer(Defined::AdsUnitType unitType, Defined::Interfaces::IAdsPlayer*& player) {
    player = nullptr;
    HuaWei::IHmsAdsPlayer* hms = nullptr;
    if (!controller_ || !controller_->TryGetPlayer(unitType, hms) || !hms) return false;
    auto& slot = players_[unitType];
    if (slot) {
        slot->Rebind(*hms);  // the controller makes its players again at every entry
    } else {
        slot = std::make_shared<Player>(*hms, *signalBus_, *turn_);
    }
    player = slot.get();
    return true;
}

}  // namespace Brevant::Support::Ads
