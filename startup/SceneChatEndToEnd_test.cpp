// The scene-dialogue view in the real game, headless at 1080 x 2340 on the stepped clock: the
// sample story brought to S4, its scene opened by name as the schedule player opens it and
// played by taps through the real input.

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/dialogue/DialogueTree.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "logic/schedule/ItemSchedule.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/core/Time.h"
#include "platform/render/testing/PixelCheck.h"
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
#include "ui/scenechat/UISceneChatIntros.h"
#include "ui/shell/TipUiTheme.h"
#include "ui/scenechat/UISceneChatVariants.h"
#include "ui/slap/UISlapGame.h"

namespace Brevant::Installers {
namespace {

using Defined::ScheduleState;
using Engine::Testing::PixelIs;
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
    // A player's two taps on a line that still types (the first completes it), one on a line
    // shown whole.
    void NextLine() {
        UISceneChat* view = View();
        ASSERT_NE(view, nullptr);
        using Line = const UI::SceneChat::UISceneChatLine*;
        for (Line line : {Line(view->say.Get()), Line(view->playerSay.Get()), Line(view->think.Get()), Line(view->aside.Get())}) {
            if (Shown(line) && line->EffectPlaying()) {
                TapContinue();
                break;
            }
        }
        TapContinue();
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
    // A catalogued clip's name as the mixer knows it.
    static std::string ClipName(const std::string& key) {
        Engine::AudioClipPtr clip = Engine::AudioClip::Resolve(key);
        return clip ? clip->Name() : key;
    }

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
    game.Frames(20);  // the entrance
    auto* view = View<UI::SceneChat::UIRecordSceneChat>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasFinishedBeforePlay());
    EXPECT_FALSE(view->btnBack.Get()->GetGameObject().ActiveSelf()) << "a first play offers no way back";

    // The aside types; a tap completes it, the next moves on to A's line in the say widget.
    ASSERT_TRUE(Shown(view->aside.Get()));
    Engine::Text& asideText = *view->aside.Get()->txtAside.Get();
    EXPECT_EQ(asideText.GetText(), "雨夜，咖啡店里只剩下你们两个人。");
    EXPECT_GT(asideText.MaxVisibleCharacters(), 0);
    EXPECT_LT(asideText.MaxVisibleCharacters(), asideText.VisibleLength()) << "still typing";
    Screenshot("aside");
    TapContinue();
    EXPECT_TRUE(Shown(view->aside.Get()));
    EXPECT_EQ(asideText.MaxVisibleCharacters(), asideText.VisibleLength()) << "the tap shows it whole";
    TapContinue();
    EXPECT_FALSE(Shown(view->aside.Get()));
    ASSERT_TRUE(Shown(view->say.Get()));
    EXPECT_FALSE(Shown(view->playerSay.Get()));
    EXPECT_EQ(view->say.Get()->actorName.Get()->GetText(), "林雨");
    EXPECT_EQ(view->say.Get()->txtContent.Get()->GetText(), "那件事……是我不对。");

    // The battery's spend tip has gone first: a tip's hiding resumes auto-play.
    ASSERT_TRUE(game.RunUntil([&] { return !Tips().IsBusy(); }, 600));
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
    NextLine();
    NextLine();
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
    ASSERT_EQ(story->Replay(Story::kS4), "UIScheduleReplayEndSceneChat scene_s4");
    game.Frames(20);  // the entrance
    auto* view = View<UI::SceneChat::UIReplayEndSceneChat>();
    ASSERT_NE(view, nullptr);
    NextLine();
    NextLine();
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
    game.Frames(20);  // the entrance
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

TEST_F(SceneChatEndToEndTest, TheEndingPlaysItsPicturesSoundAndIntroductionsUnderSkip) {
    Testing::GameSession& game = OpenAtS4();
    Engine::HeadlessMixer* mixer = Engine::AudioSystem::Current().Headless();
    ASSERT_NE(mixer, nullptr);
    mixer->ClearHistory();
    const std::size_t before = game.Inventory().Items().Count();

    // The first picture fades in over half a second (no fade-out: nothing was shown), B's line after.
    LaunchScene("UIEndSceneChat", "end_e1");
    auto* view = View<UI::SceneChat::UIRecordSceneChat>();
    ASSERT_NE(view, nullptr);
    auto* themes = dynamic_cast<UI::MessageBox::TipUi::Theme::TipUiThemeProvider*>(view->tipUiThemeSetter);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->Get(), Defined::TipUiTheme::SceneChat);
    EXPECT_FALSE(Shown(view->say.Get())) << "the fade is still on";
    Engine::Transform& panel = view->say.Get()->GetGameObject().FindByPath("Panel")->GetTransform();
    const Engine::Vector3 rest = panel.LocalPosition();
    const float alpha = view->changeBackground.Get()->imgTarget.Get()->GetColor().a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(mixer->CountPlaying(ClipName("ambience/rain")), 1u);
    game.Frames(14);
    ASSERT_TRUE(Shown(view->say.Get()));
    EXPECT_EQ(view->say.Get()->actorName.Get()->GetText(), "莉薇娅");
    EXPECT_EQ(view->say.Get()->txtContent.Get()->GetText(), "你就这样走了？连一句解释都没有？");
    EXPECT_TRUE(view->say.Get()->goDubIndicator.Get()->ActiveSelf());
    EXPECT_EQ(mixer->CountPlaying(ClipName("voice/liweiya_e1")), 1u);
    // Her line shakes its panel, which comes back to rest.
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        game.Frames(1);
        moved = std::max(moved, std::abs(panel.LocalPosition().x - rest.x) + std::abs(panel.LocalPosition().y - rest.y));
    }
    EXPECT_GT(moved, 4.0f) << "the shake plays";
    ASSERT_TRUE(game.RunUntil([&] { return !view->say.Get()->EffectPlaying(); }, 120)) << "typed to its end";
    game.Frames(20);
    EXPECT_NEAR(panel.LocalPosition().x, rest.x, 0.01f);
    Draw();
    Screenshot("end_e1_line");
    // The street behind, her portrait, the orange name plate and the line's white text.
    EXPECT_TRUE(PixelIs(PixelAt({540, 450}), {28, 40, 77, 255}, 3)) << "the street's sky";
    EXPECT_TRUE(PixelIs(PixelAt({288, 1178}), {240, 205, 180, 255}, 3)) << "her face";
    EXPECT_TRUE(PixelIs(PixelAt({150, 1668}), {0xFF, 0xB0, 0x20, 255}, 3)) << "the name plate";
    int white = 0;
    for (float y = 1715; y < 1765; y += 1)
        for (float x = 120; x < 1000; x += 1) white += PixelIs(PixelAt({x, y}), {255, 255, 255, 255}, 24) ? 1 : 0;
    EXPECT_GT(white, 400) << "the text drawn across the line";

    // Skip: scale 10; the pulses carry the thought, the player's own line and the aside. A tip
    // shown meanwhile does not slow it down.
    Tap(Find("Skip"));
    game.Frames(1);
    EXPECT_DOUBLE_EQ(TimeScale(), 10.0);
    Tips().Show("测试提示", Defined::TipUiType::Normal);
    game.Frames(2);
    EXPECT_DOUBLE_EQ(TimeScale(), 10.0) << "a tip does not pause skip";
    std::vector<std::string> seen;
    auto note = [&](const Engine::Component* widget, const Engine::Ref<Engine::Text>& text) {
        if (Shown(widget) && text.Get() && (seen.empty() || seen.back() != text.Get()->GetText())) seen.push_back(text.Get()->GetText());
    };
    game.RunUntil([&] {
        note(view->think.Get(), view->think.Get()->txtContent);
        note(view->playerSay.Get(), view->playerSay.Get()->txtContent);
        note(view->aside.Get(), view->aside.Get()->txtAside);
        return Engine::FindObjectOfType<UI::SceneChat::UIContactIntro>() != nullptr;
    }, 240);
    auto* intro = Engine::FindObjectOfType<UI::SceneChat::UIContactIntro>();
    EXPECT_EQ(seen, (std::vector<std::string>{"（雨声太大，我听不清自己的心跳。）", "对不起，我需要一个人想一想。",
                                              "街灯一盏一盏熄灭，只剩下雨。"}));
    ASSERT_NE(intro, nullptr);
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0) << "the contact intro pauses skip";
    EXPECT_TRUE(view->SkipIsPaused());
    game.Frames(20);
    EXPECT_EQ(intro->txtName.Get()->GetText(), "周明轩");
    EXPECT_EQ(intro->txtAge.Get()->GetText(), "4月18日");
    EXPECT_EQ(intro->txtJob.Get()->GetText(), "咖啡店老板");
    EXPECT_EQ(intro->txtPhoneNo.Get()->GetText(), "138 0000 1001");
    Screenshot("contact_intro");

    // Its close by a tap: skip again at 10, and the file image opens (skip paused again).
    Tap(&intro->btnHideDefault.Get()->GetGameObject());
    UI::SceneChat::UIShowFileImage* image = nullptr;
    bool resumed = false;
    game.RunUntil([&] {
        resumed = resumed || TimeScale() == 10.0;
        image = Engine::FindObjectOfType<UI::SceneChat::UIShowFileImage>();
        return image != nullptr;
    }, 60);
    EXPECT_TRUE(resumed) << "closing the intro resumed skip";
    ASSERT_NE(image, nullptr);
    game.Frames(20);
    ExpectAtBottomCentre(image->addressableImage.Get()->GetGameObject(), image->imgBorder.Get()->GetGameObject());
    EXPECT_TRUE(image->imgBorder.Get()->IsEnabled());
    EXPECT_TRUE(image->uiJumpToRealShop.Get()->GetGameObject().ActiveInHierarchy()) << "its commodity has a shopping link";
    Screenshot("file_image");

    // Closed: the second picture, then the end.
    Tap(&image->btnHideDefault.Get()->GetGameObject());
    // The tree ends: every clip it started has stopped, the tip theme is back, scale 1, and
    // nothing of the story changed.
    ASSERT_TRUE(game.RunUntil([&] { return !view->GetGameObject().ActiveInHierarchy(); }, 600));
    game.Frames(60);
    EXPECT_EQ(view->LastFinish(), 1);
    EXPECT_EQ(mixer->CountPlaying(ClipName("ambience/rain")), 0u);
    EXPECT_EQ(mixer->CountPlaying(ClipName("voice/liweiya_e1")), 0u);
    EXPECT_EQ(themes->Get(), Defined::TipUiTheme::Normal);
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
    EXPECT_EQ(game.Inventory().Items().Count(), before);
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::Ongoing);

    // The review of the tree played lists what was said and links the contact and the picture;
    // a tap on the contact's link opens the intro again, above, on a black curtain.
    std::vector<std::any> arguments;
    arguments.emplace_back(view->DialogueTree);
    Launcher().Prepare(Defined::UiDialogType("UIReviewDialogueTree")).SetArguments(std::move(arguments)).Launch();
    game.Frames(20);
    auto* review = Engine::FindObjectOfType<UI::SceneChat::UIReviewDialogueTree>();
    ASSERT_NE(review, nullptr);
    const std::vector<std::string> rows = ReviewTexts(*review);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "莉薇娅：你就这样走了？连一句解释都没有？");
    EXPECT_EQ(rows[1], "雨声太大，我听不清自己的心跳。");
    EXPECT_EQ(rows[4], "<color=#3DCBFF>显示周明轩档案</color>");
    EXPECT_EQ(rows[5], "<color=#3DCBFF>显示合照.jpg档案</color>");
    Screenshot("end_e1_review");
    Engine::GameObject* link = nullptr;
    for (auto* row : review->GetGameObject().GetComponentsInChildren<UI::SceneChat::UIReviewNodeContactIntro>()) link = &row->GetGameObject();
    ASSERT_NE(link, nullptr);
    Tap(link);
    game.Frames(20);
    intro = Engine::FindObjectOfType<UI::SceneChat::UIContactIntro>();
    ASSERT_NE(intro, nullptr);
    TK::GameBase::UiManager& above = Manager("UiManagerSceneChat");
    EXPECT_EQ(above.TopDialog(), intro) << "above the scene dialogue";
    ASSERT_NE(above.GetCurtain(), nullptr);
    EXPECT_TRUE(above.GetCurtain()->GetGameObject().ActiveInHierarchy()) << "on a black curtain";
}

// What a tree asks for that is not there: a picture and a clip that content lacks log their
// errors and the tree goes on (past the slap game, which holds it for its countdown). The sound modes: an effect and an ambience
// clip play and continue, another mode plays nothing and does not continue.
TEST_F(SceneChatEndToEndTest, WhatATreeAsksForThatIsNotThereIsLoggedAndTheTreeGoesOn) {
    Testing::GameSession& game = OpenAtS4();
    namespace DT = BusinessLogic::DialogueTrees;
    auto tree = std::make_shared<Engine::Dialogue::DialogueTree>();
    tree->SetName("probe_missing");
    auto change = std::make_unique<DT::ChangeBackground>();
    change->BackgroundRef = "scenes/not_there";
    change->Effect = Defined::ChangeBackgroundEffect::DirectShow;
    auto sound = std::make_unique<DT::PlayAudio>();
    sound->AudioInfo.Clip = "sfx/not_there";
    auto slap = std::make_unique<DT::SlapNode>();
    slap->TargetId = Defined::ContactId::Zhoumingxuan;
    auto after = std::make_unique<DT::Aside>();
    after->statement.text = "雨停了。";
    ASSERT_EQ(tree->AddNode(std::move(change), 1, ""), "");
    ASSERT_EQ(tree->AddNode(std::move(sound), 2, ""), "");
    ASSERT_EQ(tree->AddNode(std::move(slap), 3, ""), "");
    ASSERT_EQ(tree->AddNode(std::move(after), 4, ""), "");
    for (int id = 1; id < 4; ++id) ASSERT_EQ(tree->SetConnections(id, {id + 1}), "");
    tree->SetStartNodeId(1);
    ASSERT_EQ(tree->Seal(), "");

    log_.Clear();
    std::vector<std::any> arguments;
    arguments.emplace_back(tree);
    Launcher().Prepare(Defined::UiDialogType("UINotRecordSceneChat")).SetArguments(std::move(arguments)).Launch();
    game.Frames(20);
    UISceneChat* view = View();
    ASSERT_NE(view, nullptr);
    // The slap game holds the tree for its 10 s, over no background (the scene's failed to load).
    auto* slapGame = Engine::FindObjectOfType<UI::Slap::UISlapGame>();
    ASSERT_NE(slapGame, nullptr);
    EXPECT_EQ(slapGame->Target(), Defined::ContactId::Zhoumingxuan);
    EXPECT_EQ(slapGame->imgBg.Get()->GetSprite(), nullptr);
    EXPECT_FALSE(Shown(view->aside.Get()));
    game.Seconds(11.5);
    ASSERT_TRUE(Shown(view->aside.Get())) << "the tree went on past all three";
    EXPECT_EQ(view->aside.Get()->txtAside.Get()->GetText(), "雨停了。");
    EXPECT_EQ(Testing::CountLines(log_, "[UIChangeBackground]背景图片加载失败scenes/not_there"), 1u);
    EXPECT_EQ(Testing::CountLines(log_, "[UISceneChatPlayAudio]没有找到音频sfx/not_there"), 1u);
    EXPECT_EQ(view->changeBackground.Get()->CurrentBackground(), nullptr);

    // The sound modes, on the view's own sound.
    Engine::HeadlessMixer* mixer = Engine::AudioSystem::Current().Headless();
    ASSERT_NE(mixer, nullptr);
    struct Case {
        Defined::AudioMode mode;
        const char* clip;
        bool plays;
    };
    for (const Case& c : {Case{Defined::AudioMode::Effect, "sfx/message", true}, Case{Defined::AudioMode::Ambient, "ambience/rain", true},
                          Case{static_cast<Defined::AudioMode>(7), "sfx/click", false}}) {
        SCOPED_TRACE(c.clip);
        DT::PlayAudioRequestInfo request;
        request.AudioInfo.Mode = c.mode;
        request.AudioInfo.Clip = c.clip;
        bool continued = false;
        request.Continue = [&] { continued = true; };
        view->playAudio.Get()->Play(request);
        EXPECT_EQ(continued, c.plays);
        EXPECT_EQ(mixer->CountPlaying(ClipName(c.clip)), c.plays ? 1u : 0u);
    }

    // The end: everything the dialogue started stops with it.
    NextLine();
    ASSERT_TRUE(game.RunUntil([&] { return !view->GetGameObject().ActiveInHierarchy(); }, 120));
    game.Frames(60);
    EXPECT_EQ(view->LastFinish(), 1);
    EXPECT_EQ(mixer->CountPlaying(ClipName("ambience/rain")), 0u);
    EXPECT_EQ(mixer->CountPlaying(ClipName("sfx/message")), 0u);
    EXPECT_EQ(story->State(Story::kS4), ScheduleState::Ongoing);
}

}  // namespace
}  // namespace Brevant::Installers
