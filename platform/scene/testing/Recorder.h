#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Engine::Testing {

// Lines such as "a.Awake", in the order the engine delivered them.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// A component that writes every callback it gets into a journal, and can act
// on any of them through the hooks.
class Recorder : public Component {
public:
    using Hook = std::function<void(Recorder&)>;

    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    const std::string& Label() const { return label_; }
    int updates = 0;
    bool recordFixedUpdate = false;  // off by default: ticks depend on the frame deltas

    Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (recordFixedUpdate) journal_.Add(label_ + ".FixedUpdate");
    }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override {
        journal_.Add(label_ + ".Pause(" + (paused ? "true" : "false") + ")");
    }
    void OnApplicationFocus(bool focused) override {
        journal_.Add(label_ + ".Focus(" + (focused ? "true" : "false") + ")");
    }
    void OnApplicationQuit() override { journal_.Add(label_ + ".Quit"); }
    void OnTransformParentChanged() override { journal_.Add(label_ + ".ParentChanged"); }

private:
    void Note(const char* what, const Hook& hook) {
        journal_.Add(label_ + "." + what);
        if (hook) hook(*this);
    }
    Journal& journal_;
    std::string label_;
};

}  // namespace Engine::Testing
