/*
 * Holds two guides: one leads from an app's icon through the detective market to the confirm
 * button of an appointment, the other explains the progress button and leads to an investigation's
 * result. Both are armed in Setup, started through BeginGuide, and give RunSteps an ordered list
 * in which each step continues by calling done. Steps whose tap opens a dialog end when that
 * dialog shows; the contact and confirm steps end on the click itself. When something needed is
 * missing, the step calls Abandon with its name.
 */
#include "ui/guides/NewbieGuideInvestigation.h"

#include <vector>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/items/ItemBase.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/scenechat/UISceneChatVariants.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/UiExtensions.h"

namespace Brevant::UI::Guide {

using TK::GameBase::OnFinishedAction;

// ---- NewbieGuideAppointDetective ----

void NewbieGuideAppointDetective::DescribeType(Engine::TypeBuilder<NewbieGuideAppointDetective>& t) {
    t.Field("targetApp", &NewbieGuideAppointDetective::targetApp)
        .Field("targetContact", &NewbieGuideAppointDetective::targetContact)
        .Field("detectiveScrollerName", &NewbieGuideAppointDetective::detectiveScrollerName)
        .Field("detectiveContainerName", &NewbieGuideAppointDetective::detectiveContainerName)
        .Field("confirmHighlighter", &NewbieGuideAppointDetective::confirmHighlighter)
        .Field("waitDialogAppoint", &NewbieGuideAppointDetective::waitDialogAppoint);
}

// The tagged Id sets the scene chat's manager apart from the other parameter of the same type.
// KillAllApp searches both.
void NewbieGuideAppointDetective::Construct(HighlightMask& mask, TK::GameBase::IItemGetter& getter,
                                            BusinessLogic::App::IAppKiller& killer, TK::GameBase::UiManager& manager,
                                            Engine::Id<TK::GameBase::UiManager*, "sceneChatUiManager"> sceneChat) {
    ConstructBase(mask);
    itemGetter = &getter;
    appKiller = &killer;
    uiManager = Engine::Ref<TK::GameBase::UiManager>(&manager);
    sceneChatUiManager = Engine::Ref<TK::GameBase::UiManager>(sceneChat.Get());
}

void NewbieGuideAppointDetective::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    const Config::AppConfig* app = targetApp.Get();
    if (!app) return Abandon("targetApp");
    // An app that is already owned will not be picked up again for this guide to notice, so the
    // guide starts right away. Otherwise it waits for the pick-up notification.
    if (itemGetter && itemGetter->HasItem(app->Id)) return BeginGuide();
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(TK::Notification::NotifyKeys::kOnItemPicked,
                                    TK::Notification::NotificationCallback(this, &NewbieGuideAppointDetective::OnItemPicked));
}

// The notification also comes for other items, so a payload that is no item, or one with another
// id, is ignored and the registration stays for the next pick-up.
void NewbieGuideAppointDetective::OnItemPicked(const TK::Notification::Notification& notification) {
    const auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    const Config::AppConfig* app = targetApp.Get();
    if (!item || !app || item->ItemId() != app->Id || beginning || Running()) return;
    // Set before the one-frame wait, so that a second matching notification in that frame does not
    // schedule a second start.
    beginning = true;
    WaitOneFrame([self = Engine::Ref<NewbieGuideAppointDetective>(this)] {
        if (NewbieGuideAppointDetective* g = self.Get()) g->BeginGuide();
    });
}

void NewbieGuideAppointDetective::BeginGuide() {
    // The guide can be started straight from Setup or from the delayed callback, so a start while
    // it is already running is ignored here.
    if (Running()) return;
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(TK::Notification::NotifyKeys::kOnItemPicked);
    NewbieGuideBase::BeginGuide();
    // The panel stays hidden until its own step, so that it does not lie over the market and the
    // contact choice.
    if (NewbieGuideHighlighter* panel = confirmHighlighter.Get()) panel->GetGameObject().SetActive(false);
    const Step nextFrame = [this](const OnFinishedAction& done) { WaitOneFrame(done); };
    const Step hideMask = [this](const OnFinishedAction& done) {
        HideMask(false);
        done();
    };
    const Step cancelBlock = [this](const OnFinishedAction& done) {
        CancelBlockOtherRaycast();
        done();
    };
    // The order matters around the market: WaitForPreviewAnimationEnd may leave other raycasts
    // blocked, so cancelBlock has to follow it before a detective can be tapped. The confirm panel
    // is shown after the contact is chosen and taken away before the confirm button is looked up.
    RunSteps({nextFrame,
              [this](const OnFinishedAction& done) { KillAllApp(done); },
              [this](const OnFinishedAction& done) { WaitToClickInvestigation(done); },
              hideMask,
              cancelBlock,
              [this](const OnFinishedAction& done) { WaitForPreviewAnimationEnd(done); },
              cancelBlock,
              nextFrame,
              [this](const OnFinishedAction& done) { WaitToClickAnyDetective(done); },
              hideMask,
              nextFrame,
              cancelBlock,
              [this](const OnFinishedAction& done) { WaitToClickContact(done); },
              hideMask,
              cancelBlock,
              [this](const OnFinishedAction& done) { ShowDesc(confirmHighlighter.Get(), done); },
              [this](const OnFinishedAction& done) {
                  // The panel's own Clear hides the backdrop and the finish button but leaves the
                  // content's alpha as it is. Without deactivating the object, the text would stay
                  // over the confirm button.
                  if (NewbieGuideHighlighter* panel = confirmHighlighter.Get()) panel->GetGameObject().SetActive(false);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitToClickConfirm(done); },
              hideMask,
              cancelBlock,
              [this](const OnFinishedAction& done) { OnFinish(done); }});
}

// Clears the way to the app icon, which open apps or scene chat records could cover. It waits for
// nothing: done is called in the same pass, even when there was nothing to close.
void NewbieGuideAppointDetective::KillAllApp(const OnFinishedAction& done) {
    std::vector<TK::GameBase::UiDialogHandlePtr> handles;
    for (TK::GameBase::UiManager* manager : {uiManager.Get(), sceneChatUiManager.Get()}) {
        // The handles of both managers are gathered in one list before any dialog is hidden, so
        // hiding cannot disturb the search.
        if (manager) manager->FindHandles<SceneChat::UIRecordSceneChat>(handles);
    }
    // A handle may be empty or its dialog already gone; both are skipped.
    for (const auto& handle : handles)
        if (handle && handle->Dialog.Get()) handle->Dialog.Get()->Hide();
    if (appKiller) appKiller->KillAll();
    done();
}

void NewbieGuideAppointDetective::WaitToClickInvestigation(const OnFinishedAction& done) {
    const Config::AppConfig* app = targetApp.Get();
    Engine::GameObject* icon = app ? FindActive(app->Name) : nullptr;
    // The object is found by the app's name, which something else on screen might share. Requiring
    // the icon component makes such a match fail instead of being highlighted.
    Engine::Button* button = icon && icon->GetComponent<App::UIAppIcon>() ? icon->GetComponentInChildren<Engine::Button>()
                                                                      : nullptr;
    if (!button) return Abandon(app ? "app icon " + app->Name : "targetApp");
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!wait) return Abandon("waitDialog");
    // The highlight goes on the button found inside the icon, not on the icon's root object.
    HighlightTarget(button->GetGameObject());
    if (!wait->WaitShow<Investigation::UIDetectiveMarket>(done)) Abandon("the apps' dialog manager");
}

// Lets the chain go on only when the market has finished setting itself up, and until then limits
// taps to the detective scroller if it is found.
void NewbieGuideAppointDetective::WaitForPreviewAnimationEnd(const OnFinishedAction& done) {
    auto* market = Engine::FindObjectOfType<Investigation::UIDetectiveMarket>();
    if (!market) return Abandon("the detective market");
    // If the setup is already over, its end signal may have been sent before this step could
    // connect, and waiting for it could hold up the guide. The chain goes on at once.
    if (market->HasInit()) return done();
    // The sweep runs: nothing of the list is tappable until it ends.
    if (Engine::GameObject* scroller = FindActive(detectiveScrollerName)) BlockOtherRaycast(*scroller);
    initEnd = market->OnInitEnd.Connect([self = Engine::Ref<NewbieGuideAppointDetective>(this), done] {
        NewbieGuideAppointDetective* g = self.Get();
        if (!g) return;
        const OnFinishedAction next = done;  // the connection owns this closure
        // Disconnecting destroys this closure together with its captured done, which is why the
        // local copy is made first and nothing captured is used afterwards. Doing it before the
        // call also keeps a repeated signal from continuing the chain twice.
        g->initEnd.Disconnect();
        next();
    });
}

// The whole container is highlighted instead of one entry, so the player is free to pick a
// detective. The step ends when the appoint dialog shows, which is watched through a wait object
// of its own, not the one used for the market.
void NewbieGuideAppointDetective::WaitToClickAnyDetective(const OnFinishedAction& done) {
    Engine::GameObject* container = FindActive(detectiveContainerName);
    NewbieGuideWaitDialog* wait = waitDialogAppoint.Get();
    if (!container || !container->GetRectTransform()) return Abandon("detectives " + detectiveContainerName);
    if (!wait) return Abandon("waitDialogAppoint");
    HighlightTarget(*container);
    if (!wait->WaitShow<Investigation::UIAppointDetective>(done)) Abandon("the appoint dialog's manager");
}

// The contact is found by its configured name and must carry a toggle. No dialog follows this
// choice, so the step ends on the toggle's click.
void NewbieGuideAppointDetective::WaitToClickContact(const OnFinishedAction& done) {
    const Config::ContactConfig* contact = targetContact.Get();
    Engine::GameObject* target = contact ? FindActive(contact->Name) : nullptr;
    Engine::Toggle* toggle = target ? target->GetComponent<Engine::Toggle>() : nullptr;
    // The message tells a missing contact config apart from a contact whose toggle is not on
    // screen.
    if (!toggle) return Abandon(contact ? "contact toggle " + contact->Name : "targetContact");
    HighlightTarget(*target);
    ToggleExtensions::AddOneTimeClickListener(*toggle, done);
}

// The last tap of the guide. The button is looked up only now, after the description panel has
// been taken away, and its click leads on to hiding the mask and finishing.
void NewbieGuideAppointDetective::WaitToClickConfirm(const OnFinishedAction& done) {
    Engine::GameObject* confirm = FindActive(Names::AppointConfirm);
    Engine::Button* button = confirm ? confirm->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Abandon(Names::AppointConfirm);
    HighlightTarget(*confirm);
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

// ---- NewbieGuideInvestigationProgress ----

void NewbieGuideInvestigationProgress::DescribeType(Engine::TypeBuilder<NewbieGuideInvestigationProgress>& t) {
    t.Field("progressButtonName", &NewbieGuideInvestigationProgress::progressButtonName)
        .Field("downloadButtonName", &NewbieGuideInvestigationProgress::downloadButtonName)
        .Field("progressHighlighter", &NewbieGuideInvestigationProgress::progressHighlighter);
}

void NewbieGuideInvestigationProgress::Construct(HighlightMask& mask, TK::Notification::ISendNotification& notifications) {
    ConstructBase(mask);
    sender = &notifications;
}

// Unlike the appointment guide, this one has no immediate start: it begins when the notification
// of a result arrives.
void NewbieGuideInvestigationProgress::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(
            Defined::BrevantNotifyKeys::EvtOnHasInvestigationResult,
            TK::Notification::NotificationCallback(this, &NewbieGuideInvestigationProgress::OnHasInvestigationResult));
}

void NewbieGuideInvestigationProgress::OnHasInvestigationResult(const TK::Notification::Notification&) {
    if (beginning || Running()) return;
    // Set before publishing, so that a listener that causes the same notification again during
    // Publish finds the guide already beginning.
    beginning = true;
    // Announces the guide one frame before its first step. The cast makes the payload a pointer to
    // the base class, so listeners do not need to know this guide's own type.
    if (sender)
        sender->Publish(Defined::BrevantNotifyKeys::EvtOnBeginInvestigationResultGuide,
                        TK::Notification::NotificationData(static_cast<NewbieGuideBase*>(this)));
    WaitOneFrame([self = Engine::Ref<NewbieGuideInvestigationProgress>(this)] {
        if (NewbieGuideInvestigationProgress* g = self.Get()) g->BeginGuide();
    });
}

void NewbieGuideInvestigationProgress::BeginGuide() {
    // From here on further results no longer reach this guide; the steps lead to the list by
    // themselves.
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(Defined::BrevantNotifyKeys::EvtOnHasInvestigationResult);
    NewbieGuideBase::BeginGuide();
    if (NewbieGuideHighlighter* panel = progressHighlighter.Get()) panel->GetGameObject().SetActive(false);
    // Eight steps: describe, put the panel away, tap progress, hide the mask, wait a frame, tap
    // download, hide the mask, finish. The frame in the middle gives the progress list that has
    // just opened time to build before the download button is looked up in it.
    RunSteps({[this](const OnFinishedAction& done) { ShowProgressDesc(done); },
              [this](const OnFinishedAction& done) {
                  // As with the confirm panel, finishing leaves the content visible, so the object
                  // is deactivated before the progress button under it is highlighted.
                  if (NewbieGuideHighlighter* panel = progressHighlighter.Get()) panel->GetGameObject().SetActive(false);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitToClickProgressButton(done); },
              [this](const OnFinishedAction& done) {
                  HideMask(true);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitOneFrame(done); },
              [this](const OnFinishedAction& done) { WaitToClickDownloadButton(done); },
              [this](const OnFinishedAction& done) {
                  HideMask(true);
                  done();
              },
              [this](const OnFinishedAction& done) { OnFinish(done); }});
}

// Only explains the button. The panel's backdrop catches taps while it is up, so the step ends on
// the panel's finish button, and the progress button itself is tapped two steps later.
void NewbieGuideInvestigationProgress::ShowProgressDesc(const OnFinishedAction& done) {
    NewbieGuideHighlighter* panel = progressHighlighter.Get();
    Engine::GameObject* button = FindActive(progressButtonName);
    if (!panel || !button) return Abandon(button ? "progressHighlighter" : "progress button " + progressButtonName);
    // BeginGuide switched the panel off, so it has to be active again before the hand and the
    // fades start on it.
    panel->GetGameObject().SetActive(true);
    // The hand is placed at the button's position at this moment and does not follow it if it
    // moves later.
    panel->ShowHand(button->GetTransform().Position(), Direction::Up);
    panel->Run(done);
}

// The button is looked up again instead of being kept from the description step, since it may have
// gone while the panel was up. No Button component is asked for, because the step ends on the list
// showing and adds no click listener.
void NewbieGuideInvestigationProgress::WaitToClickProgressButton(const OnFinishedAction& done) {
    Engine::GameObject* button = FindActive(progressButtonName);
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!button || !button->GetRectTransform()) return Abandon("progress button " + progressButtonName);
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(*button);
    if (!wait->WaitShow<Investigation::UIInvestigationProgressList>(done)) Abandon("the progress list's dialog manager");
}

// Works like the progress step with the same wait object, but ends when the result dialog shows.
// The button is expected in the list opened before, so this step cannot be moved ahead of that
// one.
void NewbieGuideInvestigationProgress::WaitToClickDownloadButton(const OnFinishedAction& done) {
    Engine::GameObject* button = FindActive(downloadButtonName);
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!button || !button->GetRectTransform()) return Abandon("download button " + downloadButtonName);
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(*button);
    if (!wait->WaitShow<Investigation::UIInvestigationResult>(done)) Abandon("the progress list's dialog manager");
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideAppointDetective);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideAppointDetective);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideInvestigationProgress);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideInvestigationProgress);
