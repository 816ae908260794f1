/*
 * Runs a labelled state machine whose enter and exit handlers look up the processor for their
 * label and forward to it. Awake builds the states from the configured settings, and until then
 * every transition is refused as unknown.
 */
#include "ui/shell/UIStateMachine.h"

#include <cctype>

#include "framework/logging/TKLog.h"

ENGINE_REGISTER_TYPE(Brevant::UI::UIStateBase);

namespace Brevant::UI {
namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared as unsigned char because tolower is undefined for negative values, which bytes
        // of non-ASCII text can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}
}  // namespace

void UIStateMachine::Awake() {
    stateMachine.Clear();
    // Added first, so a setting that uses the reserved label counts as a repeat and cannot replace
    // the reset handler. It has no exit handler.
    stateMachine.AddState(std::string(DefaultState), [this] { OnDefaultStart(); });
    for (const StateSetting& setting : processorSettings) {
        if (stateMachine.HasState(setting.State)) {
            TK::TKLog::LogError("[UIStateMachine]{0}的状态{1}重复配置", GetGameObject().GetName(), setting.State);
            continue;
        }
        // The handlers capture a copy, so they do not depend on the settings vector staying
        // unchanged.
        const std::string label = setting.State;
        stateMachine.AddState(label, [this, label] { OnEnterNewState(label); }, [this, label] { OnExitCurrentState(label); });
    }
}

void UIStateMachine::TransitToState(const std::string& label, bool force) {
    if (!stateMachine.HasState(label)) {
        TK::TKLog::LogError("[UIStateMachine]{0}没有状态{1}", GetGameObject().GetName(), label);
        return;
    }
    if (stateMachine.HasCurrentState() && stateMachine.CurrentState() == label && !force) return;
    stateMachine.SetCurrentState(label);
}

UIStateBase* UIStateMachine::GetStateProcessor(std::string_view label) const {
    for (const StateSetting& setting : processorSettings) {
        // The first match decides even when its processor is empty; later settings are not tried.
        if (SameIgnoringCase(setting.State, label)) return setting.Processor.Get();
    }
    return nullptr;
}

void UIStateMachine::OnDefaultStart() {
    // Walks the settings, not the states, so the processor of a rejected repeat is reset too.
    for (const StateSetting& setting : processorSettings) {
        if (UIStateBase* processor = setting.Processor.Get()) processor->OnReset();
    }
}

void UIStateMachine::OnEnterNewState(const std::string& label) {
    // The context is requested only when there is a processor to receive it.
    if (UIStateBase* processor = GetStateProcessor(label)) processor->OnEnter(GetContext());
}

void UIStateMachine::OnExitCurrentState(const std::string& label) {
    if (UIStateBase* processor = GetStateProcessor(label)) processor->OnExit();
}

}  // namespace Brevant::UI
