#include "ui/guides/NewbieGuideSchedule.h"

#include "framework/items/ItemBase.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotifyKeys.h"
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

void NewbieGuideSchedule::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    const Config::AppConfig* app = targetApp.Get();
    if (!app) return Abandon("targetApp");
    if (itemGetter && itemGetter->HasItem(app->Id)) return BeginNextFrame();
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(TK::Notification::NotifyKeys::kOnItemPicked,
                                    TK::Notification::NotificationCallback(this, &NewbieGuideSchedule::OnItemPicked));
}

void NewbieGuideSchedule::OnItemPicked(const TK::Notification::Notification& notification) {
    const auto* item = notification.Data.As<TK::GameBase::ItemBase>();
    const Config::AppConfig* app = targetApp.Get();
    if (!item || !app || item->ItemId() != app->Id) return;
    BeginNextFrame();
}

void NewbieGuideSchedule::BeginNextFrame() {
    if (beginning || Running()) return;
    beginning = true;
    WaitOneFrame([self = Engine::Ref<NewbieGuideSchedule>(this)] {
        if (NewbieGuideSchedule* g = self.Get()) g->BeginGuide();
    });
}

void NewbieGuideSchedule::BeginGuide() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(TK::Notification::NotifyKeys::kOnItemPicked);
    NewbieGuideBase::BeginGuide();
    if (NewbieGuideHighlighter* panel = hpHighlighter.Get()) panel->GetGameObject().SetActive(false);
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

void NewbieGuideSchedule::WaitToClickScheduleApp(const OnFinishedAction& done) {
    const Config::AppConfig* app = targetApp.Get();
    Engine::GameObject* icon = app ? FindActive(app->Name) : nullptr;
    Engine::Button* button = icon && icon->GetComponent<App::UIAppIcon>() ? icon->GetComponentInChildren<Engine::Button>()
                                                                      : nullptr;
    if (!button) return Abandon(app ? "app icon " + app->Name : "targetApp");
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(button->GetGameObject());
    if (!wait->WaitShow<Schedule::UIScheduleApp>(done)) Abandon("the apps' dialog manager");
}

void NewbieGuideSchedule::ShowHpDesc(const OnFinishedAction& done) {
    NewbieGuideHighlighter* panel = hpHighlighter.Get();
    Engine::GameObject* hp = FindActive(Names::HpNumber);
    if (!panel || !hp) return Abandon(hp ? "hpHighlighter" : Names::HpNumber);
    Engine::Vector3 at = hp->GetTransform().Position();
    at.x += Names::HpHandOffsetX * Names::GuideUnit;
    panel->GetGameObject().SetActive(true);
    panel->ShowHand(at, Direction::Up);
    panel->Run(done);
}

void NewbieGuideSchedule::WaitToClickScheduleListItem(const OnFinishedAction& done) {
    const Config::ScheduleConfig* schedule = targetSchedule.Get();
    auto* app = Engine::FindObjectOfType<Schedule::UIScheduleApp>();
    Engine::GameObject* row = app && schedule ? FindIn(app->GetGameObject(), schedule->Name) : nullptr;
    Engine::GameObject* goTo = row ? row->FindByPath(scheduleGoToButtonName) : nullptr;
    Engine::Button* button = goTo ? goTo->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Abandon(schedule ? "schedule row " + schedule->Name + "/" + scheduleGoToButtonName
                                         : "targetSchedule");
    HighlightTarget(*goTo);
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideSchedule);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideSchedule);
