/*
 * Leads the player from a location button in the timeline to one post in the place's own list, and
 * on to that post's buttons. Setup registers for the timeline's opening, OnOpenTimeline checks the
 * items and puts the start off by one frame, and BeginGuide queues the steps on a command manager.
 * A step gets a done callback and either passes it to what it waits for or calls it itself, and
 * calls Abandon when something it needs is missing. The steps share no looked-up objects: each
 * finds its card again by the post's id.
 */
#include "ui/guides/NewbieGuideFollowAnonymously.h"

#include <any>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/Notification.h"
#include "logic/contact/ItemContact.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "logic/timeline/ItemTimeline.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/shell/PopUi.h"
#include "ui/shell/UiExtensions.h"
#include "ui/vornchat/TimelineChoices.h"
#include "ui/vornchat/TimelineList.h"

namespace Brevant::UI::Guide {

using TK::GameBase::OnFinishedAction;

void NewbieGuideFollowAnonymously::DescribeType(Engine::TypeBuilder<NewbieGuideFollowAnonymously>& t) {
    t.Field("locationTimeline", &NewbieGuideFollowAnonymously::locationTimeline)
        .Field("targetTimeline", &NewbieGuideFollowAnonymously::targetTimeline)
        .Field("targetLocationUiName", &NewbieGuideFollowAnonymously::targetLocationUiName)
        .Field("locationButtonName", &NewbieGuideFollowAnonymously::locationButtonName)
        .Field("replyButtonName", &NewbieGuideFollowAnonymously::replyButtonName)
        .Field("followAnonymouslyButtonName", &NewbieGuideFollowAnonymously::followAnonymouslyButtonName)
        .Field("waitDialogFollow", &NewbieGuideFollowAnonymously::waitDialogFollow)
        .Field("tipUi", &NewbieGuideFollowAnonymously::tipUi);
}

// The getter is kept by address, so it has to outlive the guide.
void NewbieGuideFollowAnonymously::Construct(HighlightMask& mask, TK::GameBase::IItemGetter& getter) {
    ConstructBase(mask);
    itemGetter = &getter;
}

void NewbieGuideFollowAnonymously::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    // Both posts are checked before registering, so that a config that cannot work ends the guide
    // here and not at some later opening.
    if (!targetTimeline.Get()) return Abandon("targetTimeline");
    if (!locationTimeline.Get()) return Abandon("locationTimeline");
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(
            Defined::BrevantNotifyKeys::EvtOnOpenTimeline,
            TK::Notification::NotificationCallback(this, &NewbieGuideFollowAnonymously::OnOpenTimeline));
}

// A failed check leaves the registration in place, so the next opening runs the same checks again.
// The location post only has to be owned; the target post's item is also fetched, because it
// decides whether a reply is due.
void NewbieGuideFollowAnonymously::OnOpenTimeline(const TK::Notification::Notification&) {
    const Config::TimelineConfig* post = targetTimeline.Get();
    const Config::TimelineConfig* location = locationTimeline.Get();
    if (!post || !location || !itemGetter || !itemGetter->HasItem(location->Id)) return;
    const auto* item = itemGetter->GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(post->Id);
    if (item && item->CanPlayerReplyNow()) BeginNextFrame();
}

void NewbieGuideFollowAnonymously::BeginNextFrame() {
    // The flag covers the frame between the notification and BeginGuide. Without it, two openings
    // in that frame would schedule two starts.
    if (beginning || Running()) return;
    beginning = true;
    // The callback holds a Ref and looks it up again, so it does nothing if the guide is gone by
    // the next frame.
    WaitOneFrame([self = Engine::Ref<NewbieGuideFollowAnonymously>(this)] {
        if (NewbieGuideFollowAnonymously* g = self.Get()) g->BeginGuide();
    });
}

void NewbieGuideFollowAnonymously::BeginGuide() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(Defined::BrevantNotifyKeys::EvtOnOpenTimeline);
    NewbieGuideBase::BeginGuide();
    const Config::TimelineConfig* post = targetTimeline.Get();
    const auto* contact = post && itemGetter
                              ? itemGetter->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(post->Publisher.Id)
                              : nullptr;
    // A publisher without a contact item counts as not followed, so the follow steps are included.
    // The answer is stored because the follow step can change the contact while the guide runs.
    followsToo = !contact || !contact->IsFollowingAnonymously;
    const Step nextFrame = [this](const OnFinishedAction& done) { WaitOneFrame(done); };
    const Step hideMask = [this](const OnFinishedAction& done) {
        HideMask(true);
        done();
    };
    // Claimed paused: the steps start once all are added.
    cmdManager = TK::GameBase::CommandManager::Claim();
    cmdManager->SetPause(true);
    // With the follow steps the chain has 5 + 6 + 4 = 15 steps, without them 5 + 4 = 9. The frame
    // waits after a step that opens or closes something let the new state settle before the next
    // lookup.
    AddSteps({nextFrame,
              [this](const OnFinishedAction& done) { WaitToClickLocation(done); },
              hideMask,
              nextFrame,
              [this](const OnFinishedAction& done) { ScrollToTarget(done); }});
    if (followsToo) {
        AddSteps({nextFrame,
                  [this](const OnFinishedAction& done) { ShowTipDialogAndWait(done); },
                  nextFrame,
                  [this](const OnFinishedAction& done) { WaitToClickFollowAnonymously(done); },
                  hideMask,
                  [this](const OnFinishedAction& done) {
                      // The follow's confirmation, once it goes.
                      NewbieGuideWaitDialog* wait = waitDialogFollow.Get();
                      if (!wait) return Abandon("waitDialogFollow");
                      // A false result is taken to mean that the wait was not set up. Since done
                      // would then not be called, the chain is abandoned instead of standing
                      // still.
                      if (!wait->WaitHide<VornChat::Timeline::Reply::UITimelineFollowConfirm>(done))
                          Abandon("the messenger's dialog manager");
                  }});
    }
    AddSteps({nextFrame,
              [this](const OnFinishedAction& done) { WaitToClickReply(done); },
              hideMask,
              [this](const OnFinishedAction& done) { OnFinish(done); }});
    BeginSteps();
}

// The search starts at the place's dialog and not at the whole scene, because the cards of the
// main timeline list are also named by the post's decimal id and could be found instead.
Engine::GameObject* NewbieGuideFollowAnonymously::TargetCard() {
    const Config::TimelineConfig* post = targetTimeline.Get();
    Engine::GameObject* place = post ? FindActive(targetLocationUiName) : nullptr;
    return place ? FindIn(*place, std::to_string(post->Id)) : nullptr;
}

void NewbieGuideFollowAnonymously::WaitToClickLocation(const OnFinishedAction& done) {
    TryToClickLocation(done, kLocationFrames);
}

// Looks for the list, the card and its button afresh on each try, so whichever appears late is
// still picked up. Starting from 30, it looks at 30, 29 and so on down to 0, which makes 31 looks
// with 30 frame waits between them, and then abandons.
void NewbieGuideFollowAnonymously::TryToClickLocation(const OnFinishedAction& done, int framesLeft) {
    const Config::TimelineConfig* post = locationTimeline.Get();
    auto* list = Engine::FindObjectOfType<VornChat::Timeline::UITimelineList>();
    if (!post) return Abandon("locationTimeline");
    Engine::GameObject* location = nullptr;
    if (list) {
        // Scrolled first: the list makes cards only for the posts in view.
        list->ScrollTo(*post);
        // The layout is brought up to date at once, so that the lookup below sees the list as
        // scrolled and not as it was before.
        Engine::Canvas::ForceUpdateCanvases();
        Engine::GameObject* card = FindActive(std::to_string(post->Id));
        location = card ? FindIn(*card, locationButtonName) : nullptr;
    }
    if (!location || !location->GetComponent<Engine::Button>()) {
        if (framesLeft > 0) {
            return WaitOneFrame([this, done, framesLeft] { TryToClickLocation(done, framesLeft - 1); });
        }
        // The message tells the two failures apart: no list at the last look, or a list without a
        // usable button on the card.
        return Abandon(list ? "location button " + std::to_string(post->Id) + "/" + locationButtonName : "the timeline list");
    }
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(*location);
    // The step ends when the place's dialog shows, not on the tap, so the following steps can
    // count on the dialog being there.
    if (!wait->WaitShow<VornChat::Timeline::UITimelineOfSameLocation>(done)) Abandon("the messenger's dialog manager");
}

void NewbieGuideFollowAnonymously::ScrollToTarget(const OnFinishedAction& done) {
    Engine::GameObject* card = TargetCard();
    Engine::ScrollRect* scroll = card ? card->GetComponentInParent<Engine::ScrollRect>(true) : nullptr;
    Engine::RectTransform* rect = card ? card->GetRectTransform() : nullptr;
    // The id comes from the reference itself, because the config behind it may be null here.
    if (!scroll || !rect) return Abandon("post " + targetLocationUiName + "/" + std::to_string(targetTimeline.Id));
    ScrollRectExtensions::MoveToVertical(*scroll, *rect, 0);
    // The scroll position has to be settled before the later steps highlight buttons on this card.
    Engine::Canvas::ForceUpdateCanvases();
    done();
}

void NewbieGuideFollowAnonymously::ShowTipDialogAndWait(const OnFinishedAction& done) {
    MessageBox::PopUi* pop = tipUi.Get();
    if (!pop) return Abandon("tipUi");
    // The text is wrapped as a std::string on purpose: an any made straight from the constant
    // would hold a const char*, and a cast to std::string would fail.
    pop->Show(std::any(std::string(Tip)), done);
}

void NewbieGuideFollowAnonymously::WaitToClickFollowAnonymously(const OnFinishedAction& done) {
    Engine::GameObject* card = TargetCard();
    Engine::GameObject* follow = card ? FindIn(*card, followAnonymouslyButtonName) : nullptr;
    // A button that is present but inactive counts as missing. It could not be tapped, so waiting
    // for its click would hold up the guide.
    Engine::Button* button = follow && follow->ActiveInHierarchy() ? follow->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Abandon("follow button " + followAnonymouslyButtonName);
    HighlightTarget(*follow);
    // The tap itself ends this step; the confirmation it brings up is waited out by a step of its
    // own.
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

// Runs whether or not the follow steps were queued, so it relies on nothing they did and looks the
// card up again. The tap on the button is the last thing the guide waits for.
void NewbieGuideFollowAnonymously::WaitToClickReply(const OnFinishedAction& done) {
    Engine::GameObject* card = TargetCard();
    Engine::GameObject* reply = card ? FindIn(*card, replyButtonName) : nullptr;
    Engine::Button* button = reply && reply->ActiveInHierarchy() ? reply->GetComponent<Engine::Button>() : nullptr;
    if (!button) return Abandon("reply button " + replyButtonName);
    HighlightTarget(*reply, Direction::Down);
    LeanButtonExtensions::AddOneTimeClickListener(*button, done);
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideFollowAnonymously);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideFollowAnonymously);
