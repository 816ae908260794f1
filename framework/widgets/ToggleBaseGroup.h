#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace TK::UI::Toggle {

class ToggleBase;

// Keeps at most one of its toggles on; without switch-off exactly one once repaired
// (at its start and when a member is destroyed). Members register while active and
// enabled, in joining order.
class ToggleBaseGroup : public Engine::Component {
    ENGINE_TYPE(ToggleBaseGroup, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<ToggleBaseGroup>& t);

    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    void RegisterToggle(ToggleBase& toggle);
    void UnregisterToggle(ToggleBase& toggle);
    // `toggle` went on: every other member goes off, in list order. A toggle that is not a
    // member is a programming error (std::invalid_argument).
    void NotifyToggleOn(ToggleBase* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // Every member off, also without switch-off; the setting is kept.
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off: none on turns the first member on; of several on, the first in
    // list order stays on. Everything with callbacks.
    void EnsureValidState();

    std::vector<ToggleBase*> Toggles() const;
    bool IsMember(const ToggleBase& toggle) const;

    bool m_AllowSwitchOff = false;

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<ToggleBase>> m_Toggles;
};

}  // namespace TK::UI::Toggle
