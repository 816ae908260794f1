#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/assets/AssetKind.h"
#include "platform/core/Result.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::Shell {

// The screen templates an owner (a launcher, a tip factory) shows, by catalogue key or
// address: each loaded at once on first use from the current asset database, and held until
// the owner ends, so that a dialog shown again is only copied. A failure is not kept: the
// next request tries again.
class UiTemplates {
public:
    // The template's prototype root, or an error naming the key.
    Engine::Result<Engine::GameObject*> Get(std::string_view key);
    void Clear() { holds_.clear(); }

private:
    std::unordered_map<std::string, Engine::AssetHold> holds_;
};

}  // namespace Brevant::UI::Shell
