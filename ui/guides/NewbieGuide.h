#pragma once

// The newbie guides' machinery: the manager that creates every guide not yet completed, the
// guide base with its step queue and target blocking, and the dialog waits.
//
// A guide is a template listed by a NewbieGuideConfig; owning one unit of the record's id means
// it is completed. With ForceFinish off the unit is given when the guide begins (an abandoned
// guide is not offered again); with it on, when the guide ends (a guide interrupted by a
// restart runs again from its trigger).
//
// Steps run one at a time on a pooled command queue; each gets a continuation and calls it
// when its condition is met. A step whose target is missing logs one error naming it and ends
// the guide without recording it (a ForceFinish guide tries again at the next start). A guide
// destroyed while running (the manager switched off, a missing target) hides the mask, gives
// the blocked canvas back and returns its queue: no screen is left dimmed or blocked.
//
// Waits (NewbieGuideWaitDialog): one pending continuation for a show and one for a hide; a new
// wait replaces the pending one and its subscription (the earlier continuation is dropped,
// never called twice, never called after it was cleared).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/commands/CommandBase.h"
#include "framework/commands/CommandManager.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiManager.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/guides/HighlightMask.h"
#include "ui/shell/UiTemplates.h"

namespace Engine {
class RectTransform;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}

namespace Brevant::UI::Guide {

class NewbieGuideHighlighter;

class NewbieGuideWaitDialog final : public Engine::Component {
    ENGINE_TYPE(NewbieGuideWaitDialog, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideWaitDialog>& t) {
        t.Field("uiManagerName", &NewbieGuideWaitDialog::uiManagerName);
    }
    std::string uiManagerName;

    // The manager on the object named uiManagerName, found on first use.
    TK::GameBase::UiManager* UIManager();
    void SetUIManager(TK::GameBase::UiManager& manager) { uiManager = Engine::Ref<TK::GameBase::UiManager>(&manager); }

    // Continues when a dialog that is a T is added to the manager's stack.
    template <class T>
    bool WaitShow(std::function<void()> continuation) {
        return Wait(showConnection, cachedShowCallback, true, std::move(continuation),
                    [](TK::GameBase::UiDialog* d) { return dynamic_cast<T*>(d) != nullptr; });
    }
    // Continues when a dialog that is a T starts to hide.
    template <class T>
    bool WaitHide(std::function<void()> continuation) {
        return Wait(hideConnection, cachedHideCallback, false, std::move(continuation),
                    [](TK::GameBase::UiDialog* d) { return dynamic_cast<T*>(d) != nullptr; });
    }
    bool WaitingShow() const { return static_cast<bool>(cachedShowCallback); }
    bool WaitingHide() const { return static_cast<bool>(cachedHideCallback); }
    void Cancel();

private:
    using Match = bool (*)(TK::GameBase::UiDialog*);
    // False (logged) when the manager cannot be found.
    bool Wait(Engine::EventConnection& connection, std::function<void()>& kept, bool show,
              std::function<void()> continuation, Match match);

    std::function<void()> cachedShowCallback;
    std::function<void()> cachedHideCallback;
    Engine::EventConnection showConnection;
    Engine::EventConnection hideConnection;
    Engine::Ref<TK::GameBase::UiManager> uiManager;
};

class NewbieGuideBase : public Engine::Component {
    ENGINE_TYPE(NewbieGuideBase, Engine::Component)
public:
    using Step = std::function<void(const TK::GameBase::OnFinishedAction&)>;
    using GuideCallback = std::function<void(NewbieGuideBase&)>;

    static void DescribeType(Engine::TypeBuilder<NewbieGuideBase>& t);

    // ---- authored ----
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<NewbieGuideWaitDialog> waitDialog;
    Engine::Vector2 handPivot{0.9f, 0.1f};

    // ---- set by the manager ----
    GuideCallback OnNewbieGuideStart;
    GuideCallback OnNewbieGuideFinished;
    // Ends the guide without recording it (a missing target).
    GuideCallback OnNewbieGuideAbandoned;

    const Config::NewbieGuideConfig* Config() const { return newbieGuide; }
    virtual void Setup(const Config::NewbieGuideConfig& config) { newbieGuide = &config; }
    virtual void BeginGuide();
    virtual void Finish();

    void WaitOneFrame(std::function<void()> continuation);
    void BlockOtherRaycast(Engine::GameObject& target);
    void CancelBlockOtherRaycast();

    bool Running() const { return cmdManager != nullptr; }
    Engine::GameObject* BlockedTarget() const { return goCachedBlockOtherRaycast.Get(); }
    const std::vector<Engine::Ref<Engine::Component>>& BlockedComponents() const { return blockMonoList; }
    HighlightMask* Mask() const { return highlightMask.Get(); }

protected:
    void OnDestroy() override;

    // Claims the queue (paused) when not yet claimed, adds the steps in order, then starts it.
    void RunSteps(std::initializer_list<Step> steps);
    void AddSteps(std::initializer_list<Step> steps);
    void BeginSteps();
    // The last step: continue, Finish, give the queue back.
    void OnFinish(const TK::GameBase::OnFinishedAction& done);
    // A missing target: one error naming it, the guide ends unrecorded.
    void Abandon(std::string_view what);

    // The dimming over the target, the hand at handPivot of the hole pointing `dir`, and only
    // the target left tappable.
    void HighlightTarget(Engine::GameObject& target, Direction dir = Direction::Up);
    void HideMask(bool cancelBlock);
    void ShowDesc(NewbieGuideHighlighter* panel, const TK::GameBase::OnFinishedAction& done);

    // Depth-first below `root`, root included (active or not); a path "a/b" is followed from
    // the found object.
    static Engine::GameObject* FindIn(Engine::GameObject& root, std::string_view name);
    // An object active in the loaded scenes; "a/b" is the path b below the active object a.
    static Engine::GameObject* FindActive(std::string_view name);

    void ConstructBase(HighlightMask& mask) { highlightMask = Engine::Ref<HighlightMask>(&mask); }

    Engine::Ref<HighlightMask> highlightMask;
    TK::GameBase::CommandManager* cmdManager = nullptr;

private:
    void ReleaseQueue();

    const Config::NewbieGuideConfig* newbieGuide = nullptr;
    Engine::Ref<Engine::GameObject> goCachedBlockOtherRaycast;
    std::vector<Engine::Ref<Engine::Component>> blockMonoList;
};

class NewbieGuideManager final : public Engine::Component {
    ENGINE_TYPE(NewbieGuideManager, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideManager>& t) {
        t.Field("isEnabled", &NewbieGuideManager::isEnabled);
    }
    void Construct(TK::GameBase::IItemUpdater& itemUpdater, Engine::Container& instantiator,
                   Config::Helper::ConfigCollectionFactory& configCollectionFactory);

    bool isEnabled = true;

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value);
    void InitGuides();
    // One guide of the record made, listed and set up (its trigger armed); null when its
    // template is missing or carries no guide.
    NewbieGuideBase* CreateGuide(const Config::NewbieGuideConfig& record);
    const std::vector<Engine::Ref<NewbieGuideBase>>& Guides() const { return guideList; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine IWaitToInit();
    void OnEnabledStateChanged();
    void MarkFinish(NewbieGuideBase& guide);
    void Forget(NewbieGuideBase& guide);
    void OnGuideStart(NewbieGuideBase& guide);
    void OnGuideFinished(NewbieGuideBase& guide);
    void OnGuideAbandoned(NewbieGuideBase& guide);

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::Container* instantiator = nullptr;
    Config::Helper::ConfigCollectionFactory* configs = nullptr;
    std::vector<Engine::Ref<NewbieGuideBase>> guideList;
    Shell::UiTemplates templates;
};

}  // namespace Brevant::UI::Guide
