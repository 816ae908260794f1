// The splash's timing and scaling, the start menu's counting percentage and labels.

#include <cmath>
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
#include "platform/ui/text/Text.h"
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
    std::vector<std::vector<std::string>> scenesAtValue;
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

const bool kInvokables = [] {
    Engine::RegisterInvokable<CallRecorder>("Finish", &CallRecorder::Finish);
    Engine::RegisterInvokable<CallRecorder>("Value", &CallRecorder::Value);
    return true;
}();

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
    const Case cases[] = {{1080, 800, 0.675f}, {1080, 400, 1}, {1080, 540, 1}, {1080, 0, 1}, {1080, -3, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SplashScale(c.canvas, c.image), c.scale) << c.image;
}

class SplashTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver_ = std::make_unique<Engine::TweenDriver>(App().Loop(), Clock(), Engine::TweenManager::Default());
    }
    void TearDown() override {
        App().Shutdown();
        driver_.reset();
        EngineTest::TearDown();
    }
    // Runs a splash of these durations; the time onFinish was raised (negative: never).
    double Run(const std::vector<float>& durations, float backgroundFade) {
        Config::FlashImageSetting settings;
        for (float d : durations) settings.Settings.push_back({"splash/none", d});
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& picture = Engine::GameObject::Create("Splash", canvas);
        picture.AddComponent<Engine::RectTransform>();
        auto& image = picture.AddComponent<Engine::Image>();
        Engine::GameObject& back = Engine::GameObject::Create("Back", canvas);
        back.AddComponent<Engine::RectTransform>();
        auto& background = back.AddComponent<Engine::Image>();
        auto& recorder = canvas.AddComponent<CallRecorder>();
        auto& splash = canvas.AddComponent<UIImageDisplaySequencer>();
        splash.img = &image;
        splash.imgBackground = &background;
        splash.fadeOutDurationOnFinish = backgroundFade;
        splash.playOnStart = false;
        splash.settings = &settings;
        splash.onFinish = CallOn(recorder, "Finish");
        const double begun = Clock().ScaledTime();
        splash.Begin();
        Frames(static_cast<int>((0.2 + backgroundFade + 2 * durations.size() + 0.5) / 0.05), 0.05);
        const double finished = recorder.times.empty() ? -1 : recorder.times.front() - begun;
        Engine::Destroy(canvas);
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
    const Case cases[] = {
        {"three pictures of 2 s", {2, 2, 2}, 0.5f, 6.6},
        {"no picture", {}, 0.5f, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Run(c.durations, c.fade), c.finish, 0.051);
    }
}

class StartMenuTest : public Installers::Testing::SceneFixture {};

TEST_F(StartMenuTest, CountsUpNeverDownAndActivatesAtAHundred) {
    ASSERT_TRUE(files_->SetBuildList({"testdata/scenes/A.json", "testdata/scenes/B.json"}).Ok());
    LoadFirst("A");
    Engine::GameObject& menu = Engine::GameObject::Create("Menu");
    Engine::DontDestroyOnLoad(menu);
    auto& recorder = menu.AddComponent<CallRecorder>();
    auto& loader = menu.AddComponent<StartMenu::SceneLoader>();
    loader.OnProgressChanged = CallOn(recorder, "Value", true);
    loader.LoadScene("B");
    for (int i = 0; i < 400 && LoadedNames() != std::vector<std::string>{"B"}; ++i) Frame();
    ASSERT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
    ASSERT_FALSE(recorder.values.empty());
    EXPECT_EQ(recorder.values.front(), 0);
    EXPECT_EQ(recorder.values.back(), 100);
    for (std::size_t i = 1; i < recorder.values.size(); ++i) {
        const float step = recorder.values[i] - recorder.values[i - 1];
        EXPECT_GE(step, 1) << i;
        if (recorder.values[i - 1] >= 90) {
            EXPECT_EQ(step, 1) << i;
        }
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
    version.txtChannelInfo = &text;
    version.Construct(&build, channel);
    Frame();
    EXPECT_EQ(text.GetText(), "TapTap(正式包)");
    Engine::Destroy(label);
}

}  // namespace
}  // namespace Brevant::UI::BeginGame
