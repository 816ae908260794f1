#pragma once

// The choice panel at the bottom of a chat room: a small state machine of "None" (nothing to
// answer), "Folded" (a choice waits; the show button unfolds it) and "UnFolded" (the options
// listed). An option reports the index the node's request gives it (its place among the node's
// choices, gaps included where a condition hid one), never its place on screen, and reports at
// most once. Options are named "VornChatOption_{0}" by that index while shown and
// "DisabledVornChatOption" once put away, for the guides that look for them by name.
//
// Entering a state plays its effect with the touch blocker on until the effect ends (a state
// without an effect lifts the blocker at once); an option's click animation holds the blocker
// until the option is selected.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/EventHandlers.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimation.h"
#include "ui/shell/UIStateMachine.h"

namespace Brevant::UI::VornChat::Chat::Choice {

using Request = BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest;

class UIImageBlocker : public Engine::Component {
    ENGINE_TYPE(UIImageBlocker, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIImageBlocker>& t) { t.Field("imgBlocker", &UIImageBlocker::imgBlocker); }
    Engine::Ref<Engine::Image> imgBlocker;
    void Enable();
    void Disable();
    bool IsBlocking() const;
};

class UIPointerDownDetector : public Engine::Component, public Engine::IPointerDownHandler {
    ENGINE_TYPE(UIPointerDownDetector, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIPointerDownDetector>& t) {
        t.Field("imgDetector", &UIPointerDownDetector::imgDetector);
    }
    Engine::Ref<Engine::Image> imgDetector;
    Engine::Event<> OnPointerDownEvent;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void Enable();
    void Disable();
};

class UIChatChoice : public UIStateMachine {
    ENGINE_TYPE(UIChatChoice, UIStateMachine)
public:
    static constexpr const char* kNone = "None";
    static constexpr const char* kFolded = "Folded";
    static constexpr const char* kUnFolded = "UnFolded";

    using SelectCallback = std::function<void(const Request&, int option)>;

    void Show(const Request& request, SelectCallback onSelect);
    // Passes the pending request and the index on (robots call it by name).
    void OnSelectOption(int option);
    void OnChatOver() { TransitToNone(); }
    void TransitToNone() { TransitToState(kNone, true); }
    void TransitToFolded() { TransitToState(kFolded, true); }
    void TransitToUnFolded() { TransitToState(kUnFolded, true); }

    const std::optional<Request>& PendingRequest() const { return request; }
    // The current state's reaction to a new request (each state sets it on entry).
    std::function<void()> ActOnShow;

protected:
    std::any GetContext() override { return this; }
    void Awake() override;
    void OnDisable() override { TransitToNone(); }

private:
    std::optional<Request> request;
    SelectCallback actOnSelect;
};

// Plays the state's effect with the blocker on; the blocker lifts when it ends.
void PlayStateEffect(UIAnimation::UIAnimation* effect, UIImageBlocker* blocker, Engine::Component& host);

class UIChatChoiceNone : public UIStateBase {
    ENGINE_TYPE(UIChatChoiceNone, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatChoiceNone>& t) {
        t.Field("effect", &UIChatChoiceNone::effect)
            .Field("uiChatBlocker", &UIChatChoiceNone::uiChatBlocker)
            .Field("goEllipsis", &UIChatChoiceNone::goEllipsis);
    }
    Engine::Ref<UIAnimation::UIAnimation> effect;
    Engine::Ref<UIImageBlocker> uiChatBlocker;
    Engine::Ref<Engine::GameObject> goEllipsis;
    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override;

private:
    Engine::Ref<UIChatChoice> uiChatChoice;
};

class UIChatChoiceFolded : public UIStateBase {
    ENGINE_TYPE(UIChatChoiceFolded, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatChoiceFolded>& t) {
        t.Field("effect", &UIChatChoiceFolded::effect)
            .Field("btnShowOptions", &UIChatChoiceFolded::btnShowOptions)
            .Field("uiChatBlocker", &UIChatChoiceFolded::uiChatBlocker);
    }
    Engine::Ref<UIAnimation::UIAnimation> effect;
    Engine::Ref<Engine::Button> btnShowOptions;
    Engine::Ref<UIImageBlocker> uiChatBlocker;
    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override;

private:
    void Unfold();
    Engine::Ref<UIChatChoice> uiChatChoice;
    Engine::EventHandlerId click_{};
};

class UIChatOption;

class UIChatChoiceUnFolded : public UIStateBase {
    ENGINE_TYPE(UIChatChoiceUnFolded, UIStateBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatChoiceUnFolded>& t) {
        t.Field("effect", &UIChatChoiceUnFolded::effect)
            .Field("uiChatBlocker", &UIChatChoiceUnFolded::uiChatBlocker)
            .Field("imgCursor", &UIChatChoiceUnFolded::imgCursor)
            .Field("clickOutsideDetector", &UIChatChoiceUnFolded::clickOutsideDetector)
            .Field("optionPool", &UIChatChoiceUnFolded::optionPool)
            .Field("pfbOption", &UIChatChoiceUnFolded::pfbOption)
            .Field("goWaiting", &UIChatChoiceUnFolded::goWaiting)
            .Field("goEllipsis", &UIChatChoiceUnFolded::goEllipsis)
            .Field("goChoiceRoot", &UIChatChoiceUnFolded::goChoiceRoot)
            .Field("imgOptionCurtain", &UIChatChoiceUnFolded::imgOptionCurtain);
    }
    Engine::Ref<UIAnimation::UIAnimation> effect;
    Engine::Ref<UIImageBlocker> uiChatBlocker;
    Engine::Ref<Engine::Image> imgCursor;
    Engine::Ref<UIPointerDownDetector> clickOutsideDetector;
    Engine::Ref<Engine::SpawnPool> optionPool;
    Engine::Ref<Engine::GameObject> pfbOption;
    Engine::Ref<Engine::GameObject> goWaiting;
    Engine::Ref<Engine::GameObject> goEllipsis;
    Engine::Ref<Engine::GameObject> goChoiceRoot;
    Engine::Ref<Engine::Image> imgOptionCurtain;

    void OnEnter(const std::any& context) override;
    void OnExit() override;
    void OnReset() override;
    bool Waiting() const { return waiting; }

private:
    void OnShow();
    void ShowOptions();
    void HideOptions();
    void AfterUserMadeHisChoice(int index);
    void StartWait();
    void StopWait();
    void SetChoiceBlockerState(bool on);
    void StartObserveOutsideClick();
    void StopObserveOutsideClick();
    void OnOutsideClicked();

    Engine::Ref<UIChatChoice> uiChatChoice;
    std::vector<Engine::Ref<Engine::GameObject>> shown;
    Engine::EventConnection outside;
    bool waiting = false;
};

class UIChatOption : public Engine::Component {
    ENGINE_TYPE(UIChatOption, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatOption>& t) {
        t.Field("txtOption", &UIChatOption::txtOption)
            .Field("animExpand", &UIChatOption::animExpand)
            .Field("clickUIAnimation", &UIChatOption::clickUIAnimation);
    }
    Engine::Ref<Engine::Text> txtOption;
    Engine::Ref<UIAnimation::UIAnimation> animExpand;       // may be unset
    Engine::Ref<UIAnimation::UIAnimation> clickUIAnimation;  // may be unset

    void Setup(const std::string& text, int index, std::function<void(int)> onSelect, std::function<void(bool)> blockClick,
               Engine::Ref<Engine::Image> curtain);
    // Wired to the option's button.
    void OnClick();
    void OnSelect();
    int OptionIndex() const { return optionIdx; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine IExpand();
    int optionIdx = 0;
    std::function<void(int)> actOnSelectCallback;
    std::function<void(bool)> actBlockClick;
    Engine::Ref<Engine::Image> imgOptionCurtain;
};

}  // namespace Brevant::UI::VornChat::Chat::Choice
