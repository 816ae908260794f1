#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/widgets/UIEvent.h"

namespace TK::UI::Toggle {

class ToggleBaseGroup;

// The value-changed event: the new value.
using ToggleEvent = Engine::UIEvent<bool>;

// The game's own on/off widget (tabs, switches). It answers clicks and Submit, may belong
// to a ToggleBaseGroup (at most one member on), drives the child toggles in m_toggles to
// its own value, and shows its state through OnToggleChanged, which derived toggles
// override (base first, then their own step).
//
// Set(value, sendCallback), the one change path:
//   1. an equal value does nothing;
//   2. the value is stored;
//   3. in a group (and active): on switches every other member off; off with no member on
//      in a group without switch-off is refused and the toggle stays on;
//   4. OnToggleChanged runs (also without callbacks);
//   5. with sendCallback, onValueChanged reports the final value (true for a refused off).
// Inside one change the members switched off go first (each its OnToggleChanged and callback),
// then this toggle's OnToggleChanged, then its onValueChanged. m_toggles children follow the
// value on every OnToggleChanged; a toggle among its own children, or a cycle of them, is cut
// (re-entry skips the children) instead of recursing until the stack overflows.
//
// Lifecycle: enable re-registers with m_group (switching the others off if on) and, with
// m_triggerOnEnable after the first start, announces the value again; disable leaves the
// group's list but keeps m_group; the first Start runs OnToggleChanged without a callback;
// destruction repairs the group.
class ToggleBase : public Engine::Component, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
    ENGINE_TYPE(ToggleBase, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<ToggleBase>& t);

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    // Runs the change path and its callbacks even when the value is already `value`.
    void ForceSetIsOn(bool value);
    void Set(bool value, bool sendCallback);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }

    ToggleBaseGroup* Group() const;
    void SetGroup(ToggleBaseGroup* group) { SetToggleGroup(group, true); }

    // Enabled and its object active in the hierarchy.
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;

    // Child toggles that follow this one; a child added again moves to the end.
    void AddToggle(ToggleBase& toggle);
    void RemoveToggle(ToggleBase& toggle);
    const std::vector<Engine::Ref<ToggleBase>>& Toggles() const { return m_toggles; }

    bool HasInitializedOnStart() const { return m_hasInitializedOnStart; }

    ToggleEvent onValueChanged;

    bool m_isOn = false;
    bool m_triggerOnEnable = false;

protected:
    // Shows the value; the base sets every child toggle to it (with callbacks).
    virtual void OnToggleChanged();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InternalToggle();
    void SetToggleGroup(ToggleBaseGroup* newGroup, bool setMemberValue);

    Engine::Ref<ToggleBaseGroup> m_group;
    bool m_interactable = true;
    bool m_hasInitializedOnStart = false;
    bool propagating_ = false;
    std::vector<Engine::Ref<ToggleBase>> m_toggles;
};

}  // namespace TK::UI::Toggle
