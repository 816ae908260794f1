#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on once
// the group has started: a group whose members are all off turns its first member on,
// and of several that are on only the first keeps its value. Toggles register while
// they are active and enabled, in the order they joined.
class ToggleGroup : public Component {
    ENGINE_TYPE(ToggleGroup, Component)

public:
    static void DescribeType(TypeBuilder<ToggleGroup>& t);

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // `toggle` went on: every other member goes off (raising their events when sendCallback).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    std::vector<Toggle*> Toggles() const;
    // Every member off, also without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

    bool allowSwitchOff = false;

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
