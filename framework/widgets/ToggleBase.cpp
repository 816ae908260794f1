#include "framework/widgets/ToggleBase.h"

#include <algorithm>

#include "framework/widgets/ToggleBaseGroup.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleBase);

namespace TK::UI::Toggle {

void ToggleBase::DescribeType(Engine::TypeBuilder<ToggleBase>& t) {
    t.Field("onValueChanged", &ToggleBase::onValueChanged)
        .Field("m_group", &ToggleBase::m_group)
        .Field("m_isOn", &ToggleBase::m_isOn)
        .Field("m_interactable", &ToggleBase::m_interactable)
        .Field("m_triggerOnEnable", &ToggleBase::m_triggerOnEnable)
        .Field("m_toggles", &ToggleBase::m_toggles);
}

ToggleBaseGroup* ToggleBase::Group() const {
    return m_group.Get();
}

void ToggleBase::ForceSetIsOn(bool value) {
    m_isOn = !value;
    Set(value, true);
}

void ToggleBase::Set(bool value, bool sendCallback) {
    if (value == m_isOn) return;
    m_isOn = value;
    ToggleBaseGroup* group = m_group.Get();
    if (group && IsActive()) {
        if (m_isOn) {
            group->NotifyToggleOn(this, sendCallback);
        } else if (!group->AnyTogglesOn() && !group->AllowSwitchOff()) {
            m_isOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    OnToggleChanged();
    if (sendCallback) onValueChanged.Invoke(m_isOn);
}

void ToggleBase::InternalToggle() {
    if (!IsActive()) return;
    ToggleBaseGroup* group = m_group.Get();
    if (m_isOn && group && !group->AllowSwitchOff()) return;
    Set(!m_isOn, true);
}

void ToggleBase::OnPointerClick(Engine::PointerEventData& eventData) {
    if (m_interactable && eventData.button == Engine::PointerButton::Left) InternalToggle();
}

void ToggleBase::OnSubmit(Engine::BaseEventData&) {
    InternalToggle();
}

void ToggleBase::AddToggle(ToggleBase& toggle) {
    RemoveToggle(toggle);
    m_toggles.emplace_back(&toggle);
}

void ToggleBase::RemoveToggle(ToggleBase& toggle) {
    std::erase_if(m_toggles, [&](const Engine::Ref<ToggleBase>& r) { return r.Get() == &toggle; });
}

void ToggleBase::OnToggleChanged() {
    // A toggle among its own children, or two listing each other, would recurse forever.
    if (propagating_) return;
    propagating_ = true;
    // By index: a child's callbacks may edit the list.
    for (std::size_t i = 0; i < m_toggles.size(); ++i) {
        ToggleBase* child = m_toggles[i].Get();
        if (!child) continue;
        child->Set(m_isOn, true);
        child->OnToggleChanged();
    }
    propagating_ = false;
}

void ToggleBase::SetToggleGroup(ToggleBaseGroup* newGroup, bool setMemberValue) {
    if (ToggleBaseGroup* old = m_group.Get()) old->UnregisterToggle(*this);
    if (setMemberValue) m_group = newGroup;
    if (newGroup && IsActive()) newGroup->RegisterToggle(*this);
    if (newGroup && m_isOn && IsActive()) newGroup->NotifyToggleOn(this, true);
}

void ToggleBase::OnEnable() {
    SetToggleGroup(m_group.Get(), false);
    if (m_triggerOnEnable && m_hasInitializedOnStart) onValueChanged.Invoke(m_isOn);
}

void ToggleBase::OnDisable() {
    SetToggleGroup(nullptr, false);
}

void ToggleBase::Start() {
    OnToggleChanged();
    m_hasInitializedOnStart = true;
}

void ToggleBase::OnDestroy() {
    if (ToggleBaseGroup* group = m_group.Get()) group->EnsureValidState();
}

}  // namespace TK::UI::Toggle
