#pragma once

// The whack-a-mole record, saved under "WAMGamePersistentData": the highest score and the number
// of plays against each of the two opponents, told apart by the contact record's name ("周明轩",
// "莉薇娅"). Any other contact logs "[WAMGamePersistentData]未定义的联系人" with its name: a read
// gives 0, a write changes nothing. A new highest score is stored as given (the game-over screen
// compares) and announced by OnWAMGameUpdateHighestScoreSignal.

#include <cstdint>

#include "definitions/configs/ContactConfigs.h"
#include "framework/persistence/PersistableObject.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::WAMGame {

class WAMGamePersistentData : public TK::Interface::PersistableObject {
    ENGINE_TYPE(WAMGamePersistentData, TK::Interface::PersistableObject)
public:
    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }

    std::int32_t GetHighestScore(const Config::ContactConfig* contact) const;
    void SetHighestScore(const Config::ContactConfig* contact, std::int32_t score);
    std::int32_t GetPlayTimes(const Config::ContactConfig* contact) const;
    void SetPlayTimes(const Config::ContactConfig* contact, std::int32_t value);

    static void DescribeType(Engine::TypeBuilder<WAMGamePersistentData>& t) {
        t.Field("highestScore", &WAMGamePersistentData::highestScore)
            .Field("playTimes", &WAMGamePersistentData::playTimes)
            .Field("highestScoreLWY", &WAMGamePersistentData::highestScoreLWY)
            .Field("playTimesLWY", &WAMGamePersistentData::playTimesLWY);
    }

private:
    // The opponent's two fields, or false (with the error) for any other contact.
    bool Fields(const Config::ContactConfig* contact, std::int32_t*& score, std::int32_t*& plays) const;

    std::int32_t highestScore = 0;
    std::int32_t playTimes = 0;
    std::int32_t highestScoreLWY = 0;
    std::int32_t playTimesLWY = 0;
    Engine::SignalBus* signalBus_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::WAMGame
