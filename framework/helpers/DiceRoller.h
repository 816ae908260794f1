#pragma once

#include <utility>

#include "platform/core/Random.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Random draws for rewards. Float draws include both ends, integer draws exclude the upper.
class DiceRoller {
    ENGINE_TYPE(DiceRoller)
    DiceRoller() = default;
    explicit DiceRoller(Engine::Random& random) : random_(&random) {}
    virtual ~DiceRoller() = default;

    // A draw from [0, 1] is below the probability.
    bool Roll01(float probability) { return Random().Value01() < probability; }
    // A draw from [0, 100] is below the probability in percent.
    bool Roll100(float probability) { return Random().Range(0.0f, 100.0f) < probability; }
    // A draw from {0, 1} is 0.
    bool RollCoin() { return Random().Range(0, 2) == 0; }
    float RollFromRange(float min, float max) { return Random().Range(min, max); }
    float RollFromRange(std::pair<float, float> range) { return RollFromRange(range.first, range.second); }
    // [min, max), the upper end excluded.
    int RollFromRange(int min, int max) { return Random().Range(min, max); }
    int RollFromRange(std::pair<int, int> range) { return RollFromRange(range.first, range.second); }

private:
    Engine::Random& Random() { return random_ ? *random_ : Engine::Random::Global(); }
    Engine::Random* random_ = nullptr;
};

}  // namespace TK::GameBase
