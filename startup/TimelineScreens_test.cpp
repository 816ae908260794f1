// The timeline tab in the real game, headless at 1080 x 2340 on the stepped game clock, over the
// sample story at S6, every step a tap through the real input: the post card with B's avatar and
// its replies under coloured headers, the like and back, the posts of the same location,
// following the publisher anonymously, the anonymous reply pop-up and its answer (the card then
// checked by its pixels), the find-clues pop-up with the prior tip when the replies end, the
// hint's 1 s scroll before the word fills, the closing tip; then the game opened again over the
// same folder shows the same card, the contacts tab lists A and B with A's card, and the
// about-me tab its values.

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/app/VornChatAppTheme.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyItems.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/pools/Pools.h"
#include "logic/timeline/ReplyMessenger.h"
#include "platform/core/Random.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/MessengerDriver.h"
#include "startup/testing/ScreenSession.h"
#include "ui/widgets/ItemWidgets.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineReplies.h"

namespace Brevant::Installers::Testing {
namespace {

namespace BL = BusinessLogic;
using Engine::Testing::PixelIs;
using BL::VornChat::Timeline::ItemTimeline;

constexpr std::int32_t kMessenger = 101001001;
constexpr std::int32_t kT1 = 104001001, kB = 102001002, kR2 = 104002001, kS6 = 109001006, kFollowGuide = 106002004,
                       kAppointGuide = 106002006;
constexpr std::int64_t kPostClue = 1002, kPictureClue = 638200000000000101, kReplyClue = 638200000000000105;
const char* const kApp = "UiManagerApps/DialogRoot/UIVornChat";
const char* const kSub = "UiManagerApps/DialogRoot/UIVornChat/SubUi/DialogRoot/";

std::string TextOf(const Engine::GameObject* object) {
    const Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// Counts EvtOnUnlockClue while it lives.
struct UnlockHeard {
    explicit UnlockHeard(GameSession& game) : center(game.Resolve<TK::Notification::NotificationCenter>()) {
        center.Subscribe(Defined::BrevantNotifyKeys::EvtOnUnlockClue, this, &UnlockHeard::OnNotice,
                         TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
    }
    ~UnlockHeard() { center.Unsubscribe(Defined::BrevantNotifyKeys::EvtOnUnlockClue, this, &UnlockHeard::OnNotice); }
    void OnNotice(const TK::Notification::Notification&) { ++heard; }
    TK::Notification::NotificationCenter& center;
    int heard = 0;
};

class TimelineScreensTest : public ScreenTest {
protected:
    // Some active text of the scene reads exactly so.
    static bool ShowsText(const std::string& wanted) {
        for (const Engine::Text* text : Engine::SceneManager::Current().FindObjectsOfType<Engine::Text>()) {
            if (text->IsActiveAndEnabled() && text->GetText() == wanted) return true;
        }
        return false;
    }
    bool Lit(GameSession& game, std::int32_t node, std::int32_t key) {
        return game.Resolve<BL::RedDot::IRedDotNode>(node).Get(key, false);
    }
    static Engine::GameObject* Shown(const std::string& path) {
        Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
        Engine::GameObject* found = canvas ? canvas->FindByPath(path) : nullptr;
        return found && found->ActiveInHierarchy() ? found : nullptr;
    }
    // An open dialog by name, wherever its manager put it.
    static Engine::GameObject* Open(const char* name) {
        Engine::GameObject* canvas = Engine::GameObject::Find("SceneContext/Canvas");
        if (!canvas) return nullptr;
        for (const char* manager : {"UiManagerDefault/DialogRoot/", "UiManagerApps/DialogRoot/UIVornChat/SubUi/DialogRoot/"}) {
            Engine::GameObject* found = canvas->FindByPath(std::string(manager) + name);
            if (found && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    // The card of the post on the tab (not the ones inside pop-ups).
    Engine::GameObject* TabCard() {
        Engine::GameObject* content = Find(std::string(kApp) + "/SafeArea/Pages/Timeline/List/Viewport/Content");
        return content ? content->FindChild(std::to_string(kT1)) : nullptr;
    }
    std::vector<std::string> ReplyTexts(Engine::GameObject& card) {
        std::vector<std::string> texts;
        Engine::GameObject* root = card.FindChild("Replies");
        for (std::size_t i = 0; root && i < root->ChildCount(); ++i) {
            Engine::GameObject& reply = root->GetChild(i);
            if (reply.ActiveSelf()) texts.push_back(reply.GetName() + " " + TextOf(&reply));
        }
        return texts;
    }
};

TEST_F(TimelineScreensTest, ThePostOfS6ByTaps) {
    Engine::Random::Global().SetSeed(25);
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    {
        StoryPlayer story(game);
        ASSERT_TRUE(story.PlayFirstChat("好啊"));
        ASSERT_FALSE(story.Play(109001002).empty());
        ASSERT_TRUE(story.PlaySpecialChat("他说了什么？"));
        ASSERT_TRUE(story.PlayMemory());
    }
    game.Seconds(5.25);  // R1 comes 1 to 5 s after the pick
    ItemTimeline* post = game.Inventory().GetItem<ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(Lit(game, 902001011, kT1));

    // The timeline tab: the card named after the post, B's name, the text, the location, the replies.
    Apps().Launch(kMessenger);
    game.Seconds(0.5);
    Tap(Find(std::string(kApp) + "/SafeArea/Tabs/Timeline"));
    game.Seconds(0.5);
    Engine::GameObject* card = TabCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card->FindByPath("Header/Name")), "莉薇娅");
    const auto* avatar = card->FindByPath("Header/Avatar")->GetComponent<Engine::Image>();
    EXPECT_TRUE(avatar && avatar->GetSprite()) << "B's avatar";
    EXPECT_EQ(TextOf(card->FindByPath("Body/1002")), "今天的雨很大，店里只有一位客人。");
    EXPECT_EQ(TextOf(card->FindByPath("Location/Name")), "街角咖啡店");
    EXPECT_FALSE(Lit(game, 902001011, kT1)) << "seen once its card is set up";
    const std::string blue = "<color=#2E86DEFF>", end = "</color>";
    const std::vector<std::string> before = ReplyTexts(*card);
    const std::string r1 = "UITimelineReply_104003001 " + blue + "周明轩" + end + "回复" + blue + "莉薇娅" + end + ":那位客人是我吧？雨停了一起去看展？";
    EXPECT_NE(std::find(before.begin(), before.end(), r1), before.end()) << ::testing::PrintToString(before);
    {
        // R5 holds a clue word: its view is named after its clue, the words in its clue widget.
        Engine::GameObject* r5 = card->FindByPath("Replies/" + std::to_string(kReplyClue));
        ASSERT_NE(r5, nullptr) << ::testing::PrintToString(before);
        auto* words = r5->GetComponent<UI::VornChat::Timeline::Reply::UITimelineTextClueReply>();
        ASSERT_TRUE(words && words->textClue.Get() && words->textClue.Get()->highlightText.Get());
        EXPECT_NE(words->textClue.Get()->highlightText.Get()->TextComponent()->GetText().find("这家店的拿铁不错。"), std::string::npos);
    }
    // The first opening with a reply due runs the reply guide: its panel, then the reply button
    // through its hole; the pop-up it opens is closed without a choice.
    {
        StoryPlayer story(game);
        ASSERT_TRUE(story.TapGuidePanel());
        ASSERT_TRUE(story.TapGuideTarget());
        game.Seconds(1);
        Engine::GameObject* led = Open("UITimelineReplyChoice");
        ASSERT_NE(led, nullptr);
        led->GetComponent<TK::GameBase::UiDialog>()->Hide(std::any());
        game.Seconds(1);
        ASSERT_EQ(Open("UITimelineReplyChoice"), nullptr);
    }
    // The find-clues guide of the pop-up to come and the appoint guide of S6's finish have runs
    // of their own: off from here.
    ASSERT_TRUE(game.SwitchOffGuides());
    Screenshot("timeline-tab");

    // The like: +1, then back.
    const std::int32_t likes = post->Likes;
    Tap(card->FindByPath("Actions/Like"));
    game.Frames(2);
    EXPECT_EQ(post->Likes, likes + 1);
    EXPECT_TRUE(post->PlayerLike);
    game.Seconds(0.25, 1.0 / 60);
    // The like's desktop line is announced; the player taps the notice away.
    for (int i = 0; i < 4; ++i) {
        UI::UICommonAcquireItem* shown = nullptr;
        for (auto* notice : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>())
            if (notice->IsActiveAndEnabled() && notice->btnHideDefault.Get()) shown = notice;
        if (!shown) break;
        Tap(&shown->btnHideDefault.Get()->GetGameObject());
        game.Seconds(1);
    }
    Draw();
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*card->FindByPath("Actions/Like/On"))), {0xF0, 0x44, 0x3A, 0xFF}, 24)) << "the heart is on";
    Tap(card->FindByPath("Actions/Like"));
    game.Frames(2);
    EXPECT_EQ(post->Likes, likes);
    EXPECT_FALSE(post->PlayerLike);

    // The location: the posts of that place, with the same card.
    Tap(card->FindChild("Location"));
    game.Seconds(1);
    Engine::GameObject* place = Shown(std::string(kSub) + "UITimelineOfSameLocation");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(TextOf(place->FindByPath("TitleBar/Title")), "街角咖啡店");
    EXPECT_NE(place->FindByPath("Scroll/Viewport/Content/" + std::to_string(kT1)), nullptr);
    Screenshot("same-location");
    Tap(place->FindByPath("TitleBar/Back"));
    game.Seconds(1);
    EXPECT_EQ(Shown(std::string(kSub) + "UITimelineOfSameLocation"), nullptr);

    // Following B anonymously: the confirmation, the flag, the button gone.
    auto* b = game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kB);
    ASSERT_NE(b, nullptr);
    Engine::GameObject* follow = card->FindByPath("Header/FollowButton");
    ASSERT_TRUE(follow && follow->ActiveSelf());
    Tap(follow->FindChild("Button"));
    game.Seconds(0.5);
    Engine::GameObject* confirm = Open("UITimelineFollowConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(TextOf(confirm->FindChild("Content")), "已匿名关注莉薇娅，你的匿名身份是匿名用户");
    EXPECT_TRUE(b->IsFollowingAnonymously);
    EXPECT_FALSE(follow->ActiveSelf());
    game.Seconds(0.5);
    Tap(confirm->FindChild("Confirm"));
    game.Seconds(1);

    // Closed without a choice (by its manager): its reply record goes back (the leak check sees
    // it), the look is Normal again and the reply is offered again.
    Tap(card->FindByPath("Actions/Reply"));
    game.Seconds(1);
    Engine::GameObject* pop = Open("UITimelineReplyChoiceAnonymous");
    ASSERT_NE(pop, nullptr);
    pop->GetComponent<TK::GameBase::UiDialog>()->Hide(std::any());
    game.Seconds(1);
    ASSERT_EQ(Open("UITimelineReplyChoiceAnonymous"), nullptr);
    EXPECT_NE(TextOf(card->FindByPath("Replies/UITimelineReply_104003001")).find(blue + "周明轩"), std::string::npos);
    ASSERT_TRUE(card->FindByPath("Actions/Reply")->ActiveSelf());

    // The reply: the anonymous pop-up, the theme Anonymous (R1's header purple), the options expanding.
    Tap(card->FindByPath("Actions/Reply"));
    game.Frames(3);
    pop = Open("UITimelineReplyChoiceAnonymous");
    ASSERT_NE(pop, nullptr);
    EXPECT_NE(TextOf(card->FindByPath("Replies/UITimelineReply_104003001")).find("<color=#9B59B6FF>周明轩"), std::string::npos);
    Engine::GameObject* yes = pop->FindByPath("Options/VornChatOption_0");
    Engine::GameObject* no = pop->FindByPath("Options/VornChatOption_1");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(TextOf(yes->FindChild("Label")), "同意");
    EXPECT_EQ(TextOf(no->FindChild("Label")), "不同意");
    auto alpha = [](Engine::GameObject* option) { return option->FindChild("Label")->GetComponent<Engine::CanvasGroup>()->Alpha(); };
    game.Seconds(0.2, 1.0 / 60);
    EXPECT_LT(alpha(yes), 0.5f) << "not expanded before 0.3 s";
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_FLOAT_EQ(alpha(yes), 1.0f);
    EXPECT_FLOAT_EQ(alpha(no), 1.0f);
    Screenshot("reply-anonymous");

    // "同意": R2 under the anonymous name, the theme Normal again.
    Tap(yes);
    game.Seconds(1);
    EXPECT_EQ(game.Inventory().GetItem<BL::VornChat::Timeline::Reply::ItemReplyChoice>(kR2)->ChoiceMade(), 0);
    EXPECT_EQ(Open("UITimelineReplyChoiceAnonymous"), nullptr);
    EXPECT_NE(TextOf(card->FindByPath("Replies/UITimelineReply_104003001")).find(blue + "周明轩"), std::string::npos)
        << "the theme is Normal again";
    EXPECT_EQ(TextOf(card->FindByPath("Replies/UITimelineReply_104002001")),
              blue + "[匿名]" + end + blue + "匿名用户" + end + "回复" + blue + "周明轩" + end + ":同意");
    Screenshot("card-after-r2");
    {
        // Drawn: R2's header names in blue, the heart off (liked and unliked), the replies' panel.
        Engine::GameObject* r2 = card->FindByPath("Replies/UITimelineReply_104002001");
        ASSERT_NE(r2, nullptr);
        const Engine::Vector2 at = CentreOf(*r2);
        int blueInk = 0;
        for (float y = at.y - 30; y <= at.y + 30; y += 2)
            for (float x = 40; x < kWidth - 40; x += 2) blueInk += PixelIs(PixelAt({x, y}), {0x2E, 0x86, 0xDE, 0xFF}, 40) ? 1 : 0;
        EXPECT_GT(blueInk, 10) << "the header's names in the Normal colour";
        const auto colourOf = [](Engine::GameObject* object) {
            return Engine::Color32::From(object->GetComponent<Engine::Image>()->GetColor());
        };
        Engine::GameObject* off = card->FindByPath("Actions/Like/Off");
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*off)), colourOf(off), 24)) << "the heart is off";
        Engine::GameObject* replies = card->FindChild("Replies");
        const Engine::Vector2 panel = CentreOf(*replies);
        const float left =
            Engine::RectTransformUtility::WorldToScreenPoint(nullptr, replies->GetRectTransform()->GetWorldCorners()[0]).x;
        EXPECT_TRUE(PixelIs(PixelAt({left + 3, panel.y}), colourOf(replies), 12)) << "the replies' panel";
    }

    // Nothing is pending now: the card's reply opens nothing and says which post.
    {
        Engine::Testing::LogCapture log;
        card->GetComponent<UI::VornChat::Timeline::UITimeline>()->OnPlayerWillReply();
        game.Frames(3);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[UITimeLine]雀圈104001001没有可以回复的选择"));
        EXPECT_EQ(Open("UITimelineReplyChoice"), nullptr);
        EXPECT_EQ(Open("UITimelineReplyChoiceAnonymous"), nullptr);
    }

    // R3 ends the replies: the find-clues pop-up, 902001013 lit.
    Engine::GameObject* find = nullptr;
    ASSERT_TRUE(game.RunUntil([&] { return (find = Shown(std::string(kSub) + "UIFindCluesInTimeline")) != nullptr; }, 60 * 8));
    game.Seconds(1);
    EXPECT_TRUE(Lit(game, 902001013, kT1));
    EXPECT_TRUE(ShowsText("照片里的客人是谁？")) << "the post's prior tip";
    Screenshot("find-clues");

    // The hint picks the post's clue: the pop-up scrolls to it for 1 s, then the word fills and is stored.
    using ClueStore = BL::Storage::IKeyValueMap<std::int64_t, bool>;
    {
        UnlockHeard unlock(game);
        game.Resolve<TK::Notification::NotificationCenter>().Publish(Defined::BrevantNotifyKeys::EvtOnCluePickedToUnlock,
                                                                     std::int64_t{kPostClue});
        game.Seconds(0.9, 1.0 / 60);
        EXPECT_EQ(unlock.heard, 0) << "the unlock waits for the scroll";
        game.Seconds(0.2, 1.0 / 60);
        EXPECT_EQ(unlock.heard, 1);
        game.Seconds(1.25, 1.0 / 60);
        EXPECT_TRUE(game.Resolve<ClueStore>().Get(kPostClue, false));
        // The picture and the first reply's word the same way: all found, the pop-up closes.
        for (std::int64_t clue : {kPictureClue, kReplyClue}) {
            game.Resolve<TK::Notification::NotificationCenter>().Publish(Defined::BrevantNotifyKeys::EvtOnCluePickedToUnlock, clue);
            EXPECT_TRUE(game.RunUntil([&] { return game.Resolve<ClueStore>().Get(clue, false); }, 60 * 4)) << clue;
        }
    }
    EXPECT_TRUE(game.RunUntil([&] { return Shown(std::string(kSub) + "UIFindCluesInTimeline") == nullptr; }, 60 * 12));
    EXPECT_FALSE(Lit(game, 902001013, kT1));
    auto* s6 = game.Inventory().GetItem<BL::Schedule::ItemSchedule>(kS6);
    ASSERT_NE(s6, nullptr);
    EXPECT_EQ(s6->ScheduleState(), Defined::ScheduleState::Finished);
    std::vector<std::string> shownBefore = ReplyTexts(*card);
    std::sort(shownBefore.begin(), shownBefore.end());

    // Closed and opened again over the same folder: the same card, replies and follow state.
    // S6's finish picked T2 and granted the detective app, whose follow and appoint guides have
    // runs of their own: taken as done here.
    for (std::int32_t guide : {kFollowGuide, kAppointGuide}) game.Request().AcquireItem(guide, 1);
    Close();
    GameSession& again = OpenGame();
    ASSERT_TRUE(again.Opened());
    Apps().Launch(kMessenger);
    again.Seconds(0.5);
    Tap(Find(std::string(kApp) + "/SafeArea/Tabs/Timeline"));
    again.Seconds(0.5);
    card = TabCard();
    ASSERT_NE(card, nullptr);
    // Shown again in the walk's order, not the order they came in.
    std::vector<std::string> shownAgain = ReplyTexts(*card);
    std::sort(shownAgain.begin(), shownAgain.end());
    EXPECT_EQ(shownAgain, shownBefore);
    EXPECT_FALSE(card->FindByPath("Header/FollowButton")->ActiveSelf()) << "B is still followed";

    // The contacts tab lists A and B.
    Tap(Find(std::string(kApp) + "/SafeArea/Tabs/Contact"));
    again.Frames(3);
    Engine::GameObject* contacts = Find(std::string(kApp) + "/SafeArea/Pages/Contact/List/Viewport/Content");
    std::vector<std::string> names;
    for (std::size_t i = 0; contacts && i < contacts->ChildCount(); ++i) {
        if (contacts->GetChild(i).ActiveSelf()) names.push_back(TextOf(contacts->GetChild(i).FindChild("Name")));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"周明轩", "莉薇娅"}));
    // A's card, then the about-me tab.
    Engine::GameObject* rowA = contacts ? contacts->FindChild("周明轩") : nullptr;
    ASSERT_NE(rowA, nullptr);
    Tap(rowA);
    again.Seconds(0.5);
    Engine::GameObject* detail = Find(std::string(kSub) + "UIContactDetail");
    ASSERT_TRUE(detail && detail->ActiveInHierarchy());
    EXPECT_EQ((std::vector<std::string>{TextOf(detail->FindChild("Name")), TextOf(detail->FindChild("Job")),
                                        TextOf(detail->FindChild("Birthday")), TextOf(detail->FindChild("Phone"))}),
              (std::vector<std::string>{"周明轩", "咖啡店老板", "4月18日", "138 0000 1001"}));
    EXPECT_FALSE(TextOf(detail->FindByPath("Favour/Value")).empty());
    Tap(detail->FindChild("Close"));
    again.Seconds(2);
    Tap(Find(std::string(kApp) + "/SafeArea/Tabs/Me"));
    again.Frames(3);
    Engine::GameObject* about = Find(std::string(kApp) + "/SafeArea/Pages/Me/About");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ((std::vector<std::string>{TextOf(about->FindChild("Name")), TextOf(about->FindChild("StartDate")),
                                        TextOf(about->FindByPath("Confidence/Name")), TextOf(about->FindByPath("FavorToZMX/Name"))}),
              (std::vector<std::string>{"我", "2026/07/15", "信任度", "对周明轩的好感"}))
        << "the player's start: the day of the run's first game";
}

// The game closed while the reply pop-up shows: the pop-up's reply record goes back to its pool
// all the same (it used to stay claimed, and the leak check named it).
TEST_F(TimelineScreensTest, AGameClosedOverTheReplyPopUpGivesItsReplyRecordBack) {
    using Pool = TK::GameBase::ObjectPool<BL::VornChat::Timeline::PlayerReply>;
    Pool::Clear();
    {
        GameSession& game = OpenGame();
        ASSERT_TRUE(game.Opened());
        game.Request().AcquireItem(kT1, 1);
        ItemTimeline* post = game.Inventory().GetItem<ItemTimeline>(kT1);
        ASSERT_NE(post, nullptr);
        ASSERT_TRUE(game.RunUntil([&] { return post->CanPlayerReplyNow(); }, 60 * 10)) << "R1 within 10 s";
        MessengerDriver messenger(game);
        ASSERT_TRUE(messenger.OpenTimeline());
        StoryPlayer story(game);  // the reply guide leads to the button
        ASSERT_TRUE(story.TapGuidePanel());
        ASSERT_TRUE(story.TapGuideTarget());
        game.Seconds(1);
        ASSERT_NE(Open("UITimelineReplyChoice"), nullptr);
        EXPECT_EQ(Pool::GetSize(), 0) << "the pop-up holds the record";
    }
    Close();
    EXPECT_EQ(Pool::GetSize(), 1);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
