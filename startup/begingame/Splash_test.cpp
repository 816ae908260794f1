// The splash's timing and scaling, the start menu's counting percentage and labels.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/channel/ChannelSettings.h"
#include "definitions/configs/SettingsAssets.h"
#include "platform/app/TweenDriver.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/begingame/StartMenu.h"
#include "startup/begingame/UIImageDisplaySequencer.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::UI::BeginGame {

// Notes the time and the values it is called with.
class CallRecorder : public Engine::Component {
    ENGINE_TYPE(CallRecorder, Engine::Component)
public:
    std::vector<double> times;
    std::vector<float> values;
    // Runs parallel to values: entry i lists the scenes that were loaded at the moment values[i]
    // arrived.
    std::vector<std::vector<std::string>> scenesAtValue;
    // Scaled time, so that it can be set against the Clock().ScaledTime() that Run takes at the
    // beginning.
    void Finish() { times.push_back(Engine::Time::Current().ScaledTime()); }
    void Value(float v) {
        values.push_back(v);
        std::vector<std::string> names;
        for (Engine::Scene* s : Engine::SceneManager::Current().GetLoadedScenes()) names.push_back(s->GetName());
        scenesAtValue.push_back(names);
    }
};

}  // namespace Brevant::UI::BeginGame

ENGINE_REGISTER_TYPE(Brevant::UI::BeginGame::CallRecorder);

namespace Brevant::UI::BeginGame {
namespace {

// CallOn refers to these methods by name, so the strings here and in the tests have to agree.
const bool kInvokables = [] {
    Engine::RegisterInvokable<CallRecorder>("Finish", &CallRecorder::Finish);
    Engine::RegisterInvokable<CallRecorder>("Value", &CallRecorder::Value);
    return true;
}();

// Builds an event with a single call, as a scene would author it. With `dynamic` the method
// receives the argument the event is raised with, which Value needs; Finish takes none and leaves
// the mode at its default.
Engine::AuthoredEvent CallOn(CallRecorder& recorder, const char* method, bool dynamic = false) {
    Engine::AuthoredEvent event;
    Engine::AuthoredCall call;
    call.target = Engine::Ref<Engine::Object>(&recorder);
    call.method = method;
    if (dynamic) call.argument.mode = Engine::AuthoredArgumentMode::Dynamic;
    event.calls.push_back(call);
    return event;
}

TEST(SplashScaleTest, NeverMoreThanHalfTheCanvasNeverEnlarged) {
    struct Case {
        float canvas, image, scale;
    };
    // Half of 1080 is 540, so an 800 wide image is scaled by 540 / 800 = 0.675. At 400 the ratio
    // would be 1.35 and is held at 1, and 540 fits exactly. A width of zero or less has no
    // meaningful ratio and gives 1.
    const Case cases[] = {{1080, 800, 0.675f}, {1080, 400, 1}, {1080, 540, 1}, {1080, 0, 1}, {1080, -3, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SplashScale(c.canvas, c.image), c.scale) << c.image;
}

class SplashTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Built after the base set-up because it takes that fixture's loop and clock.
        driver_ = std::make_unique<Engine::TweenDriver>(App().Loop(), Clock(), Engine::TweenManager::Default());
    }
    void TearDown() override {
        // The app shuts down while the driver still exists, and the driver goes before the base
        // fixture whose loop and clock it was given.
        App().Shutdown();
        driver_.reset();
        EngineTest::TearDown();
    }
    struct Splash {
        Engine::GameObject* canvas = nullptr;
        UIImageDisplaySequencer* sequencer = nullptr;
        CallRecorder* recorder = nullptr;
    };
    // A canvas over the whole screen; `beneath` is made first (drawn under the splash), then the
    // background and the picture, each stretched over the canvas.
    Splash Make(const Config::FlashImageSetting& settings, float backgroundFade,
                const std::function<void(Engine::GameObject& canvas)>& beneath = {}) {
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        if (beneath) beneath(canvas);
        auto stretched = [&canvas](const char* name) -> Engine::Image& {
            Engine::GameObject& go = Engine::GameObject::Create(name, canvas);
            go.AddComponent<Engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
            return go.AddComponent<Engine::Image>();
        };
        Engine::Image& background = stretched("Back");
        Engine::Image& image = stretched("Splash");
        // Both components sit on the canvas object and the pictures are its children, so
        // destroying the canvas ends the whole splash and leaves the pointers in this struct
        // dangling.
        Splash made{&canvas, &canvas.AddComponent<UIImageDisplaySequencer>(), &canvas.AddComponent<CallRecorder>()};
        made.sequencer->img = &image;
        made.sequencer->imgBackground = &background;
        made.sequencer->fadeOutDurationOnFinish = backgroundFade;
        // The tests call Begin themselves, so that the starting moment is known and no extra run
        // is counted.
        made.sequencer->playOnStart = false;
        // Only the address is kept, so the caller's settings must live until the canvas is
        // destroyed.
        made.sequencer->settings = &settings;
        made.sequencer->onFinish = CallOn(*made.recorder, "Finish");
        return made;
    }
    static Config::FlashImageSetting Durations(const std::vector<float>& durations) {
        Config::FlashImageSetting settings;
        // One image path serves for each entry, since the tests depend only on how many pictures
        // there are and how long they last.
        for (float d : durations) settings.Settings.push_back({"splash/none", d});
        return settings;
    }
    // Runs a splash of these durations; the time onFinish was raised (negative: never).
    double Run(const std::vector<float>& durations, float backgroundFade) {
        const Config::FlashImageSetting settings = Durations(durations);
        Splash splash = Make(settings, backgroundFade);
        const double begun = Clock().ScaledTime();
        splash.sequencer->Begin();
        // Allows 2 s for each picture plus half a second to spare: three pictures with a fade of
        // 0.5 get 0.2 + 0.5 + 6 + 0.5 = 7.2 s in steps of 0.05. The 2 is fixed, so a case with
        // longer pictures needs a larger allowance here.
        Frames(static_cast<int>((0.2 + backgroundFade + 2 * durations.size() + 0.5) / 0.05), 0.05);
        const double finished = splash.recorder->times.empty() ? -1 : splash.recorder->times.front() - begun;
        Engine::Destroy(*splash.canvas);
        Frame();
        return finished;
    }
    std::unique_ptr<Engine::TweenDriver> driver_;
};

TEST_F(SplashTest, FinishesAfterThePauseThePicturesAndTheBackgroundFade) {
    struct Case {
        const char* name;
        std::vector<float> durations;
        float fade;
        double finish;
    };
    // The finish is the sum of the pictures, the fade and a pause of 0.1 s: 6 + 0.5 + 0.1 = 6.6,
    // and 0.5 + 0.1 = 0.6 with no picture. The tolerance below is one frame step of 0.05 and a
    // little for rounding.
    const Case cases[] = {
        {"three pictures of 2 s", {2, 2, 2}, 0.5f, 6.6},
        {"no picture", {}, 0.5f, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Run(c.durations, c.fade), c.finish, 0.051);
    }
}

// The splash lies above the menu it hands over to: while it plays it holds the screen, and
// once its pictures have faded out they take no tap, so the menu beneath answers.
TEST_F(SplashTest, TheFadedOutPicturesLetTapsReachWhatLiesBeneath) {
    const Config::FlashImageSetting settings = Durations({1});
    int clicks = 0;
    Engine::GameObject* menu = nullptr;
    Splash splash = Make(settings, 0.5f, [&](Engine::GameObject& canvas) {
        menu = &Engine::GameObject::Create("Menu", canvas);
        menu->AddComponent<Engine::RectTransform>().SetSizeDelta({400, 200});
        menu->AddComponent<Engine::Image>();
        menu->AddComponent<Engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    });
    Engine::Testing::PointerDriver pointer;
    // A tap after `seconds` more of the splash (a second Begin first when `again`).
    struct Step {
        const char* when;
        bool again;
        double seconds;
        // Running totals since the first Begin, not counts for the single step.
        int clicks;
        std::size_t finished;
    };
    // One run lasts 0.1 + 1 + 0.5 = 1.6 s, so the first three taps fall at 0.6, 1.2 and 1.8 s. The
    // third Begin comes 0.6 s into the second run and does not cancel it: at the next tap the
    // second is 1.8 s old and has finished, while the third, at 1.2 s, still blocks the menu.
    // Hence two finishes but still one click.
    const Step steps[] = {
        {"while the picture shows", false, 0.6, 0, 0},
        {"while the background fades", false, 0.6, 0, 0},
        {"once the splash has ended", false, 0.6, 1, 1},
        {"while a second splash shows its picture", true, 0.6, 1, 1},
        {"while a third, begun before the second ended, still plays", true, 1.2, 1, 2},
        {"once the third has ended", false, 0.6, 2, 3},
    };
    splash.sequencer->Begin();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        if (step.again) splash.sequencer->Begin();
        // Adding 0.5 rounds to the nearest frame; 0.6 / 0.05 can come out just under 12 and would
        // be cut to 11.
        Frames(static_cast<int>(step.seconds / 0.05 + 0.5), 0.05);
        pointer.Tap(*menu);
        EXPECT_EQ(clicks, step.clicks);
        EXPECT_EQ(splash.recorder->times.size(), step.finished);
    }
    Engine::Destroy(*splash.canvas);
    Frame();
}

class StartMenuTest : public Installers::Testing::SceneFixture {};

TEST_F(StartMenuTest, CountsUpNeverDownAndActivatesAtAHundred) {
    ASSERT_TRUE(files_->SetBuildList({"testdata/scenes/A.json", "testdata/scenes/B.json"}).Ok());
    LoadFirst("A");
    Engine::GameObject& menu = Engine::GameObject::Create("Menu");
    // Loading B alone unloads A; without this the menu, its loader and the recorder would go with
    // it before the values are checked.
    Engine::DontDestroyOnLoad(menu);
    auto& recorder = menu.AddComponent<CallRecorder>();
    auto& loader = menu.AddComponent<StartMenu::SceneLoader>();
    loader.OnProgressChanged = CallOn(recorder, "Value", true);
    loader.LoadScene("B");
    // The limit turns a load that never completes into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 400 && LoadedNames() != std::vector<std::string>{"B"}; ++i) Frame();
    ASSERT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
    ASSERT_FALSE(recorder.values.empty());
    EXPECT_EQ(recorder.values.front(), 0);
    EXPECT_EQ(recorder.values.back(), 100);
    for (std::size_t i = 1; i < recorder.values.size(); ++i) {
        const float step = recorder.values[i] - recorder.values[i - 1];
        EXPECT_GE(step, 1) << i;
        // Judged by the value before the step, because a step from 89 may still be as large as 3
        // and land on 92.
        if (recorder.values[i - 1] >= 90) {
            EXPECT_EQ(step, 1) << i;
        }
        // A must still be the only scene even when 100 is reported, as activation is allowed only
        // after that value has gone out.
        EXPECT_EQ(recorder.scenesAtValue[i], std::vector<std::string>{"A"}) << "activated before 100";
    }
    Engine::Destroy(menu);
}

TEST_F(StartMenuTest, LabelsShowTruncatedPercentagesAndTheChannel) {
    Engine::GameObject& label = Engine::GameObject::Create("Label");
    label.AddComponent<Engine::RectTransform>();
    auto& text = label.AddComponent<Engine::Text>();
    auto& progress = label.AddComponent<StartMenu::UIIntProgressText>();
    progress.txtProgress = &text;
    // 99.9 tells truncation from rounding: rounding would show 100 before the load is done.
    for (auto [value, shown] : std::vector<std::pair<float, const char*>>{{99.9f, "99"}, {0.4f, "0"}, {100, "100"}}) {
        progress.SetValue(value);
        EXPECT_EQ(text.GetText(), shown);
    }

    Config::ChannelSettings channel;
    Config::ChannelConfig entry;
    entry.Name = "TapTap";
    channel.Configs.push_back(entry);
    Config::BuildInfo build;
    build.BundleVersion = "12";
    build.LastBuildTime = "2026-07-01 09:00";
    auto& version = label.AddComponent<Version::UIVersionInfo>();
    // The other two labels stay unassigned, so this also covers Start with missing text
    // references.
    version.txtChannelInfo = &text;
    version.Construct(&build, channel);
    // The label is filled in by Start, which this frame runs; Construct has to come first.
    Frame();
    EXPECT_EQ(text.GetText(), "TapTap(正式包)");
    Engine::Destroy(label);
}

}  // namespace
}  // namespace Brevant::UI::BeginGame
