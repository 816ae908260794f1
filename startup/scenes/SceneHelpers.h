#pragma once

// Small wiring pieces of the game's scenes.

#include "platform/core/Ref.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "startup/begingame/StartMenu.h"

namespace Brevant::BusinessLogic::Scene {
class BrevantSceneLoader;
}

namespace Brevant::UI::Common {

// Raises onStart when it starts (a scene's first step, wired in content).
class InvokeOnStart : public Engine::Component {
    ENGINE_TYPE(InvokeOnStart, Engine::Component)
public:
    Engine::AuthoredEvent onStart;
    static void DescribeType(Engine::TypeBuilder<InvokeOnStart>& t) { t.Field("onStart", &InvokeOnStart::onStart); }

protected:
    void Start() override { Engine::InvokeAuthoredEvent(onStart); }
};

// Gives every text of its object's tree that has no font the game's UI face (the content
// carries no font of its own); without one, a fixed-metric face.
class SystemFontFiller : public Engine::Component {
    ENGINE_TYPE(SystemFontFiller, Engine::Component)
protected:
    void Awake() override;
};

// Shows the scene switch's smoothed progress as a percentage, every frame.
class SceneSwitchProgress : public Engine::Component {
    ENGINE_TYPE(SceneSwitchProgress, Engine::Component)
public:
    Engine::Ref<StartMenu::UIIntProgressText> text;
    static void DescribeType(Engine::TypeBuilder<SceneSwitchProgress>& t) {
        t.Field("text", &SceneSwitchProgress::text);
    }
    void Construct(BusinessLogic::Scene::BrevantSceneLoader& loader) { loader_ = &loader; }

protected:
    void Update() override;

private:
    BusinessLogic::Scene::BrevantSceneLoader* loader_ = nullptr;
};

}  // namespace Brevant::UI::Common
