/*
 * Walks the player through finding clues in an open dialog: an image clue, a text clue, then the
 * hint button. A notification triggers it, and one frame later the steps are queued, leaving out
 * the part for a clue already found. Steps move on when a tip or dialog shows or hides, a panel
 * finishes or no tips remain, so their order must match the order of those events. The dialog is
 * found once, its contents are looked up when a step needs them, and a step that misses its target
 * abandons the guide.
 */
#include "ui/guides/NewbieGuideFindClues.h"

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/logging/TKLog.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/routines/Routine.h"
#include "platform/routines/Wait.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/clue/HighlightText.h"
#include "ui/clue/UITextUtilities.h"
#include "ui/guides/ClueHand.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/shell/TipUi.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shell/UiExtensions.h"

namespace Brevant::UI::Guide {

using TK::GameBase::OnFinishedAction;

void NewbieGuideFindClues::DescribeType(Engine::TypeBuilder<NewbieGuideFindClues>& t) {
    t.Field("findClueDialogName", &NewbieGuideFindClues::findClueDialogName)
        .Field("imageClueId", &NewbieGuideFindClues::imageClueId)
        .Field("textClueId", &NewbieGuideFindClues::textClueId)
        .Field("lastClueId", &NewbieGuideFindClues::lastClueId)
        .Field("hintButtonName", &NewbieGuideFindClues::hintButtonName)
        .Field("findCluesHighlighter", &NewbieGuideFindClues::findCluesHighlighter)
        .Field("continueFindHighlighter", &NewbieGuideFindClues::continueFindHighlighter)
        .Field("cluesHintHighlighter", &NewbieGuideFindClues::cluesHintHighlighter)
        .Field("waitDialogVornChat", &NewbieGuideFindClues::waitDialogVornChat);
}

void NewbieGuideFindClues::Construct(HighlightMask& mask, ClueStore& clues, MessageBox::TipUi::ITipUi& tips) {
    ConstructBase(mask);
    map = &clues;
    tipUi = &tips;
}

void NewbieGuideFindClues::Setup(const Config::NewbieGuideConfig& config) {
    NewbieGuideBase::Setup(config);
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(Defined::BrevantNotifyKeys::EvtOnOpenFindCluesInTimeline,
                                    TK::Notification::NotificationCallback(this, &NewbieGuideFindClues::OnFindCluesOpen));
}

// beginning covers the frame before BeginGuide claims the queue, when Running() is still false.
// Without it, two notifications in that frame would begin the guide twice.
void NewbieGuideFindClues::OnFindCluesOpen(const TK::Notification::Notification&) {
    if (beginning || Running()) return;
    beginning = true;
    WaitOneFrame([self = Engine::Ref<NewbieGuideFindClues>(this)] {
        if (NewbieGuideFindClues* g = self.Get()) g->BeginGuide();
    });
}

// Finishes on the next tip dialog to hide, with done as the continuation. If the wait can't be set
// up, done isn't called and Abandon ends the guide instead.
NewbieGuideBase::Step NewbieGuideFindClues::WaitTipHide() {
    return [this](const OnFinishedAction& done) {
        NewbieGuideWaitDialog* wait = waitDialog.Get();
        if (!wait) return Abandon("waitDialog");
        if (!wait->WaitHide<MessageBox::TipUi::TipUiDialog>(done)) Abandon("the tips' dialog manager");
    };
}

// A queued service that is busy with nothing waiting is still not done.
bool NewbieGuideFindClues::TipsDone() const {
    // Only the queued service has tips still to come; the others show at once.
    const auto* queued = dynamic_cast<const MessageBox::TipUi::QueuedTipUi*>(tipUi);
    return !queued || (!queued->IsBusy() && queued->Waiting() == 0);
}

// Checks before the first wait, so an already empty queue costs no frame. WaitTipHide alone would
// not do: with two tips queued, it ends when the first hides.
NewbieGuideBase::Step NewbieGuideFindClues::WaitTipsDone() {
    return [this](const OnFinishedAction& done) {
        struct Poll {
            static Engine::Routine Run(const NewbieGuideFindClues* guide, OnFinishedAction next) {
                // The routine is the guide's own: it stops when the guide goes.
                while (!guide->TipsDone()) co_await Engine::Wait::NextFrame();
                if (next) next();
            }
        };
        StartRoutine(Poll::Run(this, done));
    };
}

// Captures a reference to the Ref and reads it when the step runs, so pass a member, not a local.
// A missing panel isn't an error here: the step just continues.
NewbieGuideBase::Step NewbieGuideFindClues::HidePanel(Engine::Ref<NewbieGuideHighlighter>& panel) {
    return [&panel](const OnFinishedAction& done) {
        if (NewbieGuideHighlighter* p = panel.Get()) {
            p->GetGameObject().SetActive(false);
            p->Clear();
        }
        done();
    };
}

void NewbieGuideFindClues::BeginGuide() {
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->UnregisterNotification(Defined::BrevantNotifyKeys::EvtOnOpenFindCluesInTimeline);
    // Reports the start before the dialog is looked up, so with ForceFinish off a guide abandoned
    // just below is already recorded as completed.
    NewbieGuideBase::BeginGuide();
    for (auto* panel : {findCluesHighlighter.Get(), continueFindHighlighter.Get(), cluesHintHighlighter.Get()})
        if (panel) panel->GetGameObject().SetActive(false);
    Engine::GameObject* dialog = FindActive(findClueDialogName);
    findClueUi = Engine::Ref<TK::GameBase::UiDialog>(dialog ? dialog->GetComponent<TK::GameBase::UiDialog>() : nullptr);
    if (!findClueUi.Get()) return Abandon("find-clues dialog " + findClueDialogName);
    // Keeps taps off the last clue during the guide; WaitToClickCluesHintButton turns its raycasts
    // back on.
    SetLastClueRaycast(false);
    // Both parts are chosen now, from what is found when the guide begins.
    const bool imageFound = map && map->Get(imageClueId, false);
    const bool textFound = map && map->Get(textClueId, false);
    const Step hideMaskAndBlock = [this](const OnFinishedAction& done) {
        HideMask(true);
        done();
    };
    // Claimed here and not through RunSteps because the steps are added in several calls; the
    // pause holds them until BeginSteps. With neither clue found the queue gets 1 + 8 + 6 + 5 = 20
    // steps, with both found just the 1 opening and 5 closing ones.
    cmdManager = TK::GameBase::CommandManager::Claim();
    cmdManager->SetPause(true);
    AddSteps({WaitTipHide()});
    // WaitTipsDone closes this part because the text clue's WaitShow accepts any tip dialog: a
    // leftover tip would pass for the sign that the text clue was found.
    if (!imageFound) {
        AddSteps({[this](const OnFinishedAction& done) { ShowFindCluesDesc(done); },
                  HidePanel(findCluesHighlighter),
                  [this](const OnFinishedAction& done) { WaitToClickImageClue(done); },
                  hideMaskAndBlock,
                  WaitTipHide(),
                  [this](const OnFinishedAction& done) { ShowPanelWithoutHand(continueFindHighlighter.Get(), done); },
                  HidePanel(continueFindHighlighter),
                  WaitTipsDone()});
    }
    if (!textFound) {
        AddSteps({[this](const OnFinishedAction& done) { WaitToClickTextClue(done); },
                  hideMaskAndBlock,
                  WaitTipHide(),
                  WaitTipsDone(),
                  [this](const OnFinishedAction& done) { ShowPanelWithoutHand(cluesHintHighlighter.Get(), done); },
                  HidePanel(cluesHintHighlighter)});
    }
    AddSteps({[this](const OnFinishedAction& done) { WaitToClickCluesHintButton(done); },
              [this](const OnFinishedAction& done) {
                  // Passing false keeps the block for one more frame, so the rest of the canvas
                  // stays untappable until CancelBlockOtherRaycast.
                  HideMask(false);
                  done();
              },
              [this](const OnFinishedAction& done) { WaitOneFrame(done); },
              [this](const OnFinishedAction& done) {
                  CancelBlockOtherRaycast();
                  done();
              },
              [this](const OnFinishedAction& done) { OnFinish(done); }});
    BeginSteps();
}

// Clue objects are named by their id in decimal, so clue 12 is the object "12" in the dialog's
// tree. Null when the dialog is gone or has no such object.
Engine::GameObject* NewbieGuideFindClues::ClueObject(std::int64_t id) {
    TK::GameBase::UiDialog* dialog = findClueUi.Get();
    return dialog ? FindIn(dialog->GetGameObject(), std::to_string(id)) : nullptr;
}

// A missing last clue is passed over without abandoning the guide. Images that are inactive or
// named differently keep their setting.
void NewbieGuideFindClues::SetLastClueRaycast(bool enabled) {
    Engine::GameObject* last = ClueObject(lastClueId);
    if (!last) return;
    for (Engine::Image* image : last->GetComponentsInChildren<Engine::Image>()) {
        if (image->GetGameObject().ActiveInHierarchy() && image->GetGameObject().GetName() == Names::ImageClue)
            image->SetRaycastTarget(enabled);
    }
}

void NewbieGuideFindClues::ShowFindCluesDesc(const OnFinishedAction& done) {
    NewbieGuideHighlighter* panel = findCluesHighlighter.Get();
    Engine::GameObject* clue = ClueObject(imageClueId);
    if (!panel || !clue) return Abandon(clue ? "findCluesHighlighter" : "image clue " + std::to_string(imageClueId));
    Engine::Vector3 at = clue->GetTransform().Position();
    at.x += Names::ImageClueHandOffsetX * Names::GuideUnit;
    at.y += Names::ImageClueHandOffsetY * Names::GuideUnit;
    panel->GetGameObject().SetActive(true);
    panel->ShowHand(at, Direction::Up);
    panel->Run(done);
}

// The clue and the waiter are checked before the mask and block go up. The tap isn't watched
// directly: the step ends when a tip dialog shows.
void NewbieGuideFindClues::WaitToClickImageClue(const OnFinishedAction& done) {
    Engine::GameObject* clue = ClueObject(imageClueId);
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!clue || !clue->GetRectTransform()) return Abandon("image clue " + std::to_string(imageClueId));
    if (!wait) return Abandon("waitDialog");
    HighlightTarget(*clue);
    // Found, the clue's tip shows.
    if (!wait->WaitShow<MessageBox::TipUi::TipUiDialog>(done)) Abandon("the tips' dialog manager");
}

void NewbieGuideFindClues::ShowPanelWithoutHand(NewbieGuideHighlighter* panel, const OnFinishedAction& done) {
    if (!panel) return Abandon("description panel");
    panel->HideHand();
    panel->GetGameObject().SetActive(true);
    panel->Run(done);
}

// The hand points at the highlighted words inside the text and not at handPivot, so mask, hand and
// block are set up here instead of through HighlightTarget.
void NewbieGuideFindClues::WaitToClickTextClue(const OnFinishedAction& done) {
    Engine::GameObject* clue = ClueObject(textClueId);
    Engine::RectTransform* rect = clue ? clue->GetRectTransform() : nullptr;
    auto* highlight = clue ? clue->GetComponent<Clue::HighlightText>() : nullptr;
    Engine::Text* text = highlight ? highlight->TextComponent() : nullptr;
    NewbieGuideWaitDialog* wait = waitDialog.Get();
    if (!rect || !text) return Abandon("text clue " + std::to_string(textClueId));
    if (!wait) return Abandon("waitDialog");
    // The scroll and the canvas update must come before ClueHandPoint reads the text layout, and
    // before the hand is placed, since the text's world position moves with the scroll.
    if (Engine::ScrollRect* scroll = clue->GetComponentInParent<Engine::ScrollRect>(true))
        ScrollRectExtensions::MoveToVertical(*scroll, *rect, 0);
    Engine::Canvas::ForceUpdateCanvases();
    const std::optional<Engine::Vector2> point = ClueHandPoint(Clue::TextLayout::Of(text->CachedTextGenerator()),
                                                               text->PixelsPerUnit(), highlight->HighlightRanges());
    if (!point) return Abandon("the highlight range of text clue " + std::to_string(textClueId));
    HighlightMask* mask = highlightMask.Get();
    if (mask) mask->Show(*rect, true);
    clue->GetOrAddComponent<Clue::HighlightTextFlashController>().StartFlashUntilHighlightRangeClicked();
    // point is in the text's local space, and TransformPoint turns it into a world position.
    // Without a mask there is no hand, but the flashing and blocking still go ahead.
    if (mask)
        mask->ShowHandAt(text->GetGameObject().GetTransform().TransformPoint({point->x, point->y, 0}), {0, 0}, true,
                         Direction::Up);
    BlockOtherRaycast(*clue);
    if (!wait->WaitShow<MessageBox::TipUi::TipUiDialog>(done)) Abandon("the tips' dialog manager");
}

// hintButtonName may be a path, as FindIn allows. The wait uses waitDialogVornChat, not
// waitDialog, and with UiDialog as its type the first dialog that manager adds continues the
// guide.
void NewbieGuideFindClues::WaitToClickCluesHintButton(const OnFinishedAction& done) {
    TK::GameBase::UiDialog* dialog = findClueUi.Get();
    Engine::GameObject* hint = dialog ? FindIn(dialog->GetGameObject(), hintButtonName) : nullptr;
    NewbieGuideWaitDialog* wait = waitDialogVornChat.Get();
    if (!hint || !hint->GetRectTransform()) return Abandon("hint button " + hintButtonName);
    if (!wait) return Abandon("waitDialogVornChat");
    HighlightTarget(*hint);
    // Undoes the switch-off from BeginGuide before the closing steps lift the block, so the last
    // clue can take taps once the guide is over.
    SetLastClueRaycast(true);
    if (!wait->WaitShow<TK::GameBase::UiDialog>(done)) Abandon("the hint's dialog manager");
}

}  // namespace Brevant::UI::Guide

ENGINE_REGISTER_TYPE(Brevant::UI::Guide::NewbieGuideFindClues);
ENGINE_INJECTABLE(Brevant::UI::Guide::NewbieGuideFindClues);
