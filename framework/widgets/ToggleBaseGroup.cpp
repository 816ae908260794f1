#include "framework/widgets/ToggleBaseGroup.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/widgets/ToggleBase.h"

ENGINE_REGISTER_TYPE(TK::UI::Toggle::ToggleBaseGroup);

namespace TK::UI::Toggle {

void ToggleBaseGroup::DescribeType(Engine::TypeBuilder<ToggleBaseGroup>& t) {
    t.Field("m_AllowSwitchOff", &ToggleBaseGroup::m_AllowSwitchOff);
}

void ToggleBaseGroup::RegisterToggle(ToggleBase& toggle) {
    if (!IsMember(toggle)) m_Toggles.emplace_back(&toggle);
}

void ToggleBaseGroup::UnregisterToggle(ToggleBase& toggle) {
    std::erase_if(m_Toggles, [&](const Engine::Ref<ToggleBase>& r) { return r.Get() == &toggle; });
}

bool ToggleBaseGroup::IsMember(const ToggleBase& toggle) const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [&](const Engine::Ref<ToggleBase>& r) { return r.Get() == &toggle; });
}

std::vector<ToggleBase*> ToggleBaseGroup::Toggles() const {
    std::vector<ToggleBase*> out;
    for (const Engine::Ref<ToggleBase>& r : m_Toggles) {
        if (ToggleBase* t = r.Get()) out.push_back(t);
    }
    return out;
}

void ToggleBaseGroup::NotifyToggleOn(ToggleBase* toggle, bool sendCallback) {
    if (!toggle || !IsMember(*toggle)) {
        throw std::invalid_argument("Toggle " + (toggle ? toggle->ToString() : std::string("null")) +
                                    " is not part of ToggleGroup " + ToString());
    }
    // By index: switching a member off runs its callbacks, which may change the list.
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) {
        ToggleBase* member = m_Toggles[i].Get();
        if (member && member != toggle) member->Set(false, sendCallback);
    }
}

bool ToggleBaseGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Engine::Ref<ToggleBase>& r) {
        const ToggleBase* t = r.Get();
        return t && t->IsOn();
    });
}

void ToggleBaseGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) {
        if (ToggleBase* member = m_Toggles[i].Get()) member->Set(false, sendCallback);
    }
    m_AllowSwitchOff = old;
}

void ToggleBaseGroup::EnsureValidState() {
    if (m_AllowSwitchOff || m_Toggles.empty()) return;
    if (!AnyTogglesOn()) {
        ToggleBase* first = m_Toggles.front().Get();
        if (!first) return;
        first->Set(true, true);
        if (IsMember(*first)) NotifyToggleOn(first, true);
        return;
    }
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) {
        ToggleBase* member = m_Toggles[i].Get();
        if (!member || !member->IsOn()) continue;
        NotifyToggleOn(member, true);
        // Every other member is off now: the off is refused, which re-announces this one as on.
        member->Set(false, true);
        member->Set(true, true);
    }
}

void ToggleBaseGroup::Start() {
    EnsureValidState();
}

}  // namespace TK::UI::Toggle
