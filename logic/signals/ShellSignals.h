#pragma once

// Signals of the rules, story and shell: shell, services and debugging.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include <string>
#include <utility>

#include "framework/helpers/IDateTime.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Scene.h"

namespace Brevant::BusinessLogic::Signals {

// The clock that noticed the new day; it outlives every receiver.
struct OnNewDayArrivedSignal {
    ENGINE_STRUCT(OnNewDayArrivedSignal)
    explicit OnNewDayArrivedSignal(TK::Date::IDateTime* dateTime = {}) : DateTime(dateTime) {}
    TK::Date::IDateTime* DateTime = nullptr;
};

// The scene just loaded (empty once it is gone).
struct OnSceneSwitchedSignal {
    ENGINE_STRUCT(OnSceneSwitchedSignal)
    explicit OnSceneSwitchedSignal(Engine::Ref<Engine::Scene> destScene = {})
        : DestScene(std::move(destScene)) {}
    Engine::Ref<Engine::Scene> DestScene;
};

struct OnSettingAppNotDirtySignal {
    ENGINE_STRUCT(OnSettingAppNotDirtySignal)
};

struct OnJumpToUploadArchiveSignal {
    ENGINE_STRUCT(OnJumpToUploadArchiveSignal)
    explicit OnJumpToUploadArchiveSignal(std::string message = {}) : Message(std::move(message)) {}
    std::string Message;
};

struct OnShowGameStatUiSignal {
    ENGINE_STRUCT(OnShowGameStatUiSignal)
};

struct OnUserRatedSignal {
    ENGINE_STRUCT(OnUserRatedSignal)
    explicit OnUserRatedSignal(std::string rating = {}) : Rating(std::move(rating)) {}
    std::string Rating;
};

// Declared; nothing fires it.
struct OnArchiveSavedSignal {
    ENGINE_STRUCT(OnArchiveSavedSignal)
};

// Declared; nothing fires it.
struct OnNewMailArrivedSignal {
    ENGINE_STRUCT(OnNewMailArrivedSignal)
};

}  // namespace Brevant::BusinessLogic::Signals
