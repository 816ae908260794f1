// The scene-dialogue view's parts over the shell's services and the real templates: the
// continue trigger's timing, the line widgets' typing and tap rule, the choice list's values,
// the background layer's effects and the review list's walks.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "logic/dialoguetrees/ChoiceNodes.h"
#include "logic/dialoguetrees/DialogNodes.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "logic/signals/ScheduleSignals.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/SubTreeNode.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/effects/SpriteBlur.h"
#include "platform/ui/text/Text.h"
#include "ui/audio/AudioSignals.h"
#include "ui/scenechat/UIChangeBackground.h"
#include "ui/scenechat/UIDialogueContinueTrigger.h"
#include "ui/scenechat/UIReviewDialogueTree.h"
#include "ui/scenechat/UISceneChatLines.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::SceneChat {
namespace {

namespace DT = BusinessLogic::DialogueTrees;
using Engine::Dialogue::DialogueTree;

class SceneChatTest : public Testing::ShellTest {
protected:
    // The base set-up comes first because the bus, the shell and the canvas come from it. The
    // audio signals are declared before the template is instantiated, so that they already exist
    // when the view's parts come to life.
    void SetUp() override {
        ShellTest::SetUp();
        AudioManager::DeclareAudioManagerSignals(Bus());
        Engine::GameObject* copy = Shell().InstantiateTemplate(Template("ui/scenechat/SceneChatView"), &TheCanvas().GetGameObject());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // view.
        ASSERT_NE(copy, nullptr);
        view = copy;
        Frame();
    }
    // Finds a component by its path below the view. It throws because gtest's ASSERT macros need a
    // function returning void; gtest reports the exception as a failure of the running test, and
    // the callers can use the reference without a null check.
    template <class T>
    T& Part(const std::string& path) {
        Engine::GameObject* go = view->FindByPath(path);
        if (!go) throw std::logic_error("no " + path);
        T* part = go->GetComponent<T>();
        if (!part) throw std::logic_error("no part at " + path);
        return *part;
    }
    Engine::GameObject* view = nullptr;
};

// Checks that OnContinue only notes the tap and that the event is raised by the next frame's
// update, and that disabling the button does not deactivate its object.
TEST_F(SceneChatTest, ATapContinuesOneFrameLaterAndAHiddenButtonKeepsItsPlace) {
    auto& trigger = Part<UIDialogueContinueTrigger>("ContinueArea/Continue");
    int continued = 0;
    Engine::EventConnection c = trigger.OnContinueEvent.Connect([&] { ++continued; });
    trigger.OnContinue();
    EXPECT_EQ(continued, 0) << "not in the frame of the tap";
    Frame();
    EXPECT_EQ(continued, 1);
    // Two idle frames more show that the noted tap was used up: one that stayed noted would raise
    // the count to 2 or 3.
    Frame();
    Frame();
    EXPECT_EQ(continued, 1) << "once per tap";

    trigger.SetButtonEnabled(false);
    Engine::GameObject& button = trigger.btnContinue.Get()->GetGameObject();
    // The button is hidden by a scale of zero. Its object stays active, so a layout goes on
    // counting it and its neighbours do not move.
    EXPECT_TRUE(button.ActiveInHierarchy());
    EXPECT_EQ(button.GetTransform().LocalScale().x, 0.0f);
    trigger.SetButtonEnabled(true);
    EXPECT_EQ(button.GetTransform().LocalScale().x, 1.0f);
}

// The tap rule of every line widget over the template's typewriter (0.05 s a character): a tap
// while the text types completes it and nothing else (no indicator, no continue); the next
// tap moves on. A line left alone types to its end and shows its input indicator.
TEST_F(SceneChatTest, ATapCompletesATypingLineAndTheNextMovesOn) {
    // One row per line widget, so that the same sequence of taps and waits runs over all three.
    // The play functions capture this test's locals by reference, which holds because the rows are
    // used only inside this body.
    struct Widget {
        const char* path;
        std::function<void(std::function<void()>)> play;  // plays "一二三四五六" with the continue given
        std::string shown;                                   // the text as the widget shows it
        const char* text;                                    // the text object
        const char* indicator;                               // empty: none
    };
    // Six characters take 6 x 0.05 = 0.30 s to type. Think adds two brackets, which makes eight
    // characters and 0.40 s; the waits below are chosen to fit both lengths.
    auto statement = Engine::Dialogue::Statement("一二三四五六");
    const std::vector<Widget> widgets = {
        {"Say",
         [&](std::function<void()> go) {
             DT::SayRequestInfo r;
             r.statement = statement;
             r.Continue = std::move(go);
             Part<UISceneChatSay>("Say").Play(r, {}, Defined::SayEffect::Nothing);
         },
         "一二三四五六", "Say/Panel/Box/Content", "Say/Panel/Box/InputIndicator"},
        {"Think",
         [&](std::function<void()> go) {
             DT::ThinkRequestInfo r;
             r.statement = statement;
             r.Continue = std::move(go);
             Part<UISceneChatThink>("Think").Play(r, {});
         },
         "（一二三四五六）", "Think/Box/Content", "Think/Box/InputIndicator"},
        {"Aside",
         [&](std::function<void()> go) {
             DT::AsideRequestInfo r;
             r.statement = statement;
             r.Continue = std::move(go);
             Part<UISceneChatAside>("Aside").Play(r, {});
         },
         "一二三四五六", "Aside/Band/Text", ""},
    };
    auto& trigger = Part<UIDialogueContinueTrigger>("ContinueArea/Continue");
    for (const Widget& w : widgets) {
        SCOPED_TRACE(w.path);
        Engine::GameObject* widget = view->FindByPath(w.path);
        // The three widgets work with one continue trigger, so each is switched on for its own
        // turn and off again at the end of it.
        widget->SetActive(true);
        auto& text = Part<Engine::Text>(w.text);
        Engine::GameObject* indicator = *w.indicator ? view->FindByPath(w.indicator) : nullptr;
        int continued = 0;
        w.play([&] { ++continued; });
        // The whole text is in place as soon as Play returns. Typing only raises the number of
        // visible characters, which is why progress is measured by MaxVisibleCharacters against
        // VisibleLength and not by the string.
        EXPECT_EQ(text.GetText(), w.shown);
        // 0.12 s is enough for about two characters, well short of six or eight, so the tap that
        // follows lands in the middle of the typing.
        Run(0.12);
        EXPECT_GT(text.MaxVisibleCharacters(), 0);
        EXPECT_LT(text.MaxVisibleCharacters(), text.VisibleLength()) << "still typing";
        trigger.OnContinue();
        // The trigger passes a tap on one frame later, so its effect can be checked only after a
        // frame; the same goes for the taps below.
        Frame();
        EXPECT_EQ(text.MaxVisibleCharacters(), text.VisibleLength()) << "the tap shows the whole line";
        EXPECT_EQ(continued, 0) << "and does not move on";
        if (indicator) {
            EXPECT_FALSE(indicator->ActiveSelf()) << "the reveal did not end by itself";
        }
        // Longer than the 0.40 s the longest line would have needed, so a typewriter still running
        // behind the completed text would have reached its end and shown up as a continue.
        Run(0.5);
        EXPECT_EQ(continued, 0) << "a completed line waits for the player";
        trigger.OnContinue();
        Frame();
        EXPECT_EQ(continued, 1);

        // Left alone: typed to the end, the indicator shows, one tap moves on.
        continued = 0;
        w.play([&] { ++continued; });
        // About four characters in, so six and eight are both unfinished and the indicator has to
        // be off still.
        Run(0.2);
        if (indicator) {
            EXPECT_FALSE(indicator->ActiveSelf());
        }
        // Together with the wait before, 0.5 s have passed, more than either line needs (0.30 s
        // and 0.40 s), so the typing has ended with no tap.
        Run(0.3);
        EXPECT_EQ(text.MaxVisibleCharacters(), text.VisibleLength());
        if (indicator) {
            EXPECT_TRUE(indicator->ActiveSelf());
        }
        trigger.OnContinue();
        Frame();
        EXPECT_EQ(continued, 1);
        widget->SetActive(false);
    }
}

// The say line's shake by the request: the panel moves and comes back (Shake), or jolts
// (ShakeOnce); a line without a shake leaves it where it is. No voice: no dub mark.
TEST_F(SceneChatTest, ASayLineShakesItsPanelByTheRequest) {
    auto& say = Part<UISceneChatSay>("Say");
    say.GetGameObject().SetActive(true);
    Engine::Transform& panel = view->FindByPath("Say/Panel")->GetTransform();
    const Engine::Vector3 rest = panel.LocalPosition();
    // ShakeOnce comes last and its end position is not checked below; the other two have to end at
    // rest.
    for (Defined::SayEffect effect : {Defined::SayEffect::Nothing, Defined::SayEffect::Shake, Defined::SayEffect::ShakeOnce}) {
        SCOPED_TRACE(static_cast<int>(effect));
        // Every effect starts from the same place, whatever the one before left behind, so the
        // distances measured below can be compared.
        panel.SetLocalPosition(rest);
        DT::SayRequestInfo r;
        r.statement = Engine::Dialogue::Statement("别走！");
        say.Play(r, {}, effect);
        EXPECT_FALSE(say.goDubIndicator.Get()->ActiveSelf());
        double moved = 0;
        // Takes the largest offset over 20 frames, since a shaking panel can be passing through
        // its rest position in any single frame.
        for (int i = 0; i < 20; ++i) {
            Frame();
            const Engine::Vector3 p = panel.LocalPosition();
            // The offset is the sum of both axes: a panel moved by 3 and -2 counts as 5 and passes
            // the limit of 4, though neither axis would alone.
            moved = std::max(moved, double(std::abs(p.x - rest.x) + std::abs(p.y - rest.y)));
        }
        if (effect == Defined::SayEffect::Nothing) {
            // Compared exactly, with no tolerance: without a shake nothing may write to the
            // panel's position.
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_GT(moved, 4);
        }
        Run(1.0);
        if (effect != Defined::SayEffect::ShakeOnce) {
            EXPECT_NEAR(panel.LocalPosition().x, rest.x, 0.01) << "a shake ends where it started";
            EXPECT_NEAR(panel.LocalPosition().y, rest.y, 0.01);
        }
    }
}

// An option has to answer with the index stored in its node, as unavailable choices can leave
// gaps, and the first tap has to close the whole menu to further ones.
TEST_F(SceneChatTest, AnOptionPassesItsNodesIndexNotItsPlaceAndOnlyOnce) {
    auto& list = Part<UISceneChatMultipleChoice>("Choices");
    list.GetGameObject().SetActive(true);
    std::vector<int> selected;
    int chosen = 0;
    DT::MultipleChoiceWithNodeRequest request;
    // The value 1 is left out so that place and index differ: the option at place 1 has to send 2,
    // and the one at place 2 has to send 3.
    request.options = {{Engine::Dialogue::Statement("甲"), 0}, {Engine::Dialogue::Statement("乙"), 2},
                       {Engine::Dialogue::Statement("丙"), 3}};
    request.SelectOption = [&](int value) { selected.push_back(value); };
    // The same list is shown three times, so each round also checks that Show can fill it again
    // after a choice emptied it.
    for (int place : {0, 1, 2}) {
        list.Show(request, [&] { ++chosen; });
        Frame();
        // Fetched again in every round, because the options of the round before were despawned by
        // their first tap.
        auto options = list.optionsGroup.Get()->GetGameObject().GetComponentsInChildren<UISceneChatMultipleChoiceOption>();
        ASSERT_EQ(options.size(), 3u);
        EXPECT_EQ(options[0]->GetGameObject().GetName(), "SceneChatOption");
        UISceneChatMultipleChoiceOption* option = options[static_cast<std::size_t>(place)];
        // The first call chooses; the second tap on the same option and the tap on its neighbour
        // (place 2 wraps round to 0) must do nothing. The pointers are used after the despawn, so
        // despawned options have to remain valid objects here.
        option->OnChoose();
        option->OnChoose();
        options[(static_cast<std::size_t>(place) + 1) % 3]->OnChoose();
        EXPECT_EQ(list.OptionCount(), 0) << "the first tap despawned them all";
    }
    // Exactly one value per round. An extra tap that got through would make this list longer, and
    // a place sent instead of the index would give 0, 1, 2.
    EXPECT_EQ(selected, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(chosen, 3);
}

// ---- the background layer ----

TEST_F(SceneChatTest, BackgroundEffectsTakeTheirTimeAndAnUnsupportedOneLogsAndGoesOn) {
    auto& layer = Part<UIChangeBackground>("Background");
    EXPECT_FALSE(layer.GetGameObject().ActiveSelf()) << "inactive until the first request";
    Engine::Image& picture = *layer.imgTarget.Get();
    auto& blur = Part<Engine::SpriteBlur>("Background/Picture");
    EXPECT_FALSE(blur.IsEnabled()) << "the blur is cleared when the layer is made";
    // Fatal checks, since the next line reads through the first pointer and a null there would
    // crash the test.
    ASSERT_NE(layer.openEyeEffect.Get(), nullptr);
    ASSERT_NE(layer.openEyeEffect.Get()->blinkEyeMaterial, nullptr);
    // One effect with what it should look like on the way. The rows run in order on the same
    // layer, so each also relies on the one before having cleaned up after itself.
    struct Case {
        Defined::ChangeBackgroundEffect effect;
        double seconds;  // until the tree goes on (the template's durations)
        bool eyes;       // the picture draws through the eye lids meanwhile
        bool blurred;    // the blur is on a second in
    };
    using E = Defined::ChangeBackgroundEffect;
    const std::vector<Case> cases = {{E::DirectShow, 0, false, false},  {E::Fade, 0.5, false, false},
                                     {E::Shake, 0.6, false, false},     {E::ShakeOnce, 0.4, false, false},
                                     {E::OpenEyeOnce, 1.2, true, false}, {E::OpenEyeMultipleBlur, 2.2, true, true},
                                     {static_cast<E>(9), 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        bool done = false;
        DT::PlayBackgroundEffectRequestInfo request;
        request.Effect = c.effect;
        request.Callback = [&] { done = true; };
        // The first request reaches a layer that is still inactive, so handling it has to work
        // without the layer having run before.
        layer.OnPlayEffect(request);
        // A duration of zero means that the callback has run before OnPlayEffect returns. No time
        // passes, so there is nothing to look at halfway.
        if (c.seconds == 0) {
            EXPECT_TRUE(done) << "completes in the same step";
            continue;
        }
        EXPECT_FALSE(done);
        // Looks at the effect at 1.1 s, or 0.1 s before its end if that comes first: 0.4 s for a
        // 0.5 s fade, 1.1 s for both eye effects. That is late enough for the blur of the longest
        // one to be on.
        Run(std::min(1.1, c.seconds - 0.1));
        EXPECT_FALSE(done);
        // Compared with the expected flag, so the effects without eye lids are checked too: they
        // must not have put this shader on the picture.
        EXPECT_EQ(picture.HasOwnMaterial() && picture.GetMaterial()->ShaderName() == Engine::Material::kEyeLidsShader, c.eyes);
        EXPECT_EQ(blur.IsEnabled(), c.blurred);
        // Goes on to 0.1 s before the end. For 2.2 s that is 2.2 - 1.1 - 0.1 = 1.0 s more; for the
        // shorter effects it is about nothing, as the first wait already went that far.
        Run(c.seconds - std::min(1.1, c.seconds - 0.1) - 0.1);
        EXPECT_FALSE(done);
        // Ends 0.15 s after the nominal duration, so the callback has to come between 0.1 s before
        // and 0.15 s after it.
        Run(0.25);
        EXPECT_TRUE(done);
        // A tolerance, because a fade reaches its end value through float steps.
        EXPECT_NEAR(picture.GetColor().a, 1.0f, 1e-4);
        EXPECT_FALSE(picture.HasOwnMaterial()) << "the eyes give the picture its material back";
    }
    // The unknown value has run its callback in the loop like the others; the error is its only
    // trace, and without that callback the dialogue tree would stay waiting.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "UIChangeBackground::不支持的效果9"));
    // Disabled: the blur and the eye lids go.
    layer.GetGameObject().SetActive(false);
    EXPECT_FALSE(blur.IsEnabled());
    EXPECT_FALSE(picture.HasOwnMaterial());
}

TEST_F(SceneChatTest, TheFirstChangeShowsWithoutAFadeOutTheNextFadesTheOldPictureFirst) {
    auto& layer = Part<UIChangeBackground>("Background");
    // Uses DirectShow, which takes no time of its own, so any delay seen below comes from fading
    // out the old picture.
    auto change = [&](const std::string& key, bool& done) {
        DT::ChangeBackgroundRequestInfo request;
        request.BackgroundRef = key;
        request.Effect = Defined::ChangeBackgroundEffect::DirectShow;
        // The flag is captured through the reference parameter, so the callback writes to the
        // test's own variable and may run long after this helper has returned.
        request.callback = [&done] { done = true; };
        layer.OnChangeBackground(request);
    };
    bool first = false;
    change("splash/studio_logo", first);
    // Much shorter than the fade-out seen below, so a first change that did fade would not be done
    // yet.
    Run(0.1);
    EXPECT_TRUE(first) << "a transparent picture is not faded out";
    ASSERT_NE(layer.CurrentBackground(), nullptr);
    EXPECT_EQ(layer.imgTarget.Get()->GetColor().a, 1.0f);

    bool second = false;
    change("splash/health_notice", second);
    // Brackets the fade-out: the change must not be done after 0.3 s and has to be done by 0.7 s
    // in all.
    Run(0.3);
    EXPECT_FALSE(second) << "the old picture fades out over fadeDuration first";
    Run(0.4);
    EXPECT_TRUE(second);

    // A picture that is not there: its error, the tree goes on, the layer stays empty.
    bool missing = false;
    change("pictures/not_there", missing);
    // Long enough for the old picture to fade out before the missing one is given up. The callback
    // has to come all the same, or the dialogue would stop at this node.
    Run(1.0);
    EXPECT_TRUE(missing);
    EXPECT_EQ(layer.CurrentBackground(), nullptr);

    // Disabled during a change: the change stops, the next dialogue starts transparent.
    bool stopped = false;
    change("splash/studio_logo", stopped);
    // Switched off right after the request, before a frame has run, so the change is still under
    // way.
    layer.GetGameObject().SetActive(false);
    Run(1.0);
    // The callback must stay silent even after a full second: a late one would move on a dialogue
    // that is already over.
    EXPECT_FALSE(stopped);
    EXPECT_EQ(layer.CurrentBackground(), nullptr);
    // Exactly zero, because a transparent picture is what lets the next first change skip the
    // fade-out, as at the start of this test.
    EXPECT_EQ(layer.imgTarget.Get()->GetColor().a, 0.0f);
}

// ---- the review walk ----

class ReviewWalkTest : public Testing::ShellTest {
protected:
    // The walk needs no template: the component is added to a bare object and given its record and
    // library by hand. It uses the fixture's own bus, not the shell's.
    void SetUp() override {
        ShellTest::SetUp();
        record.Construct(bus);
        // No one listens to this signal in these tests, so it is declared as one that may be fired
        // without a subscriber.
        bus.DeclareSignal<BusinessLogic::Signals::OnRecordDialogTreeFinishSignal>().OptionalSubscriber();
        review = &Make("Review").GetGameObject().AddComponent<UIReviewDialogueTree>();
        review->record = &record;
        review->trees = &library;
    }

    // Nodes by id in order: "a" aside, "s" say, "t" think, "c" choice (two ways), "f" forced-all,
    // "i" contact intro, "u" sub-tree (the tree named "inner"), "x" action (no line).
    static std::shared_ptr<DialogueTree> Tree(const std::string& name, const std::vector<std::pair<char, std::vector<int>>>& nodes) {
        auto tree = std::make_shared<DialogueTree>();
        tree->SetName(name);
        (void)tree->AddActor(std::make_unique<Engine::Dialogue::DialogueActor>("林雨"));
        // Ids count from 1 in the order of the list, and the connections are written with these
        // ids. {'a', {2}} in first place is node 1 leading to node 2.
        int id = 1;
        for (const auto& [kind, connections] : nodes) {
            std::unique_ptr<Engine::Dialogue::DialogueNode> node;
            std::string actor;
            switch (kind) {
                case 'a': {
                    auto n = std::make_unique<DT::Aside>();
                    n->statement.text = "旁白" + std::to_string(id);
                    node = std::move(n);
                    break;
                }
                case 's': {
                    auto n = std::make_unique<DT::SayNode>();
                    n->statement.text = "台词" + std::to_string(id);
                    node = std::move(n);
                    // Only say nodes get an actor, by the name added to the tree above; the others
                    // are added with an empty one.
                    actor = "林雨";
                    break;
                }
                case 't': node = std::make_unique<DT::ThinkNode>(); break;
                case 'c':
                case 'f': {
                    // A forced-all menu has its exit as one more connection.
                    std::unique_ptr<DT::ChoiceNodeBase> n;
                    if (kind == 'c') n = std::make_unique<DT::MultipleChoiceWithNode>();
                    else n = std::make_unique<DT::MultipleChoiceForceAll>();
                    // With {7, 8} a plain choice gets two options, while a forced-all one gets 2 -
                    // 1 = 1 and keeps the last connection, 8, as its exit. An 'f' needs at least
                    // one connection, since the unsigned subtraction would wrap with none.
                    const std::size_t choices = connections.size() - (kind == 'f' ? 1 : 0);
                    for (std::size_t i = 0; i < choices; ++i) n->availableChoices.emplace_back(Engine::Dialogue::Statement("选" + std::to_string(i)));
                    node = std::move(n);
                    break;
                }
                case 'i': node = std::make_unique<DT::ShowContactIntro>(); break;
                case 'u': {
                    auto n = std::make_unique<Engine::Dialogue::SubTreeNode>();
                    // The sub-tree is held by name, so a tree called "inner" has to be in the
                    // library before the walk reaches this node.
                    n->subTree = "inner";
                    node = std::move(n);
                    break;
                }
                // Any letter without a case of its own ends up here, not just 'x'.
                default: node = std::make_unique<DT::UpdateProperty>(); break;
            }
            // The call returns its error as text, and an empty one means success. EXPECT is used
            // because ASSERT does not compile in a function that returns a value.
            EXPECT_EQ(tree->AddNode(std::move(node), id, actor), "");
            ++id;
        }
        // A second pass, because connections mostly point forward: node 1 may lead to node 2,
        // which does not exist yet while node 1 is being added.
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) EXPECT_EQ(tree->SetConnections(i + 1, nodes[std::size_t(i)].second), "");
        tree->SetStartNodeId(1);
        // Sealed last, when the nodes, connections and start node are all set.
        EXPECT_EQ(tree->Seal(), "");
        return tree;
    }
    // The walk's lines as "<kind><node id>".
    std::vector<std::string> Walk(const DialogueTree& tree) {
        std::vector<std::string> lines;
        for (const auto& model : review->TraverseTree(tree, nullptr)) {
            // The model's type shows which kind of line was made. An unexpected model becomes "?"
            // and so fails the comparison with a readable entry.
            const Engine::TypeInfo& type = model->CachedType();
            const std::string kind = type.IsA<UIReviewAsideModel>()           ? "a"
                                     : type.IsA<UIReviewSayModel>()           ? "s"
                                     : type.IsA<UIReviewThinkModel>()         ? "t"
                                     : type.IsA<UIReviewContactIntroModel>() ? "i"
                                                                               : "?";
            // Ids are unique only within one tree, so a line from a sub-tree carries its id in
            // that sub-tree.
            lines.push_back(kind + std::to_string(model->Node()->Id()));
        }
        return lines;
    }

    // Declared before the record that is constructed with it. Members are destroyed in reverse
    // order, so the bus is still there when the record goes.
    Engine::SignalBus bus;
    DT::FinishedDialogueTreeRecord record;
    Engine::Dialogue::DialogueTreeLibrary library;
    UIReviewDialogueTree* review = nullptr;
};

// The review has to go the way the player went, by the option stored for the choice node. A
// forced-all node is left by its exit: the walk goes from 6 to 8 and not to 7, which has no line
// and leads nowhere. Choice nodes add no line themselves.
TEST_F(ReviewWalkTest, TheWalkFollowsThePathPlayed) {
    // 1 aside -> 2 choice -> (3 say | 4 think) -> 5 intro; 6 forced-all -> (7 | 8 say).
    auto branching = Tree("branching", {{'a', {2}}, {'c', {3, 4}}, {'s', {5}}, {'t', {5}}, {'i', {6}}, {'f', {7, 8}}, {'x', {}}, {'s', {}}});
    struct Case {
        const char* name;
        int stored;  // -1: none stored
        std::vector<std::string> lines;
    };
    // The choice has two options, so the valid values are 0 and 1: a stored 7 becomes 1 and leads
    // to think node 4, and a stored -5 becomes 0 and leads to say node 3.
    const std::vector<Case> cases = {
        {"nothing stored: the first option", -1, {"a1", "s3", "i5", "s8"}},
        {"the stored option", 1, {"a1", "t4", "i5", "s8"}},
        {"a stored value out of range is clamped", 7, {"a1", "t4", "i5", "s8"}},
        {"a negative one too", -5, {"a1", "s3", "i5", "s8"}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, or the option stored by the case before would still steer the
        // walk.
        record.DialogueTreeOption().clear();
        // Stored under the tree and the id of its choice node, 2. The value -1 serves as "none" in
        // the table, so the negative case uses -5.
        if (c.stored != -1) record.SaveOptionIndex(branching.get(), 2, c.stored);
        EXPECT_EQ(Walk(*branching), c.lines) << c.name;
    }
}

TEST_F(ReviewWalkTest, ASubTreeIsListedWhereItStandsAndACycleStopsTheWalk) {
    ASSERT_EQ(library.Add(Tree("inner", {{'s', {2}}, {'t', {}}})), "");
    auto outer = Tree("outer", {{'a', {2}}, {'u', {3}}, {'s', {}}});
    // The sub-tree node adds no line; the inner lines take its place and the walk then goes on to
    // node 3. Inner node 1 has the same id as the outer aside already listed, so a repeated id in
    // another tree must not count as a cycle.
    EXPECT_EQ(Walk(*outer), (std::vector<std::string>{"a1", "s1", "t2", "s3"}));

    // Node 3 leads back to node 1 and has no line, so the walk lists 1 and 2 and has to stop on
    // meeting 1 again; without that check it would never end.
    auto cycle = Tree("cycle", {{'a', {2}}, {'s', {3}}, {'x', {1}}});
    EXPECT_EQ(Walk(*cycle), (std::vector<std::string>{"a1", "s2"}));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "[UIReviewDialogueTree]对话树[cycle]"));
}

}  // namespace
}  // namespace Brevant::UI::SceneChat
