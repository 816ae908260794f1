/*
 * Drives one timeline card: Setup fills the view from a post, then notifications, a signal and
 * button callbacks keep it in step with that post. Cards are reused, so Setup has to replace what
 * the previous post left behind, and OnBeforeDisable gives back the avatar and the reply views.
 * Likes and follow state are changed on the item, and cards then refresh from the item when a
 * notification carries a matching id. Construct has to come before Setup, because without the item
 * getter no publisher is found; the card then still shows its other parts.
 */
#include "ui/vornchat/Timeline.h"

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/pools/Pools.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "platform/assets/AssetReference.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"
#include "ui/vornchat/TimelineReplies.h"

namespace Brevant::UI::VornChat::Timeline {

using Keys = Defined::BrevantNotifyKeys;
namespace BLT = BusinessLogic::VornChat::Timeline;

// ---- follow button and anonymous tip ----

void UITimelineFollowButton::Start() {
    if (Engine::Button* button = btnFollowAnonymously.Get()) {
        button->onClick.AddListenerOnce(this, &UITimelineFollowButton::OnConfirmToFollow);
    }
}

void UITimelineFollowButton::OnConfirmToFollow() {
    if (!itemContact || !itemContact->Config()) return;
    const Config::PlayerConfig* me = player ? player->Player() : nullptr;
    // Without a player record the anonymous name is passed as an empty string, and the follow
    // still goes ahead.
    const std::string text =
        Engine::Format(successFormat, itemContact->Config()->Name, me ? me->AnonymousName : std::string());
    if (MessageBox::PopUi* pop = uiConfirmToFollowAnonymously.Get()) pop->Show(std::any(text));
    // The flag is set before publishing: a card handling the notification reads it to decide
    // whether to hide the button, and would otherwise still find it false.
    itemContact->IsFollowingAnonymously = true;
    itemContact->SetIsDirty(true);
    if (notificationSender) notificationSender->Publish(Keys::EvtOnFollowAnonymously, std::int64_t{itemContact->ItemId()});
}

void UITimelineAnonymousTip::Start() {
    const Config::PlayerConfig* me = myself ? myself->Player() : nullptr;
    // Without a player record the text stays as the template has it.
    if (Engine::Text* text = txtAnonymousState.Get(); text && me) text->SetText(me->AnonymousName);
}

// ---- the card ----

void UITimeline::DescribeType(Engine::TypeBuilder<UITimeline>& t) {
    t.Field("addressableImage", &UITimeline::addressableImage)
        .Field("goShowOnIsFollowingAnonymously", &UITimeline::goShowOnIsFollowingAnonymously)
        .Field("txtName", &UITimeline::txtName)
        .Field("textClue", &UITimeline::textClue)
        .Field("imageClue", &UITimeline::imageClue)
        .Field("txtLocation", &UITimeline::txtLocation)
        .Field("goLocation", &UITimeline::goLocation)
        .Field("btnLocationFilter", &UITimeline::btnLocationFilter)
        .Field("btnReply", &UITimeline::btnReply)
        .Field("txtLikes", &UITimeline::txtLikes)
        .Field("toggleLike", &UITimeline::toggleLike)
        .Field("uiTimelineReplyChoice", &UITimeline::uiTimelineReplyChoice)
        .Field("uiTimelineAnonymousReplyChoice", &UITimeline::uiTimelineAnonymousReplyChoice)
        .Field("trsReplyRoot", &UITimeline::trsReplyRoot)
        .Field("followButton", &UITimeline::followButton)
        .Field("uiEllipsisAnimation", &UITimeline::uiEllipsisAnimation)
        .Field("notificationAgent", &UITimeline::notificationAgent)
        .Field("uiReplyFactory", &UITimeline::uiReplyFactory);
}

void UITimeline::Construct(TK::GameBase::IItemUpdater& items, BusinessLogic::Storage::ISetValue<Defined::VornChatTheme>& theme,
                           TK::Notification::ISendNotification& notifications, Engine::SignalBus& bus,
                           Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001011> unread) {
    // Plain pointers are kept, so the services must outlive the card. The unread node may be null,
    // and its uses are guarded.
    itemGetter = &items;
    themeSetter = &theme;
    sender = &notifications;
    signalBus = &bus;
    timelineUnreadRedDotNode = unread.Get();
}

void UITimeline::Awake() {
    // Registered once per card, not per post: the handlers compare ids with the current post or
    // publisher, so reuse needs no new registration.
    if (auto* agent = notificationAgent.Get()) {
        agent->RegisterNotification(Keys::EvtOnFollowAnonymously,
                                    TK::Notification::NotificationCallback(this, &UITimeline::OnFollowAnonymously));
        agent->RegisterNotification(Keys::EvtOnPlayerToggleLikes,
                                    TK::Notification::NotificationCallback(this, &UITimeline::OnPlayerToggleLikes));
    }
}

// Binds the card to a post, which is kept by pointer and must outlive that use. The order counts:
// the publisher is settled before RefreshFollowState reads it, and the height callback is stored
// before ShowReplies hands it to the reply views.
void UITimeline::Setup(ItemTimeline& post, LocationCallback locationCallback, std::function<void()> actNewReply) {
    const Config::TimelineConfig* config = post.Config();
    GetGameObject().SetName(std::to_string(post.ItemId()));
    timeline = &post;
    // Cleared separately, so that a card without a bus does not keep the connection made for its
    // previous post.
    newReplies = {};
    if (signalBus) {
        newReplies = signalBus->Connect<BusinessLogic::Signals::OnTimelineNewReplyArrivedSignal>(
            [self = Engine::Ref<UITimeline>(this)](const BusinessLogic::Signals::OnTimelineNewReplyArrivedSignal& s) {
                UITimeline* card = self.Get();
                // Configs are compared by address, and the card's post is read when the signal
                // arrives, so a reply to another post is ignored.
                if (!card || !card->timeline || !s.ReplyConfig || s.TimelineConfig != card->timeline->Config()) return;
                card->OnNewReplyArrived(*s.ReplyConfig);
            });
    }
    // Despite the parameter's name this is called for height changes in general: after a picture
    // loads late as well as after a textual reply.
    actOnHeightChanged = std::move(actNewReply);
    // Setting up the card counts as reading the post, so its unread mark goes.
    if (timelineUnreadRedDotNode) timelineUnreadRedDotNode->Set(post.ItemId(), false);

    const std::int32_t publisherId = config ? config->Publisher.Id : 0;
    // A publisher id of 0 skips the lookup and ends in the error below, as does a contact without
    // a config.
    publisher = itemGetter && publisherId ? itemGetter->GetOrUnlockItem<ContactItem>(publisherId) : nullptr;
    if (!publisher || !publisher->Config()) {
        TK::TKLog::LogError("[UITimeLine]雀圈{0}的发布者{1}没有记录", post.ItemId(), publisherId);
        // From here on a non-null publisher also has a config; RefreshFollowState relies on this
        // and reads Config() without a check.
        publisher = nullptr;
    }
    if (auto* image = addressableImage.Get(); image && publisher) {
        image->LoadAsync(Engine::AssetReference(publisher->GetAvatarRef()), true);
    }
    // Without a publisher the name is emptied, so a reused card does not show the previous one.
    if (Engine::Text* name = txtName.Get()) name->SetText(publisher ? publisher->Config()->Name : std::string());
    if (Clue::UITextClue* text = textClue.Get()) text->Setup(config ? &config->Text : nullptr);

    if (Clue::UIImageClue* picture = imageClue.Get()) {
        const bool hasPicture = config && !config->Pic.ImageRef.empty();
        picture->GetGameObject().SetActive(hasPicture);
        if (hasPicture) {
            picture->Setup(&config->Pic, [self = Engine::Ref<UITimeline>(this)](bool, bool fromCache) {
                UITimeline* card = self.Get();
                // A picture from the cache asks for no new height; one that was loaded does,
                // provided the card still exists by then.
                if (card && !fromCache && card->actOnHeightChanged) card->actOnHeightChanged();
            });
        }
    }

    const Config::LocationConfig* location = config ? config->Location.Get() : nullptr;
    // Three cases: no location set hides the group silently, one that is set but cannot be
    // resolved is logged and also hides it, and a resolved one shows it.
    if (config && config->Location.IsSet() && !location) {
        TK::TKLog::LogError("[UITimeLine]雀圈{0}的地点{1}没有记录", post.ItemId(), config->Location.Id);
    }
    if (Engine::GameObject* group = goLocation.Get()) group->SetActive(location != nullptr);
    // Emptied for a post without a location, so a callback from the previous post cannot be
    // called.
    onClickLocation = location ? std::move(locationCallback) : LocationCallback{};
    if (location) {
        if (Engine::Text* text = txtLocation.Get()) text->SetText(location->Name);
        if (Engine::Button* button = btnLocationFilter.Get()) button->onClick.AddListenerOnce(this, &UITimeline::OnClickLocation);
    }

    if (Common::TwoNumText* likes = txtLikes.Get()) likes->Setup(post.Likes);
    if (Engine::Toggle* toggle = toggleLike.Get()) {
        // Set without notifying, because a plain change would run OnPlayerToggleLike as if the
        // player had tapped the toggle.
        toggle->SetIsOnWithoutNotify(post.PlayerLike);
        toggle->onValueChanged.AddListenerOnce(this, &UITimeline::OnPlayerToggleLike);
    }
    RefreshFollowState();
    RefreshPlayerReplyState();
    ShowReplies();
}

void UITimeline::OnBeforeDisable() {
    if (auto* image = addressableImage.Get()) image->Unload();
    ClearReplies();
    // Ends the connection, so a reply to the old post adds no view to a card that has been put
    // away.
    newReplies = {};
}

void UITimeline::OnBeforeReuse() { newReplies = {}; }

void UITimeline::OnPlayerToggleLike(bool like) {
    // The rule (and the notification every card follows) is the post's; the same state changes nothing.
    if (timeline) timeline->TogglePlayerLike(like);
}

void UITimeline::OnPlayerToggleLikes(const TK::Notification::Notification& notification) {
    if (!timeline || notification.IntValue() != timeline->ItemId()) return;
    // The notification's integer only picks the card; the like state and the count are read from
    // the post.
    if (Engine::Toggle* toggle = toggleLike.Get()) toggle->SetIsOnWithoutNotify(timeline->PlayerLike);
    if (Common::TwoNumText* likes = txtLikes.Get()) likes->ChangeNumber(timeline->Likes);
}

void UITimeline::RefreshFollowState() {
    UITimelineFollowButton* button = followButton.Get();
    if (!button) return;
    // Shown only for a contact that may be followed anonymously and is not yet: allowed and
    // already followed gives false, so the button disappears after confirming.
    const bool show = publisher && publisher->Config()->AllowToFollowAnonymously && !publisher->IsFollowingAnonymously;
    button->GetGameObject().SetActive(show);
    if (show) button->Setup(*publisher);
}

void UITimeline::OnFollowAnonymously(const TK::Notification::Notification& notification) {
    // Several cards can share a publisher, and each of them refreshes.
    if (publisher && notification.IntValue() == publisher->ItemId()) RefreshFollowState();
}

void UITimeline::RefreshPlayerReplyState() {
    Engine::Button* button = btnReply.Get();
    if (!button) return;
    const bool can = timeline && timeline->CanPlayerReplyNow();
    button->GetGameObject().SetActive(can);
    // This method runs at Setup and again after each new reply, so the listener must not be added
    // twice.
    if (can) button->onClick.AddListenerOnce(this, &UITimeline::OnPlayerWillReply);
}

void UITimeline::ClearReplies() {
    Engine::GameObject* root = trsReplyRoot.Get();
    Reply::UITimelineReplyFactory* factory = uiReplyFactory.Get();
    if (!root || !factory) return;
    // Counts down because recycling may take the child out of the root and shift those after it.
    // Three children are visited as 2, 1, 0; with none the test fails at once, so the unsigned
    // index is never used after wrapping.
    for (std::size_t i = root->ChildCount(); i-- > 0;) factory->RecycleReplyUi(root->GetChild(i));
}

// Returns true only when a view was created and set up. OnNewReplyArrived uses the result to
// decide whether to show the root.
bool UITimeline::AddReplyView(BLT::Reply::ItemReply& reply) {
    Engine::GameObject* root = trsReplyRoot.Get();
    Reply::UITimelineReplyFactory* factory = uiReplyFactory.Get();
    if (!root || !factory || !timeline) return false;
    Reply::UITimelineReply* view = factory->CreateReplyUi(reply, *root);
    if (!view) return false;
    // Sibling order is reply order, so each view is moved to the end as it is added, wherever the
    // factory placed it.
    view->GetGameObject().SetAsLastSibling();
    view->Setup(*timeline, reply, actOnHeightChanged);
    return true;
}

void UITimeline::ShowReplies() {
    ClearReplies();
    Engine::GameObject* root = trsReplyRoot.Get();
    if (!timeline || !root) return;
    TK::GameBase::PooledList<BLT::Reply::ItemReply*> list = TK::GameBase::ListPool<BLT::Reply::ItemReply*>::Claim(16);
    timeline->GetReplies(*list);
    // Decided by the number of replies before any view exists, so a post without replies hides the
    // root.
    root->SetActive(!list->empty());
    for (BLT::Reply::ItemReply* reply : *list) {
        if (reply) AddReplyView(*reply);
    }
}

void UITimeline::OnNewReplyArrived(const Config::ReplyConfig& reply) {
    Engine::GameObject* root = trsReplyRoot.Get();
    if (!timeline || !root || !itemGetter) return;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        const auto* view = root->GetChild(i).GetComponent<Reply::UITimelineReply>();
        // The reply may already be on the card, for instance when Setup listed it before the
        // signal came. The config address identifies it, and a repeat changes nothing, not even
        // the unread mark.
        if (view && view->Config() == &reply) return;
    }
    // The root shows once the reply has a view (a missing template leaves it as it was).
    auto* item = itemGetter->GetItem<BLT::Reply::ItemReply>(reply.Id);
    if (item && AddReplyView(*item)) root->SetActive(true);
    if (timelineUnreadRedDotNode) timelineUnreadRedDotNode->Set(timeline->ItemId(), false);
    // Asked again because a new reply can change whether the player may answer now.
    RefreshPlayerReplyState();
    // Only choice and text replies report a new height here; views of other kinds were given the
    // same callback in AddReplyView.
    const bool textual = dynamic_cast<const Config::ReplyChoiceConfig*>(&reply) || dynamic_cast<const Config::ReplyTextConfig*>(&reply);
    if (textual && actOnHeightChanged) actOnHeightChanged();
}

void UITimeline::OnPlayerWillReply() {
    if (!timeline) return;
    // The held record must not be dropped: both early exits below dispose of it, and the remaining
    // path hands it to the pop-up.
    BLT::PlayerReply* held = timeline->PlayerReplyOnHold();
    const Config::ReplyChoiceConfig* choice = held ? held->ReplyChoiceConfig : nullptr;
    if (!choice) {
        TK::TKLog::LogWarning("[UITimeLine]雀圈{0}没有可以回复的选择", timeline->ItemId());
        if (held) held->Dispose();
        return;
    }
    const ContactItem* receiver = itemGetter && choice->Receiver.Id ? itemGetter->GetItem<ContactItem>(choice->Receiver.Id) : nullptr;
    // Either one is enough: a publisher not followed anonymously and a receiver who is (false,
    // true) still give the anonymous pop-up. A receiver id of 0 means no receiver is looked up.
    const bool anonymous = (publisher && publisher->IsFollowingAnonymously) || (receiver && receiver->IsFollowingAnonymously);
    MessageBox::PopUi* pop = (anonymous ? uiTimelineAnonymousReplyChoice : uiTimelineReplyChoice).Get();
    if (!pop) {
        // The reply stays pending in the post: only this pooled record goes.
        TK::TKLog::LogError("[UITimeLine]雀圈{0}没有回复的弹窗{1}", timeline->ItemId(),
                            anonymous ? "uiTimelineAnonymousReplyChoice" : "uiTimelineReplyChoice");
        held->Dispose();
        return;
    }
    if (Engine::GameObject* mark = goShowOnIsFollowingAnonymously.Get()) mark->SetActive(anonymous);
    // Set before Show, so the Anonymous theme is already current when the pop-up opens.
    if (anonymous && themeSetter) themeSetter->Set(Defined::VornChatTheme::Anonymous);
    if (UI::UIAnimation::UIAnimation* ellipsis = uiEllipsisAnimation.Get()) ellipsis->StartAnimation(this, {});
    // The record travels as a PlayerReply pointer, and std::any_cast needs exactly that type. The
    // callback keeps its own copies of the flag and the theme pointer, so Normal is restored even
    // if the card has gone; only the ellipsis needs the card.
    pop->Show(std::any(held), [self = Engine::Ref<UITimeline>(this), anonymous, theme = themeSetter] {
        if (anonymous && theme) theme->Set(Defined::VornChatTheme::Normal);
        if (UITimeline* card = self.Get()) card->StopAndResetEllipsisAnimation();
    });
}

void UITimeline::StopAndResetEllipsisAnimation() {
    if (UI::UIAnimation::UIAnimation* ellipsis = uiEllipsisAnimation.Get()) ellipsis->StopAndResetAnimation();
}

void UITimeline::OnClickLocation() {
    // The listener can stay on the button when the card is reused, so the location is taken from
    // the current post at the time of the click.
    const Config::TimelineConfig* config = timeline ? timeline->Config() : nullptr;
    const Config::LocationConfig* location = config ? config->Location.Get() : nullptr;
    if (location && onClickLocation) onClickLocation(*location);
}

// Looks for the object that shows a clue: first the post's text, then its picture, then the
// replies in sibling order. The caller must expect null when nothing matches.
Engine::GameObject* UITimeline::FindObjByClueId(std::int64_t clueId) const {
    const Config::TimelineConfig* config = timeline ? timeline->Config() : nullptr;
    if (config) {
        // A matching id is not enough without IsClue. If the matching view is missing, the search
        // goes on to the replies.
        if (config->Text.IsClue && config->Text.Id == clueId && textClue.Get()) return &textClue.Get()->GetGameObject();
        if (config->Pic.IsClue && config->Pic.Id == clueId && imageClue.Get()) return &imageClue.Get()->GetGameObject();
    }
    if (Engine::GameObject* root = trsReplyRoot.Get()) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            Engine::GameObject& child = root->GetChild(i);
            // Inactive children are passed over, so a reply view that has been switched off is not
            // returned.
            if (!child.ActiveSelf()) continue;
            const auto* view = child.GetComponent<Reply::UITimelineReply>();
            const Config::ReplyConfig* reply = view ? view->Config() : nullptr;
            if (!reply) continue;
            // The config type decides which part holds the clue: the comment of a text reply or
            // the picture of an image reply. Other types match nothing.
            if (const auto* text = dynamic_cast<const Config::ReplyTextConfig*>(reply)) {
                if (text->Comment.IsClue && text->Comment.Id == clueId) return &child;
            } else if (const auto* image = dynamic_cast<const Config::ReplyImageConfig*>(reply)) {
                if (image->Pic.IsClue && image->Pic.Id == clueId) return &child;
            }
        }
    }
    // Without a post the message gives 0 as the post's id.
    TK::TKLog::LogError("[UITimeLine]无法在雀圈{0}中查找到线索{1}", timeline ? timeline->ItemId() : 0, clueId);
    return nullptr;
}

}  // namespace Brevant::UI::VornChat::Timeline

namespace VT = Brevant::UI::VornChat::Timeline;
ENGINE_REGISTER_TYPE(VT::UITimelineFollowButton);
ENGINE_INJECTABLE(VT::UITimelineFollowButton);
ENGINE_REGISTER_TYPE(VT::UITimelineAnonymousTip);
ENGINE_INJECTABLE(VT::UITimelineAnonymousTip);
ENGINE_REGISTER_TYPE(VT::UITimeline);
ENGINE_INJECTABLE(VT::UITimeline);
