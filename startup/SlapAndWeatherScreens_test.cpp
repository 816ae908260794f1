// The slap interlude and the desktop's weather widget in the real game, headless at 1080 x 2340:
// the slap dialog opened by name as a scene dialogue opens it, pressed through the real input; the
// widget driven by the weather-switch notification the story's command publishes.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/app/ItemWeatherApp.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessMixer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"
#include "ui/slap/UISlapGame.h"
#include "ui/weather/UIWeather.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Testing::PixelIs;
using UI::Slap::UISlapGame;

// Flat colours the pixel checks look for: the skin on the face before the slap and on the hand,
// the red on the cheek afterwards.
constexpr Engine::Color32 kSkin{0xF2, 0xC9, 0xA0, 255};
constexpr Engine::Color32 kCheek{0xF0, 0x44, 0x3A, 255};

// Reaches the dialog through the launcher and looks its parts up again on each call, so a test can
// hide and reopen it without holding on to old objects.
class SlapScreensTest : public ScreenTest {
protected:
    // Opens the slap game as a scene dialogue does; `closed` turns true when it quits.
    UISlapGame* Open(std::any contact, std::any background, bool* closed) {
        // The position decides the meaning: the contact first, the background second. An empty
        // std::any stands for "no background" and still takes its place.
        std::vector<std::any> arguments{std::move(contact), std::move(background)};
        auto& setting = Launcher().Prepare(Defined::UiDialogType("UISlapGame"));
        setting.SetArguments(std::move(arguments));
        // Has to be added before Launch. The callback keeps the raw pointer, so the caller's bool
        // must live until the dialog has quit; null means the test does not follow the closing.
        if (closed) setting.AddQuitCallback([closed] { *closed = true; });
        setting.Launch();
        return Engine::FindObjectOfType<UISlapGame>();
    }
    // The path starts below the dialog's own object, as in "SafeArea/Slap". A closed dialog and a
    // wrong path both give null and fail the test with the path in the message.
    Engine::GameObject* Part(const std::string& path) {
        UISlapGame* game = Engine::FindObjectOfType<UISlapGame>();
        Engine::GameObject* part = game ? game->GetGameObject().FindByPath(path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    std::string Timer(UISlapGame& game) { return game.txtTimer.Get()->GetText(); }
    // Compares with the colour the dialog itself carries, so restyling the warning does not break
    // the test.
    bool Warning(UISlapGame& game) { return game.txtTimer.Get()->GetColor() == game.clrTimerWarning; }
};

// Reads the timer once in each second, at 0.5, 1.5, 2.5 s and so on. With a duration of 10 the
// last text, "00:00", is read at 10.5 s with the dialog still open, and the closing is checked at
// 11.5 s.
TEST_F(SlapScreensTest, TheCountdownShowsEachSecondTurnsRedFromFiveAndClosesASecondAfterZero) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    auto& settings = game.Resolve<Config::SlapSettings>();
    // The settings object belongs to the running game and is changed in place below, so the
    // authored value is kept to be put back at the end.
    const int authored = settings.Duration;
    EXPECT_EQ(authored, 10);
    struct Case {
        int duration;
        std::vector<std::string> texts;  // half a second into each second
        // With 10 seconds, index 5 is "00:05". With 3 seconds the countdown starts below five
        // already, so the warning shows from index 0.
        int firstWarning;                // the index the warning colour shows from
    };
    const Case cases[] = {
        {10, {"00:10", "00:09", "00:08", "00:07", "00:06", "00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}, 5},
        {3, {"00:03", "00:02", "00:01", "00:00"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Set before the opening, so that this run counts from it: 3 gives "00:03" as the first
        // text.
        settings.Duration = c.duration;
        bool closed = false;
        UISlapGame* slap = Open(Defined::ContactId::Zhoumingxuan, std::any(), &closed);
        ASSERT_NE(slap, nullptr);
        // Half a second of offset keeps every reading away from the moment the digits change,
        // where one frame more or less would decide the result.
        game.Seconds(0.5, 0.05);
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(Timer(*slap), c.texts[i]) << i;
            EXPECT_EQ(Warning(*slap), static_cast<int>(i) >= c.firstWarning) << i;
            EXPECT_FALSE(closed) << i;
            game.Seconds(1, 0.05);
        }
        EXPECT_TRUE(closed) << "a second after 00:00";
        game.Seconds(1);
    }
    settings.Duration = authored;
}

// One session runs through several openings, and the order matters: the faces set by the first
// opening are what the later ones are compared with.
TEST_F(SlapScreensTest, ASlapPlaysOnceHowEverOftenItIsPressedItsEventsPickTheHandAndSoundIt) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    const std::shared_ptr<Engine::Sprite> street = UI::LoadRecordSprite("scenes/street");
    ASSERT_NE(street, nullptr);
    // std::any stores the decayed type, so the const of the local is dropped and the argument
    // holds a plain std::shared_ptr<Engine::Sprite>.
    UISlapGame* slap = Open(Defined::ContactId::Zhoumingxuan, street, nullptr);
    ASSERT_NE(slap, nullptr);
    game.Seconds(0.5, 1.0 / 60);
    EXPECT_EQ(slap->Target(), Defined::ContactId::Zhoumingxuan);
    // Asserted because the sprites are indexed below: 0 is the hand at rest, 1 raised, 2 at the
    // hit.
    ASSERT_EQ(slap->hands.size(), 3u);
    Engine::Image& hand = *slap->imgHand.Get();
    EXPECT_EQ(hand.GetSprite(), slap->hands[0]);
    EXPECT_EQ(slap->imgBg.Get()->GetSprite(), street);
    EXPECT_TRUE(Part("SafeArea/Stage/Target1")->ActiveSelf());
    EXPECT_FALSE(Part("SafeArea/Stage/Target2")->ActiveSelf());
    Screenshot("slap-ready");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part("SafeArea/Stage/Target1"))), kSkin)) << "the face before";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part("SafeArea/Stage/Hand"))), kSkin)) << "the hand";

    // Three presses within one slap: it plays once, from the first press.
    Engine::HeadlessMixer* mixer = Engine::AudioSystem::Current().Headless();
    ASSERT_NE(mixer, nullptr);
    // The mixer counts by clip name, so the name is taken from the resolved clip and not written
    // out here.
    const std::string sound = Engine::AudioClip::Resolve("sfx/slap")->Name();
    Engine::Animation& anim = *slap->anim.Get();
    // With exactly one clip, state 0 must be the slap's own. Its time is what tells a running slap
    // from a restarted one.
    ASSERT_EQ(anim.GetClipCount(), 1);
    const Engine::AnimationState& state = anim.GetStateAt(0);
    Tap(Part("SafeArea/Slap"));
    EXPECT_TRUE(anim.IsPlaying());
    EXPECT_EQ(hand.GetSprite(), slap->hands[1]) << "raised";
    // Taken before the press: a slap that started over would have its time fall back towards 0,
    // while one that runs on passes this value.
    double at = state.Time();
    Tap(Part("SafeArea/Slap"));
    EXPECT_GT(state.Time(), at) << "not started over";
    // Waits for the sprite and not for a fixed time, so the test does not depend on where in the
    // clip the hit lies.
    ASSERT_TRUE(game.RunUntil([&] { return hand.GetSprite() == slap->hands[2]; }, 60)) << "the hit";
    // Two presses have been made by now, yet a single sound plays.
    EXPECT_EQ(mixer->CountPlaying(sound), 1u);
    EXPECT_TRUE(Part("SafeArea/Stage/Target2")->ActiveSelf());
    EXPECT_FALSE(Part("SafeArea/Stage/Target1")->ActiveSelf());
    // Measured afresh, since the third press comes after the hit, when the faces have already been
    // swapped.
    at = state.Time();
    Tap(Part("SafeArea/Slap"));
    EXPECT_GT(state.Time(), at) << "not started over";
    Screenshot("slap-hit");
    ASSERT_TRUE(game.RunUntil([&] { return !anim.IsPlaying(); }, 60));
    Screenshot("slap-after");
    // Sampled 90 and 70 units off the centre, where the slapped cheek is painted, because the
    // active flags alone would not prove that the picture is drawn.
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part("SafeArea/Stage/Target2")) + Engine::Vector2{90, 70}), kCheek))
        << "the face after";
    EXPECT_EQ(hand.GetSprite(), slap->hands[0]) << "back at rest";
    EXPECT_TRUE(Part("SafeArea/Stage/Target2")->ActiveSelf()) << "the slapped face stays";
    EXPECT_EQ(mixer->CountPlaying(sound), 0u);
    Tap(Part("SafeArea/Slap"));
    EXPECT_TRUE(anim.IsPlaying()) << "the next press slaps again";

    // Shown again for a contact without pictures: one error naming it, the last faces stay; no
    // background shows the dialog's own backdrop.
    slap->Hide();
    game.Seconds(1);
    // The first contact's unslapped face, kept as the reference for the next two openings.
    const auto before = slap->imgTarget1.Get()->GetSprite();
    ASSERT_NE(before, nullptr);
    slap = Open(Defined::ContactId::Sunruolan, std::any(), nullptr);
    game.Seconds(0.5);
    EXPECT_EQ(CountLines(log_, "[UISlapGame]no slap pictures for contact 102001002"), 1u);
    EXPECT_EQ(slap->imgTarget1.Get()->GetSprite(), before);
    // The last slap left Target2 showing, so this also proves that a new opening goes back to the
    // unslapped face.
    EXPECT_TRUE(Part("SafeArea/Stage/Target1")->ActiveSelf());
    EXPECT_FALSE(Part("SafeArea/Stage/Target2")->ActiveSelf());
    EXPECT_FALSE(Part("Background")->ActiveSelf());
    slap->Hide();
    game.Seconds(1);

    // A face content lacks: one error naming it, that face stays, the other takes its picture.
    auto& settings = game.Resolve<Config::SlapSettings>();
    // A copy, not a reference, since the entry itself is overwritten on the next lines.
    const Config::SlapSettings::SlapTarget authored = settings.SlapTargets.at(0);
    settings.SlapTargets[0].BeforeSlap = "ui/slap/pictures/not_there";
    // The second face gets the picture that is normally the first, so imgTarget2 equals `before`
    // only if it was loaded in spite of the missing one.
    settings.SlapTargets[0].AfterSlap = authored.BeforeSlap;
    slap = Open(Defined::ContactId::Zhoumingxuan, std::any(), nullptr);
    game.Seconds(0.5);
    // Can be put back already: the checks below read the dialog's images and the log, not the
    // settings.
    settings.SlapTargets[0] = authored;
    EXPECT_EQ(CountLines(log_, "[UISlapGame]contact 102001001: no picture \"ui/slap/pictures/not_there\""), 1u);
    EXPECT_EQ(slap->imgTarget1.Get()->GetSprite(), before);
    EXPECT_EQ(slap->imgTarget2.Get()->GetSprite(), before);
    EXPECT_EQ(Timer(*slap), "00:10") << "the countdown runs";
    slap->Hide();
    game.Seconds(1);

    // Any other argument: no contact, no background.
    Launcher().Prepare(Defined::UiDialogType("UISlapGame")).SetArguments({std::any(7)}).Launch();
    game.Seconds(0.5);
    slap = Engine::FindObjectOfType<UISlapGame>();
    ASSERT_NE(slap, nullptr);
    EXPECT_EQ(slap->Target(), Defined::ContactId::Invalid);
    EXPECT_EQ(CountLines(log_, "[UISlapGame]no slap pictures for contact 0"), 1u);
    slap->Hide();
    game.Seconds(1);
}

// 65 is one minute and 5 seconds; 3725 is 3600 + 120 + 5 and so gains the hour field. A negative
// value shows as zero.
TEST(UISlapGameTest, FormatTimeShowsHoursOnlyWhenThereAreAny) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{65, "01:05"}, {3725, "01:02:05"}, {10, "00:10"}, {0, "00:00"}, {-1, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(UISlapGame::FormatTime(c.seconds), c.text) << c.seconds;
}

// ---- the weather widget ----

constexpr std::int32_t kRain = 119001001, kSunny = 119001002, kOvercast = 119001003;
// Ends with a slash, so that the helpers can append a child's name directly.
constexpr const char* kWidget = "UiManagerApps/DialogRoot/Desktop/SafeArea/Weather/";

// Weather changes go in through the notification centre and are read back from the widget's
// children, so the tests cover the way between the two and not just the widget's own methods.
class WeatherScreensTest : public ScreenTest {
protected:
    // Reads the child's own flag, not whether its parents are active too.
    bool Shown(const std::string& child) { return Find(std::string(kWidget) + child)->ActiveSelf(); }
    std::string TextOf(const std::string& path) {
        return Find(std::string(kWidget) + path)->GetComponent<Engine::Text>()->GetText();
    }
    // Takes the payload as it comes, so a test can also send something that is no weather record.
    void Switch(GameSession& game, const TK::Notification::NotificationData& data) {
        game.Resolve<TK::Notification::NotificationCenter>().Publish(Defined::BrevantNotifyKeys::EvtOnSwitchWeather, data);
    }
    // In the order of the cloud numbers, which is also the order of kStartAlpha.
    std::vector<float> CloudAlphas() {
        auto& sunny = *Find(std::string(kWidget) + "Sunny")->GetComponent<UI::Weather::UISunny>();
        return {sunny.imgCloud1.Get()->GetColor().a, sunny.imgCloud2.Get()->GetColor().a, sunny.imgCloud3.Get()->GetColor().a};
    }
};

// Walks one widget through several weathers in a row. The checks right after a switch run before
// the next frame, so they see the starting values of each animation.
TEST_F(WeatherScreensTest, TheWidgetShowsTheChildOfTheWeatherAndItsCloudsStartOverEachTimeItShows) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    const auto& configs = game.Configs();
    const auto* rain = configs.GetConfig<Config::WeatherConfig>(kRain);
    const auto* sunny = configs.GetConfig<Config::WeatherConfig>(kSunny);
    const auto* overcast = configs.GetConfig<Config::WeatherConfig>(kOvercast);
    ASSERT_TRUE(rain && sunny && overcast);
    game.Seconds(1);  // the desktop opens

    // A new game has no weather yet: the widget as it was made, the sun's clouds fading.
    EXPECT_TRUE(Shown("Sunny"));
    EXPECT_FALSE(Shown("Overcast"));
    EXPECT_FALSE(Shown("LightRain"));
    game.Seconds(1.5, 1.0 / 60);
    // 0.45 lies above the highest starting alpha, 0.4, so each of the three clouds must have moved
    // on from its start.
    for (float a : CloudAlphas()) EXPECT_GT(a, 0.45f);

    // Overcast while shown: the sun hides, the clouds leave their places and bob.
    Switch(game, overcast);
    EXPECT_FALSE(Shown("Sunny"));
    ASSERT_TRUE(Shown("Overcast"));
    EXPECT_EQ(TextOf("Overcast/Degree"), "21°C");
    EXPECT_EQ(TextOf("Overcast/Location"), "上海");
    EXPECT_EQ(TextOf("Overcast/DetailedLocation"), "上海市徐汇区");
    auto& clouds = *Find(std::string(kWidget) + "Overcast")->GetComponent<UI::Weather::UIOvercast>();
    // Where the clouds rest: the reference both for the bobbing and for the return after the next
    // switch.
    const auto places = clouds.CloudLocalPositions();
    const std::array<Engine::Transform*, 5> cloud{clouds.trsCloud1.Get(), clouds.trsCloud2.Get(), clouds.trsCloud3.Get(),
                                                  clouds.trsCloud4.Get(), clouds.trsCloud5.Get()};
    // No frame has run since the switch, so the clouds have not left their places yet.
    for (std::size_t i = 0; i < cloud.size(); ++i) EXPECT_FLOAT_EQ(cloud[i]->LocalPosition().y, places[i].y) << i;
    game.Seconds(3, 1.0 / 60);
    for (std::size_t i = 0; i < cloud.size(); ++i) {
        const float moved = cloud[i]->LocalPosition().y - places[i].y;
        const float rise = UI::Weather::UIOvercast::kRise[i];
        // The product is positive only when both have the same sign, so one check serves clouds
        // that go up and clouds that go down: a move of -5 with a rise of -20 gives 100.
        EXPECT_GT(moved * rise, 0.0f) << i << ": towards " << rise;
        // The 0.01 leaves room for float rounding at the far end of the movement.
        EXPECT_LE(std::abs(moved), std::abs(rise) + 0.01f) << i;
    }
    Screenshot("weather-overcast");

    // Sunny again: the clouds' fades start over from 0.2, 0.3 and 0.4; the overcast clouds are
    // back in their places.
    Switch(game, sunny);
    // Exact values can be compared because no frame has run since the switch. Had the fades merely
    // gone on, the alphas would differ from these.
    EXPECT_EQ(CloudAlphas(), (std::vector<float>{0.2f, 0.3f, 0.4f}));
    for (std::size_t i = 0; i < cloud.size(); ++i) EXPECT_FLOAT_EQ(cloud[i]->LocalPosition().y, places[i].y) << i;
    EXPECT_EQ(TextOf("Sunny/Degree"), "26°C");
    game.Seconds(1, 1.0 / 60);
    const std::vector<float> alphas = CloudAlphas();
    // Together with the exact values above this shows that the fades run again and were not just
    // reset.
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_GT(alphas[i], UI::Weather::UISunny::kStartAlpha[i]) << i;
    Screenshot("weather-sunny");

    // Data that is no weather record changes nothing; the game's weather follows the record.
    Switch(game, configs.GetConfig<Config::AppConfig>(101001011));
    EXPECT_TRUE(Shown("Sunny"));
    Switch(game, rain);
    EXPECT_TRUE(Shown("LightRain"));
    EXPECT_FALSE(Shown("Sunny"));
    EXPECT_EQ(TextOf("LightRain/Degree"), "18°C");
    EXPECT_EQ(TextOf("LightRain/Location"), "上海");
    EXPECT_EQ(TextOf("LightRain/DetailedLocation"), "上海市静安区");
    // Compares pointers: the weather app's item must hold the very record that was published.
    EXPECT_EQ(game.Inventory().GetItem<BusinessLogic::App::ItemWeatherApp>(101001011)->CurrentWeatherConfig(), rain);
    Screenshot("weather-rain");

    // A type the widget has no picture for: every child hides, one error names the record.
    Config::WeatherConfig snow;
    snow.Id = 119001099;
    snow.Type = Defined::WeatherType::Snow;
    // `snow` is not const, so its plain address would have another pointer type than the records
    // published above; the cast makes them the same.
    Switch(game, static_cast<const Config::WeatherConfig*>(&snow));
    for (const char* child : {"Sunny", "Overcast", "LightRain"}) EXPECT_FALSE(Shown(child)) << child;
    EXPECT_EQ(CountLines(log_, "[UIWeatherController]weather 119001099: the widget has no picture for its type 4"), 1u);
    // `snow` ends with this test, so the game is left with a record from its own configs.
    Switch(game, rain);
}

// The widget made after the weather was set shows it at once.
TEST_F(WeatherScreensTest, AWidgetMadeLaterShowsTheSavedWeather) {
    GameSession& game = OpenGame();
    ASSERT_TRUE(game.Opened());
    // Published without running a frame, so what gets saved comes from the notification alone.
    Switch(game, game.Configs().GetConfig<Config::WeatherConfig>(kOvercast));
    game.Request().Save();
    // Ends the first session; `game` must not be used after this, which is why the second one gets
    // its own reference.
    Close();
    GameSession& again = OpenGame();
    ASSERT_TRUE(again.Opened());
    again.Seconds(1);
    // Nothing is published in the second session, so the weather can only come from the save. A
    // fresh game would show the sun.
    EXPECT_TRUE(Shown("Overcast"));
    EXPECT_FALSE(Shown("Sunny"));
    EXPECT_EQ(TextOf("Overcast/Degree"), "21°C");
}

}  // namespace
}  // namespace Brevant::Installers::Testing
