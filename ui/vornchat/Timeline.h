/*
 * Puts one post on screen and lets the player answer, like or follow from it. The components
 * declared here take scene references through DescribeType and services through Construct; the
 * card and its follow button then get their data through Setup, which can be called again for
 * other data. They keep that data as raw pointers they don't own, so the post and the contact have
 * to outlive the binding. Control comes in from the card's widgets, from notifications and from
 * the owner, and goes back to the owner through the two callbacks given to Setup.
 */
#pragma once

// A timeline post's card: the publisher's avatar and name, the text and picture (each may
// carry a clue), the location, the like toggle with its counter, the follow-anonymously button,
// the replies sent so far and the reply button. The card's object is named after the post's id.
// Liking goes through the post's like rule (ItemTimeline::TogglePlayerLike); every card of the
// post follows EvtOnPlayerToggleLikes, every card of a publisher EvtOnFollowAnonymously.
//
// Replying opens the anonymous pop-up (the messenger's theme Anonymous until it hides) when the
// publisher or the receiver is followed anonymously, else the normal one. A post with no held
// reply, or one without a choice, opens nothing and warns naming the post.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/images/UIAddressableImage.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/animation/UIAnimation.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/effects/RollingNumbers.h"
#include "ui/shell/PopUi.h"
#include "logic/notificationagents/NotificationAgents.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Notification {
class ISendNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::Config {
class LocationConfig;
class ReplyConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::Storage {
template <class T>
class ISetValue;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatEnvironment;
}
namespace Brevant::BusinessLogic::VornChat::Timeline {
class ItemTimeline;
namespace Reply {
class ItemReply;
}
}  // namespace Brevant::BusinessLogic::VornChat::Timeline
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::VornChat::Timeline::Reply {
class UITimelineReplyFactory;
}

namespace Brevant::UI::VornChat::Timeline {

using BusinessLogic::VornChat::Timeline::ItemTimeline;
using ContactItem = BusinessLogic::VornChat::Contact::ItemContact;

// Needs two steps before it can act: Construct supplies the services and Setup names the contact
// to follow. Until then the three pointers below are null.
class UITimelineFollowButton : public Engine::Component {
    ENGINE_TYPE(UITimelineFollowButton, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineFollowButton>& t) {
        // The string keys are separate from the C++ names: renaming a member leaves its key as it
        // was, and changing a key changes the name the engine is given.
        t.Field("btnFollowAnonymously", &UITimelineFollowButton::btnFollowAnonymously)
            .Field("uiConfirmToFollowAnonymously", &UITimelineFollowButton::uiConfirmToFollowAnonymously)
            .Field("successFormat", &UITimelineFollowButton::successFormat);
    }
    void Construct(TK::Notification::ISendNotification& sender, BusinessLogic::VornChat::Chat::ChatEnvironment& environment) {
        notificationSender = &sender;
        player = &environment;
    }
    Engine::Ref<Engine::Button> btnFollowAnonymously;
    Engine::Ref<MessageBox::PopUi> uiConfirmToFollowAnonymously;
    // {0} stands for the contact now followed and {1} for the player's anonymous identity, so a
    // reworded text has to keep both numbers with these meanings.
    std::string successFormat = "已匿名关注{0}，你的匿名身份是{1}";

    // Keeps the address, not a copy. A card that moves to another publisher has to call this
    // again, or the button still points at the earlier contact.
    void Setup(ContactItem& contact) { itemContact = &contact; }
    void OnConfirmToFollow();

protected:
    void Start() override;

private:
    ContactItem* itemContact = nullptr;
    TK::Notification::ISendNotification* notificationSender = nullptr;
    BusinessLogic::VornChat::Chat::ChatEnvironment* player = nullptr;
};

// Has no Setup: what it works with is the injected environment, and Start is the one hook it
// declares.
class UITimelineAnonymousTip : public Engine::Component {
    ENGINE_TYPE(UITimelineAnonymousTip, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineAnonymousTip>& t) {
        t.Field("txtAnonymousState", &UITimelineAnonymousTip::txtAnonymousState);
    }
    void Construct(BusinessLogic::VornChat::Chat::ChatEnvironment& environment) { myself = &environment; }
    Engine::Ref<Engine::Text> txtAnonymousState;

protected:
    void Start() override;

private:
    BusinessLogic::VornChat::Chat::ChatEnvironment* myself = nullptr;
};

class UITimeline : public Engine::Component {
    ENGINE_TYPE(UITimeline, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimeline>& t);
    // The id in the last parameter is part of its type, so this red dot node is told apart from
    // any other injected IRedDotNode pointer.
    void Construct(TK::GameBase::IItemUpdater& items, BusinessLogic::Storage::ISetValue<Defined::VornChatTheme>& theme,
                   TK::Notification::ISendNotification& notifications, Engine::SignalBus& bus,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001011> unread);

    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::GameObject> goShowOnIsFollowingAnonymously;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Clue::UITextClue> textClue;
    Engine::Ref<Clue::UIImageClue> imageClue;
    Engine::Ref<Engine::Text> txtLocation;
    Engine::Ref<Engine::GameObject> goLocation;
    Engine::Ref<Engine::Button> btnLocationFilter;
    Engine::Ref<Engine::Button> btnReply;
    Engine::Ref<Common::TwoNumText> txtLikes;
    Engine::Ref<Engine::Toggle> toggleLike;
    // Both reply pop-ups read their argument as exactly PlayerReply*. A std::any that holds a
    // const pointer or a reference wrapper fails that cast and the pop-up comes up without
    // options.
    Engine::Ref<MessageBox::PopUi> uiTimelineReplyChoice;
    Engine::Ref<MessageBox::PopUi> uiTimelineAnonymousReplyChoice;
    // A GameObject in spite of its prefix, as the parent for reply views.
    Engine::Ref<Engine::GameObject> trsReplyRoot;
    Engine::Ref<UITimelineFollowButton> followButton;
    Engine::Ref<UI::UIAnimation::UIAnimation> uiEllipsisAnimation;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::Ref<Reply::UITimelineReplyFactory> uiReplyFactory;

    using LocationCallback = std::function<void(const Config::LocationConfig&)>;
    // Either callback may be empty: the tab's list passes both, while the location pop-up and the
    // clue pop-up pass {} twice. They need a test before each call, since calling an empty
    // std::function throws. The list's third argument remeasures the card's row, so it belongs
    // after any change that alters the card's height.
    void Setup(ItemTimeline& post, LocationCallback onClickLocation, std::function<void()> actNewReply);
    // Called when the card leaves the screen with no next post: its list row is dropped, or a
    // pop-up gives the card back or hides.
    void OnBeforeDisable();
    // Called by the list's holder when the same card is about to show another row; a Setup for the
    // new post follows.
    void OnBeforeReuse();
    // Returns null when no object carries the clue; the clue pop-up relies on that to turn taps
    // back on instead of scrolling.
    Engine::GameObject* FindObjByClueId(std::int64_t clueId) const;

    // Takes the toggle's new state, unlike the near namesake OnPlayerToggleLikes below, which
    // takes a notification.
    void OnPlayerToggleLike(bool like);
    void OnPlayerWillReply();
    void OnClickLocation();
    void OnNewReplyArrived(const Config::ReplyConfig& reply);
    void StopAndResetEllipsisAnimation();
    // Null until the first Setup.
    ItemTimeline* Post() const { return timeline; }

protected:
    void Awake() override;

private:
    void OnPlayerToggleLikes(const TK::Notification::Notification& notification);
    void OnFollowAnonymously(const TK::Notification::Notification& notification);
    void RefreshFollowState();
    void RefreshPlayerReplyState();
    void ShowReplies();
    void ClearReplies();
    bool AddReplyView(BusinessLogic::VornChat::Timeline::Reply::ItemReply& reply);

    // Post and publisher are borrowed from the inventory side, and the card must never delete
    // them.
    ItemTimeline* timeline = nullptr;
    ContactItem* publisher = nullptr;
    LocationCallback onClickLocation;
    std::function<void()> actOnHeightChanged;
    TK::GameBase::IItemUpdater* itemGetter = nullptr;
    BusinessLogic::Storage::ISetValue<Defined::VornChatTheme>* themeSetter = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    BusinessLogic::RedDot::IRedDotNode* timelineUnreadRedDotNode = nullptr;
    // One slot, so the card can hold the reply subscription of one post at a time.
    Engine::SignalConnection newReplies;
};

}  // namespace Brevant::UI::VornChat::Timeline
