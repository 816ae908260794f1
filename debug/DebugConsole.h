#pragma once

// The in-game debug console (developer builds). Nothing of it exists until the reward
// exchanger switches it on (the redeem dialog's hidden access code): then its options object is
// made once through the project container's factory and fills the options registry, and the
// game scene's host makes a small trigger on a canvas above everything, which opens and closes
// the options panel (so does the panel's key from then on). A game scene loaded again while the
// console is on shows the trigger again.

#include <memory>
#include <string>
#include <string_view>

#include "logic/customreward/CustomRewardExchanger.h"
#include "platform/core/Ref.h"
#include "platform/debugconsole/DebugOptions.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/di/Factory.h"
#include "platform/di/Initializable.h"
#include "platform/scene/Component.h"
#include "ui/shell/UiTemplates.h"

namespace Engine {
class Container;
class GameObject;
}  // namespace Engine
namespace Brevant::Content {
class SettingsStore;
}

namespace Brevant::UI::Debugging {

class DebugConsoleOptions;
class DebugConsoleHost;
class DebugToolsSetting;

class DebugConsole final : public BusinessLogic::CustomReward::IDebugConsoleSwitch {
    ENGINE_TYPE(DebugConsole, BusinessLogic::CustomReward::IDebugConsoleSwitch)
public:
    using OptionsFactory = Engine::IFactory<std::unique_ptr<DebugConsoleOptions>()>;
    DebugConsole();
    ~DebugConsole() override;
    // Without the setting the access code is off.
    void Construct(OptionsFactory& factory, DebugToolsSetting* setting);

    // Initialises the console (once) and shows its trigger in the game scene.
    void SwitchOn() override;
    bool IsOn() const { return on_; }
    bool IsAccessCode(std::string_view code) const override;

    Engine::DebugOptionsRegistry& Registry() { return registry_; }
    // Null until switched on.
    DebugConsoleOptions* Options() const { return options_.get(); }
    // The game scene's host, while one lives; null otherwise.
    DebugConsoleHost* Host() const { return host_.Get(); }
    void SetHost(DebugConsoleHost* host);

private:
    OptionsFactory* factory_ = nullptr;
    std::string accessCode_;
    Engine::DebugOptionsRegistry registry_;
    std::unique_ptr<DebugConsoleOptions> options_;  // before the registry ends, it leaves it
    Engine::Ref<DebugConsoleHost> host_;
    bool on_ = false;
};

// The console's place in the game scene: makes the top canvas, the trigger and the panel the
// first time it is asked to show them.
class DebugConsoleHost : public Engine::Component {
    ENGINE_TYPE(DebugConsoleHost, Engine::Component)
public:
    static constexpr int kSortingOrder = 1000;
    void Construct(DebugConsole& console) { console_ = &console; }

    void Show();
    // Null until shown.
    Engine::DebugOptionsPanel* Panel() const { return panel_.Get(); }
    Engine::GameObject* Trigger() const { return trigger_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    DebugConsole* console_ = nullptr;
    Engine::Ref<Engine::GameObject> canvas_;
    Engine::Ref<Engine::GameObject> trigger_;
    Engine::Ref<Engine::DebugOptionsPanel> panel_;
};

// The game scene's developer objects (the statistics dialog's watcher, the console's host),
// made from their template under the scene's context once the scene container started. A
// missing template is one error naming it; the scene goes on without them.
class GameSceneDebugTools final : public Engine::IInitializable {
public:
    static constexpr const char* kTemplate = "ui/debug/GameSceneDebugTools";
    GameSceneDebugTools(Engine::Container& container, Engine::GameObject& parent);
    void Initialize() override;

private:
    Engine::Container* container_;
    Engine::Ref<Engine::GameObject> parent_;
    Shell::UiTemplates templates_;
};

// Project bindings: the console as the exchanger's switch and its options factory; from the
// settings' DebugToolsSetting (when there is one) the access code and the reserved reward id
// "DebugConsoleId".
void InstallDebugConsoleBindings(Engine::Container& container, const Content::SettingsStore* settings);
// Game scene bindings: the scene's developer objects under `sceneContext`.
void InstallGameSceneDebugTools(Engine::Container& container, Engine::GameObject& sceneContext);

}  // namespace Brevant::UI::Debugging
