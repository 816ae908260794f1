/*
 * Tracks registered toggles through Refs and keeps them to one on. Toggle::Set calls
 * NotifyToggleOn when a member goes on, and that calls Set(false) on the others; going off does
 * not notify the group, so the exchange ends there. EnsureValidState repairs the group at start
 * and after a member moves away or is destroyed.
 */
#include "platform/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/ui/widgets/Toggle.h"

ENGINE_REGISTER_TYPE(Engine::ToggleGroup);

namespace Engine {

void ToggleGroup::DescribeType(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Drops Refs to destroyed toggles, then appends; registering twice keeps the first position. The
// order matters, as EnsureValidState favours the earliest member.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Get(); });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& r) { return !r.Get() || r == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_) {
        if (Toggle* t = r.Get()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A toggle that is not registered is logged and leaves the members untouched.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) {
        Log(LogLevel::Error, "[ToggleGroup]Toggle " + toggle.GetGameObject().GetName() +
                                 " is not part of ToggleGroup " + GetGameObject().GetName() +
                                 "; give it the group with SetGroup.");
        return;
    }
    // Walk handles: a listener may destroy members.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members) {
        Toggle* t = r.Get();
        if (t && t != &toggle) t->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

// Active means switched on here, not merely enabled.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Without this Toggle::Set would refuse to switch off the last member that is on.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& r : members) {
        if (Toggle* t = r.Get()) t->Set(false, sendCallback);
    }
    allowSwitchOff = old;
}

// Of A, B and C with B and C on, B stays and C goes off; with none on, A goes on. These changes
// raise onValueChanged.
void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = Toggles();
    // A group being torn down must not switch its members on.
    if (allowSwitchOff || members.empty() || IsDestroying()) return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        members.front()->SetIsOn(true);
        return;
    }
    // Collected as Refs before any change, because a listener run by SetIsOn may destroy a later
    // member.
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : ActiveToggles()) {
        if (t != first) others.emplace_back(t);
    }
    for (const Ref<Toggle>& r : others) {
        if (Toggle* t = r.Get()) t->SetIsOn(false);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

}  // namespace Engine
