/*
 * Keeps the score and play count of each opponent, with Fields as the one place that maps a
 * contact to its pair of fields. The getters and setters go through it and use the pointers only
 * when it returns true. Only a score write fires a signal.
 */
#include "logic/wamgame/WAMGamePersistentData.h"

#include <string>

#include "framework/logging/TKLog.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::WAMGame {

ENGINE_REGISTER_TYPE(WAMGamePersistentData);
ENGINE_INJECTABLE(WAMGamePersistentData);

bool WAMGamePersistentData::Fields(const Config::ContactConfig* contact, std::int32_t*& score,
                                   std::int32_t*& plays) const {
    // The const getters and the setters share this lookup, so it hands out writable pointers from
    // a const method; the getters only read through them.
    auto* self = const_cast<WAMGamePersistentData*>(this);
    // A null contact becomes an empty name, which matches neither opponent and ends in the error
    // log.
    const std::string name = contact ? contact->Name : std::string();
    if (name == "周明轩") {
        score = &self->highestScore;
        plays = &self->playTimes;
        return true;
    }
    if (name == "莉薇娅") {
        score = &self->highestScoreLWY;
        plays = &self->playTimesLWY;
        return true;
    }
    TK::TKLog::LogError("[WAMGamePersistentData]未定义的联系人{0}", name);
    return false;
}

std::int32_t WAMGamePersistentData::GetHighestScore(const Config::ContactConfig* contact) const {
    std::int32_t *score = nullptr, *plays = nullptr;
    return Fields(contact, score, plays) ? *score : 0;
}

void WAMGamePersistentData::SetHighestScore(const Config::ContactConfig* contact, std::int32_t value) {
    std::int32_t *score = nullptr, *plays = nullptr;
    if (!Fields(contact, score, plays)) return;
    *score = value;
    // Fired after the store, so a handler that reads the score gets the new value. It fires on an
    // equal or lower score too, and is skipped while no bus has been set.
    if (signalBus_) signalBus_->Fire(Signals::OnWAMGameUpdateHighestScoreSignal());
}

std::int32_t WAMGamePersistentData::GetPlayTimes(const Config::ContactConfig* contact) const {
    std::int32_t *score = nullptr, *plays = nullptr;
    return Fields(contact, score, plays) ? *plays : 0;
}

void WAMGamePersistentData::SetPlayTimes(const Config::ContactConfig* contact, std::int32_t value) {
    std::int32_t *score = nullptr, *plays = nullptr;
    if (Fields(contact, score, plays)) *plays = value;
}

}  // namespace Brevant::BusinessLogic::WAMGame
