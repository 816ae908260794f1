#pragma once

// The firecracker entrance: while the player holds a firecracker of its kind it shows, shaking,
// with the number held; a press lights one: the frame sequence plays, at one frame a random line
// scrolls across the screen, at another the effect sound plays, and at the end one firecracker
// is used up (the count's change then shows the new number or hides the entrance).

#include <string>
#include <vector>

#include "definitions/content/ConfigRef.h"
#include "definitions/configs/EventSettings.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::UI {
class UIGifPlayerV2;
}
namespace Brevant::UI::AudioManager {
class IEffectAudioPlayer;
}

namespace Brevant::UI::Events {

// The line that scrolls across the screen: every text shows it, back at its first place, then
// all move left together until off the screen.
class UIFirecrackerLine : public Engine::Component {
    ENGINE_TYPE(UIFirecrackerLine, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIFirecrackerLine>& t);

    std::vector<Engine::Ref<Engine::Text>> texts;
    float dt = 3;

    void ShowLine(const std::string& line);

private:
    std::vector<Engine::Vector3> originalPositions;
    std::vector<Engine::TweenHandle> moves;
};

class UIFirecrackerEntrance : public Engine::Component {
    ENGINE_TYPE(UIFirecrackerEntrance, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIFirecrackerEntrance>& t);
    void Construct(TK::GameBase::IItemUpdater& items, Engine::SignalBus& bus,
                   AudioManager::IEffectAudioPlayer* audioPlayer);

    Engine::Ref<Engine::GameObject> goRoot;
    Engine::Ref<Engine::Button> btnFire;
    int frameToPlayEffect = 0;
    std::string audioEffect;  // a sound's address; empty: none
    int frameToShowLine = 0;
    Engine::Ref<Engine::Transform> transFirecracker;
    std::vector<std::string> lines;
    Engine::Ref<UIFirecrackerLine> uiFirecrackerLine;
    Engine::Ref<Engine::Text> txtNum;
    Content::ConfigRef<Config::FirecrackerConfig> configHolder;
    Engine::Ref<UIGifPlayerV2> gifPlayer;

    void RefreshUi();
    void OnFire();
    void OnUpdate(int frame);
    bool Shaking() const { return handle.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine IPlayAnimation(Engine::Ref<UIFirecrackerEntrance> self);
    std::int32_t FirecrackerId() const;
    void Listen();

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    AudioManager::IEffectAudioPlayer* audioPlayer = nullptr;
    Engine::RoutineHandle handle;
    Engine::SignalConnection numChanged;
    bool loaded = false;
};

}  // namespace Brevant::UI::Events
