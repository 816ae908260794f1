/*
 * Plays the messenger app, its chat rooms, the scene dialogues and the timeline by pressing what a
 * player would press. The messenger robot walks contacts and posts in one keyed routine, while the
 * two dialogue robots react to request events with short routines of their own. A chat moves on
 * only because both work at once: the messenger robot waits for a session to finish, and the
 * chat-room robot answers the choices that let it finish. A dialog can go away during any wait, so
 * the routines hold dialogs as Engine::Ref and ask for them again afterwards.
 */
#include "debug/AutoRunRobotsMessenger.h"

#include <memory>
#include <string>
#include <utility>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/pools/Pools.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/chat/IChatSession.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/RoomChatScreens.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/vornchat/VornChatApp.h"

ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotVornChat);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotVornChat);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotVornChatDialogue);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotVornChatDialogue);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotSceneChatDialogue);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotSceneChatDialogue);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotTimeline);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotTimeline);

namespace Brevant::EditorOnly::DebuggingUtils {

namespace {

using BusinessLogic::VornChat::Contact::ItemContact;
using BusinessLogic::VornChat::Timeline::ItemTimeline;
namespace DT = BusinessLogic::DialogueTrees;
namespace Chat = UI::VornChat::Chat;

// With these values a choice is looked for from about 0.6 s after its request (0.5 + 0.1) until
// about 1.5 s (0.5 + 10 × 0.1).
constexpr double kChoiceDelay = 0.5;
constexpr double kChoiceCheckInterval = 0.1;
constexpr int kChoiceChecks = 10;
// Seconds of real time from one clue hint to the next.
constexpr double kHintInterval = 3;

// The clue director of the open room unlocks one locked clue per hint, without payment; the price
// record goes back to its pool once published.
void PublishClueHint(TK::Notification::ISendNotification* sender) {
    // A receiver may use the price only until Publish returns; after Dispose the pool can hand the
    // same record to someone else.
    if (!sender) return;
    Config::PriceInfo* price = TK::GameBase::ObjectPool<Config::PriceInfo>::Claim();
    sender->Publish(Defined::BrevantNotifyKeys::EvtOnConfirmToUnlockClueByHint, TK::Notification::NotificationData(price));
    price->Dispose();
}

// A toggle that is unset or destroyed counts as off.
bool IsOn(const Engine::Ref<TK::UI::Toggle::TogglePrefab>& toggle) {
    const TK::UI::Toggle::TogglePrefab* t = toggle.Get();
    return t && t->IsOn();
}

}  // namespace

// ---- the messenger ----

void AutoRunRobotVornChat::TryGetBusy() {
    // Covers a messenger that was already open when the robot started, whose did-show signal it
    // could not hear. Without one the flag falls again, so the robot looks anew next frame.
    isBusy = true;
    if (UI::VornChat::UIVornChat* app = Find<UI::VornChat::UIVornChat>()) {
        OnDialogDidShow(*app);
    } else {
        isBusy = false;
    }
}

// Called for whatever dialog shows, so the cast picks out the messenger. Refuse keeps a pass that
// is already under way: the same app can arrive here from both the signal and TryGetBusy.
void AutoRunRobotVornChat::OnDialogDidShow(TK::GameBase::UiDialog& dialog) {
    auto* app = dynamic_cast<UI::VornChat::UIVornChat*>(&dialog);
    if (!app) return;
    isBusy = true;
    StartKeyed(IMessenger(Engine::Ref<UI::VornChat::UIVornChat>(app)), Engine::SingleInstance::Refuse);
}

// One full pass: let the app settle, check the tabs, work the tab that is on, hide the app. The
// busy flag stays set throughout, which keeps the base from asking again in the middle.
Engine::Routine AutoRunRobotVornChat::IMessenger(Engine::Ref<UI::VornChat::UIVornChat> app) {
    co_await Engine::Wait::Seconds(1);
    // A messenger without one of its tab toggles cannot say which tab is on.
    if (UI::VornChat::UIVornChat* shown = app.Get()) {
        for (const auto& [toggle, name] : {std::pair{&shown->toggleChatHistory, "toggleChatHistory"},
                                           std::pair{&shown->toggleTimeline, "toggleTimeline"}}) {
            if (!toggle->Get()) {
                OnErrorHappened(std::string(kMissingMember) + "UIVornChat." + name);
                co_return;
            }
        }
    }
    // Each toggle is read when its turn comes. If the chat pass ends with the app switched to the
    // timeline tab, the timeline is worked in the same pass.
    if (UI::VornChat::UIVornChat* shown = app.Get(); shown && IsOn(shown->toggleChatHistory)) {
        co_await IChatPass();
        // A pass that meets an error stops the robot and simply returns, so this check keeps the
        // app on screen after a failure instead of hiding it.
        if (!IsRunning()) co_return;
    }
    if (UI::VornChat::UIVornChat* shown = app.Get(); shown && IsOn(shown->toggleTimeline)) {
        co_await ITimelinePass();
        if (!IsRunning()) co_return;
    }
    if (UI::VornChat::UIVornChat* shown = app.Get()) HideShown(*shown);
    // From here the base asks again next frame: with the app gone TryGetBusy just clears the flag,
    // with the app still found a new pass begins.
    isBusy = false;
}

void AutoRunRobotVornChat::PublishHint() { PublishClueHint(SendNotification); }

// The condition is tested before each hint, so a finished pack costs none. With three locked
// clues, hints go out at 0, 3 and 6 s and the loop ends at the 9 s test. There is no limit on the
// tries: apart from stopping the robot, only the condition ends it.
Engine::Routine AutoRunRobotVornChat::IUnlockCluesByHint(std::function<bool()> allFound) {
    while (!allFound()) {
        PublishHint();
        co_await IWaitForSecondsRealTime(kHintInterval);
    }
}

// Each turn of the outer loop handles one stay in one room: choose the contact, enter, finish its
// sessions and clues, leave. The pass ends when the search finds no contact with an unfinished
// session.
Engine::Routine AutoRunRobotVornChat::IChatPass() {
    // A room closed under the robot (the messenger clears its rooms when it is sent to a tab) is
    // entered again: its contact, and the clues the hints had not yet unlocked.
    std::int32_t resumeContactId = 0;
    BusinessLogic::Clue::CluePack* resumePack = nullptr;
    for (;;) {
        // The first contact, in the getter's order, with an unfinished session.
        std::int32_t contactId = std::exchange(resumeContactId, 0);
        // A contact to resume goes before the search, and the exchange has already cleared it, so
        // it counts for one entry only. Id 0 means no contact.
        if (contactId == 0 && contactsGetter) {
            for (ItemContact* contact : contactsGetter->Get()) {
                if (contact && contact->TryGetUnfinishedSession()) {
                    contactId = contact->ItemId();
                    break;
                }
            }
        }
        if (contactId == 0 || !ItemUpdater) co_return;

        // Into its chat room: whatever room shows is closed first.
        Engine::Ref<Chat::UIChatHistoryList> list(Find<Chat::UIChatHistoryList>());
        if (!list.Get()) {
            OnErrorHappened(kNoChatList);
            co_return;
        }
        // Hiding a room takes time, so the hide is repeated every half second until the list no
        // longer reports a room. A list that went away also ends the loop and is caught by the
        // check below.
        for (;;) {
            HideDialog<Chat::UIChatRoom>();
            Chat::UIChatHistoryList* shown = list.Get();
            if (!shown || !shown->isChatRoomDisplaying) break;
            co_await Engine::Wait::Seconds(0.5);
        }
        auto* contact = ItemUpdater->GetItem<ItemContact>(contactId);
        Chat::UIChatHistoryList* shownList = list.Get();
        if (!contact || !shownList) {
            OnErrorHappened(kNoChatList);
            co_return;
        }
        // Through the contact's row where the list shows it, as a player taps it (the chat paid,
        // its unread mark cleared); else straight into the room.
        bool entered = false;
        for (Chat::UIChatHistoryListItem* row : shownList->GetGameObject().GetComponentsInChildren<Chat::UIChatHistoryListItem>()) {
            // Only a row the player could tap counts; an inactive one would not stand for this
            // contact on screen.
            if (row->ContactId() != contactId || !row->IsActiveAndEnabled()) continue;
            row->OnEnterChatRoom();
            entered = true;
            break;
        }
        if (!entered) shownList->ShowChatRoom(*contact);

        Engine::Ref<Chat::UIChatRoom> room(Find<Chat::UIChatRoom>());
        if (!room.Get()) {
            OnErrorHappened(kNoChatRoom);
            co_return;
        }
        // From here on the contact the room really shows is followed, not the one that was asked
        // for.
        ItemContact* inRoom = room.Get()->contact();
        if (!inRoom) {
            OnErrorHappened(std::string(kMissingMember) + "UIChatRoom.contact");
            co_return;
        }
        const std::int32_t inRoomId = inRoom->ItemId();
        // Holds its own copy of the Ref, so it answers false for a destroyed room and can be
        // called after any wait.
        const auto roomShown = [room] {
            const Chat::UIChatRoom* shown = room.Get();
            return shown && shown->IsActiveAndEnabled();
        };
        // Clues of the session before; done when found, or when the room went away again.
        const auto unlock = [this, roomShown](BusinessLogic::Clue::CluePack* pack) {
            // The wait can end for two reasons, so callers must ask AllFound again to learn
            // whether the clues are done or the room closed.
            return IUnlockCluesByHint([pack, roomShown] { return pack->AllFound() || !roomShown(); });
        };
        bool left = false;
        // Clues owed from the last stay come first. Their session has already finished, so the
        // search for unfinished sessions below cannot be relied on to lead back to them.
        if (BusinessLogic::Clue::CluePack* pack = std::exchange(resumePack, nullptr)) {
            co_await unlock(pack);
            left = !pack->AllFound();
            if (left) resumePack = pack;
        }
        while (!left) {
            // Asked anew each round: a contact may have a further session once one is done, and
            // the room is left only when none remains.
            ItemContact* current = inRoomId ? ItemUpdater->GetItem<ItemContact>(inRoomId) : nullptr;
            BusinessLogic::VornChat::Chat::IChatSession* session = current ? current->TryGetUnfinishedSession() : nullptr;
            if (!session) break;
            // The chat-room robot answers its choices meanwhile.
            while (!session->HasFinished()) {
                // Looked at before each wait, so a closed room is noticed within about a second.
                // The session is still unfinished then and is picked up again after re-entry.
                left = !roomShown();
                if (left) break;
                co_await Engine::Wait::Seconds(1);
            }
            if (left) break;
            if (BusinessLogic::Clue::CluePack* pack = session->GetCluePack()) {
                co_await unlock(pack);
                // Clues can be missing here only because the room went away, so the pack is kept
                // for the next stay.
                left = !pack->AllFound();
                if (left) resumePack = pack;
            }
        }
        // For example, contact 7 has finished its session with one clue still locked when the room
        // closes: its id and the pack are kept, the next turn skips the search, enters contact 7
        // again and sends hints for that pack first.
        if (left) {
            resumeContactId = inRoomId;
            co_await Engine::Wait::Seconds(0.5);
            continue;
        }
        // The wait for the exit is at most 20 × 0.1 = 2 s. A room still showing after that does
        // not hold up the pass, since the next entry closes whatever room it finds.
        if (Chat::UIChatRoom* shown = room.Get()) HideShown(*shown);
        // Its exit ends before the next room or the messenger's own hide: a messenger hidden
        // while a room still goes stays up.
        for (int check = 0; check < 20 && roomShown(); ++check) co_await Engine::Wait::Seconds(0.1);
    }
}

// Goes down the list once, and for each post finishes the replies before the clues. A missing list
// stops the robot with an error; an empty one ends the pass quietly.
Engine::Routine AutoRunRobotVornChat::ITimelinePass() {
    namespace TL = UI::VornChat::Timeline;
    Engine::Ref<TL::UITimeLineListView> list(Find<TL::UITimeLineListView>());
    if (!list.Get()) {
        OnErrorHappened(kNoTimelineList);
        co_return;
    }
    // The count is taken once: posts that come meanwhile wait for the next pass.
    const std::size_t count = list.Get()->Items().size();
    for (std::size_t i = 0; i < count; ++i) {
        TL::UITimeLineListView* view = list.Get();
        // The list is asked for again on each turn because it may have closed or become shorter
        // during the waits.
        if (!view || i >= view->Items().size()) co_return;
        ItemTimeline* post = view->Items()[i] ? view->Items()[i]->Post : nullptr;
        if (!post || (post->RepliesFinished() && post->AllCluesAreFound())) continue;
        view->ScrollTo(static_cast<int>(i), 0);
        co_await Engine::Wait::Seconds(0.5);
        // Runs until the post reports its replies finished. While no reply is ready it only waits,
        // and after an answer the same 10 s pass before it looks again.
        while (!post->RepliesFinished()) {
            if (post->CanPlayerReplyNow()) {
                if (BusinessLogic::VornChat::Timeline::PlayerReply* reply = post->PlayerReplyOnHold()) {
                    // A pooled record: taken back once its choice is made.
                    auto choose = reply->OnChoiceMade;
                    // Callback and choice are copied out before Dispose, and the callback runs
                    // last. It may raise the next reply, which could claim this very record from
                    // the pool.
                    const Config::ReplyChoiceConfig* choice = reply->ReplyChoiceConfig;
                    reply->Dispose();
                    if (choose) choose(choice, 0);
                }
            }
            co_await Engine::Wait::Seconds(10);
        }
        if (!post->AllCluesAreFound()) {
            co_await Engine::Wait::Seconds(1);
            co_await IUnlockCluesByHint([post] { return post->AllCluesAreFound(); });
        }
    }
}

// ---- chat rooms ----

bool AutoRunRobotVornChatDialogue::IsChatRoom(const TK::GameBase::UiDialog& dialog) {
    const Engine::TypeInfo& type = dialog.GetType();
    return type.IsA<Chat::UIChatRoom>() || type.IsA<Chat::UISpecialChatRoom>();
}

// The old connections go first, so that a room shown twice does not answer one request twice.
// Without a hub the robot leaves the room alone.
void AutoRunRobotVornChatDialogue::OnDialogDidShow(TK::GameBase::UiDialog& dialog) {
    if (!IsChatRoom(dialog)) return;
    handlers.clear();
    if (!hub) return;
    const Engine::Ref<AutoRunRobotVornChatDialogue> self(this);
    // The connection holds a Ref, not the bare robot, so a request raised after the robot is
    // destroyed does nothing. Each request gets its own routine outside the key, so one answer
    // never cancels another.
    handlers.push_back(hub->OnMultipleChoiceWithNodeRequest.Connect([self](const DT::MultipleChoiceWithNodeRequest&) {
        if (AutoRunRobotVornChatDialogue* robot = self.Get()) robot->StartOwned(IChoose());
    }));
    // A room that opens on a choice raised it before it showed: answered as well.
    StartOwned(IChoose());
    // A special or anonymous room stays open at its chat's end, as for a player who reads on:
    // closed once its chat has finished.
    if (auto* room = dynamic_cast<Chat::UISpecialChatRoom*>(&dialog))
        StartOwned(ICloseWhenFinished(Engine::Ref<Chat::UISpecialChatRoom>(room)));
}

// Looks once a second until the chat is finished, and ends by itself when the room is gone or
// hidden. A room whose chat is not there yet is simply looked at again.
Engine::Routine AutoRunRobotVornChatDialogue::ICloseWhenFinished(Engine::Ref<Chat::UISpecialChatRoom> room) {
    for (;;) {
        co_await Engine::Wait::Seconds(1);
        Chat::UISpecialChatRoom* shown = room.Get();
        if (!shown || !shown->IsActiveAndEnabled()) co_return;
        const auto* chat = shown->Chat();
        if (!chat || !chat->HasFinished()) continue;
        // A finished chat alone does not close the room; clues still locked keep it open for
        // further hints.
        if (chat->AllCluesAreFound()) {
            HideShown(*shown);
            co_return;
        }
        PublishClueHint(SendNotification);
        // The second waited at the top of the loop makes up the rest: 2 + 1 gives the usual 3 s
        // between hints.
        co_await IWaitForSecondsRealTime(kHintInterval - 1);
    }
}

void AutoRunRobotVornChatDialogue::OnDialogDidHide(TK::GameBase::UiDialog& dialog) {
    if (IsChatRoom(dialog)) handlers.clear();
}

void AutoRunRobotVornChatDialogue::Stop() {
    // A switched-off robot answers nothing more.
    handlers.clear();
    AutoRunRobot::Stop();
}

// Finding no pending request is normal, as when a room opens without a choice: the routine then
// ends without an error. It returns after one selection, so one run answers at most one choice.
Engine::Routine AutoRunRobotVornChatDialogue::IChoose() {
    co_await Engine::Wait::Seconds(kChoiceDelay);
    for (int check = 0; check < kChoiceChecks; ++check) {
        co_await Engine::Wait::Seconds(kChoiceCheckInterval);
        // Active and holding the request: an idle panel may stay active between choices.
        if (Chat::Choice::UIChatChoice* panel = Find<Chat::Choice::UIChatChoice>(); panel && panel->PendingRequest()) {
            panel->OnSelectOption(0);
            co_return;
        }
    }
}

// ---- scene dialogues ----

void AutoRunRobotSceneChatDialogue::TryGetBusy() {
    // For a scene dialogue already open when the robot starts. With none open the flag falls, and
    // the robot looks again next frame.
    isBusy = true;
    if (UI::SceneChat::UISceneChat* view = Find<UI::SceneChat::UISceneChat>()) {
        OnDialogWillShow(*view);
        // Its line on screen was asked for before the robot listened: it waits for a press.
        Continue();
    } else {
        isBusy = false;
    }
}

void AutoRunRobotSceneChatDialogue::OnDialogWillShow(TK::GameBase::UiDialog& dialog) {
    // Connected before the view has shown, so that lines requested while it opens are heard too.
    if (dialog.GetType().IsA<UI::SceneChat::UISceneChat>()) Subscribe();
}

void AutoRunRobotSceneChatDialogue::OnDialogDidHide(TK::GameBase::UiDialog& dialog) {
    if (!dialog.GetType().IsA<UI::SceneChat::UISceneChat>()) return;
    handlers.clear();
    // The trigger belongs to the view that closed; the next scene has to look up its own.
    trigger = nullptr;
}

void AutoRunRobotSceneChatDialogue::Stop() {
    handlers.clear();
    trigger = nullptr;
    AutoRunRobot::Stop();
}

void AutoRunRobotSceneChatDialogue::Subscribe() {
    // A view can be subscribed from both TryGetBusy and its signal; clearing first keeps each
    // request at one handler.
    handlers.clear();
    const Engine::Ref<AutoRunRobotSceneChatDialogue> self(this);
    auto next = [self](const auto&) {
        if (AutoRunRobotSceneChatDialogue* robot = self.Get()) robot->Continue();
    };
    // Subtitles come from a static event of the dialogue tree, so they are followed even without a
    // hub; the other requests need one.
    handlers.push_back(Engine::Dialogue::DialogueTree::OnSubtitlesRequest.Connect(
        [next](const Engine::Dialogue::SubtitlesRequestInfo& r) { next(r); }));
    if (!hub) return;
    handlers.push_back(hub->OnSayRequest.Connect([next](const DT::SayRequestInfo& r) { next(r); }));
    handlers.push_back(hub->OnAsideRequest.Connect([next](const DT::AsideRequestInfo& r) { next(r); }));
    handlers.push_back(hub->OnThinkRequest.Connect([next](const DT::ThinkRequestInfo& r) { next(r); }));
    handlers.push_back(hub->OnMultipleChoiceWithNodeRequest.Connect([self](const DT::MultipleChoiceWithNodeRequest&) {
        if (AutoRunRobotSceneChatDialogue* robot = self.Get()) robot->StartOwned(IChoose());
    }));
}

void AutoRunRobotSceneChatDialogue::Continue() { StartOwned(IContinue(Engine::Ref<AutoRunRobotSceneChatDialogue>(this))); }

// Static and given a Ref, so it can tell after each wait whether its robot still exists. The
// trigger is looked up on first need and then kept; if there is none, the presses do nothing.
Engine::Routine AutoRunRobotSceneChatDialogue::IContinue(Engine::Ref<AutoRunRobotSceneChatDialogue> self) {
    if (AutoRunRobotSceneChatDialogue* robot = self.Get(); robot && !robot->trigger.Get())
        robot->trigger = Find<UI::SceneChat::UIDialogueContinueTrigger>();
    // The presses fall at about 0.1 and 0.2 s after the line was requested.
    for (int press = 0; press < 2; ++press) {
        co_await Engine::Wait::Seconds(0.1);
        AutoRunRobotSceneChatDialogue* robot = self.Get();
        if (!robot) co_return;
        if (UI::SceneChat::UIDialogueContinueTrigger* t = robot->trigger.Get()) t->OnContinue();
    }
}

// Same timing as in the chat rooms, but here the option objects themselves are the sign that the
// choice is up. Returning after the first OnChoose keeps it to one answer per request.
Engine::Routine AutoRunRobotSceneChatDialogue::IChoose() {
    co_await Engine::Wait::Seconds(kChoiceDelay);
    for (int check = 0; check < kChoiceChecks; ++check) {
        co_await Engine::Wait::Seconds(kChoiceCheckInterval);
        for (UI::SceneChat::UISceneChatMultipleChoiceOption* option :
             Engine::FindObjectsOfType<UI::SceneChat::UISceneChatMultipleChoiceOption>()) {
            if (option) {
                option->OnChoose();
                co_return;
            }
        }
    }
}

// ---- the timeline ----

void AutoRunRobotTimeline::TryGetBusy() {
    // Existing posts are handled by the direct call, later ones through the subscription. The flag
    // is not cleared here, so the base does not ask again and subscribe a second time while the
    // robot runs.
    isBusy = true;
    if (timelineGetter) timelineGetter->Subscribe(this, &AutoRunRobotTimeline::FollowPass);
    FollowPass();
}

void AutoRunRobotTimeline::Stop() {
    // Also reached when the robot is destroyed, so the getter is not left calling a robot that is
    // gone.
    if (timelineGetter) timelineGetter->Unsubscribe(this, &AutoRunRobotTimeline::FollowPass);
    AutoRunRobot::Stop();
}

// Can run any number of times: it only sets a flag, so posts seen before come out the same.
void AutoRunRobotTimeline::FollowPass() {
    if (!timelineGetter || !ItemUpdater) return;
    // A copy: adding a contact may change the lists underneath.
    const std::vector<ItemTimeline*> posts = timelineGetter->Get();
    for (ItemTimeline* post : posts) {
        const Config::TimelineConfig* config = post ? post->Config() : nullptr;
        const Config::ContactConfig* publisher = config ? config->Publisher.Get() : nullptr;
        if (!publisher || !publisher->AllowToFollowAnonymously) continue;
        // A publisher the player has no contact for yet gets one here, which is what can change
        // the lists during the loop.
        if (auto* contact = ItemUpdater->GetOrAddItem<ItemContact>(publisher->Id)) contact->IsFollowingAnonymously = true;
    }
}

}  // namespace Brevant::EditorOnly::DebuggingUtils
