#pragma once

// Signals whose owning modules are not built yet: payload-less classes in the owners'
// namespaces, declared with the options the signal installer gives them. The issue that
// builds an owner replaces its block here by the real payload class and its own list.

#include "platform/reflection/Type.h"

namespace Engine {
class SignalBus;
}

namespace Brevant::BusinessLogic::Ends {
struct OnShowEndSignal {
    ENGINE_STRUCT(OnShowEndSignal)
};
struct OnEndPickedSignal {
    ENGINE_STRUCT(OnEndPickedSignal)
};
}  // namespace Brevant::BusinessLogic::Ends

namespace Brevant::BusinessLogic::HideAndSeek {
struct OnHideAndSeekFoundSignal {
    ENGINE_STRUCT(OnHideAndSeekFoundSignal)
};
struct OnHideAndSeekStateChangedSignal {
    ENGINE_STRUCT(OnHideAndSeekStateChangedSignal)
};
struct OnHideAndSeekStatUpdatedSignal {
    ENGINE_STRUCT(OnHideAndSeekStatUpdatedSignal)
};
struct OnResetHideAndSeekStatSignal {
    ENGINE_STRUCT(OnResetHideAndSeekStatSignal)
};
}  // namespace Brevant::BusinessLogic::HideAndSeek

namespace Brevant::BusinessLogic::Chunjie {
struct OnChunjieEventStateChangedSignal {
    ENGINE_STRUCT(OnChunjieEventStateChangedSignal)
};
struct OnChunjieFireRewardAcquiredSignal {
    ENGINE_STRUCT(OnChunjieFireRewardAcquiredSignal)
};
struct OnChunjieFireTriggeredSignal {
    ENGINE_STRUCT(OnChunjieFireTriggeredSignal)
};
}  // namespace Brevant::BusinessLogic::Chunjie

namespace Brevant::UI::App {
struct OnDesktopVisibleStateChangedSignal {
    ENGINE_STRUCT(OnDesktopVisibleStateChangedSignal)
};
}  // namespace Brevant::UI::App

namespace Brevant::UI::DialogLauncher {
struct OnHideUiDialogSignal {
    ENGINE_STRUCT(OnHideUiDialogSignal)
};
}  // namespace Brevant::UI::DialogLauncher

namespace Brevant::UI::AudioManager {
struct OnPlayAmbientAudioSignal {
    ENGINE_STRUCT(OnPlayAmbientAudioSignal)
};
}  // namespace Brevant::UI::AudioManager

namespace Brevant::Installers::Placeholders {

// One list per owner, as the owner's own list will be.
void DeclareEndsSignals(Engine::SignalBus& bus);          // 2 may fire without subscriber
void DeclareHideAndSeekSignals(Engine::SignalBus& bus);   // 4 may fire without subscriber
void DeclareChunjieSignals(Engine::SignalBus& bus);       // 3 may fire without subscriber
void DeclareAntiAddictionSignals(Engine::SignalBus& bus);  // 1 default
void DeclareAppSignals(Engine::SignalBus& bus);           // 1 may fire without subscriber
void DeclareDialogLauncherSignals(Engine::SignalBus& bus);  // 1 default
void DeclareAudioManagerSignals(Engine::SignalBus& bus);  // 1 default

}  // namespace Brevant::Installers::Placeholders
