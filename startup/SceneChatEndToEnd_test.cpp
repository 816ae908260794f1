// The scene-dialogue view in the real game, headless at 1080 x 2340 on the stepped clock: the
// sample story brought to S4, its scene opened by name as the schedule player opens it and
// played by taps through the real input.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "framework/dialogs/UiManager.h"
#include "framework/dialogs/UiManagerCurtain.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/ui/RectTransform.h"
#include "ui/scenechat/UIReviewDialogueTree.h"
#include "ui/scenechat/UISceneChatVariants.h"

namespace Brevant::Installers {
namespace {

using Defined::ScheduleState;
using Story = Testing::StoryPlayer;
using UI::SceneChat::UISceneChat;

constexpr std::int32_t kEnd = 141001001, kBranch = 118001001;

class SceneChatEndToEndTest : public Testing::ScreenTest {
protected:
    // A new player's game with the story played up to S4's scene.
    Testing::GameSession& OpenAtS4() {
        Testing::GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        story = std::make_unique<Story>(game);
        EXPECT_TRUE(story->PlayFirstChat("好啊"));
        EXPECT_EQ(story->Play(Story::kS2), "UISpecialChatRoom 107002001");
        EXPECT_TRUE(story->PlaySpecialChat("他说了什么？"));
        EXPECT_EQ(story->Play(Story::kS3), "url MemoirZhoumingxuan");
        EXPECT_TRUE(story->PlayMemory());
        EXPECT_TRUE(story->PlayPost("同意"));
        EXPECT_TRUE(story->PlayInvestigation());
        EXPECT_EQ(story->State(Story::kS4), ScheduleState::Ongoing);
        // The story's tips gone first: any dialog that hides resumes a paused mode.
        EXPECT_TRUE(game.RunUntil([&] { return !Tips().IsBusy() && Tips().Waiting() == 0; }, 1200));
        auto& center = game.Resolve<TK::Notification::NotificationCenter>();
        center.Subscribe(Defined::BrevantNotifyKeys::EvtOnSceneChatHidden, &hidden, &HiddenCounter::On,
                         TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
        return game;
    }

    void LaunchScene(const std::string& dialog, const std::string& tree) {
        std::vector<std::any> arguments;
        arguments.emplace_back(tree);
        Launcher().Prepare(Defined::UiDialogType(dialog)).SetArguments(std::move(arguments)).Launch();
        Game().Frames(20);  // the entrance
    }

    template <class T = UISceneChat>
    T* View() {
        return Engine::FindObjectOfType<T>();
    }
    static bool Shown(const Engine::Component* widget) { return widget && widget->GetGameObject().ActiveInHierarchy(); }
    static std::string TextOf(const Engine::GameObject* go) {
        const auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : std::string();
    }
    // The options shown, by their texts.
    std::vector<Engine::GameObject*> Options() {
        std::vector<Engine::GameObject*> options;
        UISceneChat* view = View();
        if (!view || !view->multipleChoice.Get()) return options;
        for (auto* option : view->multipleChoice.Get()->optionsGroup.Get()->GetGameObject().GetComponentsInChildren<
                                UI::SceneChat::UISceneChatMultipleChoiceOption>()) {
            options.push_back(&option->GetGameObject());
        }
        return options;
    }
    void TapContinue() {
        Tap(Find("Continue"));
        Game().Frames(2);
    }
    void Choose(const std::string& text) {
        for (Engine::GameObject* option : Options()) {
            if (TextOf(option->FindByPath("Label")) == text) {
                Tap(option);
                Game().Frames(2);
                return;
            }
        }
        ADD_FAILURE() << "no option " << text;
    }
    static double TimeScale() { return Engine::Time::Current().TimeScale(); }
    // The review's rows as shown: "name：text" for a spoken line, the text for the others.
    static std::vector<std::string> ReviewTexts(const UI::SceneChat::UIReviewDialogueTree& review) {
        std::vector<std::string> rows;
        for (const auto* row : review.GetGameObject().GetComponentsInChildren<UI::SceneChat::UIReviewNode>()) {
            if (row->GetGameObject().GetParent() == review.GetGameObject().FindByPath("Templates")) continue;
            std::string text = row->txtContent.Get() ? row->txtContent.Get()->GetText() : std::string();
            if (const auto* say = dynamic_cast<const UI::SceneChat::UIReviewNodeSay*>(row); say && say->txtContactName.Get())
                text = say->txtContactName.Get()->GetText() + "：" + text;
            rows.push_back(text);
        }
        return rows;
    }

    // The picture at the bottom centre of its frame, inside the frame's padding.
    static void ExpectAtBottomCentre(const Engine::GameObject& picture, const Engine::GameObject& frame) {
        const auto p = picture.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const auto f = frame.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        EXPECT_NEAR((p[0].x + p[2].x) / 2, (f[0].x + f[2].x) / 2, 1.0) << "centred across";
        EXPECT_GT(p[0].y, f[0].y) << "inside the frame";
        EXPECT_NEAR(p[0].y - f[0].y, 48.0, 2.0) << "on the frame's bottom padding";
        EXPECT_LT(p[2].y, f[2].y - 48.0) << "room above: at the bottom, not the middle";
    }
    // B's line over the street: the sky behind, the name plate, the text's ink, the portrait.
    void ExpectLinePixels() {}

    struct HiddenCounter {
        int count = 0;
        void On(const TK::Notification::Notification&) { ++count; }
    };
    std::unique_ptr<Story> story;
    HiddenCounter hidden;
};

TEST_F(SceneChatEndToEndTest, TheScheduleSceneIsPlayedByTapsRecordedAndReplayedFromTheRecord) {
    Testing::GameSession& game = OpenAtS4();
    ASSERT_EQ(story->Play(Story::kS4), "UIScheduleSceneChat scene_s4");
    LaunchScene("UIScheduleSceneChat", "scene_s4");
    auto* view = View<UI::SceneChat::UIRecordSceneChat>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasFinishedBeforePlay());
    EXPECT_FALSE(view->btnBack.Get()->GetGameObject().ActiveSelf()) << "a first play offers no way back";

    // The aside; a tap moves on to A's line in the say widget.
    ASSERT_TRUE(Shown(view->aside.Get()));
    EXPECT_EQ(view->aside.Get()->txtAside.Get()->GetText(), "雨夜，咖啡店里只剩下你们两个人。");
    Screenshot("aside");
    TapContinue();
    EXPECT_FALSE(Shown(view->aside.Get()));
    ASSERT_TRUE(Shown(view->say.Get()));
    EXPECT_FALSE(Shown(view->playerSay.Get()));
    EXPECT_EQ(view->say.Get()->actorName.Get()->GetText(), "林雨");
    EXPECT_EQ(view->say.Get()->txtContent.Get()->GetText(), "那件事……是我不对。");

    // Auto-play on; the review opened before the first pulse pauses it (scale 1, no pulse) and
    // lists the aside and A's line, the one playing; closing it resumes.
    Tap(Find("AutoPlay"));
    game.Frames(2);
    EXPECT_TRUE(view->AutoPlayIsOn());
    EXPECT_FALSE(view->AutoPlayIsPaused());
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    game.Frames(20);
    Tap(&view->btnReview.Get()->GetGameObject());
    game.Frames(20);
    auto* review = Engine::FindObjectOfType<UI::SceneChat::UIReviewDialogueTree>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(view->AutoPlayIsPaused());
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    EXPECT_EQ(ReviewTexts(*review), (std::vector<std::string>{"雨夜，咖啡店里只剩下你们两个人。", "林雨：那件事……是我不对。"}));
    Screenshot("review");
    game.Frames(150);
    EXPECT_TRUE(Shown(view->say.Get())) << "no pulse while the review is open";
    Tap(review->GetGameObject().FindByPath("Safe/Close"));
    game.Frames(20);
    EXPECT_FALSE(view->AutoPlayIsPaused());
    EXPECT_TRUE(Shown(view->say.Get()));
    // The next pulse, within a second of game time, moves on to the choice.
    game.Frames(62);
    ASSERT_TRUE(Shown(view->multipleChoice.Get()));
    EXPECT_FALSE(Shown(view->say.Get()));
    std::vector<Engine::GameObject*> options = Options();
    ASSERT_EQ(options.size(), 2u);
    for (Engine::GameObject* option : options) EXPECT_EQ(option->GetName(), "SceneChatOption");
    Screenshot("choice");
    game.Frames(120);
    EXPECT_EQ(Options().size(), 2u) << "pulses do not answer a choice";

    // "离开" despawns both options; the tree ends, the view hides, the queue runs.
    log_.Clear();
    story->endsShown.clear();
    Choose("离开");
    EXPECT_TRUE(Options().empty());
    game.Frames(40);
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::EndBlocked);
    EXPECT_EQ(story->endsShown, (std::vector<std::int32_t>{kEnd}));
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    EXPECT_EQ(Testing::CountLines(log_, "[UISceneChat]场景对话结束"), 1u);
    EXPECT_EQ(hidden.count, 1);
    EXPECT_FALSE(view->GetGameObject().ActiveInHierarchy());
    auto& record = game.Resolve<BusinessLogic::DialogueTrees::FinishedDialogueTreeRecord>();
    EXPECT_TRUE(record.HasDialogueTreeFinished("scene_s4"));

    // A second play replays from the record: no choice, no command, the back button at once.
    story->endsShown.clear();
    LaunchScene("UIScheduleSceneChat", "scene_s4");
    ASSERT_TRUE(view->HasFinishedBeforePlay());
    EXPECT_TRUE(view->btnBack.Get()->GetGameObject().ActiveInHierarchy());
    TapContinue();
    TapContinue();
    game.Frames(40);
    EXPECT_TRUE(Options().empty());
    EXPECT_FALSE(view->GetGameObject().ActiveInHierarchy()) << "the recorded choice ended the tree";
    EXPECT_TRUE(story->endsShown.empty());
    EXPECT_FALSE(game.Inventory().HasItem(kBranch));
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::EndBlocked);
    EXPECT_EQ(hidden.count, 2);
}

TEST_F(SceneChatEndToEndTest, TheReplayEndViewStoresTheChoiceThroughTheContextAndFinishesTheSchedule) {
    Testing::GameSession& game = OpenAtS4();
    ASSERT_TRUE(story->PlayScene(Story::kS4, "离开", false));
    ASSERT_EQ(story->State(Story::kS4), ScheduleState::EndBlocked);
    auto& context = game.Resolve<BusinessLogic::Schedule::IScheduleReplayEndContext>();
    context.SetSchedule(story->Schedule(Story::kS4));
    LaunchScene("UIScheduleReplayEndSceneChat", "scene_s4");
    auto* view = View<UI::SceneChat::UIReplayEndSceneChat>();
    ASSERT_NE(view, nullptr);
    TapContinue();
    TapContinue();
    ASSERT_EQ(Options().size(), 2u) << "a blocked schedule's replay shows the choice";
    Choose("原谅他");
    game.Frames(40);
    EXPECT_TRUE(game.Inventory().HasItem(kBranch));
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::Finished);
    EXPECT_EQ(game.Resolve<BusinessLogic::DialogueTrees::FinishedDialogueTreeRecord>().LoadOptionIndex(
                  view->DialogueTree.get(), 3),
              0);
}

TEST_F(SceneChatEndToEndTest, AViewHiddenWhileItsTreeRunsStopsItAndAMissingTreeOpensNothing) {
    Testing::GameSession& game = OpenAtS4();
    ASSERT_EQ(story->Play(Story::kS4), "UIScheduleSceneChat scene_s4");
    LaunchScene("UIScheduleSceneChat", "scene_s4");
    UISceneChat* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Run() && view->Run()->IsRunning());
    Tap(Find("Skip"));
    game.Frames(2);
    EXPECT_DOUBLE_EQ(TimeScale(), 10.0);

    // Closed by name while the aside shows: the tree stops with failure, a first play runs and
    // records nothing, the scale is 1 at once, and the end is announced once.
    Launcher().Hide(Defined::UiDialogType("UIScheduleSceneChat"));
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    EXPECT_FALSE(view->Run()->IsRunning());
    game.Frames(40);
    EXPECT_FALSE(view->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::Ongoing);
    EXPECT_FALSE(game.Resolve<BusinessLogic::DialogueTrees::FinishedDialogueTreeRecord>().HasDialogueTreeFinished("scene_s4"));
    EXPECT_EQ(hidden.count, 1);
    EXPECT_EQ(Testing::CountLines(log_, "[UiManager]关闭对话框"), 0u);

    // A tree that is not there: one error naming it, nothing shows, nothing is announced.
    log_.Clear();
    LaunchScene("UIScheduleSceneChat", "no_such_tree");
    EXPECT_EQ(Testing::CountLines(log_, "no_such_tree"), 1u);
    EXPECT_FALSE(view->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(hidden.count, 1);
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::Ongoing);
}

}  // namespace
}  // namespace Brevant::Installers
