// The whack-a-mole round in the real game, headless at 1080 x 2340: its scene loaded over the game
// scene through the scene loader with the opponent bound late, a seeded round played by taps on
// the moles (the hammer follows the tap and its strike hits), and the way back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "platform/app/Prefs.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/text/Text.h"
#include "startup/scenes/BrevantSceneLoader.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/whackamole/WAMGame.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "logic/effect/ClickEffectSwitch.h"
#include "ui/audio/AudioInterfaces.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "platform/ui/events/Input.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/contact/ItemContact.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/shell/TipUi.h"
#include "ui/whackamole/WAMDialogs.h"
#include "ui/whackamole/WAMMenu.h"

namespace Brevant::Installers::Testing {
namespace {

using UI::WhackAMole::WAMGameController;
using UI::WhackAMole::WAMMole;

constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kA = 102001001, kCoins = 108001002;
constexpr const char* kViewPath = "UiManagerApps/DialogRoot/UIInteractionRoom/SafeArea/Contact/";

class WhackAMoleScreensTest : public ScreenTest {
protected:
    // Loads the round against the first contact of the settings.
    WAMGameController* StartRound(GameSession& game) {
        const auto& settings = game.Resolve<Config::WAMGameSetting>();
        auto* contact = const_cast<Config::ContactConfig*>(settings.ContactSettings.at(0).ContactConfig.Get());
        EXPECT_NE(contact, nullptr);
        auto& loader = game.Resolve<BusinessLogic::Scene::BrevantSceneLoader>();
        EXPECT_TRUE(game.RunUntil([&loader] { return !loader.IsLoading(); }, 600));  // the entrance's switch ends
        loader.LoadScene(
            "WhackAMole", [contact](Engine::Container& c) {
                c.Bind<Config::ContactConfig>().WithId("WAMGameContact").FromInstance(contact);
            });
        EXPECT_TRUE(game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() != nullptr; }, 900));
        return Engine::FindObjectOfType<WAMGameController>();
    }
    // The room on 周明轩, the story past S2.
    GameSession& InTheRoom() {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        for (std::int32_t schedule : {kS1, kS2}) EXPECT_TRUE(game.FinishSchedule(schedule)) << schedule;
        // S1's finish offers the newbie gift pack over the desktop; its gains pop up and tip.
        StoryPlayer story(game);
        EXPECT_TRUE(story.ClaimGiftPack());
        story.CloseGainPopUps();
        auto* tips = Engine::FindObjectOfType<UI::MessageBox::TipUi::QueuedTipUi>();
        EXPECT_TRUE(tips && game.RunUntil([tips] { return !tips->IsBusy(); }, 1200));
        game.Seconds(1);
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/互动室"));
        game.Seconds(1);
        return game;
    }
    // Taps the contact's whack-a-mole entrance; the menu shown, or null.
    UI::WhackAMole::UIWAMGameMenu* OpenMenu(GameSession& game) {
        auto* view = Find(kViewPath)->GetComponent<UI::Room::UIInteractionRoomContact>();
        for (const auto& ref : view->uiContactEntrances.Get()->SpawnObjects()) {
            Engine::GameObject* entrance = ref.Get();
            if (!entrance || entrance->GetName().find("EntranceWhackAMole") == std::string::npos) continue;
            EXPECT_TRUE(Uncovered(*entrance));
            Tap(entrance);
            game.Seconds(1);
            Engine::GameObject* menu = Engine::GameObject::Find("UIWAMGameMenu");
            return menu && menu->ActiveInHierarchy() ? menu->GetComponent<UI::WhackAMole::UIWAMGameMenu>() : nullptr;
        }
        ADD_FAILURE() << "no whack-a-mole entrance";
        return nullptr;
    }
    template <class T>
    static T* Shown(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy() ? go->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text.Get() ? text.Get()->GetText() : ""; }
    std::int32_t Points(GameSession& game) {
        auto* item = game.Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kA);
        return item ? item->QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint) : -1;
    }
    // Taps every mole up until the score reaches `target` or the round pauses.
    void Whack(GameSession& game, WAMGameController& round, int target) {
        for (int frames = 0; frames < 60 * 60 && round.Score() < target && !round.isPaused; ++frames) {
            std::vector<WAMMole*> up = LiveMoles();
            if (up.empty()) {
                game.Frame();
                continue;
            }
            TapAt(OnScreen(up.front()->GetGameObject().GetTransform().Position()));
            game.Frames(15);  // the strike's swing ends before the next, so a helmet's second hit counts
            frames += 14;
        }
    }
    static std::vector<WAMMole*> LiveMoles() {
        std::vector<WAMMole*> live;
        for (WAMMole* m : Engine::FindObjectsOfType<WAMMole>())
            if (m->GetGameObject().ActiveInHierarchy() && !m->IsDead()) live.push_back(m);
        return live;
    }
    // Where a world point shows, from the top-left corner.
    static Engine::Vector2 OnScreen(Engine::Vector3 world) {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, static_cast<float>(kHeight) - p.y};
    }
};

TEST_F(WhackAMoleScreensTest, ARoundIsPlayedByTapsAndLeftForTheGameScene) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    Engine::Random::Global().SetSeed(54);
    WAMGameController* round = StartRound(game);
    ASSERT_NE(round, nullptr);
    game.Frame();
    EXPECT_EQ(round->timeText.Get()->GetText(), "35");
    Engine::GameObject* banner = Engine::GameObject::Find("WAMReadyGo");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->FindByPath("First")->GetComponent<Engine::Text>()->GetText(), "准备");
    EXPECT_EQ(banner->FindByPath("Second")->GetComponent<Engine::Text>()->GetText(), "开始！");
    EXPECT_TRUE(LiveMoles().empty()) << "no wave during the ready wait";

    game.Seconds(1.05, 1.0 / 60);
    std::vector<WAMMole*> wave = LiveMoles();
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(round->timeText.Get()->GetText(), "35");
    game.Seconds(0.3, 1.0 / 60);  // let them come up
    Screenshot("mid-round");
    const Engine::Vector2 at = OnScreen(wave[0]->GetGameObject().GetTransform().Position());
    EXPECT_FALSE(Engine::Testing::PixelIs(PixelAt(at), {0x7C, 0xB3, 0x42, 255})) << "a mole shows at its position";

    // Each tap strikes the mole under it: 10, then 20 more in the same wave.
    std::vector<int> scores;
    for (WAMMole* mole : wave) {
        TapAt(OnScreen(mole->GetGameObject().GetTransform().Position()));
        game.Frames(3);
        scores.push_back(round->Score());
    }
    const bool helmeted = wave[0]->IsHelmet() || wave[1]->IsHelmet();
    if (!helmeted) {
        EXPECT_EQ(scores, (std::vector<int>{10, 30}));
    }
    EXPECT_GE(round->Score(), 10);

    // The sound toggle: off and on again by taps, kept in the preferences.
    Engine::GameObject* toggle = round->btnPause.Get()->GetGameObject().GetTransform().GetParent()->GetGameObject().FindChild("SoundToggle");
    ASSERT_NE(toggle, nullptr);
    const float volume = Engine::Prefs::Shared().GetFloat("SoundVolume", 1);
    Tap(toggle);
    game.Frames(2);
    EXPECT_FLOAT_EQ(Engine::Prefs::Shared().GetFloat("SoundVolume", -1), 1 - volume);
    Tap(toggle);
    game.Frames(2);
    EXPECT_FLOAT_EQ(Engine::Prefs::Shared().GetFloat("SoundVolume", -1), volume);

    // Missing the moles scores nothing.
    const int before = round->Score();
    TapAt({540, 2300});
    game.Frames(3);
    EXPECT_EQ(round->Score(), before);

    round->StopGame();
    game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() == nullptr; }, 240);
    EXPECT_EQ(Engine::FindObjectOfType<WAMGameController>(), nullptr) << "the round's scene is unloaded";
    EXPECT_EQ(Engine::SceneManager::Current().GetActiveScene().GetName(), "Game");
}

// From the room's entrance: the menu with its best score and secret tiers, the round started by
// its tap, played by taps past level 2, extra time bought at the first time-out, the end of the
// round counted at the second, and the way back to the menu, which shows the new best.
TEST_F(WhackAMoleScreensTest, AMenuRoundIsPlayedToItsEndAndCounted) {
    GameSession& game = InTheRoom();
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(kCoins, 100);
    game.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm"));  // the gain's pop-up
    game.Seconds(4);
    const std::int32_t coins = game.Count(kCoins);
    const std::int32_t points = Points(game);
    UI::WhackAMole::UIWAMGameMenu* menu = OpenMenu(game);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf(menu->txtHighestScore), "历史最高 0");
    EXPECT_EQ(TextOf(menu->txtTip), "打中地鼠得分");
    ASSERT_EQ(menu->Models().size(), 4u);
    auto* list = menu->uiWAMGameRewardListView.Get();
    auto title = [list](int i) {
        Engine::GameObject* row = list->VisibleRow(i);
        auto* t = row ? row->GetComponent<UI::WhackAMole::UIWAMGameRewardTitle>() : nullptr;
        return t ? TextOf(t->txtTitle) : std::string();
    };
    EXPECT_EQ(title(0), "达到100分可能发现的秘密……");
    EXPECT_EQ(title(2), "达到200分可能发现的秘密……");
    Engine::GameObject* secretRow = list->VisibleRow(1);
    ASSERT_NE(secretRow, nullptr);
    auto* secret = secretRow->GetComponent<UI::WhackAMole::UIWAMGameSecret>();
    EXPECT_EQ(secret->Shown(), UI::WhackAMole::UIWAMGameSecret::State::Locked);
    EXPECT_EQ(TextOf(secret->txtTitle), "？？？");
    Screenshot("menu");
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(menu->btnStart.Get()->GetGameObject())), {0x3C, 0x6F, 0xF0, 255}));

    Engine::Random::Global().SetSeed(54);
    Tap(&menu->btnStart.Get()->GetGameObject());
    ASSERT_TRUE(game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() != nullptr; }, 900));
    WAMGameController* round = Engine::FindObjectOfType<WAMGameController>();
    game.Frame();
    EXPECT_EQ(round->timeText.Get()->GetText(), "35");
    EXPECT_NE(Shown<UI::WhackAMole::UIWAMGameMenu>("UIWAMGameMenu"), nullptr) << "the menu stays under the round";

    // Pause and resume by taps.
    Tap(&round->btnPause.Get()->GetGameObject());
    game.Frames(3);
    auto* pause = Shown<UI::WhackAMole::UIWAMGamePause>("UIWAMGamePause");
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(round->isPaused);
    game.Seconds(0.5, 1.0 / 60);  // the dialog has faded in
    Screenshot("pause");
    Tap(&pause->btnResume.Get()->GetGameObject());
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_FALSE(round->isPaused);

    Whack(game, *round, 200);
    EXPECT_GE(round->Score(), 200);
    EXPECT_EQ(round->currentLevel, 1);
    EXPECT_EQ(round->txtLevel.Get()->GetText(), "2");

    // The first time-out: the offer, with the current and next rewards.
    ASSERT_TRUE(game.RunUntil([] { return Shown<UI::WhackAMole::UIWAMAddTime>("UIWAMAddTime") != nullptr; }, 60 * 60));
    auto* offer = Shown<UI::WhackAMole::UIWAMAddTime>("UIWAMAddTime");
    const int score = round->Score();
    EXPECT_EQ(TextOf(offer->txtCurrentReward), "当前可获得周明轩心动值 20");
    EXPECT_EQ(TextOf(offer->txtNextReward), "没有更多奖励了");
    EXPECT_EQ(TextOf(offer->txtRemainGCoin), std::to_string(coins));
    game.Seconds(0.5, 1.0 / 60);  // the dialog has faded in
    Screenshot("add-time");
    Tap(&offer->btnConfirm.Get()->GetGameObject());
    game.Frames(3);
    EXPECT_EQ(game.Count(kCoins), coins - 20);
    EXPECT_FALSE(round->isPaused);
    EXPECT_LE(round->timeLeftTimer, 10);
    EXPECT_GT(round->timeLeftTimer, 9.9f);

    // The second time-out ends the round: one play, the range's points, the record.
    ASSERT_TRUE(game.RunUntil([] { return Shown<UI::WhackAMole::UIWAMGameOver>("UIWAMGameOver") != nullptr; }, 60 * 15));
    auto* over = Shown<UI::WhackAMole::UIWAMGameOver>("UIWAMGameOver");
    auto& record = game.Resolve<BusinessLogic::WAMGame::WAMGamePersistentData>();
    const auto* a = menu->Contact();
    EXPECT_EQ(record.GetPlayTimes(a), 1);
    EXPECT_EQ(record.GetHighestScore(a), round->Score());
    EXPECT_GE(round->Score(), score);
    EXPECT_EQ(Points(game), points + 20);
    EXPECT_TRUE(over->goShowOnHighestScore.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(over->txtScore), std::to_string(round->Score()));
    const std::string state = TextOf(over->txtSecretState);
    EXPECT_TRUE(state == "发现新线索" || state == "未发现线索") << state;
    auto& items = game.Resolve<TK::GameBase::IItemGetter>();
    const bool found = items.HasItem(133001001) || items.HasItem(133001002);
    EXPECT_EQ(found, state == "发现新线索");
    EXPECT_EQ(items.HasItem(133001001), items.HasItem(103001003)) << "the secret's lead comes with it";
    EXPECT_EQ(items.HasItem(133001002), items.HasItem(103001004)) << "the secret's lead comes with it";
    game.Seconds(0.5, 1.0 / 60);  // the dialog has faded in
    Screenshot("game-over");

    Tap(&over->btnQuit.Get()->GetGameObject());
    ASSERT_TRUE(game.RunUntil([] { return Engine::FindObjectOfType<WAMGameController>() == nullptr; }, 600));
    game.Frames(5);
    EXPECT_EQ(Engine::SceneManager::Current().GetActiveScene().GetName(), "Game");
    const std::int32_t best = record.GetHighestScore(a);
    EXPECT_EQ(TextOf(menu->txtHighestScore), "历史最高 " + std::to_string(best));

    // A second run over the same folder keeps the best score, the play count and the secret.
    Close();
    GameSession& next = OpenGame();
    ASSERT_TRUE(next.Opened());
    auto& nextRecord = next.Resolve<BusinessLogic::WAMGame::WAMGamePersistentData>();
    const auto* nextA = next.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::ContactConfig>(kA);
    EXPECT_EQ(nextRecord.GetHighestScore(nextA), best);
    EXPECT_EQ(nextRecord.GetPlayTimes(nextA), 1);
    auto& nextItems = next.Resolve<TK::GameBase::IItemGetter>();
    EXPECT_EQ(nextItems.HasItem(133001001) || nextItems.HasItem(133001002), found);
}

// The secret rows follow the items: a found secret shows its name; the jump opens the
// investigation app for one finger, not for two.
TEST_F(WhackAMoleScreensTest, SecretRowsShowWhatWasFoundAndJumpWithOneFinger) {
    GameSession& game = InTheRoom();
    game.Resolve<TK::GameBase::IItemUpdater>().AddItem(133001001, 1);
    game.Seconds(2);
    UI::WhackAMole::UIWAMGameMenu* menu = OpenMenu(game);
    ASSERT_NE(menu, nullptr);
    Engine::GameObject* rowObject = menu->uiWAMGameRewardListView.Get()->VisibleRow(1);
    ASSERT_NE(rowObject, nullptr);
    auto* row = rowObject->GetComponent<UI::WhackAMole::UIWAMGameSecret>();
    EXPECT_EQ(row->Shown(), UI::WhackAMole::UIWAMGameSecret::State::Found);
    EXPECT_EQ(TextOf(row->txtTitle), "画室的秘密");
    EXPECT_TRUE(row->goShowOnNotFinished.Get()->ActiveSelf());
    EXPECT_FALSE(row->goShowOnLocked.Get()->ActiveSelf());
    Screenshot("found");

    const std::size_t apps = Apps().OpenedApps().size();
    Engine::Input::InjectPointerDown(1, {60, 60});
    Engine::Input::InjectPointerDown(2, {1000, 60});
    game.Frame();
    row->OnClickJumpTo();
    game.Seconds(1);
    EXPECT_EQ(Apps().OpenedApps().size(), apps) << "two fingers do not jump";
    Engine::Input::InjectPointerUp(1, {60, 60});
    Engine::Input::InjectPointerUp(2, {1000, 60});
    game.Frame();
    Tap(&row->btnJumpToInvestigation.Get()->GetGameObject());
    game.Seconds(1);
    EXPECT_EQ(Apps().OpenedApps().size(), apps + 1) << "one finger opens the investigation app";
}

}  // namespace
}  // namespace Brevant::Installers::Testing
