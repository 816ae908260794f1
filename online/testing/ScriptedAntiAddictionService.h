#pragma once

#include <functional>

#include "online/antiaddiction/AntiAddictionService.h"

namespace Brevant::Support::Testing {

// The minors' service with scripted answers (resolved when no script is set).
class ScriptedAntiAddictionService final : public AntiAddiction::AntiAddictionService {
public:
    Engine::Promise<void> Query() override { return Script ? Script() : Engine::Promise<void>::Resolved(); }
    Engine::Promise<void> Check() override { return Query(); }
    std::function<Engine::Promise<void>()> Script;
};

}  // namespace Brevant::Support::Testing
