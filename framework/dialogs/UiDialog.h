#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/dialogs/Forward.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/TemplateFactory.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/widgets/Button.h"

namespace TK::GameBase {

// Base of every screen, app window, pop-up and tip. A dialog manager shows and hides it
// through the steps below, in this order: OnWillShow, then OnDidShow after the entrance
// (the manager's fade, or ShowCustom, which ends by calling OnDidShow itself); later
// OnWillHide, then OnDidHide after the exit (the manager's fade, or HideCustom, which calls
// its callback when done). Subclasses call the base step first.
class UiDialog : public Engine::Component {
    ENGINE_TYPE(UiDialog, Engine::Component)

public:
    // Makes a dialog from a template by copying it through the container that bound the
    // factory, so that the copy is injected before it wakes.
    class Factory;

    using OnWillShowDelegate = std::function<void(const std::any&)>;
    using OnDidShowDelegate = std::function<void(const std::any&)>;
    using OnWillHideDelegate = std::function<void()>;
    using OnDidHideDelegate = std::function<void()>;

    UiDialog() = default;
    ~UiDialog() override;

    static void DescribeType(Engine::TypeBuilder<UiDialog>& t);
    static void InjectFields(Engine::FieldInjection<UiDialog>& f);

    // ---- authored ----
    // The default close button (may be empty): a tap hides the dialog with no value.
    Engine::Ref<Engine::Button> btnHideDefault;

    // ---- injected ----
    Engine::SignalBus* signalBus = nullptr;

    // The manager that last showed the dialog; set at each showing, never cleared.
    Engine::Ref<UiManager> uiManager;

    // Handlers run in the order added, over the list as it stands when raised.
    Engine::Event<const std::any&> OnWillShowEvent;
    Engine::Event<const std::any&> OnDidShowEvent;
    Engine::Event<> OnWillHideEvent;
    Engine::Event<> OnDidHideEvent;

    // ---- the showing steps ----
    virtual void OnWillShow(const std::any& param);
    virtual void OnDidShow(const std::any& param);
    virtual void OnWillHide();
    virtual void OnDidHide();
    // Hides with the manager's exit animation (the curtain's tap comes here).
    virtual void Hide(const std::any& returnValue);
    virtual bool NeedCustomShow() { return false; }
    // A custom entrance ends by calling OnDidShow(param).
    virtual void ShowCustom(const std::any& param) { OnDidShow(param); }
    virtual bool NeedCustomHide() { return false; }
    // A custom exit calls onDidHide when it is over.
    virtual void HideCustom(std::function<void()> onDidHide) {
        if (onDidHide) onDidHide();
    }

    // Hide with no return value, through the virtual Hide (the default close button's action).
    void Hide() { Hide(std::any{}); }
    // Hides at once, without the exit animation and with no return value.
    void HideDirectly();

protected:
    // A dialog destroyed while it shows ends its showing (subclasses call the base).
    void OnDestroy() override;

private:
    friend class UiManager;

    void FireSignal(bool didShow);

    // The manager's state of the showing in progress: its entrance fade and the exits
    // still pending (a dialog hidden twice while fading has two), which a new showing
    // cancels so that they cannot finish it.
    std::uint64_t showSerial_ = 0;
    std::any showParam_;
    Engine::TweenHandle entranceTween_;
    std::vector<Engine::TweenHandle> exitTweens_;
    std::vector<Engine::RoutineHandle> exitRoutines_;
    bool warnedNoBus_ = false;
};

class UiDialog::Factory : public Engine::TemplateFactory<UiDialog> {
    ENGINE_TYPE(Factory)
};

}  // namespace TK::GameBase
