// The messenger's theme components over the one shared theme value: the rows of the current
// theme apply in order (the last wins), a second Set of the same theme notifies nobody, a
// component enabled after a switch shows the current theme, and a reply setting without a row
// for the theme gives black with its warning.

#include "ui/vornchat/Theme.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "logic/app/VornChatAppTheme.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/Container.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace Brevant::UI::VornChat::Theme {
namespace {

using Defined::VornChatTheme;
constexpr Engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The fixture owns the theme value and binds it by address, so a Set in a test reaches the same
// object the components subscribed to.
class ThemeTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        container.Bind<ThemeGetter>().FromInstance(&theme);
        container.Start();
    }
    void TearDown() override {
        // The objects go while theme is still alive, because their components unsubscribe through
        // a pointer to it when disabled or destroyed.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        EngineTest::TearDown();
    }
    Engine::GameObject& Make(const char* name, bool active = false) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        made.push_back(&go);
        // Switched off before the caller adds components, so that none is enabled while its rows
        // and getter are still missing.
        go.SetActive(active);
        return go;
    }
    void Enable(Engine::GameObject& go) {
        // Injection comes before activation: enabled without a getter, a setting would show the
        // Normal rows and follow no later change.
        container.InjectGameObject(go);
        go.SetActive(true);
    }
    BusinessLogic::App::Theme::VornChatAppTheme theme;
    Engine::Container container;
    std::vector<Engine::GameObject*> made;
};

// One scene holds all four row settings and passes through four phases: first enabling, a switch,
// a repeated Set, and a switch while disabled. Nothing is Set before the first checks, so they
// rely on the value starting as Normal.
TEST_F(ThemeTest, EveryEnabledComponentFollowsTheCurrentTheme) {
    using Rows = UIVornChatThemeGraphicColorSetting::ThemeColor;
    // Colour: two Anonymous rows, the last wins; an object switched by theme; a visible setting.
    Engine::GameObject& coloured = Make("Coloured");
    // The Image is the Graphic that the colour setting looks up in its Awake.
    coloured.AddComponent<Engine::Image>();
    auto& colour = coloured.AddComponent<UIVornChatThemeGraphicColorSetting>();
    colour.themeColorList = {Rows{VornChatTheme::Normal, kRed}, Rows{VornChatTheme::Anonymous, kGreen},
                             Rows{VornChatTheme::Anonymous, kBlue}};
    // Mask starts active, so the false in the Normal row makes a change that can be checked.
    Engine::GameObject& mask = Make("Mask", true);
    Engine::GameObject& switcher = Make("Switcher");
    auto& active = switcher.AddComponent<UIVornChatThemeGameObjectActiveSetting>();
    using Entry = UIVornChatThemeGameObjectActiveSetting::GameObjectActive;
    active.themeOfGameObjectActiveList = {{VornChatTheme::Normal, {Entry{Engine::Ref<Engine::GameObject>(&mask), false}}},
                                          {VornChatTheme::Anonymous, {Entry{Engine::Ref<Engine::GameObject>(&mask), true}}}};
    Engine::GameObject& badge = Make("Badge");
    // These rows switch the very object that carries the setting, so under Normal the component
    // turns itself off.
    badge.AddComponent<UIVornChatThemeVisibleSetting>().themeVisibleSpriteList = {{VornChatTheme::Normal, false},
                                                                                  {VornChatTheme::Anonymous, true}};
    // Pictures: the image takes the picture of its theme's row.
    Engine::GameObject& pictured = Make("Pictured");
    auto& image = pictured.AddComponent<Engine::Image>();
    auto& sprites = pictured.AddComponent<UIVornChatThemeSpriteSetting>();
    Engine::GameObject& normalPicture = Make("NormalPicture");
    Engine::GameObject& anonymousPicture = Make("AnonymousPicture");
    auto& normalSource = normalPicture.AddComponent<Engine::Image>();
    auto& anonymousSource = anonymousPicture.AddComponent<Engine::Image>();
    // Each source gets a sprite of its own, so the comparisons below can tell which row was used.
    normalSource.SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(4, 4)));
    anonymousSource.SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(4, 4)));
    sprites.themeSpriteList = {{VornChatTheme::Normal, Engine::Ref<Engine::Image>(&normalSource)},
                               {VornChatTheme::Anonymous, Engine::Ref<Engine::Image>(&anonymousSource)}};

    for (Engine::GameObject* go : {&coloured, &switcher, &badge, &pictured}) Enable(*go);
    Frame();
    EXPECT_EQ(coloured.GetComponent<Engine::Image>()->GetColor(), kRed);
    EXPECT_FALSE(mask.ActiveSelf());
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_EQ(image.GetSprite(), normalSource.GetSprite());

    // No frame passes between Set and the checks, so the subscribers have to be called within Set
    // itself.
    theme.Set(VornChatTheme::Anonymous);
    EXPECT_EQ(coloured.GetComponent<Engine::Image>()->GetColor(), kBlue) << "the last row of the theme wins";
    EXPECT_TRUE(mask.ActiveSelf());
    EXPECT_TRUE(badge.ActiveSelf()) << "a visible setting comes back although its own rows hid it";
    EXPECT_EQ(image.GetSprite(), anonymousSource.GetSprite());

    // A second Set of the same theme notifies nobody: a colour changed meanwhile stays.
    coloured.GetComponent<Engine::Image>()->SetColor(kRed);
    // Two independent signs of silence: this counter stays at 0, and the red set by hand would
    // turn blue again if the rows were applied.
    int heard = 0;
    const auto id = theme.Subscribe([&](VornChatTheme) { ++heard; });
    theme.Set(VornChatTheme::Anonymous);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(coloured.GetComponent<Engine::Image>()->GetColor(), kRed);
    // The lambda refers to the local counter, so it is removed before the theme is set again
    // below.
    theme.Unsubscribe(id);

    // Disabled components stop following; enabled again they show the current theme at once.
    coloured.SetActive(false);
    theme.Set(VornChatTheme::Normal);
    EXPECT_EQ(coloured.GetComponent<Engine::Image>()->GetColor(), kRed);
    // Coloured is off and keeps its red through this switch; enabling it later applies green, then
    // blue, and blue stays.
    theme.Set(VornChatTheme::Anonymous);
    Engine::GameObject& late = Make("Late");
    late.AddComponent<Engine::Image>();
    // Late is enabled after the last Set and so hears no change: its green can only come from the
    // refresh in OnEnable.
    late.AddComponent<UIVornChatThemeGraphicColorSetting>().themeColorList = {Rows{VornChatTheme::Anonymous, kGreen}};
    Enable(late);
    coloured.SetActive(true);
    EXPECT_EQ(late.GetComponent<Engine::Image>()->GetColor(), kGreen);
    EXPECT_EQ(coloured.GetComponent<Engine::Image>()->GetColor(), kBlue);
}

// Two Normal rows and none for Anonymous cover both outcomes: red is the first of the pair, and
// after the switch no row matches.
TEST_F(ThemeTest, TheReplySettingGivesTheNameColourOfTheThemeOrBlack) {
    Engine::GameObject& go = Make("Replies", true);
    auto& setting = go.AddComponent<UIVornChatThemeTimelineReplySetting>();
    setting.settings = {{VornChatTheme::Normal, kRed}, {VornChatTheme::Normal, kGreen}};
    // Injecting an object that is already active is enough here, because the reply setting
    // subscribes to nothing and reads the getter at each call.
    container.InjectGameObject(go);
    // Capturing starts before the lookups, so the warning from the second one falls within it.
    Engine::Testing::LogCapture log;
    EXPECT_EQ(setting.GetContactNameColor(), kRed) << "the first row of the theme";
    theme.Set(VornChatTheme::Anonymous);
    EXPECT_EQ(setting.GetContactNameColor(), Engine::Color::Black());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[UIVornChatThemeTimelineReplySetting]Failed to find setting for theme[Anonymous]"));
}

}  // namespace
}  // namespace Brevant::UI::VornChat::Theme
