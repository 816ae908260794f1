// A new game's start over the real game scene from a new archive: S0 at the login, then the
// schedule guide the guide manager makes, the desktop dimmed by the scene's mask, taps through
// the real input, the pictures drawn by the real renderer at 1080 x 2340 into the test output
// folder.

#include <algorithm>
#include <any>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/timeline/ReplyMessenger.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/notifications/NotificationCenter.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "logic/contact/ItemContact.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/MessengerDriver.h"
#include "definitions/configs/TimelineConfigs.h"
#include "logic/keyvalue/ValueContracts.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/guides/NewbieGuideFindClues.h"
#include "ui/guides/NewbieGuideFollowAnonymously.h"
#include "ui/shell/UiTemplates.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/guides/NewbieGuideInvestigation.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineChoices.h"
#include "ui/vornchat/VornChatApp.h"

#include "platform/core/Time.h"
#include "platform/di/ContainerContext.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/SceneManager.h"
#include "startup/installers/SceneInstallers.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"
#include "platform/ui/text/Text.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/HighlightMask.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/schedule/UIScheduleApp.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;

constexpr Color32 kBackground{0xF4, 0xF5, 0xF7, 255};
constexpr Color32 kDimmedBackground{0x7A, 0x7B, 0x7C, 255};  // the mask's black at 50%

constexpr std::int32_t kBegun = Defined::BrevantNotifyKeys::EvtOnBeginNewbieSchedule;
constexpr std::int32_t kEnded = Defined::BrevantNotifyKeys::EvtOnNewbieScheduleFinished;
constexpr std::int32_t kScheduleApp = 101001002, kApp = 101001004;
constexpr std::int32_t kT1 = 104001001, kT2 = 104001002, kReplyGuide = 106002003, kFollowGuide = 106002004,
                       kFindCluesGuide = 106002005, kAppointGuide = 106002006, kProgressGuide = 106002007;
constexpr std::int64_t kImageClue = 638200000000000101, kTextClue = 1002, kLastClue = 638200000000000105;
constexpr std::int32_t kDetective = 102004001, kA = 102001001, kL1 = 103001001, kStranger = 102001003;

template <class T>
T* ShownOf() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>())
        if (t->IsActiveAndEnabled()) return t;
    return nullptr;
}

// The newbie schedule's two notifications, in the order heard.
struct KeyRecorder {
    std::vector<std::int32_t>* heard;
    void On(const TK::Notification::Notification& n) { heard->push_back(n.Key); }
    void Listen() {
        for (std::int32_t key : {kBegun, kEnded})
            TK::Notification::NotificationCenter::Instance().Subscribe(
                key, TK::Notification::NotificationCallback(this, &KeyRecorder::On),
                TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
    }
    ~KeyRecorder() {
        for (std::int32_t key : {kBegun, kEnded})
            TK::Notification::NotificationCenter::Instance().Unsubscribe(key, TK::Notification::NotificationCallback(this, &KeyRecorder::On));
    }
};

class GuideScreensTest : public ScreenTest {
protected:
    Engine::Container* SceneContainer() {
        auto* installer = Engine::FindObjectOfType<GameSceneInstaller>();
        auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
        return context ? context->GetContainer() : nullptr;
    }
    // The guide of that record made by the scene's manager now, as at a start with it enabled.
    UI::Guide::NewbieGuideBase* MakeGuide(GameSession& game, std::int32_t recordId) {
        auto* manager = Engine::FindObjectOfType<UI::Guide::NewbieGuideManager>();
        const auto* record = game.Configs().GetConfig<Config::NewbieGuideConfig>(recordId);
        return manager && record ? manager->CreateGuide(*record) : nullptr;
    }
    // The top-left pixel of a world point (overlay canvas: world = screen pixels, y up).
    static Engine::Vector2 TopLeft(Engine::Vector2 world) { return {world.x, kHeight - 1 - world.y}; }
};

// The fixed names the guides find, each on the template of the screen that carries it.
TEST_F(GuideScreensTest, EveryFixedTargetNameIsOnItsScreensTemplate) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    struct Case {
        const char* address;
        const char* name;  // "a/b": the path b below the first object named a
    };
    const Case cases[] = {
        {"ui/schedule/UIScheduleApp", UI::Guide::Names::HpNumber},
        {"ui/schedule/ScheduleRow", UI::Guide::Names::ScheduleGoTo},
        {"ui/investigation/UIAppointDetective", UI::Guide::Names::AppointConfirm},
        {"ui/vornchat/TimelineCard", "Picture/ImageClue"},  // Names::ImageClue
        {"ui/vornchat/TimelineCard", "Reply"},
        {"ui/vornchat/TimelineCard", "Location"},
        {"ui/vornchat/TimelineCard", "FollowButton/Button"},
        {"ui/vornchat/UIFindCluesInTimeline", "HintSlot/Hint/Button"},
        {"ui/investigation/UIDetectiveMarket", "Pages/Viewport/Content"},
        {"ui/investigation/UIInvestigationProgressListItem", "Download"},
        {"ui/desktop/Desktop", "InvestigationProgress"},
    };
    UI::Shell::UiTemplates templates;
    for (const Case& c : cases) {
        Engine::Result<Engine::GameObject*> root = templates.Get(c.address);
        ASSERT_TRUE(root) << c.address << ": " << root.ErrorText();
        const std::string_view name = c.name;
        const auto slash = name.find('/');
        Engine::GameObject* found = (*root)->FindInTree(name.substr(0, slash));
        if (found && slash != std::string_view::npos) found = found->FindByPath(name.substr(slash + 1));
        EXPECT_NE(found, nullptr) << c.name << " in " << c.address;
    }
}

TEST_F(GuideScreensTest, ANewGamePlaysS0ThenTheScheduleGuideLeadsIntoS1) {
    std::vector<std::int32_t> heard;
    KeyRecorder recorder{&heard};
    GameSessionOptions options;
    options.playNewbieStart = false;
    options.started = [&recorder](Engine::Container&) { recorder.Listen(); };
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    StoryPlayer story(game);
    Engine::Container* scene = SceneContainer();
    ASSERT_NE(scene, nullptr);
    auto& mask = scene->Resolve<UI::Guide::HighlightMask>();

    // S0 at the login, over the desktop; its end grants the schedule app.
    game.Seconds(1);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun}));
    EXPECT_EQ(game.Count(kScheduleApp), 0);
    EXPECT_FALSE(mask.Shown());
    ASSERT_TRUE(story.PlayNewbieSchedule());
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun, kEnded}));
    EXPECT_EQ(game.Count(kScheduleApp), 1);

    // The schedule guide begins: the mask first, the hand two frames later.
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->Running());
    EXPECT_FALSE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Frames(2);
    EXPECT_TRUE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Seconds(1);

    Engine::GameObject* icon = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
    ASSERT_NE(icon, nullptr);
    const auto corners = icon->GetRectTransform()->GetWorldCorners();
    const Engine::Vector4 hole = mask.InnerAreaAbsolute();
    Screenshot("guide-schedule-desktop");
    // Dimmed outside, clear inside the hole.
    EXPECT_TRUE(PixelIs(PixelAt({540, 2300}), kDimmedBackground, 3));
    EXPECT_FALSE(PixelIs(PixelAt(TopLeft({(hole.x + hole.z) / 2, hole.y + 4})), kDimmedBackground, 3));
    EXPECT_GE(hole.z - hole.x, 132.f);
    EXPECT_LE(hole.x, corners[2].x);

    // A tap outside is swallowed; one on the hole's edge opens the app.
    TapAt({540, 2300});
    game.Seconds(0.5);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
    TapAt(TopLeft({hole.x + 1, hole.y + 1}));
    game.Seconds(1);
    ASSERT_NE(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
    EXPECT_FALSE(mask.Shown());

    // The battery panel: its hand half a guide unit left of the counter.
    game.Seconds(1);
    Engine::GameObject* hp = Engine::GameObject::Find(UI::Guide::Names::HpNumber);
    ASSERT_NE(hp, nullptr);
    auto* panel = guide->hpHighlighter.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());
    const Engine::Vector3 hand = panel->rtHand.Get()->Position();
    EXPECT_NEAR(hand.x, hp->GetTransform().Position().x - 0.5f * UI::Guide::Names::GuideUnit, 12);
    Screenshot("guide-schedule-battery-panel");

    // Its finish tap, then the go-to of S1 inside the hole: the tap starts S1 (the messenger on
    // its chat) and ends the guide, which is owned from then on.
    Engine::GameObject* finish = panel->btnFinish.Get() ? &panel->btnFinish.Get()->GetGameObject() : nullptr;
    ASSERT_NE(finish, nullptr);
    Tap(finish);
    game.Seconds(1);
    ASSERT_TRUE(mask.Shown());
    const Engine::Vector4 goTo = mask.InnerAreaAbsolute();
    Screenshot("guide-schedule-go-to");
    TapAt(TopLeft({(goTo.x + goTo.z) / 2, (goTo.y + goTo.w) / 2}));
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>(), nullptr);
    EXPECT_EQ(game.Count(StoryPlayer::kScheduleGuide), 1);
    const auto messengers = Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::UIVornChat>();
    EXPECT_TRUE(std::any_of(messengers.begin(), messengers.end(), [](auto* m) { return m->IsActiveAndEnabled(); }));

    // The next game plays neither again.
    Close();
    GameSession& again = OpenGame(options);
    ASSERT_TRUE(again.Opened());
    again.Seconds(2);
    EXPECT_EQ(heard, (std::vector<std::int32_t>{kBegun, kEnded}));
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>(), nullptr);
    EXPECT_FALSE(SceneContainer()->Resolve<UI::Guide::HighlightMask>().Shown());
}

TEST_F(GuideScreensTest, AGameClosedInsideTheScheduleGuideRunsItAgainFromItsTrigger) {
    GameSessionOptions options;
    options.playNewbieStart = false;
    {
        GameSession& game = OpenGame(options);
        ASSERT_TRUE(game.Opened());
        StoryPlayer story(game);
        ASSERT_TRUE(story.PlayNewbieSchedule());
        ASSERT_TRUE(story.TapGuideTarget());  // the app's icon: the guide is inside the app now
        game.Seconds(1);
        ASSERT_NE(Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>(), nullptr);
        EXPECT_EQ(game.Count(StoryPlayer::kScheduleGuide), 0);
    }
    Close();
    GameSession& again = OpenGame(options);
    ASSERT_TRUE(again.Opened());
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    // The app is owned: the guide begins one frame after the manager made it, over the icon.
    ASSERT_TRUE(again.RunUntil([&] { return mask.Shown(); }, 120));
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideSchedule>();
    ASSERT_NE(guide, nullptr);
    Engine::GameObject* icon = Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/行程");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(guide->BlockedTarget() == icon || guide->BlockedTarget()->GetTransform().IsChildOf(icon->GetTransform()));
    StoryPlayer story(again);
    EXPECT_TRUE(story.PlayScheduleGuide());
    EXPECT_EQ(again.Count(StoryPlayer::kScheduleGuide), 1);
}


// At the scene dialogue's skip speed (time scale 10) the guides keep their order of steps: the
// schedule guide from the icon to S1, then the reply guide from its panel to the reply's pop-up.
TEST_F(GuideScreensTest, TheScheduleAndReplyGuidesRunAtTheSkipSpeed) {
    GameSessionOptions options;
    options.playNewbieStart = false;
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    StoryPlayer story(game);
    ASSERT_TRUE(story.PlayNewbieSchedule());  // its view sets the scale back to 1 as it ends
    Engine::Time::Current().SetTimeScale(10);
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_FALSE(mask.hand.Get()->GetGameObject().ActiveSelf());
    game.Frames(2);
    EXPECT_TRUE(mask.hand.Get()->GetGameObject().ActiveSelf()) << "the hand two frames after the mask";
    ASSERT_TRUE(story.PlayScheduleGuide());
    EXPECT_EQ(game.Count(StoryPlayer::kScheduleGuide), 1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(story.State(StoryPlayer::kS1), Defined::ScheduleState::Ongoing);

    game.Request().AcquireItem(kT1, 1);
    auto* post = game.Inventory().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return post->CanPlayerReplyNow(); }, 60 * 6));
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    ASSERT_TRUE(story.TapGuidePanel());   // on the reply button
    ASSERT_TRUE(story.TapGuideTarget());  // the button through the hole
    ASSERT_TRUE(game.RunUntil([] { return ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>() != nullptr; }, 120));
    EXPECT_EQ(game.Count(kReplyGuide), 1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(Engine::Time::Current().TimeScale(), 10);
    Engine::Time::Current().SetTimeScale(1);
}

TEST_F(GuideScreensTest, TheReplyGuideWaitsForAReplyDueThenLeadsToThePostsReplyButton) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideTimelineReply>();
    ASSERT_NE(guide, nullptr);

    // The post picked as S6 picks it, with the messenger open: its first reply comes 1 to 5 s
    // later, and only then is one of the player's due. The timeline tab opened at once (and
    // checked half a second later) begins nothing.
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenMessenger());
    game.Request().AcquireItem(kT1, 1);
    auto* post = game.Inventory().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(messenger.OpenTimeline());
    ASSERT_FALSE(post->CanPlayerReplyNow()) << "opened within the first second after the pick";
    game.Frames(2);
    EXPECT_FALSE(guide->Running());
    EXPECT_FALSE(mask.Shown());
    // The first reply, on the game clock: the next opening begins the guide.
    ASSERT_TRUE(game.RunUntil([&] { return post->CanPlayerReplyNow(); }, 60 * 6));
    game.Seconds(2);  // the messenger ignores its quit for 2 s after it shows
    ASSERT_TRUE(messenger.CloseMessenger());
    game.Seconds(1);
    EXPECT_FALSE(guide->Running());
    ASSERT_TRUE(messenger.OpenTimeline());
    ASSERT_TRUE(guide->Running());

    // The panel: its arrow and hand on the reply button.
    UI::VornChat::Timeline::UITimeline* card = messenger.PostCard(kT1);
    ASSERT_TRUE(card && card->btnReply.Get());
    Engine::GameObject& reply = card->btnReply.Get()->GetGameObject();
    auto* panel = guide->replyHighlighter.Get();
    ASSERT_TRUE(panel && panel->GetGameObject().ActiveSelf());
    const Engine::Vector3 at = reply.GetTransform().Position();
    EXPECT_NEAR(guide->trsReplyArrow.Get()->Position().x, at.x, 1);
    EXPECT_NEAR(guide->trsReplyArrow.Get()->Position().y, at.y, 1);
    EXPECT_NEAR(panel->rtHand.Get()->Position().x, at.x, 12);
    game.Seconds(1);
    Screenshot("guide-timeline-reply-panel");
    Tap(&panel->btnFinish.Get()->GetGameObject());
    game.Seconds(1);

    // The timeline dimmed with its hole over the button: the like beside it is swallowed, a tap
    // in the hole opens the reply pop-up and ends the guide, owned from then on.
    ASSERT_TRUE(mask.Shown());
    EXPECT_EQ(guide->BlockedTarget(), &reply);
    Screenshot("guide-timeline-reply-hole");
    const bool liked = card->Post()->PlayerLike;
    Tap(&card->toggleLike.Get()->GetGameObject());
    game.Seconds(0.5);
    EXPECT_EQ(card->Post()->PlayerLike, liked);
    const Engine::Vector4 hole = mask.InnerAreaAbsolute();
    TapAt(TopLeft({(hole.x + hole.z) / 2, (hole.y + hole.w) / 2}));
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(game.Count(kReplyGuide), 1);
    const auto pops = Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>();
    EXPECT_TRUE(std::any_of(pops.begin(), pops.end(), [](auto* p) { return p->IsActiveAndEnabled(); }));
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideTimelineReply>(), nullptr);
    // Closed without a choice, so its reply record goes back to its pool before the game ends.
    for (auto* p : pops)
        if (p->IsActiveAndEnabled()) p->GetComponent<TK::GameBase::UiDialog>()->Hide(std::any());
    game.Seconds(1);
}

TEST_F(GuideScreensTest, TheAppointGuideClearsTheScreenAndLeadsFromTheIconToTheConfirmation) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(0.5);
    ASSERT_TRUE(game.SwitchOffGuides());  // the scene's own: this run makes the one it looks at
    game.Request().AcquireItem(kApp, 1);
    game.Request().AcquireItem(kDetective, 1);
    game.Request().AcquireItem(kL1, 1);
    game.Seconds(1);
    MessengerDriver messenger(game);
    messenger.ConfirmPopUps();
    ASSERT_TRUE(messenger.OpenMessenger());  // an app open: the guide closes it
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();

    // The app is owned: the guide begins inside its setup, its first step a frame's wait.
    auto* guide = dynamic_cast<UI::Guide::NewbieGuideAppointDetective*>(MakeGuide(game, kAppointGuide));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->Running());
    EXPECT_FALSE(mask.Shown());
    game.Seconds(1);
    EXPECT_EQ(ShownOf<UI::VornChat::UIVornChat>(), nullptr) << "every app closed";
    ASSERT_TRUE(mask.Shown());
    Engine::GameObject* icon = Find(InvestigationDriver::kIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(guide->BlockedTarget()->GetTransform().IsChildOf(icon->GetTransform()) || guide->BlockedTarget() == icon);
    Screenshot("guide-appoint-icon");

    StoryPlayer story(game);
    ASSERT_TRUE(story.TapGuideTarget());  // the icon: the market, its sweep behind its curtain
    game.Frames(3);
    ASSERT_NE(ShownOf<UI::Investigation::UIDetectiveMarket>(), nullptr);
    EXPECT_FALSE(mask.Shown()) << "no hole while the sweep plays";
    ASSERT_TRUE(story.TapGuideTarget());  // the detectives, once the sweep ended
    EXPECT_TRUE(ShownOf<UI::Investigation::UIDetectiveMarket>()->HasInit());
    game.Seconds(1);
    ASSERT_NE(ShownOf<UI::Investigation::UIAppointDetective>(), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), "周明轩");
    Screenshot("guide-appoint-contact");
    ASSERT_TRUE(story.TapGuideTarget());  // the contact's toggle
    ASSERT_TRUE(story.TapGuidePanel());   // the confirmation's panel
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), UI::Guide::Names::AppointConfirm);
    ASSERT_TRUE(story.TapGuideTarget());  // 确认
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(game.Count(kAppointGuide), 1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideAppointDetective>(), nullptr);
    EXPECT_EQ(ShownOf<UI::Investigation::UIAppointDetective>(), nullptr) << "the appointment made";
}

TEST_F(GuideScreensTest, TheProgressGuideStartsWithAResultAndLeadsToItsDownload) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(0.5);
    ASSERT_TRUE(game.SwitchOffGuides());  // the scene's own: this run makes the one it looks at
    game.Request().AcquireItem(kApp, 1);
    game.Request().AcquireItem(kDetective, 1);
    game.Request().AcquireItem(kL1, 1);
    game.Seconds(1);
    InvestigationDriver investigation(game);
    ASSERT_TRUE(investigation.AppointOn(kA));
    auto* guide = dynamic_cast<UI::Guide::NewbieGuideInvestigationProgress*>(MakeGuide(game, kProgressGuide));
    ASSERT_NE(guide, nullptr);
    int announced = 0;
    struct Counter {
        int* n;
        void On(const TK::Notification::Notification&) { ++*n; }
    } counter{&announced};
    TK::Notification::NotificationCenter::Instance().Subscribe(
        Defined::BrevantNotifyKeys::EvtOnBeginInvestigationResultGuide, TK::Notification::NotificationCallback(&counter, &Counter::On),
        TK::Notification::IReceiveNotification::CallbackOccurrence::CE_ALLOW_MULTIPLE);
    EXPECT_FALSE(guide->Running());

    game.Seconds(62);  // the detective's minute: the desktop button has a result
    TK::Notification::NotificationCenter::Instance().Unsubscribe(
        Defined::BrevantNotifyKeys::EvtOnBeginInvestigationResultGuide, TK::Notification::NotificationCallback(&counter, &Counter::On));
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(guide->Running());
    StoryPlayer story(game);
    game.Seconds(1);
    Screenshot("guide-progress-panel");
    ASSERT_TRUE(story.TapGuidePanel());
    ASSERT_TRUE(story.TapGuideTarget());  // the progress button: the list
    game.Seconds(1);
    ASSERT_NE(ShownOf<UI::Investigation::UIInvestigationProgressList>(), nullptr);
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), "Download");
    Screenshot("guide-progress-download");
    ASSERT_TRUE(story.TapGuideTarget());  // 下载: the result
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(game.Count(kProgressGuide), 1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideInvestigationProgress>(), nullptr);
}

TEST_F(GuideScreensTest, TheFollowGuideLeadsThroughThePlaceToFollowingAndReplying) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    using BusinessLogic::VornChat::Timeline::ItemTimeline;
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();
    // As in the story, T1 was answered through the reply guide before T2 came: that guide is
    // owned, and the guides made again without it.
    game.Request().AcquireItem(kReplyGuide, 1);
    auto* manager = Engine::FindObjectOfType<UI::Guide::NewbieGuideManager>();
    ASSERT_NE(manager, nullptr);
    manager->SetIsEnabled(false);
    manager->SetIsEnabled(true);
    game.Frames(1);  // the guides destroyed go at the frame's end
    ASSERT_EQ(Engine::FindObjectOfType<UI::Guide::NewbieGuideTimelineReply>(), nullptr);
    // Both posts picked: T2 asks for the player's reply at once, so the first opening begins
    // the guide.
    game.Request().AcquireItem(kT1, 1);
    game.Request().AcquireItem(kT2, 1);
    auto* t2 = game.Inventory().GetItem<ItemTimeline>(kT2);
    ASSERT_TRUE(t2 && t2->CanPlayerReplyNow());
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideFollowAnonymously>();  // the manager's
    ASSERT_NE(guide, nullptr);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_TRUE(guide->FollowsToo());
    EXPECT_EQ(guide->BlockedTarget()->GetName(), "Location");
    // From the newest post's location (T2's own, at the top of the tab): the same place as T1's.
    EXPECT_EQ(guide->BlockedTarget()->GetTransform().GetParent()->GetGameObject().GetName(), std::to_string(kT2));
    Screenshot("guide-follow-location");

    StoryPlayer story(game);
    ASSERT_TRUE(story.TapGuideTarget());  // the place's posts
    game.Seconds(1);
    ASSERT_NE(ShownOf<UI::VornChat::Timeline::UITimelineOfSameLocation>(), nullptr);
    // The line, until tapped.
    game.Seconds(2);
    Engine::GameObject* line = Engine::GameObject::Find("GuideLineTip");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->FindByPath("SafeArea/Card/Content")->GetComponent<Engine::Text>()->GetText(),
              UI::Guide::NewbieGuideFollowAnonymously::Tip);
    Screenshot("guide-follow-line");
    Tap(line);
    game.Seconds(1);
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 120));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), "Button");
    ASSERT_TRUE(story.TapGuideTarget());  // 匿名关注
    game.Seconds(1);
    auto* confirm = ShownOf<UI::VornChat::Timeline::Reply::UITimelineFollowConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(game.Inventory().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kStranger)->IsFollowingAnonymously);
    Tap(confirm->GetGameObject().FindChild("Confirm"));
    game.Seconds(1);
    EXPECT_TRUE(guide->Running());
    Engine::GameObject* place = Engine::GameObject::Find("UITimelineOfSameLocation");
    Engine::GameObject* card = place ? place->FindInTree(std::to_string(kT2)) : nullptr;
    Engine::GameObject* reply = card ? card->FindInTree("Reply") : nullptr;
    EXPECT_TRUE(reply && reply->ActiveInHierarchy()) << "the reply of T2 is due";
    // The reply button of the post, the hand pointing down.
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 600));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), "Reply");
    game.Seconds(0.5);
    Screenshot("guide-follow-reply");
    ASSERT_TRUE(story.TapGuideTarget());
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(game.Count(kFollowGuide), 1);
    // The reply pop-up the last tap opened, answered.
    auto* pop = ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>();
    ASSERT_NE(pop, nullptr);
    for (auto* option : pop->GetGameObject().GetComponentsInChildren<UI::VornChat::Timeline::Reply::UITimelineReplyOption>()) {
        if (!option->IsActiveAndEnabled()) continue;
        Tap(&option->GetGameObject());
        break;
    }
    game.Seconds(1);
}

// T2 answered before the timeline opens: its card has no reply button to lead to, so the guide
// does not begin (it used to run up to that step and end there unfinished, at every start).
TEST_F(GuideScreensTest, TheFollowGuideDoesNotBeginOnceItsPostIsAnswered) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    using BusinessLogic::VornChat::Timeline::ItemTimeline;
    game.Request().AcquireItem(kReplyGuide, 1);  // T1's reply guide is not part of this
    auto* manager = Engine::FindObjectOfType<UI::Guide::NewbieGuideManager>();
    ASSERT_NE(manager, nullptr);
    manager->SetIsEnabled(false);
    manager->SetIsEnabled(true);
    game.Frames(1);
    game.Request().AcquireItem(kT1, 1);
    game.Request().AcquireItem(kT2, 1);
    auto* t2 = game.Inventory().GetItem<ItemTimeline>(kT2);
    ASSERT_NE(t2, nullptr);
    BusinessLogic::VornChat::Timeline::PlayerReply* held = t2->PlayerReplyOnHold();
    ASSERT_NE(held, nullptr);
    t2->PlayerSendReply(held->ReplyChoiceConfig, 0);
    held->Dispose();
    ASSERT_FALSE(t2->CanPlayerReplyNow());
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideFollowAnonymously>();
    ASSERT_NE(guide, nullptr);
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    game.Seconds(1);
    EXPECT_FALSE(guide->Running());
    EXPECT_FALSE(SceneContainer()->Resolve<UI::Guide::HighlightMask>().Shown());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "[NewbieGuide]"));
}

TEST_F(GuideScreensTest, TheFindCluesGuideTeachesThePictureTheWordsAndTheHint) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    game.Seconds(0.5);
    ASSERT_TRUE(game.SwitchOffGuides());  // the scene's own: this run makes the one it looks at
    auto* guide = dynamic_cast<UI::Guide::NewbieGuideFindClues*>(MakeGuide(game, kFindCluesGuide));
    ASSERT_NE(guide, nullptr);
    auto& clues = game.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>();
    auto& mask = SceneContainer()->Resolve<UI::Guide::HighlightMask>();

    game.Request().AcquireItem(kT1, 1);
    auto* post = game.Inventory().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(kT1);
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return post->CanPlayerReplyNow(); }, 60 * 6));  // the first reply
    MessengerDriver messenger(game);
    ASSERT_TRUE(messenger.OpenTimeline());
    ASSERT_TRUE(messenger.ReplyToPost(kT1, "同意"));
    ASSERT_TRUE(game.RunUntil([] { return ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>() != nullptr; }, 60 * 40));
    ASSERT_TRUE(game.RunUntil([&] { return guide->Running(); }, 30));

    // The opening tip goes; the picture's panel, its hand (+1.6, -1) units off the picture.
    StoryPlayer story(game);
    ASSERT_TRUE(game.RunUntil([&] { return guide->findCluesHighlighter.Get()->GetGameObject().ActiveSelf(); }, 60 * 6));
    game.Seconds(1);
    Engine::GameObject* clue = Engine::GameObject::Find(std::to_string(kImageClue));
    ASSERT_NE(clue, nullptr);
    const Engine::Vector3 hand = guide->findCluesHighlighter.Get()->rtHand.Get()->Position();
    EXPECT_NEAR(hand.x, clue->GetTransform().Position().x + 1.6f * UI::Guide::Names::GuideUnit, 12);
    // The hand bobs up by 10 of its own units.
    EXPECT_NEAR(hand.y, clue->GetTransform().Position().y - 1.f * UI::Guide::Names::GuideUnit, 16);
    Screenshot("guide-find-clues-picture-panel");
    ASSERT_TRUE(story.TapGuidePanel());
    ASSERT_TRUE(story.TapGuideTarget());  // the picture: found after its outline's fade, its tip
    EXPECT_TRUE(game.RunUntil([&] { return clues.Get(kImageClue, false); }, 90));
    ASSERT_TRUE(story.TapGuidePanel());  // the panel on the words, after the tips

    // The words: the hole over the text, the hand at the clue's middle character.
    ASSERT_TRUE(game.RunUntil([&] { return mask.Shown(); }, 60 * 8));
    EXPECT_EQ(guide->BlockedTarget()->GetName(), std::to_string(kTextClue));
    game.Seconds(1);
    Screenshot("guide-find-clues-words");
    UI::Clue::UITextClue* words = guide->BlockedTarget()->GetComponent<UI::Clue::UITextClue>();
    ASSERT_NE(words, nullptr);
    Engine::Testing::PointerDriver pointer;
    pointer.TapAt(MessengerDriver::CharacterPoint(*words, words->OffsetIndex() + 13));
    EXPECT_TRUE(game.RunUntil([&] { return clues.Get(kTextClue, false); }, 90));

    // The hint: its panel after the two tips, then the button opens the hint's dialog.
    game.Seconds(3);
    ASSERT_TRUE(story.TapGuidePanel());
    ASSERT_TRUE(story.TapGuideTarget());
    game.Seconds(1);
    EXPECT_FALSE(mask.Shown());
    EXPECT_EQ(game.Count(kFindCluesGuide), 1);
    EXPECT_FALSE(clues.Get(kLastClue, false));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
