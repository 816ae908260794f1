/*
 * Flips an on/off value, fades the check graphic to match and settles the change with the toggle's
 * group. Clicks and submits pass through InternalToggle to Set, which lets the group's rule veto
 * the change, stores it, has the group switch the others off and reports last. A toggle is
 * registered with its group only while enabled, but group_ outlives a disable so that OnEnable can
 * rejoin.
 */
#include "platform/ui/widgets/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/widgets/ToggleGroup.h"

ENGINE_REGISTER_TYPE(Engine::Toggle);

namespace Engine {

void Toggle::DescribeType(TypeBuilder<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    SetToggleGroup(group, true);
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMember) {
    ToggleGroup* old = group_.Get();
    // Runs even when old and group are the same, as in OnEnable; registering again then puts the
    // toggle last in the group's order.
    if (old) old->UnregisterToggle(*this);
    if (setMember) group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
    // The group left behind may now have none on.
    if (setMember && old && old != group) old->EnsureValidState();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    ToggleGroup* group = group_.Get();
    const bool inGroup = group && IsActiveAndEnabled();
    if (inGroup && !value && !group->AllowSwitchOff()) {
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;  // the last one on stays on: no change, nothing to tell
    }
    // Must precede NotifyToggleOn: the members it switches off run this same check and may go off
    // only because they find this toggle already on.
    isOn_ = value;
    if (inGroup && value) group->NotifyToggleOn(*this, sendCallback);
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::OnDestroy() {
    // Disabling leaves the group as it is; only destruction makes it choose another member to be
    // on.
    if (ToggleGroup* group = group_.Get()) group->EnsureValidState();
}

}  // namespace Engine
