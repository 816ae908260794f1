#pragma once

// The follow-anonymously guide: at the first opening of the timeline once the player owns both
// posts and a reply of the player's to its post is due, it leads from the location of one post to the posts of that place, scrolls to its post,
// and (unless its publisher is already followed anonymously, decided when it begins) shows its
// line, leads to the follow button and waits out the follow's confirmation; then it leads to
// the post's reply button, the hand pointing down.
//
// Its last step taps the post's reply button, which the card shows only while such a reply is
// due: an opening before that begins nothing (the guide would end there unfinished), the next
// one checks again.
//
// The follow button is looked up inside the post's card among the place's posts: another card
// with a button of the same name is never the one highlighted.

#include <string>

#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/inventory/IItemGetter.h"
#include "ui/guides/NewbieGuide.h"

namespace TK::Notification {
class Notification;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}

namespace Brevant::UI::Guide {

class NewbieGuideFollowAnonymously final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideFollowAnonymously, NewbieGuideBase)
public:
    static constexpr const char* Tip = "正如多米所说，这的确像我们的婚戒，会是明轩小号吗？我先关注他。";

    static void DescribeType(Engine::TypeBuilder<NewbieGuideFollowAnonymously>& t);
    void Construct(HighlightMask& mask, TK::GameBase::IItemGetter& itemGetter);

    Content::ConfigRef<Config::TimelineConfig> locationTimeline;
    Content::ConfigRef<Config::TimelineConfig> targetTimeline;
    std::string targetLocationUiName = "UITimelineOfSameLocation";
    std::string locationButtonName = "Location";
    std::string replyButtonName = "Reply";
    std::string followAnonymouslyButtonName = "FollowButton/Button";
    // The dialog manager the follow's confirmation shows on (the messenger's).
    Engine::Ref<NewbieGuideWaitDialog> waitDialogFollow;
    Engine::Ref<MessageBox::PopUi> tipUi;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnOpenTimeline(const TK::Notification::Notification& notification);
    // Whether the running guide has its follow steps (decided when it began).
    bool FollowsToo() const { return followsToo; }

    // The steps, in order.
    void WaitToClickLocation(const TK::GameBase::OnFinishedAction& done);
    void ScrollToTarget(const TK::GameBase::OnFinishedAction& done);
    void ShowTipDialogAndWait(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickFollowAnonymously(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickReply(const TK::GameBase::OnFinishedAction& done);

private:
    // The list builds the card of a post scrolled to once it is laid out, which may be a few
    // frames after the tab shows: the step looks again each frame, this many times, before it
    // gives up.
    static constexpr int kLocationFrames = 30;
    void TryToClickLocation(const TK::GameBase::OnFinishedAction& done, int framesLeft);
    // The target post's card among the place's posts, or null.
    Engine::GameObject* TargetCard();
    void BeginNextFrame();

    TK::GameBase::IItemGetter* itemGetter = nullptr;
    bool beginning = false;
    bool followsToo = false;
};

}  // namespace Brevant::UI::Guide
