// The developer components of the game scene over the real game: their buttons in the console's
// panel, each button over the real services, and a tester's run through the panel by taps.

#if GAME_DEVELOPER_BUILD

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/ConfigFileTools.h"
#include "debug/DebugConsole.h"
#include "debug/EditorDebugTools.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/Inventory.h"
#include "logic/cipher/CipherSettings.h"
#include "logic/cipher/EncryptUtility.h"
#include "logic/contact/ItemContact.h"
#include "logic/customreward/CustomRewardExchanger.h"
#include "logic/detective/ItemDetective.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/timer/ITimer.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/InputField.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TransitionPlayer.h"
#include "startup/testing/DebugPanelTaps.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/TipUiDialogs.h"

namespace Brevant::Installers {
namespace {

namespace fs = std::filesystem;
using namespace Brevant::EditorOnly;
using UI::Debugging::DebugConsole;
using Contact = BusinessLogic::VornChat::Contact::ItemContact;
using Engine::Color32;

// These ids must exist in the sample content. kZhou is the contact that Property() reads, that the
// detective is sent to investigate and whose message red dot is marked.
constexpr std::int32_t kCoins = 108001002, kBatteries = 108002001, kZhou = 102001001;

// The order counts on both levels: the first test compares the categories and the labels inside
// each one as sequences, which is why this is a vector of pairs and not a map. A new component or
// button has to be entered here at the place where the panel lists it.
const std::vector<std::pair<std::string, std::vector<std::string>>> kButtons = {
    {"AddColorTransitionTool", {"AddColorTransitions", "ClearTransitions", "RemoveSelf"}},
    {"AudioSwitchDebugger", {"MuteMusic", "UnmuteMusic", "MuteEffect", "UnmuteEffect"}},
    {"ContactPropertyDebugger", {"UpdateProperty"}},
    {"TweenTest", {"DoFade", "DoShake"}},
    {"ItemManager", {"AcquireItems", "PrintItems"}},
    {"PlayDialogueTreeAtEditor", {"PlayAsMemory", "PlayAsSchedule"}},
    {"RedDotControlPanel",
     {"MarkTimelineRead", "MarkContactRead", "MarkMessageRead", "MarkScheduleRead", "MarkMemoryRead", "MarkDetectiveRead",
      "PrintState"}},
    {"RedDotDebugger", {"Query", "QueryAll"}},
    {"RunCommandInEditor", {"Execute"}},
    {"TestNewbieGuide", {"TestTimelineReply", "TestFollowAnonymously", "TestAppointDetective", "TestInvestigationProgress"}},
    {"UiDialogDebugger", {"Launch", "Hide"}},
    {"UserSessionDebugger",
     {"ShowUserAgreement", "ShowLoginByPhone", "ShowRegisterByPhone", "ResetPassword", "UnderageTip", "DebugRealNameAuth"}},
    {"RemoteConfigEncryptor", {"Encrypt", "Decrypt"}},
};

// A test normally calls Open(), then SwitchOn(), and then reaches a button in one of two ways:
// Registry().Press() runs it directly by category and label, while TapOption() goes through the
// panel with pointer input. The last test opens its own session instead, because it needs other
// options and switches the console on through the game's dialogs.
class EditorDebugToolsTest : public Testing::ScreenTest {
protected:
    // The checks here are EXPECT and not ASSERT because the function returns a value, which the
    // ASSERT macros do not allow. The game is therefore returned even when the desktop did not
    // appear in time.
    Testing::GameSession& Open() {
        Testing::GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        EXPECT_TRUE(game.RunUntil([&] { return Engine::FindObjectOfType<UI::App::Desktop>() != nullptr; }, 600));
        // The handler writes into the fixture, so the connection is kept in a member beside the
        // lists. A tip adds its text as well as its object name; a tip without a text component
        // adds an empty string, so that it still counts as a tip.
        shown_ = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (TK::GameBase::UiDialog* dialog = s.Dialog.Get()) {
                shownDialogs_.push_back(dialog->GetGameObject().GetName());
                if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(dialog))
                    tips_.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
            }
        });
        return game;
    }
    static DebugConsole& Console(Testing::GameSession& game) { return game.Resolve<DebugConsole>(); }
    static Engine::DebugOptionsRegistry& Registry(Testing::GameSession& game) { return Console(game).Registry(); }
    // This does in one call what a tester does with the access code in the redeem dialog. The two
    // frames give the console time to come up before a test asks for its options.
    void SwitchOn(Testing::GameSession& game) {
        ASSERT_TRUE(game.Resolve<BusinessLogic::CustomReward::CustomRewardExchanger>().TryToExchange(
            game.Resolve<std::int32_t>("DebugConsoleId"), 1));
        game.Frames(2);
    }
    // A missing component throws, which GoogleTest reports as a failure of the running test, so
    // callers can use the reference without a check of their own.
    template <class T>
    static T& Tool() {
        T* tool = Engine::FindObjectOfType<T>();
        if (!tool) throw std::runtime_error("no developer component in the game scene");
        return *tool;
    }
    // An object that exists but is inactive counts as not showing, so this turns false for a
    // dialog that was hidden and kept. The object must also carry a UiDialog, so another object of
    // the same name does not pass.
    static bool Showing(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object && object->ActiveInHierarchy() && object->GetComponent<TK::GameBase::UiDialog>();
    }
    // Returns -1 when the contact is not in the inventory, so callers clamp the value to 0 before
    // they add an expected change.
    static std::int32_t Property(Testing::GameSession& game, Defined::ContactPropertyType type) {
        auto* contact = game.Inventory().GetItem<Contact>(kZhou);
        return contact ? contact->QueryPropertyValue(type) : -1;
    }

    // Through the console's trigger and panel, as a tester taps: the panel opened, its column
    // dragged until the option's row shows, then the row's button.
    Engine::DebugOptionsPanel& OpenPanel(Testing::GameSession& game) {
        Engine::DebugOptionsPanel* panel = Console(game).Host()->Panel();
        // The trigger is tapped only while the panel is closed. That makes the call usable just to
        // fetch the panel, as in OpenPanel(game).Close() after a tapped option. The console must
        // be on already, since its host is read without a check.
        if (!panel->IsOpen()) {
            Tap(Console(game).Host()->Trigger());
            game.Frames(2);
        }
        return *panel;
    }
    void TapOption(Testing::GameSession& game, const std::string& category, const std::string& label) {
        Engine::DebugOptionsPanel& panel = OpenPanel(game);
        // The assertion leaves only this helper when the row cannot be reached; the calling test
        // goes on, and its message names the row. The frame afterwards lets the press take effect
        // before the caller looks at the result.
        ASSERT_TRUE(Testing::TapDebugOption(panel, category, label, drag_)) << category << "/" << label;
        game.Frames(1);
    }

    std::vector<std::string> shownDialogs_;
    // Tests clear this list right before a press, so that whatever it holds afterwards came from
    // that press.
    std::vector<std::string> tips_;
    // Declared after the lists its handler fills, so it is destroyed before them.
    Engine::SignalConnection shown_;
    Engine::Testing::PointerDriver drag_;
};

// Nothing until the console is on; then every component's buttons under its class name, in order,
// after the console's own options; a component removed takes its buttons with it.
TEST_F(EditorDebugToolsTest, EachComponentAddsItsButtonsUnderItsClassNameOnceTheConsoleIsOn) {
    Testing::GameSession& game = Open();
    game.Frames(2);
    // The same registry is asked before and after switching on, so the options found later can be
    // put down to the switch and not to the scene having loaded.
    for (const auto& [category, labels] : kButtons) EXPECT_TRUE(Registry(game).OptionsIn(category).empty()) << category;

    SwitchOn(game);
    std::vector<std::string> categories = Registry(game).Categories();
    ASSERT_GE(categories.size(), kButtons.size());
    // Keeps the last 13 categories, one for each entry of kButtons, and drops the console's own in
    // front of them: with 16 categories the first 3 go. The size check above keeps the start of
    // the erased range from passing its end.
    categories.erase(categories.begin(), categories.end() - static_cast<std::ptrdiff_t>(kButtons.size()));
    std::vector<std::string> expected;
    for (const auto& [category, labels] : kButtons) expected.push_back(category);
    EXPECT_EQ(categories, expected) << "after the console's own, in the template's order";
    for (const auto& [category, labels] : kButtons) {
        SCOPED_TRACE(category);
        std::vector<std::string> shown;
        for (const Engine::DebugOption* option : Registry(game).OptionsIn(category)) {
            EXPECT_EQ(option->kind, Engine::DebugOptionKind::Action);
            shown.push_back(option->label);
        }
        EXPECT_EQ(shown, labels);
    }

    Engine::DebugOptionsPanel& panel = OpenPanel(game);
    game.Frames(2);
    // The registry holding the options does not show that rows were built from them, so the panel
    // is asked separately, after two frames for it to fill.
    const std::vector<std::string> onScreen = panel.ShownCategories();
    for (const auto& [category, labels] : kButtons)
        EXPECT_NE(std::find(onScreen.begin(), onScreen.end(), category), onScreen.end()) << category;
    ASSERT_TRUE(Testing::DragDebugOptionIntoView(panel, "RedDotControlPanel", "MarkMessageRead", drag_));
    Screenshot("editor-tools-panel");

    // The component removes itself, and its options must have left the registry by the next frame.
    // The panel is checked two frames later, when it has had time to rebuild its rows. The
    // neighbouring AudioSwitchDebugger row must survive, which shows that only the one category
    // went.
    TapOption(game, "AddColorTransitionTool", "RemoveSelf");
    EXPECT_EQ(Engine::FindObjectOfType<AddColorTransitionTool>(), nullptr);
    EXPECT_TRUE(Registry(game).OptionsIn("AddColorTransitionTool").empty());
    game.Frames(2);
    EXPECT_EQ(panel.ControlOf("AddColorTransitionTool", "AddColorTransitions"), nullptr) << "gone from the panel";
    EXPECT_NE(panel.ControlOf("AudioSwitchDebugger", "MuteMusic"), nullptr);
}

// The sample panel's graphics go to their colour times the ratio with alpha 1; a second run adds a
// second set; clearing removes both.
TEST_F(EditorDebugToolsTest, ColourTransitionsTakeEachGraphicToTheRatioOfItsColour) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    AddColorTransitionTool& tool = Tool<AddColorTransitionTool>();
    Engine::GameObject* sample = tool.goGraphicRoot.Get();
    ASSERT_NE(sample, nullptr);
    sample->GetParent()->SetActive(true);  // the sample's canvas is authored hidden
    game.Frames(2);
    const std::vector<Engine::Graphic*> graphics = sample->GetComponentsInChildren<Engine::Graphic>();
    ASSERT_EQ(graphics.size(), 3u) << "the panel, its swatch and its label";
    std::vector<Engine::Color> before;
    // The colours are taken before the press, because the expected end values are computed from
    // them. The index i ties each colour to its graphic in both vectors.
    for (Engine::Graphic* g : graphics) before.push_back(g->GetColor());
    Engine::GameObject& swatch = *sample->FindByPath("Swatch");
    Screenshot("color-sample-before");
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(swatch)), Color32{0x3C, 0x6F, 0xF0, 255}));

    TapOption(game, "AddColorTransitionTool", "AddColorTransitions");
    // The players sit on the tool's own object and not on the graphics they recolour, one for each
    // graphic, so they are counted there.
    EXPECT_EQ(tool.GetGameObject().GetComponents<Engine::TransitionPlayer>().size(), graphics.size());
    // The panel is closed before the pixels are read, so that it does not lie over the sample. One
    // second in steps of 1/60 then lets the transitions run to their end.
    OpenPanel(game).Close();
    game.Seconds(1, 1.0 / 60);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        SCOPED_TRACE(graphics[i]->GetGameObject().GetName());
        const Engine::Color c = graphics[i]->GetColor();
        // The factor 0.5 is the ratio the component has in the scene; the test does not set it, so
        // a change there has to be followed here.
        EXPECT_NEAR(c.r, before[i].r * 0.5f, 1e-4);
        EXPECT_NEAR(c.g, before[i].g * 0.5f, 1e-4);
        EXPECT_NEAR(c.b, before[i].b * 0.5f, 1e-4);
        EXPECT_FLOAT_EQ(c.a, 1);
    }
    game.Frames(2);
    Screenshot("color-sample-after");
    // Half of 3C 6F F0 is 30, 55.5 and 120, which is 1E 38 78 once the middle value is rounded up.
    // The tolerance of 2 takes in the rounding in the blend and the renderer.
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(swatch)), Color32{0x1E, 0x38, 0x78, 255}, 2));
    // The point 420 along x from the sample's centre lies on the bare panel. White halves to
    // 127.5, hence 0x80.
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(*sample) + Engine::Vector2{420, 0}), Color32{0x80, 0x80, 0x80, 255}, 2))
        << "the white panel at half";

    // The finished players of the first press are still on the object, so the second press brings
    // the count from 3 to 6. Nothing clears them until ClearTransitions is pressed.
    ASSERT_TRUE(Registry(game).Press("AddColorTransitionTool", "AddColorTransitions"));
    EXPECT_EQ(tool.GetGameObject().GetComponents<Engine::TransitionPlayer>().size(), 2 * graphics.size());
    ASSERT_TRUE(Registry(game).Press("AddColorTransitionTool", "ClearTransitions"));
    EXPECT_TRUE(tool.GetGameObject().GetComponents<Engine::TransitionPlayer>().empty());
    sample->GetParent()->SetActive(false);
}

TEST_F(EditorDebugToolsTest, AudioSwitchesAndTweensAndTreesOverTheirServices) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    Engine::DebugOptionsRegistry& registry = Registry(game);

    auto& audio = game.Resolve<UI::AudioManager::IAudioController>();
    struct AudioCase {
        const char* button;
        bool musicMuted, effectMuted;
    };
    // The cases build on each other and must stay in this order, starting with both switches
    // unmuted. The muted pair (music, effect) goes to (true, false), (true, true), (false, true)
    // and (false, false), so each step also shows that the other switch was left alone.
    for (const AudioCase& c : {AudioCase{"MuteMusic", true, false}, AudioCase{"MuteEffect", true, true},
                               AudioCase{"UnmuteMusic", false, true}, AudioCase{"UnmuteEffect", false, false}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(registry.Press("AudioSwitchDebugger", c.button));
        EXPECT_EQ(audio.IsMusicMuted(), c.musicMuted);
        EXPECT_EQ(audio.IsEffectMuted(), c.effectMuted);
    }

    // The fade starts from its alpha clamped to 1 and ends at the target; the shake comes back to rest.
    TweenTest& tween = Tool<TweenTest>();
    // The image's grandparent is the sample's root, which is switched on for the tweens and off
    // again after them.
    tween.imgDoFade.Get()->GetGameObject().GetParent()->GetParent()->SetActive(true);
    // A start of 1.5 is outside the alpha range on purpose. The alpha is read straight after the
    // press, before a frame runs, so the clamped value must have been set by the press itself.
    tween.fromAlpha = 1.5f;
    tween.toAlpha = 0.25f;
    ASSERT_TRUE(registry.Press("TweenTest", "DoFade"));
    EXPECT_FLOAT_EQ(tween.imgDoFade.Get()->GetColor().a, 1);
    // The extra 0.2 s carries the clock past the end of the fade, so the target is compared after
    // the last step and not during it.
    game.Seconds(tween.duration + 0.2, 1.0 / 60);
    EXPECT_NEAR(tween.imgDoFade.Get()->GetColor().a, 0.25f, 1e-4);
    // The resting position has to be read before the press, since it is what the shake is measured
    // against and must return to.
    const Engine::Vector3 rest = tween.transDoShake.Get()->LocalPosition();
    ASSERT_TRUE(registry.Press("TweenTest", "DoShake"));
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        game.Frame(1.0 / 60);
        const Engine::Vector3 p = tween.transDoShake.Get()->LocalPosition();
        // A shaking object passes close to its rest position now and then, so the largest distance
        // over 20 frames is kept instead of trusting a single frame. The distance is the sum of
        // the x and y offsets.
        moved = std::max(moved, std::abs(p.x - rest.x) + std::abs(p.y - rest.y));
    }
    EXPECT_GT(moved, 1.0f) << "it shakes";
    // A whole duration on top of the 20 frames already run puts the clock beyond the end of the
    // shake.
    game.Seconds(tween.duration, 1.0 / 60);
    const Engine::Vector3 after = tween.transDoShake.Get()->LocalPosition();
    EXPECT_NEAR(after.x, rest.x, 1e-3);
    EXPECT_NEAR(after.y, rest.y, 1e-3);
    tween.imgDoFade.Get()->GetGameObject().GetParent()->GetParent()->SetActive(false);

    // The two tree plays open their scene dialogues.
    for (const char* button : {"PlayAsMemory", "PlayAsSchedule"}) {
        SCOPED_TRACE(button);
        shownDialogs_.clear();
        ASSERT_TRUE(registry.Press("PlayDialogueTreeAtEditor", button));
        game.Seconds(3);
        const std::string dialog = std::string(button) == "PlayAsMemory" ? "UIMemorySceneChat" : "UIScheduleSceneChat";
        // This fragment belongs to the line logged for a dialog name that has no template;
        // UINoSuchDialog below gets exactly one. Zero lines here mean that the launcher found the
        // template.
        EXPECT_EQ(Testing::CountLines(log_, dialog + "]对应的prefab"), 0u);
        Launcher().Hide(Defined::UiDialogType(dialog));
        game.Seconds(1);
    }
}

// The property changes with a tip, the interaction points without; an unknown contact is one error.
TEST_F(EditorDebugToolsTest, ContactPropertiesChangeWithATipExceptTheInteractionPoints) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    ContactPropertyDebugger& debugger = Tool<ContactPropertyDebugger>();
    using Type = Defined::ContactPropertyType;
    struct Case {
        Type type;
        std::int32_t num;
        bool tip;
    };
    // The first case expects a tip and the second expects none, so the list of tips is cleared on
    // every round; otherwise the first tip would be counted for the second case.
    for (const Case& c : {Case{Type::FavorToQNT, 5, true}, Case{Type::InteractionPoint, 7, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        debugger.contactPropertyType = c.type;
        debugger.num = c.num;
        const std::int32_t before = Property(game, c.type);
        tips_.clear();
        ASSERT_TRUE(Registry(game).Press("ContactPropertyDebugger", "UpdateProperty"));
        game.Seconds(1);
        // A contact not owned before reads as -1 and is counted from 0: with a change of 5 the
        // expected value is 5, not 4. With 20 before, it is 25.
        EXPECT_EQ(Property(game, c.type), std::max(before, 0) + c.num);
        EXPECT_EQ(!tips_.empty(), c.tip);
    }

    // An id with no record: one error naming it, nothing added.
    const std::size_t contacts = game.Inventory().Count();
    // A fresh reference drops the contact configured in the scene, so that the unknown id is all
    // the tool has to go by.
    debugger.contactConfig = Content::ConfigRef<Config::ContactConfig>();
    debugger.contactConfig.Id = 102001777;
    log_.Clear();
    ASSERT_TRUE(Registry(game).Press("ContactPropertyDebugger", "UpdateProperty"));
    EXPECT_EQ(Testing::CountLines(log_, "102001777"), 1u);
    EXPECT_EQ(game.Inventory().Count(), contacts);
}

// Acquired once each; printed by index, owned or not; an id with no record stops both.
TEST_F(EditorDebugToolsTest, ItemManagerAcquiresAndPrintsItsListByIndex) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    ItemManager& items = Tool<ItemManager>();
    // The first press uses the list the component has in the scene, which holds the coins and the
    // batteries once each. The counts are taken as a base because the sample player may own some
    // already.
    const std::int32_t coins = game.Count(kCoins), batteries = game.Count(kBatteries);
    ASSERT_TRUE(Registry(game).Press("ItemManager", "AcquireItems"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), coins + 1);
    EXPECT_EQ(game.Count(kBatteries), batteries + 1);

    constexpr std::int32_t kLine = 129002002;  // a line nobody owns yet
    ASSERT_FALSE(game.Inventory().HasItem(kLine));
    // Only the ids are replaced; the items the component holds as configurations stay. The printed
    // list is the ids followed by those, so index 0 is the coins, 1 the line that is not owned and
    // 2 the batteries.
    items.itemIds = {kCoins, kLine};
    log_.Clear();
    ASSERT_TRUE(Registry(game).Press("ItemManager", "PrintItems"));
    const std::string coinsText = game.Inventory().GetItem<TK::GameBase::ItemBase>(kCoins)->ToString();
    EXPECT_EQ(Testing::CountLines(log_, "0:" + coinsText), 1u);
    EXPECT_EQ(Testing::CountLines(log_, "1:item not exists for id=129002002"), 1u);
    EXPECT_EQ(Testing::CountLines(log_, "2:" + game.Inventory().GetItem<TK::GameBase::ItemBase>(kBatteries)->ToString()), 1u)
        << "the configuration after the ids";

    // The valid id stands before the unknown one on purpose: an unchanged coin count shows that
    // the list is checked to its end before anything is handed out.
    items.itemIds = {kCoins, 999999999};
    log_.Clear();
    const std::int32_t now = game.Count(kCoins);
    ASSERT_TRUE(Registry(game).Press("ItemManager", "AcquireItems"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), now) << "nothing acquired";
    EXPECT_EQ(Testing::CountLines(log_, "999999999"), 1u);
}

// Each row writes its flag for every configured id into its node.
TEST_F(EditorDebugToolsTest, RedDotRowsWriteTheirFlagPerConfiguredId) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    RedDotControlPanel& panel = Tool<RedDotControlPanel>();
    // The message node has to be there. The other nodes may be null in this game's tree, and their
    // cases are then passed over in the loop.
    ASSERT_NE(panel.rdMessage, nullptr);
    struct Case {
        const char* button;
        BusinessLogic::RedDot::IRedDotNode* node;
        std::int32_t id;
        bool* flag;
    };
    // The ids must match those configured on the component, because a press takes its ids from
    // there and the case only reads the node back. The flag pointers lead into the component, so a
    // case can set a flag without knowing which field it is.
    const std::vector<Case> cases = {
        {"MarkMessageRead", panel.rdMessage, 102001001, &panel.messageRead},
        {"MarkTimelineRead", panel.rdTimeline, 104001001, &panel.timelineRead},
        {"MarkContactRead", panel.rdContact, 102001001, &panel.contactRead},
        {"MarkDetectiveRead", panel.rdInvestigation, 102004001, &panel.investRead},
        {"MarkScheduleRead", panel.rdSchedule, 109001001, &panel.scheduleRead},
        {"MarkMemoryRead", panel.rdMemory, 114001001, &panel.memoryRead},
    };
    // Both values are written in turn, so a button that could only mark as read would fail in the
    // second round, and the state a node starts with does not matter.
    for (const bool value : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (value ? " true" : " false"));
            if (!c.node) continue;  // not in this game's red-dot tree: the row does nothing
            *c.flag = value;
            ASSERT_TRUE(Registry(game).Press("RedDotControlPanel", c.button));
            EXPECT_EQ(c.node->Get(c.id, false), value);
        }
    }
    // These buttons only report, so the test asks no more than that the press is accepted.
    for (const char* nothing : {"PrintState"}) EXPECT_TRUE(Registry(game).Press("RedDotControlPanel", nothing));
    EXPECT_TRUE(Registry(game).Press("RedDotDebugger", "Query"));
    EXPECT_TRUE(Registry(game).Press("RedDotDebugger", "QueryAll"));
}

// Commands run only in the running game's scene and only when there are some.
TEST_F(EditorDebugToolsTest, CommandsRunOnlyInTheRunningGameAndWithAList) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    RunCommandInEditor& runner = Tool<RunCommandInEditor>();
    const std::int32_t coins = game.Count(kCoins);
    ASSERT_TRUE(Registry(game).Press("RunCommandInEditor", "Execute"));
    // The command list set in the scene gives 10 coins. The values streamed after the check are
    // printed only when it fails, to tell an empty list from a wrong amount or a wrong scene.
    EXPECT_EQ(game.Count(kCoins), coins + 10) << runner.UnionCommands.size() << " " << (runner.UnionCommands.empty() ? 0 : runner.UnionCommands[0].Num) << " " << runner.GameIsRunning() << " " << Engine::SceneManager::Current().GetActiveScene().GetName() << " " << runner.GetGameObject().GetScene().GetName();

    // A copy is kept because the list is emptied for the next press; the copy also serves the
    // runner in the other scene.
    auto saved = runner.UnionCommands;
    runner.UnionCommands.clear();
    ASSERT_TRUE(Registry(game).Press("RunCommandInEditor", "Execute"));
    EXPECT_EQ(game.Count(kCoins), coins + 10) << "an empty list runs nothing";
    runner.UnionCommands = saved;

    // A copy in a scene that is not the running one.
    Engine::SceneManager& scenes = Engine::SceneManager::Current();
    Engine::Scene& other = scenes.CreateScene("EditorOnly");
    Engine::GameObject& object = Engine::GameObject::Create("Runner", other);
    RunCommandInEditor& outside = object.AddComponent<RunCommandInEditor>();
    // This runner gets the same factory and the same commands as the one that handed out coins, so
    // the scene it lives in is the one difference that can stop it.
    outside.Construct(&game.Resolve<BusinessLogic::UnionCommands::IUnionCommandExecutorFactory>());
    outside.UnionCommands = saved;
    EXPECT_FALSE(outside.GameIsRunning());
    outside.Execute();
    EXPECT_EQ(game.Count(kCoins), coins + 10);
    // The second scene exists at this point, and the original runner must still count its own
    // scene as the running one.
    EXPECT_TRUE(runner.GameIsRunning());
    ASSERT_TRUE(scenes.UnloadScene(other));
}

// The guides' items handed out; an investigating detective's timer brought to its end.
TEST_F(EditorDebugToolsTest, NewbieGuideTestsHandOutTheirItemsAndEndTheInvestigation) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    struct Case {
        const char* button;
        std::vector<std::int32_t> owned;
    };
    for (const Case& c : {Case{"TestTimelineReply", {104001001}}, Case{"TestFollowAnonymously", {104001001}},
                          Case{"TestAppointDetective", {101001004, 103001001}}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Registry(game).Press("TestNewbieGuide", c.button));
        // The items are looked up two frames after the press, not directly after it.
        game.Frames(2);
        for (const std::int32_t id : c.owned) EXPECT_TRUE(game.Inventory().HasItem(id)) << id;
    }

    using Detective = BusinessLogic::Detective::ItemDetective;
    auto& timer = game.Resolve<BusinessLogic::Timer::ITimer>();
    // Works whether or not the detective is owned already, so this part does not depend on what
    // the buttons above handed out.
    Detective* detective = game.Resolve<TK::GameBase::IItemUpdater>().GetOrAddItem<Detective>(102004001);
    ASSERT_NE(detective, nullptr);
    detective->BeginToInvestigate(kZhou);
    game.Frames(2);
    ASSERT_TRUE(detective->IsInvestigating());
    // More than a second has to be left here. Otherwise the drop to zero below could come from the
    // timer running out by itself and not from the button.
    ASSERT_GT(timer.RemainTime(detective->TimerId()), 1.0f);
    ASSERT_TRUE(Registry(game).Press("TestNewbieGuide", "TestInvestigationProgress"));
    // No frame runs between the press and this check, so the button alone must have brought the
    // time down. The 2 seconds that follow let the timer notice that it is due and stop.
    EXPECT_LE(timer.RemainTime(detective->TimerId()), 0.0f);
    game.Seconds(2);
    EXPECT_FALSE(timer.IsTicking(detective->TimerId())) << "the investigation is due";
}

// Dialogs by name: launched and hidden; the account dialogs without the online services; the
// agreement's two answers.
TEST_F(EditorDebugToolsTest, DialogsOpenByNameAndTheAgreementLogsItsAnswer) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    Engine::DebugOptionsRegistry& registry = Registry(game);
    ASSERT_TRUE(registry.Press("UiDialogDebugger", "Launch"));
    game.Seconds(1);
    EXPECT_TRUE(Showing("UIAllStaff"));
    ASSERT_TRUE(registry.Press("UiDialogDebugger", "Hide"));
    game.Seconds(1);
    EXPECT_FALSE(Showing("UIAllStaff"));

    // An invented name replaces the dialog set in the scene, to reach the path for a name without
    // a template.
    Tool<UiDialogDebugger>().dialogType = "UINoSuchDialog";
    log_.Clear();
    ASSERT_TRUE(registry.Press("UiDialogDebugger", "Launch"));
    game.Seconds(1);
    EXPECT_EQ(Testing::CountLines(log_, "UINoSuchDialog]对应的prefab"), 1u);
    EXPECT_FALSE(Showing("UINoSuchDialog"));

    // This session runs without the online services: the phone and real-name dialogs need them,
    // so each is one error naming the service and nothing shows; a name without a template is the
    // launcher's warning.
    struct Case {
        const char* button;
        const char* dialog;
        const char* missing;
    };
    for (const Case& c : {Case{"ShowLoginByPhone", "UILoginByPhone", "IUserApi"},
                          Case{"ShowRegisterByPhone", "UIRegisterByPhone", "IUserApi"},
                          Case{"ResetPassword", "UIResetPassword", "IUserApi"},
                          Case{"UnderageTip", "UIUnderageTip", nullptr},
                          Case{"DebugRealNameAuth", "UIRealNameAuth", "IAntiAddictionApi"}}) {
        SCOPED_TRACE(c.button);
        // The log is cleared for each button, so the counts below belong to one press.
        log_.Clear();
        ASSERT_TRUE(registry.Press("UserSessionDebugger", c.button));
        game.Seconds(1);
        EXPECT_FALSE(Showing(c.dialog));
        // For ShowLoginByPhone this expects one line that the template UILoginByPhone cannot be
        // made and one line naming IUserApi. A null service marks the dialog that fails earlier,
        // for want of a template, and logs the launcher's line instead.
        if (c.missing) {
            EXPECT_EQ(Testing::CountLines(log_, std::string("The template ") + c.dialog + " cannot be made here"), 1u);
            EXPECT_EQ(Testing::CountLines(log_, c.missing), 1u);
        } else {
            EXPECT_EQ(Testing::CountLines(log_, std::string(c.dialog) + "]对应的prefab"), 1u);
        }
    }

    // The two lines differ only in their first character, so the search text has to include it:
    // the rest, 同意用户协议, is in both and would match either answer.
    for (const auto& [button, line] : {std::pair{"Buttons/Confirm", "已同意用户协议"}, std::pair{"Buttons/Cancel", "不同意用户协议"}}) {
        SCOPED_TRACE(button);
        log_.Clear();
        ASSERT_TRUE(registry.Press("UserSessionDebugger", "ShowUserAgreement"));
        game.Seconds(1);
        Engine::GameObject* agreement = Engine::GameObject::Find("UIUserAgreementHalvorn");
        ASSERT_TRUE(agreement && agreement->ActiveInHierarchy());
        Screenshot("account-UIUserAgreementHalvorn");
        Tap(agreement->FindByPath(button));
        game.Seconds(1);
        EXPECT_EQ(Testing::CountLines(log_, line), 1u);
        // The object is read again after the answer, so the test counts on the dialog being
        // deactivated and kept, not destroyed. The next round finds it again by name.
        EXPECT_FALSE(agreement->ActiveInHierarchy());
    }
}

// The tree plays and the agreement, tapped in the panel: each dialog shows over the game; without
// a launcher each press is one error.
TEST_F(EditorDebugToolsTest, TreePlaysAndTheAgreementShowWhenTheirRowsAreTapped) {
    Testing::GameSession& game = Open();
    SwitchOn(game);
    struct Case {
        const char* category;
        const char* button;
        const char* dialog;
    };
    for (const Case& c : {Case{"PlayDialogueTreeAtEditor", "PlayAsMemory", "UIMemorySceneChat"},
                          Case{"PlayDialogueTreeAtEditor", "PlayAsSchedule", "UIScheduleSceneChat"},
                          Case{"UserSessionDebugger", "ShowUserAgreement", "UIUserAgreementHalvorn"}}) {
        SCOPED_TRACE(c.button);
        shownDialogs_.clear();
        log_.Clear();
        TapOption(game, c.category, c.button);
        // The panel is closed so that the dialog is what the screenshot shows. Each dialog is
        // hidden again at the end of its round, so the next one opens over the plain game.
        OpenPanel(game).Close();
        game.Seconds(1);
        EXPECT_TRUE(Showing(c.dialog)) << Testing::ErrorLines(log_);
        Screenshot(std::string("editor-tools-") + c.dialog);
        Launcher().Hide(Defined::UiDialogType(c.dialog));
        game.Seconds(1);
        EXPECT_FALSE(Showing(c.dialog));
    }

    // A copy without a launcher: each press is one error naming what it lacks.
    Engine::GameObject& bare = Engine::GameObject::Create("NoLauncher", Engine::SceneManager::Current().GetActiveScene());
    PlayDialogueTreeAtEditor& plays = bare.AddComponent<PlayDialogueTreeAtEditor>();
    UserSessionDebugger& accounts = bare.AddComponent<UserSessionDebugger>();
    UiDialogDebugger& dialogs = bare.AddComponent<UiDialogDebugger>();
    plays.Construct(nullptr);
    accounts.Construct(nullptr);
    dialogs.Construct(nullptr);
    // The name is a dialog that does open elsewhere in these tests, so the missing launcher is the
    // only reason left for it not to show.
    dialogs.dialogType = "UIAllStaff";
    log_.Clear();
    plays.PlayAsMemory();
    accounts.ShowLoginByPhone();
    accounts.ShowUserAgreement();
    dialogs.Launch();
    game.Seconds(1);
    EXPECT_EQ(Testing::CountLines(log_, "[PlayDialogueTreeAtEditor]no IUIDialogLauncher"), 1u);
    // Two buttons of this component were pressed, one error each.
    EXPECT_EQ(Testing::CountLines(log_, "[UserSessionDebugger]no IUIDialogLauncher"), 2u);
    EXPECT_EQ(Testing::CountLines(log_, "[UiDialogDebugger]no IUIDialogLauncher"), 1u);
    EXPECT_FALSE(Showing("UIMemorySceneChat"));
    EXPECT_FALSE(Showing("UIAllStaff"));
    // The copies are destroyed at once, so that a later search by type cannot return one of them
    // instead of the scene's own component.
    Engine::DestroyImmediate(bare);
}

// A tester's run by taps: the property, a dialog, a red dot, the colour transitions and the
// encryptor over a copy of the test remote configuration.
TEST_F(EditorDebugToolsTest, ATesterDrivesTheToolsThroughThePanelByTaps) {
    // The console through the redeem dialog's access code (the entry shown by the remote
    // configuration), typed and confirmed by taps.
    Engine::Testing::TempFolder remote;
    const fs::path from = Testing::ContentFolder() / "testdata" / "remote";
    fs::copy(from, remote.Path(), fs::copy_options::overwrite_existing);
    // The originals are read and the changed text goes to the temporary folder, so the test data
    // stays as it is. The search wants this exact spacing, and the assertion stops the test before
    // replace() is given a position that was not found.
    for (const char* file : {"RemoteConfig.json", "RemoteConfigCommon.json"}) {
        std::ifstream in(from / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string off = R"("ExchangeCdKeyEnabled": false)";
        ASSERT_NE(json.find(off), std::string::npos) << file;
        json.replace(json.find(off), off.size(), R"("ExchangeCdKeyEnabled": true)");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game opens the folder.
        std::ofstream(remote.Path() / file) << json;
    }
    Testing::GameSessionOptions options;
    options.remoteConfigFolder = remote.Path();
    Testing::GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    // Waits for the settings icon itself and not just for the desktop, since the icon is the first
    // thing to be tapped.
    ASSERT_TRUE(game.RunUntil([&] { return Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/设置") != nullptr; }, 600));
    game.Seconds(3);
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/设置"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Entries/ExchangeCdKey"));
    game.Seconds(1);
    const std::string redeem = "UiManagerDefault/DialogRoot/UIExchangeRewards/";
    Engine::GameObject* box = Find(redeem + "Code");
    ASSERT_NE(box, nullptr);
    Tap(box);
    box->GetComponent<Engine::InputField>()->ProcessTextInput("KJFMZQT");
    Tap(Find(redeem + "Buttons/Exchange"));
    game.Seconds(3);
    // The other tests get to this state through SwitchOn(). Here the code has gone through the
    // redeem dialog, so this check covers the whole route, and without it no later tap could find
    // the panel.
    ASSERT_TRUE(Console(game).IsOn());
    Tap(Find(redeem + "Buttons/Cancel"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/UISettingApp/SafeArea/Close"));
    game.Seconds(1);
    // Open() was not used, so nothing listens yet. Connecting only now also keeps tips shown
    // during the redeeming out of the list.
    shown_ = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
        if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
            tips_.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
    });

    const std::int32_t favour = Property(game, Defined::ContactPropertyType::FavorToQNT);
    tips_.clear();
    TapOption(game, "ContactPropertyDebugger", "UpdateProperty");
    OpenPanel(game).Close();
    game.Seconds(0.5);
    EXPECT_EQ(Property(game, Defined::ContactPropertyType::FavorToQNT), std::max(favour, 0) + 5);
    ASSERT_FALSE(tips_.empty());
    // The tip must carry the contact's name, which shows that it came from the property change and
    // not from another source.
    EXPECT_NE(tips_.front().find("周明轩"), std::string::npos) << tips_.front();
    Screenshot("editor-tools-property-tip");
    // Gives the tip time to go before the next dialog is opened and pictured.
    game.Seconds(3);

    TapOption(game, "UiDialogDebugger", "Launch");
    OpenPanel(game).Close();
    game.Seconds(1);
    EXPECT_TRUE(Showing("UIAllStaff"));
    Screenshot("editor-tools-all-staff");
    TapOption(game, "UiDialogDebugger", "Hide");
    OpenPanel(game).Close();
    game.Seconds(1);
    EXPECT_FALSE(Showing("UIAllStaff"));

    // The messenger's red dot follows the flag written for contact A.
    RedDotControlPanel& redDots = Tool<RedDotControlPanel>();
    redDots.messageRead = true;
    TapOption(game, "RedDotControlPanel", "MarkMessageRead");
    // The first check reads the entry of one contact, the second the node as a whole, which is
    // what the app icon has to follow.
    EXPECT_TRUE(redDots.rdMessage->Get(kZhou, false));
    EXPECT_TRUE(redDots.rdMessage->Get());
    OpenPanel(game).Close();
    game.Frames(3);
    // Stays null when no icon has the name 聊天, and the assertion after the loop catches that
    // before the red dot is read.
    UI::App::UIAppIcon* messenger = nullptr;
    for (UI::App::UIAppIcon* icon : Engine::FindObjectOfType<UI::App::Desktop>()->Icons())
        if (icon->GetGameObject().GetName() == "聊天") messenger = icon;
    ASSERT_NE(messenger, nullptr);
    ASSERT_NE(messenger->redDot.Get(), nullptr);
    EXPECT_TRUE(messenger->redDot.Get()->ActiveInHierarchy());
    Screenshot("editor-tools-messenger-red-dot");

    // The colour transitions over the sample panel at half.
    AddColorTransitionTool& colours = Tool<AddColorTransitionTool>();
    colours.goGraphicRoot.Get()->GetParent()->SetActive(true);
    game.Frames(2);
    TapOption(game, "AddColorTransitionTool", "AddColorTransitions");
    OpenPanel(game).Close();
    game.Seconds(1, 1.0 / 60);
    Engine::GameObject& swatch = *colours.goGraphicRoot.Get()->FindByPath("Swatch");
    Screenshot("editor-tools-color-sample");
    EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(CentreOf(swatch)), Color32{0x1E, 0x38, 0x78, 255}, 2));
    colours.goGraphicRoot.Get()->GetParent()->SetActive(false);

    // The encryptor over a copy of the test remote configuration.
    Engine::Testing::TempFolder project;
    // The project is a temporary folder, so the encryptor reads a copy and writes its output
    // beside it, away from the real content.
    fs::create_directories(project.Path() / "remote");
    fs::copy(Testing::ContentFolder() / "testdata" / "remote", project.Path() / "remote", fs::copy_options::recursive);
    RemoteConfigEncryptor& encryptor = Tool<RemoteConfigEncryptor>();
    encryptor.appRoot = project.Path().string();
    encryptor.srcFolder = "remote";
    encryptor.dstFolder = "enciphered";
    // The game's own cipher settings, as the play command installs them.
    const bool installed = Business::Safety::CipherSettings::IsInstalled();
    if (!installed) {
        auto settings = Business::Safety::CipherSettings::ReadFile(Testing::ContentFolder() / Business::Safety::CipherSettings::kDefaultFile);
        ASSERT_TRUE(settings) << settings.ErrorText();
        Business::Safety::CipherSettings::Install(*settings);
    }
    TapOption(game, "RemoteConfigEncryptor", "Encrypt");
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(project.Path() / "remote")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // The source folder's name is kept below the destination: remote/RemoteConfig.json becomes
        // enciphered/remote/RemoteConfig.json.
        const fs::path target = project.Path() / "enciphered" / "remote" / entry.path().filename();
        ASSERT_TRUE(fs::exists(target)) << target;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The file is deciphered with the same settings and compared with the whole source text,
        // so a lost or added character would show.
        EXPECT_EQ(Business::Safety::EncryptUtility::ReadEncryptedFile(target), text.str());
    }
    // With no files the loop above would pass without checking anything, so a minimum number is
    // required.
    EXPECT_GT(files, 3u);
    log_.Clear();
    TapOption(game, "RemoteConfigEncryptor", "Decrypt");
    // Decrypt logs one line per file. Comparing with the number counted from the source shows that
    // no file was left out and none was taken twice.
    EXPECT_EQ(Testing::CountLines(log_, "====> Decrypt "), files);
    // The key is counted whatever its value, once for RemoteConfig.json and once for
    // RemoteConfigCommon.json.
    EXPECT_EQ(Testing::CountLines(log_, "\"ExchangeCdKeyEnabled\""), 2u) << "both remote configuration texts logged";
    OpenPanel(game).Close();
    // Comes after the decryption, which still needs the settings.
    if (!installed) Business::Safety::CipherSettings::Clear();
}

}  // namespace
}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
