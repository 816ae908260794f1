#pragma once

// Signals of the rules, story and shell: illustrations, sharing and mini-games.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include <cstdint>

#include "logic/Forward.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class IllustrationConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnIllustrationPickedSignal {
    ENGINE_STRUCT(OnIllustrationPickedSignal)
    explicit OnIllustrationPickedSignal(const Brevant::Config::IllustrationConfig* illustration = {})
        : Illustration(illustration) {}
    const Brevant::Config::IllustrationConfig* Illustration = nullptr;
};

struct OnIllustrationMarkedAsSharedSignal {
    ENGINE_STRUCT(OnIllustrationMarkedAsSharedSignal)
    explicit OnIllustrationMarkedAsSharedSignal(
        Brevant::BusinessLogic::Illustration::ItemIllustration* illustration = {})
        : Illustration(illustration) {}
    Brevant::BusinessLogic::Illustration::ItemIllustration* Illustration = nullptr;
};

// Made empty and filled by the share bridge: whether the share succeeded and the item id of
// the illustration shared.
struct OnShareToSocialFinishedSignal {
    ENGINE_STRUCT(OnShareToSocialFinishedSignal)
    bool Success = false;
    std::int32_t IllustrationId = 0;
};

struct OnWeChatClientInvalidSignal {
    ENGINE_STRUCT(OnWeChatClientInvalidSignal)
};

struct OnWamGameFinishedSignal {
    ENGINE_STRUCT(OnWamGameFinishedSignal)
    explicit OnWamGameFinishedSignal(std::int32_t score = {}) : Score(score) {}
    std::int32_t Score = 0;
};

struct OnWAMGameUpdateHighestScoreSignal {
    ENGINE_STRUCT(OnWAMGameUpdateHighestScoreSignal)
};

}  // namespace Brevant::BusinessLogic::Signals
