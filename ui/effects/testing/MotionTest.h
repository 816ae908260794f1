#pragma once

// A test of the UI's motion: the phone-sized canvas, the silent mixer and the effect channel
// (AudioProjectTest), the game's tween manager driven by 1/60 s frames, and the global random
// source seeded so that draws repeat.

#include <string>
#include <vector>

#include "platform/audio/HeadlessMixer.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "ui/testing/AudioProject.h"

namespace Brevant::UI::Testing {

// The tweening library's default curve, linear for the time of a test that reads values half-way.
struct LinearDefaultEase {
    Engine::Ease previous = Engine::TweenManager::Default().DefaultEase();
    LinearDefaultEase() { Engine::TweenManager::Default().SetDefaultEase(Engine::Ease::Linear); }
    ~LinearDefaultEase() { Engine::TweenManager::Default().SetDefaultEase(previous); }
    LinearDefaultEase(const LinearDefaultEase&) = delete;
    LinearDefaultEase& operator=(const LinearDefaultEase&) = delete;
};

class MotionTest : public AudioProjectTest {
protected:
    void SetUp() override {
        AudioProjectTest::SetUp();
        Engine::Random::Global().SetSeed(36);
    }

    // Frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }

    // A UI object whose components are injected by the project container once added.
    Engine::GameObject& Object(const std::string& name, Engine::Vector2 size = {100, 100},
                               Engine::Transform* parent = nullptr) {
        return Make(name, size, parent).GetGameObject();
    }
    template <class T>
    T& Injected(Engine::GameObject& go) {
        T& component = go.AddComponent<T>();
        Project().Inject(component);
        return component;
    }

    // Clip names started since the last call.
    std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& e : Mixer().History())
            if (e.kind == Engine::HeadlessMixer::EventKind::Started) names.push_back(e.clip);
        Mixer().ClearHistory();
        return names;
    }
};

}  // namespace Brevant::UI::Testing
