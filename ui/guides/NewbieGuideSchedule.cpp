/*
 * Drives two on-screen guides, each a chain of steps in which a step starts the next by calling
 * its done callback. Setup listens for a notification (or, for the schedule guide, starts directly
 * when the app is already owned), the handler checks that it concerns the target, and
 * BeginNextFrame defers the start by one frame. BeginGuide then drops the listener and hands the
 * steps to RunSteps. The beginning flag, together with Running(), keeps repeated triggers from
 * starting a guide twice. Steps look up their screen objects when they run, and a step that lacks
 * its target calls Abandon with the name of what is absent.
 */
#include "ui/guides/NewbieGuideSchedule.h"

#include "framework/items/ItemBase.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotifyKeys.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/UiExtensions.h"

namespace Brevant::UI::Guide {

using TK::GameBase::OnFinishedAction;

void NewbieGuideSchedule::DescribeType(Engine::TypeBuilder<NewbieGuideSchedule>& t) {
    t.Field("targetApp", &NewbieGuideSchedule::targetApp)
        .Field("targetSchedule", &NewbieGuideSchedule::targetSchedule)
        .Field("scheduleGoToButtonName", &NewbieGuideSchedule::scheduleGoToButtonName)
        .Field("hpHighlighter", &NewbieGuideSchedule::hpHighlighter);
}

void NewbieGuideSchedule::Construct(HighlightMask& mask, TK::GameBase::IItemGetter& getter) {
    ConstructBase(mask);
    itemGetter = &getter;
}

// The base Setup runs first, and the target is checked before anything is registered, so an
// abandoned guide leaves no listener from here.
void NewbieGuideSchedule::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    const Config::AppConfig* app = targetApp.Get();
    if (!app) return Abandon("targetApp");
    // An owned app starts the guide without registering, since the pick it would wait for has
    // already happened.
    if (itemGetter && itemGetter->HasItem(app->Id)) return BeginNextFrame();
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(TK::Notification::NotifyKeys::kOnItemPicked,
                                    TK::Notification::NotificationCallback(this, &NewbieGuideSchedule::OnItemPicked));
}

// Picks of other items leave the listener in place: with a target app of id 12, picking item 7
// returns here and a later pick of 12 still begins the guide.
void NewbieGuideSchedule::OnItemPicked(const TK::Notification::Notification& notification) {
    const auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    const Config::AppConfig* app = targetApp.Get();
    if (!item || !app || item->ItemId() != app->Id) return;
    BeginNextFrame();
}

// The flag covers the frame between trigger and start, when BeginGuide has not run yet: two
// matching picks in one frame queue a single start. It is not cleared again in this class.
void NewbieGuideSchedule::BeginNextFrame() {
    if (beginning || Running()) return;
    beginning = true;
    // The callback holds a Ref instead of a bare this, and checks it, because the guide may be
    // gone by the next frame.
    WaitOneFrame([self = Engine::Ref<NewbieGuideSchedule>(this)] {
        if (NewbieGuideSchedule* g = self.Get()) g->BeginGuide();
    });
}

void NewbieGuideSchedule::BeginGuide() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(TK::Notification::NotifyKeys::kOnItemPicked);
    NewbieGuideBase::BeginGuide();
    // The panel stays hidden until ShowHpDesc turns it on, so its explanation does not appear
    // while the player is still being led to the app icon.
    if (NewbieGuideHighlighter* panel = hpHighlighter.Get()) panel->GetGameObject().SetActive(false);
    // The order matters: the mask is hidden before the panel appears, the panel is hidden before
    // the mask returns over the list row, and the mask is hidden once more before OnFinish. A step
    // that never calls done stops the chain at that point.
    RunSteps({[this](const OnFinishedAction& done) { WaitToClickScheduleApp(done); },
              [this](const OnFinishedAction& done) {
                  HideMask(true);
                  done();
              },
              [this](const OnFinishedAction& done) { ShowHpDesc(done); },
              [this](const OnFinishedAction& done) {
                  if (NewbieGuideHighlighter* panel = hpHighlighter.Get()) panel->GetGameObject().SetActive(false);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitToClickScheduleListItem(done); },
              [this](const OnFinishedAction& done) {
                  HideMask(true);
                  done();
              },
              [this](const OnFinishedAction& done) { OnFinish(done); }});
}

// The step ends when the UIScheduleApp dialog shows, not when the icon is clicked, because done
// goes to the wait dialog. The later row step needs that app object to exist.
void NewbieGuideSchedule::WaitToClickScheduleApp(const OnFinishedAction& done) {
    const Config::AppConfig* app = targetApp.Get();
    Engine::GameObject* icon = app ? FindActive(app->Name) : nullptr;
    // The object found by the app's name must also carry a UIAppIcon, so something else that
    // shares the name is not highlighted.
    Engine::Button* button = icon && icon->GetComponent<App::UIAppIcon>() ? icon->GetComponentInChildren<Engine::Button>()
                                                                      : nullptr;
    if (!button) return Abandon(app ? "app icon " + app->Name : "targetApp");
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(button->GetGameObject());
    if (!wait->WaitShow<Schedule::UIScheduleApp>(done)) Abandon("the apps' dialog manager");
}

// Both the panel and the counter are needed. When both are absent, the abandon message names the
// counter.
void NewbieGuideSchedule::ShowHpDesc(const OnFinishedAction& done) {
    NewbieGuideHighlighter* panel = hpHighlighter.Get();
    Engine::GameObject* hp = FindActive(Names::HpNumber);
    if (!panel || !hp) return Abandon(hp ? "hpHighlighter" : Names::HpNumber);
    Engine::Vector3 at = hp->GetTransform().Position();
    // The offset is counted in guide units and scaled to position units: an offset of 4 with a
    // unit of 0.5 would move the hand 2 along x.
    at.x += Names::HpHandOffsetX * Names::GuideUnit;
    panel->GetGameObject().SetActive(true);
    panel->ShowHand(at, Direction::Up);
    panel->Run(done);
}

void NewbieGuideSchedule::WaitToClickScheduleListItem(const OnFinishedAction& done) {
    const Config::ScheduleConfig* schedule = targetSchedule.Get();
    auto* app = Engine::FindObjectOfType<Schedule::UIScheduleApp>();
    // The search stays inside the schedule app, and the row is the object named after the
    // schedule. The button is then looked up by path below that row, so the same button name in
    // other rows cannot match.
    Engine::GameObject* row = app && schedule ? FindIn(app->GetGameObject(), schedule->Name) : nullptr;
    Engine::GameObject* goTo = row ? row->FindByPath(scheduleGoToButtonName) : nullptr;
    Engine::Button* button = goTo ? goTo->GetComponent<Engine::Button>() : nullptr;
    // An app that is not open also ends here with the row message. For a schedule named Walk and
    // the default button name it reads "schedule row Walk/Jump".
    if (!button) return Abandon(schedule ? "schedule row " + schedule->Name + "/" + scheduleGoToButtonName
                                         : "targetSchedule");
    HighlightTarget(*goTo);
    // The listener fires once, so further clicks on the same button do not call done for a step
    // that has already passed.
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

// ---- NewbieGuideTimelineReply ----

void NewbieGuideTimelineReply::DescribeType(Engine::TypeBuilder<NewbieGuideTimelineReply>& t) {
    t.Field("targetTimeline", &NewbieGuideTimelineReply::targetTimeline)
        .Field("replyHighlighter", &NewbieGuideTimelineReply::replyHighlighter)
        .Field("trsReplyArrow", &NewbieGuideTimelineReply::trsReplyArrow)
        .Field("replyButtonName", &NewbieGuideTimelineReply::replyButtonName);
}

void NewbieGuideTimelineReply::Construct(HighlightMask& mask, TK::GameBase::IItemGetter& getter) {
    ConstructBase(mask);
    itemGetter = &getter;
}

// Unlike the schedule guide there is no immediate start, even for an owned post: the guide needs
// the timeline's card on screen, so it waits for an opening.
void NewbieGuideTimelineReply::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    if (!targetTimeline.Get()) return Abandon("targetTimeline");
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnOpenTimeline,
                                    TK::Notification::NotificationCallback(this, &NewbieGuideTimelineReply::OnOpenTimeline));
}

void NewbieGuideTimelineReply::OnOpenTimeline(const TK::Notification::Notification&) {
    // Checked at every opening: the first one after the post is owned begins the guide.
    const Config::TimelineConfig* post = targetTimeline.Get();
    if (post && itemGetter && itemGetter->HasItem(post->Id)) BeginNextFrame();
}

// Here the flag can be released again, so an opening without a visible reply button costs only
// that attempt.
void NewbieGuideTimelineReply::BeginNextFrame() {
    if (beginning || Running()) return;
    beginning = true;
    WaitOneFrame([self = Engine::Ref<NewbieGuideTimelineReply>(this)] {
        NewbieGuideTimelineReply* g = self.Get();
        if (!g) return;
        // The card shows its reply button only while a reply of the player's is due: before
        // that the guide would point at nothing and hold the screen, so it waits for the next
        // opening.
        Engine::GameObject* reply = g->ReplyButton();
        if (reply && reply->ActiveInHierarchy()) return g->BeginGuide();
        // The listener is still registered at this point, because only BeginGuide removes it, so
        // clearing the flag is enough to let the next opening try again.
        g->beginning = false;
    });
}

void NewbieGuideTimelineReply::BeginGuide() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(Defined::BrevantNotifyKeys::EvtOnOpenTimeline);
    NewbieGuideBase::BeginGuide();
    if (NewbieGuideHighlighter* panel = replyHighlighter.Get()) panel->GetGameObject().SetActive(false);
    // The panel explains first and is hidden before the mask goes up, so the two are not shown
    // together.
    RunSteps({[this](const OnFinishedAction& done) { ShowReplyButtonDesc(done); },
              [this](const OnFinishedAction& done) {
                  if (NewbieGuideHighlighter* panel = replyHighlighter.Get()) panel->GetGameObject().SetActive(false);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitToClickReplyButton(done); },
              [this](const OnFinishedAction& done) {
                  HideMask(true);
                  done();
              },
              [this](const OnFinishedAction& done) { OnFinish(done); }});
}

// Cards are found by the post's id as text, so post 42 needs an active object named "42". The
// button itself may be inactive, which is why BeginNextFrame tests it separately.
Engine::GameObject* NewbieGuideTimelineReply::ReplyButton() {
    const Config::TimelineConfig* post = targetTimeline.Get();
    Engine::GameObject* card = post ? FindActive(std::to_string(post->Id)) : nullptr;
    return card ? FindIn(*card, replyButtonName) : nullptr;
}

void NewbieGuideTimelineReply::ShowReplyButtonDesc(const OnFinishedAction& done) {
    NewbieGuideHighlighter* panel = replyHighlighter.Get();
    Engine::GameObject* reply = ReplyButton();
    if (!panel || !reply) return Abandon(reply ? "replyHighlighter" : "reply button " + replyButtonName);
    const Engine::Vector3 at = reply->GetTransform().Position();
    // The arrow is optional: without it the panel and its hand still show.
    if (Engine::RectTransform* arrow = trsReplyArrow.Get()) arrow->SetPosition(at);
    panel->GetGameObject().SetActive(true);
    panel->ShowHand(at, Direction::Up);
    panel->Run(done);
}

// The button is looked up again instead of being kept from the previous step, so no pointer has to
// stay valid while the panel is up.
void NewbieGuideTimelineReply::WaitToClickReplyButton(const OnFinishedAction& done) {
    Engine::GameObject* reply = ReplyButton();
    Engine::Button* button = reply ? reply->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Abandon("reply button " + replyButtonName);
    HighlightTarget(*reply);
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideTimelineReply);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideTimelineReply);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideSchedule);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideSchedule);
