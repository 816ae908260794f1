/*
 * Exercises the sound and music components through taps, activation and frames, and judges them by
 * what the headless mixer recorded. Each test builds an inactive object with MakeWidget, adds and
 * fills in the components, then calls Show, so they are complete before they first become active.
 * Sound effects are read through Started, which empties the history, so an expectation covers only
 * what happened since the previous read. Music is checked by what is playing at that moment.
 */
#include "ui/audio/PlayAudio.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/widgets/ToggleBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "ui/testing/AudioProject.h"

namespace Brevant::UI::PlayAudio {
namespace {

using Engine::Testing::MakeAudioClip;

// GoogleTest builds a new fixture for each test, so changes to these records do not carry over.
// The components are given the records' addresses, which is why the records are members and not
// locals of SetUp.
class PlayAudioTest : public Testing::AudioProjectTest {
protected:
    void SetUp() override {
        AudioProjectTest::SetUp();
        clips["sfx/click"] = MakeAudioClip("click", 0.5);
        clips["sfx/off"] = MakeAudioClip("off", 0.5);
        clips["music/rainy_night"] = MakeAudioClip("rainy_night", 20);
        click.Id = 115002001, click.Name = "点击", click.AudioClip = "sfx/click";
        off.Id = 115002002, off.Name = "关", off.AudioClip = "sfx/off";
        // No clip is registered under "sfx/none", so this is a filled-in record whose clip cannot
        // be found.
        noClip.Id = 115002003, noClip.Name = "空", noClip.AudioClip = "sfx/none";
        rain.Id = 115001001, rain.Name = "雨夜", rain.AudioClip = "music/rainy_night";
        silentMusic.Id = 115001002, silentMusic.Name = "雨夜", silentMusic.AudioClip = "";
    }

    // An inactive tappable object; Show() injects and activates it as a template copy is.
    Engine::GameObject& MakeWidget(const std::string& name) {
        Engine::GameObject& go = Make(name, {200, 200}).GetGameObject();
        // Switched off before any component is added, so a test can still set fields without the
        // component starting on half its settings.
        go.SetActive(false);
        go.AddComponent<Engine::Image>();
        return go;
    }
    void Show(Engine::GameObject& go) {
        // Injection must precede activation, because the components may need their dependencies as
        // soon as they become active.
        Project().InjectGameObject(go);
        go.SetActive(true);
        UpdateUi();
    }
    // Clip names started since the last call.
    std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& e : Mixer().History())
            if (e.kind == Engine::HeadlessMixer::EventKind::Started) names.push_back(e.clip);
        // Clears the whole history, not just the Started entries. A second call straight after the
        // first returns an empty list.
        Mixer().ClearHistory();
        return names;
    }

    Config::EffectConfig click, off, noClip;
    Config::MusicConfig rain, silentMusic;
    Engine::Testing::PointerDriver pointer;
};

// The history is read after each tap, so the two single-entry lists prove one sound per tap,
// neither missed nor doubled. EffectName follows the record and falls back to a placeholder text
// when none is set.
TEST_F(PlayAudioTest, AButtonClickPlaysItsSoundBesideTheButtonsOtherListeners) {
    Engine::GameObject& go = MakeWidget("Icon");
    Engine::Button& button = go.AddComponent<Engine::Button>();
    int clicked = 0;
    button.onClick.AddListener([&] { ++clicked; });
    ButtonPlayEffect& effect = go.AddComponent<ButtonPlayEffect>();  // btnTarget unset: this object's button
    effect.effectConfig.SetTarget(&click);
    Show(go);
    pointer.Tap(go);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Started(), (std::vector<std::string>{"click"}));
    pointer.Tap(go);
    EXPECT_EQ(Started(), (std::vector<std::string>{"click"}));
    EXPECT_EQ(effect.EffectName(), "点击");
    effect.effectConfig.SetTarget(nullptr);
    EXPECT_EQ(effect.EffectName(), "请配置音效");
}

// The sound a toggle makes one frame after the tap, by its kind and its settings.
TEST_F(PlayAudioTest, ATogglePlaysTheOffSoundOnlyWhenSwitchedOffWithOneCustomised) {
    enum class Kind { Engine, Base, Widget };
    struct Case {
        Kind kind;
        bool startsOn, customised;
        const Config::EffectConfig* offEffect;
        std::vector<std::string> heard;
    };
    // The tap flips startsOn. In the second case the toggle goes from on to off with customised
    // set, so "off" is heard; in the third the same flip without customised gives "click". The
    // fourth has no off record and expects silence, not a fallback to "click".
    const std::vector<Case> cases = {
        {Kind::Engine, false, true, &off, {"click"}},   // switched on
        {Kind::Engine, true, true, &off, {"off"}},      // switched off, customised
        {Kind::Engine, true, false, &off, {"click"}},   // switched off, not customised
        {Kind::Engine, true, true, nullptr, {}},        // customised without an off sound
        {Kind::Base, true, true, &off, {"off"}},        // the framework's toggle
        {Kind::Base, false, true, &off, {"click"}},
        {Kind::Widget, true, true, &off, {"off"}},      // the widget toggle
        {Kind::Widget, false, false, nullptr, {"click"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The trace takes n before the next line increments it, so a failure traced as 3 belongs
        // to the object "Toggle3".
        SCOPED_TRACE(n);
        Engine::GameObject& go = MakeWidget("Toggle" + std::to_string(n++));
        TogglePlayEffect* effect = nullptr;
        if (c.kind == Kind::Base) {
            go.AddComponent<TK::UI::Toggle::ToggleBase>().m_isOn = c.startsOn;
            effect = &go.AddComponent<TogglePlayEffect>();
        } else {
            go.AddComponent<Engine::Toggle>().SetIsOnWithoutNotify(c.startsOn);
            // Widget differs from Engine by its effect component, not by its toggle. Both effects
            // are handled through a TogglePlayEffect pointer, so the settings below apply to every
            // kind.
            effect = c.kind == Kind::Engine ? &go.AddComponent<TogglePlayEffect>() : &go.AddComponent<LeanTogglePlayEffect>();
        }
        effect->effectConfig.SetTarget(&click);
        effect->customizeToggleOffEffect = c.customised;
        effect->toggleOffEffect.SetTarget(c.offEffect);
        Show(go);
        // Throws away anything Show may have started, so only the tap is measured.
        Started();
        pointer.Tap(go);
        EXPECT_TRUE(Started().empty()) << "not before the toggle has taken the tap";
        Frame();
        EXPECT_EQ(Started(), c.heard);
        // Removed at once, so the next case runs without this toggle in the scene.
        Engine::DestroyImmediate(go);
    }
}

// The sound is due one frame after the tap, and disabling the component in between must cancel it.
// Running three frames also rules out a sound that is merely late.
TEST_F(PlayAudioTest, AToggleSoundDisabledInTheFrameOfTheTapPlaysNothing) {
    Engine::GameObject& go = MakeWidget("Toggle");
    go.AddComponent<Engine::Toggle>();
    TogglePlayEffect& effect = go.AddComponent<TogglePlayEffect>();
    effect.effectConfig.SetTarget(&click);
    EXPECT_EQ(effect.ToggleOffEffectName(), "请配置音效");
    Show(go);
    pointer.Tap(go);
    effect.SetEnabled(false);
    Frames(3);
    EXPECT_TRUE(Started().empty());
}

TEST_F(PlayAudioTest, ShownObjectsSoundEachTimeTheyAreShown) {
    Engine::GameObject& go = MakeWidget("Popup");
    go.AddComponent<AutoPlayEffect>().effectConfig.SetTarget(&click);
    go.AddComponent<AutoPlayEffectV2>().audioClip = "sfx/off";
    Show(go);
    go.SetActive(false);
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // Show and the two off-on pairs make three activations with two sounds each, hence six
    // entries. Within an activation the order is that in which the components were added.
    EXPECT_EQ(Started(), (std::vector<std::string>{"click", "off", "click", "off", "click", "off"}));

    // A record or a clip key that names no clip plays nothing.
    Engine::GameObject& quiet = MakeWidget("Quiet");
    quiet.AddComponent<AutoPlayEffect>().effectConfig.SetTarget(&noClip);
    quiet.AddComponent<AutoPlayEffectV2>().audioClip = "sfx/none";
    // This one has no record at all, the third way of having nothing to play.
    quiet.AddComponent<AutoPlayEffect>();
    Show(quiet);
    EXPECT_TRUE(Started().empty());
}

TEST_F(PlayAudioTest, MusicPlaysWhileShownAndAMusicRecordWithoutClipOnlyWarns) {
    Engine::GameObject& desktop = MakeWidget("Desktop");
    desktop.AddComponent<AutoPlayMusic>().musicConfig.SetTarget(&rain);
    Show(desktop);
    EXPECT_EQ(Mixer().CountPlaying("rainy_night"), 1u);

    Engine::GameObject& other = MakeWidget("Other");
    AutoPlayMusic& broken = other.AddComponent<AutoPlayMusic>();
    broken.musicConfig.SetTarget(&silentMusic);
    Show(other);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[AutoPlayMusic]雨夜没有配置音乐"));
    EXPECT_EQ(Mixer().CountPlaying("rainy_night"), 1u) << "the music goes on";
    // This object started no music, yet switching it off ends what desktop began. Desktop is still
    // active and does not start it again by itself, so it has to be switched off and on below.
    other.SetActive(false);
    EXPECT_EQ(Mixer().CountPlaying("rainy_night"), 0u) << "disabling stops the music all the same";

    desktop.SetActive(false);
    desktop.SetActive(true);
    EXPECT_EQ(Mixer().CountPlaying("rainy_night"), 1u);
    // No frame runs between the activation and this check, so a position of 0 shows a restart and
    // not a resumed clip.
    EXPECT_DOUBLE_EQ(Mixer().FindClip("rainy_night")->position, 0) << "from its start";
}

}  // namespace
}  // namespace Brevant::UI::PlayAudio
