/*
 * Creates guides from config records, runs their steps over the screen and records completed
 * guides as owned items. The manager waits a frame, picks the records still to do, instantiates
 * their templates and hooks callbacks through which a guide reports its start, finish or
 * abandonment. A step gets a continuation that it calls itself or hands to a dialog wait or a
 * routine. cmdManager doubles as the running flag, and cleanup on destruction depends on it.
 */
#include "ui/guides/NewbieGuide.h"

#include <algorithm>

#include "framework/logging/TKLog.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Wait.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/guides/NewbieGuideHighlighter.h"

namespace Brevant::UI::Guide {

using TK::GameBase::OnFinishedAction;

// ---- NewbieGuideWaitDialog ----

TK::GameBase::UiManager* NewbieGuideWaitDialog::UIManager() {
    // The lookup by name repeats until it succeeds, and again once the cached manager is gone.
    // With an empty name, only SetUIManager can supply one.
    if (!uiManager.Get() && !uiManagerName.empty()) {
        if (Engine::GameObject* go = Engine::GameObject::Find(uiManagerName))
            uiManager = Engine::Ref<TK::GameBase::UiManager>(go->GetComponent<TK::GameBase::UiManager>());
    }
    return uiManager.Get();
}

// Stores the continuation and subscribes a handler that fires once: the first dialog to pass match
// disconnects it and runs the continuation. A false result means nothing is pending, so the caller
// must end its step some other way.
bool NewbieGuideWaitDialog::Wait(Engine::EventConnection& connection, std::function<void()>& kept, bool show,
                                 std::function<void()> continuation, Match match) {
    // One pending wait of each kind: the earlier handler goes before the new one comes.
    connection.Disconnect();
    kept = std::move(continuation);
    TK::GameBase::UiManager* manager = UIManager();
    if (!manager) {
        TK::TKLog::LogError(this, "[NewbieGuide]没有找到对话框管理器: {0}", uiManagerName);
        kept = nullptr;
        return false;
    }
    const Engine::Ref<NewbieGuideWaitDialog> self(this);
    auto handler = [self, show, match](const TK::GameBase::UiDialogHandlePtr& handle) {
        NewbieGuideWaitDialog* wait = self.Get();
        if (!wait || !handle || !match(handle->Dialog.Get())) return;
        Engine::EventConnection& c = show ? wait->showConnection : wait->hideConnection;
        std::function<void()>& k = show ? wait->cachedShowCallback : wait->cachedHideCallback;
        c.Disconnect();
        // The slot is emptied before the call because the continuation may start a new wait of the
        // same kind; clearing it afterwards would wipe that new continuation.
        std::function<void()> next = std::move(k);
        k = nullptr;
        if (next) next();
    };
    connection = show ? manager->OnDialogueAdded.Connect(handler) : manager->OnDialogueHidden.Connect(handler);
    return true;
}

void NewbieGuideWaitDialog::Cancel() {
    showConnection.Disconnect();
    hideConnection.Disconnect();
    cachedShowCallback = nullptr;
    cachedHideCallback = nullptr;
}

// ---- NewbieGuideBase ----

void NewbieGuideBase::DescribeType(Engine::TypeBuilder<NewbieGuideBase>& t) {
    t.Field("receiver", &NewbieGuideBase::receiver)
        .Field("waitDialog", &NewbieGuideBase::waitDialog)
        .Field("handPivot", &NewbieGuideBase::handPivot);
}

void NewbieGuideBase::BeginGuide() {
    if (OnNewbieGuideStart) OnNewbieGuideStart(*this);
}

void NewbieGuideBase::Finish() {
    if (OnNewbieGuideFinished) OnNewbieGuideFinished(*this);
}

// Run is a static coroutine taking the continuation by value, so the coroutine frame owns it
// through the wait; lambda captures would die with the lambda object.
void NewbieGuideBase::WaitOneFrame(std::function<void()> continuation) {
    struct Frame {
        static Engine::Routine Run(std::function<void()> next) {
            co_await Engine::Wait::NextFrame();
            if (next) next();
        }
    };
    StartRoutine(Frame::Run(std::move(continuation)));
}

void NewbieGuideBase::AddSteps(std::initializer_list<Step> steps) {
    if (!cmdManager) return;
    for (const Step& step : steps) cmdManager->Add(TK::GameBase::CommandCallback0::Claim()->SetCallback(step));
}

void NewbieGuideBase::RunSteps(std::initializer_list<Step> steps) {
    if (!cmdManager) {
        cmdManager = TK::GameBase::CommandManager::Claim();
        // Paused while filling, so the first step can't start before the rest are queued.
        cmdManager->SetPause(true);
    }
    AddSteps(steps);
    BeginSteps();
}

void NewbieGuideBase::BeginSteps() {
    if (!cmdManager) return;
    TK::GameBase::CommandManager* queue = cmdManager;
    queue->SetPause(false);  // runs the head: a step may end the guide inside it
    // A step that ended the guide has released the queue, and ReleaseQueue nulls cmdManager.
    // Calling Begin then would start a queue already back in the pool.
    if (cmdManager == queue) queue->Begin();
}

void NewbieGuideBase::ReleaseQueue() {
    if (!cmdManager) return;
    TK::GameBase::CommandManager* queue = cmdManager;
    cmdManager = nullptr;
    TK::GameBase::ObjectPool<TK::GameBase::CommandManager>::Release(queue);
}

// done() comes first because it reports to the queue, which must still be held. Finish then lets
// the manager record and destroy the guide, and the queue goes back last.
void NewbieGuideBase::OnFinish(const OnFinishedAction& done) {
    done();
    Finish();
    ReleaseQueue();
}

// Takes down the mask, block, pending waits and queue before telling the owner, so a later
// OnDestroy returns early. Without a manager's callback the guide destroys its own object.
void NewbieGuideBase::Abandon(std::string_view what) {
    TK::TKLog::LogError(this, "[NewbieGuide]引导{0}找不到目标: {1}", newbieGuide ? newbieGuide->Id : 0, what);
    if (HighlightMask* mask = highlightMask.Get()) mask->Hide(false);
    CancelBlockOtherRaycast();
    if (waitDialog.Get()) waitDialog.Get()->Cancel();
    ReleaseQueue();
    if (OnNewbieGuideAbandoned) {
        OnNewbieGuideAbandoned(*this);
    } else {
        Engine::Destroy(GetGameObject());
    }
}

void NewbieGuideBase::OnDestroy() {
    // Destroyed while running: nothing of the guide stays on the screen.
    if (!cmdManager) return;
    if (HighlightMask* mask = highlightMask.Get()) mask->Hide(false);
    CancelBlockOtherRaycast();
    ReleaseQueue();
}

// Turns raycasts off for the whole canvas through its CanvasGroup, then exempts the target, whose
// own group ignores its parents. One target is blocked for at a time: an earlier block is lifted
// first.
void NewbieGuideBase::BlockOtherRaycast(Engine::GameObject& target) {
    CancelBlockOtherRaycast();
    // Both searches start at the target's parent.
    Engine::Canvas* canvas = target.GetComponentInParent<Engine::Canvas>(true);
    if (canvas) canvas->GetGameObject().GetOrAddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    target.GetOrAddComponent<Engine::CanvasGroup>().SetIgnoreParentGroups(true);
    Engine::ScrollRect* scroll = target.GetComponentInParent<Engine::ScrollRect>(true);
    // An already disabled ScrollRect isn't listed, so cancelling won't switch on one that was off
    // before.
    if (scroll && scroll->IsEnabled()) blockMonoList.emplace_back(scroll);
    for (auto& c : blockMonoList)
        if (Engine::Component* component = c.Get()) component->SetEnabled(false);
    goCachedBlockOtherRaycast = Engine::Ref<Engine::GameObject>(&target);
}

// Finds the canvas again by the same search from the stored target, so the target must stay under
// the same canvas while blocked. A second call finds nothing to undo.
void NewbieGuideBase::CancelBlockOtherRaycast() {
    if (Engine::GameObject* target = goCachedBlockOtherRaycast.Get()) {
        if (auto* group = target->GetComponent<Engine::CanvasGroup>()) group->SetIgnoreParentGroups(false);
        Engine::Canvas* canvas = target->GetComponentInParent<Engine::Canvas>(true);
        if (canvas)
            if (auto* group = canvas->GetGameObject().GetComponent<Engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
    }
    goCachedBlockOtherRaycast = {};
    for (auto& c : blockMonoList)
        if (Engine::Component* component = c.Get()) component->SetEnabled(true);
    blockMonoList.clear();
}

void NewbieGuideBase::HighlightTarget(Engine::GameObject& target, Direction dir) {
    HighlightMask* mask = highlightMask.Get();
    Engine::RectTransform* rect = target.GetRectTransform();
    if (mask && rect) {
        mask->Show(*rect, true);
        mask->ShowHand({0, 1}, handPivot, {0, 0}, true, dir);
    }
    BlockOtherRaycast(target);
}

void NewbieGuideBase::HideMask(bool cancelBlock) {
    if (HighlightMask* mask = highlightMask.Get()) mask->Hide(true);
    if (cancelBlock) CancelBlockOtherRaycast();
}

void NewbieGuideBase::ShowDesc(NewbieGuideHighlighter* panel, const OnFinishedAction& done) {
    if (!panel) return Abandon("description panel");
    panel->GetGameObject().SetActive(true);
    panel->Run(done);
}

// Only the first part is searched for in the tree. For "list/row/icon", slash is 4, so "list" is
// searched for and "row/icon" is followed below it; if that path is absent the result is null.
Engine::GameObject* NewbieGuideBase::FindIn(Engine::GameObject& root, std::string_view name) {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return root.FindInTree(name);
    Engine::GameObject* first = root.FindInTree(name.substr(0, slash));
    return first ? first->FindByPath(name.substr(slash + 1)) : nullptr;
}

Engine::GameObject* NewbieGuideBase::FindActive(std::string_view name) {
    const auto slash = name.find('/');
    if (slash == std::string_view::npos) return Engine::GameObject::Find(name);
    Engine::GameObject* first = Engine::GameObject::Find(name.substr(0, slash));
    Engine::GameObject* found = first ? first->FindByPath(name.substr(slash + 1)) : nullptr;
    // The path may lead to an inactive object, which becomes null here to match the plain-name
    // case.
    return found && found->ActiveInHierarchy() ? found : nullptr;
}

// ---- NewbieGuideManager ----

void NewbieGuideManager::Construct(TK::GameBase::IItemUpdater& updater, Engine::Container& container,
                                   Config::Helper::ConfigCollectionFactory& factory) {
    itemUpdater = &updater;
    instantiator = &container;
    configs = &factory;
}

void NewbieGuideManager::Start() { StartRoutine(IWaitToInit()); }

Engine::Routine NewbieGuideManager::IWaitToInit() {
    co_await Engine::Wait::NextFrame();
    if (isEnabled) InitGuides();
}

void NewbieGuideManager::OnDestroy() {
    guideList.clear();
    templates.Clear();
}

// A record qualifies when it is enabled and its id isn't owned as an item: with record 7 enabled
// and item 7 owned, no guide is made. Nothing happens before Construct has run.
void NewbieGuideManager::InitGuides() {
    if (!itemUpdater || !instantiator || !configs) return;
    auto* records = configs->CreateConfigCollection<Config::NewbieGuideConfig>();
    std::vector<const Config::NewbieGuideConfig*> todo;
    for (const Config::NewbieGuideConfig* config : *records)
        if (config->IsEnabled && !itemUpdater->HasItem(config->Id)) todo.push_back(config);
    records->Dispose();
    for (const Config::NewbieGuideConfig* config : todo) CreateGuide(*config);
}

NewbieGuideBase* NewbieGuideManager::CreateGuide(const Config::NewbieGuideConfig& record) {
    const Config::NewbieGuideConfig* config = &record;
    if (!instantiator) return nullptr;
    Engine::Result<Engine::GameObject*> prototype = templates.Get(config->PfbGuide);
    if (!prototype) {
        TK::TKLog::LogError(this, "[NewbieGuide]引导{0}的模板不存在: {1}", config->Id, config->PfbGuide);
        return nullptr;
    }
    Engine::GameObject* copy = instantiator->InstantiateTemplate(**prototype, &GetGameObject());
    NewbieGuideBase* guide = copy ? copy->GetComponent<NewbieGuideBase>() : nullptr;
    if (!guide) {
        TK::TKLog::LogError(this, "[NewbieGuide]引导{0}的模板没有引导组件: {1}", config->Id, config->PfbGuide);
        if (copy) Engine::DestroyImmediate(*copy);
        return nullptr;
    }
    guideList.emplace_back(guide);
    guide->OnNewbieGuideStart = [this](NewbieGuideBase& g) { OnGuideStart(g); };
    guide->OnNewbieGuideFinished = [this](NewbieGuideBase& g) { OnGuideFinished(g); };
    guide->OnNewbieGuideAbandoned = [this](NewbieGuideBase& g) { OnGuideAbandoned(g); };
    // Setup comes last because it arms the trigger: a guide that starts from within it already has
    // its callbacks and its place in guideList.
    guide->Setup(*config);
    return guide;
}

void NewbieGuideManager::SetIsEnabled(bool value) {
    if (value == isEnabled) return;
    isEnabled = value;
    OnEnabledStateChanged();
}

void NewbieGuideManager::OnEnabledStateChanged() {
    std::vector<Engine::Ref<NewbieGuideBase>> old;
    // The list is emptied first, so a Forget called while guides are being destroyed can't disturb
    // this loop.
    old.swap(guideList);
    for (auto& ref : old)
        if (NewbieGuideBase* guide = ref.Get()) Engine::Destroy(guide->GetGameObject());
    if (isEnabled) InitGuides();
}

// Also sweeps out references to guides already gone. Forgetting a guide twice changes nothing,
// which OnGuideFinished relies on after MarkFinish.
void NewbieGuideManager::Forget(NewbieGuideBase& guide) {
    std::erase_if(guideList, [&](const Engine::Ref<NewbieGuideBase>& r) { return !r.Get() || r.Get() == &guide; });
}

// The unit added here is what InitGuides looks for with HasItem, so the guide isn't created again.
void NewbieGuideManager::MarkFinish(NewbieGuideBase& guide) {
    if (const Config::NewbieGuideConfig* config = guide.Config()) itemUpdater->AddItem(config->Id, 1);
    Forget(guide);
}

void NewbieGuideManager::OnGuideStart(NewbieGuideBase& guide) {
    if (guide.Config() && !guide.Config()->ForceFinish) MarkFinish(guide);
}

// A guide with ForceFinish off got its unit in OnGuideStart, so adding one here would make two.
void NewbieGuideManager::OnGuideFinished(NewbieGuideBase& guide) {
    if (guide.Config() && guide.Config()->ForceFinish) MarkFinish(guide);
    Forget(guide);
    Engine::Destroy(guide.GetGameObject());
}

void NewbieGuideManager::OnGuideAbandoned(NewbieGuideBase& guide) {
    Forget(guide);
    Engine::Destroy(guide.GetGameObject());
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideWaitDialog);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideBase);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideManager);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideManager);
