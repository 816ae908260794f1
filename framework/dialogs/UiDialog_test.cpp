/*
 * Exercises dialogs through a real manager: the order of showing steps and signals, custom
 * entrances, the curtain, lookups, argument wrappers, failed creation and authored templates. Most
 * tests make a template, show it through the manager, advance time with Run or Frame, then inspect
 * the handle, the dialog's journal or the captured log. The shared fixture supplies the manager,
 * signal bus, canvas and log.
 */
#include "framework/dialogs/UiDialog.h"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/dialogs/UiDialogParams.h"
#include "framework/dialogs/UiHelper.h"
#include "framework/dialogs/UiManager.h"
#include "framework/testing/DialogTestScene.h"
#include "platform/content/TemplateLoader.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/CanvasGroup.h"

namespace TK::GameBase {
namespace {

using Testing::DialogTestCustom;
using Testing::DialogTestRecorder;
using ::testing::ElementsAre;
using Option = UiManager::ShowModalOption;

class UiDialogTest : public Testing::DialogTest {};

// A service the test's container never binds, and a dialog part that needs it.
struct UnboundService {};
// Its injected field is required, unlike the optional signal bus of UiDialog, so a copy of any
// template carrying this component cannot be injected here.
class NeedsUnboundService final : public Engine::Component {
    ENGINE_TYPE(NeedsUnboundService, Engine::Component)
public:
    UnboundService* service = nullptr;
    static void InjectFields(Engine::FieldInjection<NeedsUnboundService>& f) { f.Field(&NeedsUnboundService::service); }
};
ENGINE_INJECTABLE(NeedsUnboundService);

// The signal is fired by the base step before that step raises its own event, so a signal listener
// hears of the showing ahead of an event handler.
TEST_F(UiDialogTest, ShowSignalsComeBetweenTheStepsTheirBaseRuns) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Calendar");
    std::vector<std::string> seen;
    (void)Bus().Subscribe<Tovarek::Signal::OnUiDialogWillShowSignal>(
        [&](const Tovarek::Signal::OnUiDialogWillShowSignal& s) {
            seen.push_back("will " + s.Dialog.Get()->GetGameObject().GetName());
        });
    (void)Bus().Subscribe<Tovarek::Signal::OnUiDialogDidShowSignal>(
        [&](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            seen.push_back("did " + s.Dialog.Get()->GetGameObject().GetName());
        });
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::Invisible);
    auto* dialog = handle->GetDialog<DialogTestRecorder>();
    (void)dialog->OnDidShowEvent.Add([&](const std::any&) { seen.push_back("did event"); });
    // The will-show signal arrives inside ShowModalPrefab itself; did-show has to wait for the
    // entrance, which Run(0.25) outlasts.
    EXPECT_THAT(seen, ElementsAre("will Calendar"));
    Run(0.25);
    EXPECT_THAT(seen, ElementsAre("will Calendar", "did Calendar", "did event"));
}

// With a custom entrance the manager adds no fade and does not call OnDidShow; the dialog does so
// when its entrance ends, here on EndShow.
TEST_F(UiDialogTest, ACustomEntranceDecidesWhenTheDialogHasShown) {
    Engine::GameObject& dialogTemplate = MakeTemplate<DialogTestCustom>("Phone");
    UiDialogHandlePtr handle =
        Manager().ShowModalPrefab(dialogTemplate, true, std::string("call"), Option::Invisible);
    auto* dialog = handle->GetDialog<DialogTestCustom>();
    // Twice the time that completes a default entrance in the test above, yet only the first step
    // is in the journal.
    Run(0.5);
    EXPECT_THAT(dialog->journal, ElementsAre("WillShow:call"));
    EXPECT_EQ(dialog->GetGameObject().GetComponent<Engine::CanvasGroup>(), nullptr) << "no default fade";
    dialog->EndShow();
    // The parameter given at the showing reaches both steps, although the second runs much later.
    EXPECT_THAT(dialog->journal, ElementsAre("WillShow:call", "DidShow:call"));
    dialog->HideDirectly();
    EXPECT_FALSE(handle->Visible);
    EXPECT_TRUE(dialog->pendingHides.empty()) << "a direct hide skips the custom exit";
}

// Showing a dialog while the curtain is still fading out must turn the fade around without a jump,
// and the old fade-out must not switch the curtain off afterwards.
TEST_F(UiDialogTest, AFadingOutCurtainShownAgainFadesInFromWhereItIsAndStays) {
    Engine::GameObject& dialogTemplate = MakeTemplate("Letter");
    UiDialogHandlePtr first = Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::BlackCurtain);
    Run(0.35);
    Manager().HideModalDirectly(first->Dialog.Get(), {});
    Run(0.15);
    // Somewhere between clear and the full 0.7, which proves the curtain was caught in the middle
    // of its fade.
    const float reached = CurtainAlpha();
    EXPECT_GT(reached, 0.1f);
    EXPECT_LT(reached, 0.6f);
    Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::BlackCurtain);
    // The new showing starts from the alpha already reached; a restart from zero would flicker.
    EXPECT_FLOAT_EQ(CurtainAlpha(), reached);
    Frame();
    EXPECT_GT(CurtainAlpha(), reached);
    // Long enough for either fade to finish, so a leftover fade-out would show up here as an
    // inactive curtain.
    Run(0.5);
    EXPECT_TRUE(CurtainObject().ActiveSelf());
    EXPECT_NEAR(CurtainAlpha(), 0.7f, 1e-4);
}

// FindHandle and FindHandles match the dialog's class, while GetModalHandle first looks for a
// child of the root named like the class and then checks what that child holds.
TEST_F(UiDialogTest, LookupsByClassAndByName) {
    Engine::GameObject& recorderTemplate = MakeTemplate("DialogTestRecorder");
    Engine::GameObject& customTemplate = MakeTemplate<DialogTestCustom>("Custom");
    // Carries a DialogTestRecorder under the name of the other class, for the mismatch case at the
    // end.
    Engine::GameObject& mislabelled = MakeTemplate("DialogTestCustom");
    UiDialogHandlePtr recorder = Manager().ShowModalPrefab(recorderTemplate, true, {}, Option::Invisible);
    UiDialogHandlePtr custom = Manager().ShowModalPrefab(customTemplate, true, {}, Option::Invisible);

    // Both dialogs match, because DialogTestCustom derives from DialogTestRecorder; the one shown
    // first is found.
    EXPECT_EQ(Manager().FindHandle<DialogTestRecorder>(), recorder)
        << "the lowest entry of the class or a subclass";
    EXPECT_EQ(Manager().FindHandle<DialogTestCustom>(), custom);
    std::vector<UiDialogHandlePtr> all;
    Manager().FindHandles<DialogTestRecorder>(all);
    EXPECT_THAT(all, ElementsAre(recorder, custom));
    EXPECT_EQ(Manager().GetModalHandle<DialogTestRecorder>(), recorder);
    EXPECT_EQ(Manager().FindFromDialogRoot("Custom"), &custom->Dialog.Get()->GetGameObject());
    EXPECT_EQ(Manager().FindFromDialogRoot("Nothing"), nullptr);
    EXPECT_EQ(Manager().TopDialog(), custom->Dialog.Get());

    try {
        // A DialogTestCustom is showing, but its object is named "Custom", so the lookup by name
        // finds nothing and throws.
        Manager().GetModalHandle<DialogTestCustom>();
        ADD_FAILURE() << "no root child of that name";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ModalRoot not found: DialogTestCustom");
    }
    // Preparing the template puts a child of the wanted name under the root without replacing the
    // dialogs shown, so the same call now gets as far as the class check.
    Manager().Prepare(mislabelled, true);
    try {
        Manager().GetModalHandle<DialogTestCustom>();
        ADD_FAILURE() << "the child has no dialog of that class";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ModalRoot type mismatched: DialogTestCustom");
    }
}

// Three elements are stored: a string, the number 7 and an empty one. Indices 0 to 2 are therefore
// valid.
TEST_F(UiDialogTest, ParametersOutOfRangeOrEmptyGiveTheDefault) {
    UiDialogParams* params = Manager().CreateParams({std::string("title"), 7, std::any{}});
    // The manager has no wrapper factory in this test, so it makes one on first use and warns
    // about it.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Create UiDialogParams.Factory"));
    struct Case {
        int index;
        int expected;
        bool outOfBounds;
    };
    // Index 2 is inside the array but empty, so it gives 0 quietly; -1 and 3 lie just outside
    // either end and give 0 with an error.
    for (const Case& c : {Case{1, 7, false}, Case{2, 0, false}, Case{-1, 0, true}, Case{3, 0, true}}) {
        SCOPED_TRACE(c.index);
        // Each case must see only its own error, not one left by the case before.
        log_.Clear();
        EXPECT_EQ(params->GetParameter<int>(c.index), c.expected);
        EXPECT_EQ(log_.Contains(Engine::LogLevel::Error,
                                "[UiDialogParams] Out of bounds! index = " + std::to_string(c.index)),
                  c.outOfBounds);
    }
    EXPECT_EQ(params->GetParameter<std::string>(0), "title");
    // Element 0 is a string. A wrong type throws instead of falling back to the default.
    EXPECT_THROW(params->GetParameter<int>(0), std::bad_any_cast);

    params->Dispose();
    log_.Clear();
    // The wrapper just disposed comes back from the pool, and its length of 0 shows that the old
    // arguments are gone.
    UiDialogParams* reused = Manager().CreateParams({});
    EXPECT_EQ(reused, params) << "from the pool";
    EXPECT_EQ(reused->Length(), 0);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "Create UiDialogParams.Factory")) << "made once";
    reused->Dispose();
}

// A null factory makes the manager create dialogs without the container, so nothing fills their
// signal bus. The showing steps must still run; only the signals are lost, with an error logged.
TEST_F(UiDialogTest, WithoutTheContainersFactoryDialogsShowButMissTheirSignals) {
    Manager().Construct(nullptr);
    Engine::GameObject& dialogTemplate = MakeTemplate("Plain");
    UiDialogHandlePtr handle = Manager().ShowModalPrefab(dialogTemplate, false, {}, Option::Invisible);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->Dialog.Get()->signalBus, nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UiDialog]Plain has no signal bus"));
    Run(0.25);
    // Both steps ran in order; the dash is how the journal writes an empty parameter.
    EXPECT_THAT(handle->GetDialog<DialogTestRecorder>()->journal, ElementsAre("WillShow:-", "DidShow:-"));

    Engine::GameObject& noDialog =
        Engine::GameObject::Create("NoDialog", Engine::TemplateLoader::PrototypeHolder());
    // A template without a UiDialog gives a null handle and leaves the stack alone, so the count
    // below is still the one "Plain" dialog.
    EXPECT_EQ(Manager().ShowModalPrefab(noDialog, true, {}, Option::BlackCurtain), nullptr);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UiManager]The template NoDialog makes no UiDialog"));
    EXPECT_EQ(Manager().GetModalCount(), 1);
}

// Injection fails while the copy is being made. The manager must turn that into a null handle and
// a single error, remove the partial copy and stay usable.
TEST_F(UiDialogTest, ADialogWhoseServiceIsNotBoundIsOneErrorAndLeavesNothingBehind) {
    Engine::GameObject& dialogTemplate = MakeTemplate("NeedsService");
    dialogTemplate.AddComponent<NeedsUnboundService>();
    // Counted once the template and its extra component exist, so any later difference comes from
    // the failed showing.
    const std::size_t objects = Engine::ObjectRegistry::LiveCount();
    EXPECT_EQ(Manager().ShowModalPrefab(dialogTemplate, true, {}, Option::BlackCurtain), nullptr);
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UiManager]The template NeedsService cannot be made here"));
    // Gives pending work time to finish before the objects are counted again.
    Run(0.5);
    EXPECT_EQ(Engine::ObjectRegistry::LiveCount(), objects) << "no half-made copy stays";
    EXPECT_EQ(Manager().GetModalCount(), 0);
    // The manager goes on: the next dialog shows.
    EXPECT_NE(Manager().ShowModalPrefab(MakeTemplate("Plain"), false, {}, Option::Invisible), nullptr);
}

// A complete layer whose references are paths from the layer's root. It sets values that differ
// from the manager's defaults, so that a field which was not read would be noticed.
constexpr const char* kAuthoredLayer = R"({"template": 1, "root": {
  "name": "Layer",
  "components": [{"$type": "RectTransform"},
    {"$type": "UiManager", "fields": {"dialogRoot": "Dialogs", "inactiveDialogsRoot": "Parked",
      "curtain": "Dialogs/Curtain", "uiCurtain": "Dialogs/Curtain", "easeHide": "InOutSine", "dtHide": 0.5,
      "curtainColor": "#33000080"}}],
  "children": [
    {"name": "Dialogs", "components": [{"$type": "RectTransform"}], "children": [
      {"name": "Curtain", "components": [{"$type": "RectTransform"}, {"$type": "UiManagerCurtain"}, {"$type": "Image"},
        {"$type": "Button", "fields": {"transition": "None"}}]}]},
    {"name": "Parked", "active": false, "components": [{"$type": "RectTransform"}]}]}})";

// Sets dialogRoot alone: the other fields must keep their defaults, and there is no curtain to
// refer to.
constexpr const char* kBareLayer = R"({"template": 1, "root": {
  "name": "Bare", "components": [{"$type": "RectTransform"}, {"$type": "UiManager", "fields": {"dialogRoot": "Dialogs"}}],
  "children": [{"name": "Dialogs", "components": [{"$type": "RectTransform"}]}]}})";

// The first half checks that authored values and references arrive in a copy; the second checks
// the defaults and the curtain that the manager builds for itself when none is authored.
TEST_F(UiDialogTest, TemplatesAuthorTheManagerAndKeepItsDefaults) {
    std::vector<Engine::ContentError> errors;
    auto authored = Engine::TemplateLoader::Build(kAuthoredLayer, "templates/Layer.json", nullptr, &errors);
    ASSERT_TRUE(authored.Ok()) << authored.ErrorText();
    EXPECT_TRUE(errors.empty());
    auto* prototype = dynamic_cast<Engine::GameObject*>(authored->Get());
    // The checks run on a copy under the canvas, not on the prototype.
    Engine::GameObject* layer = Engine::Instantiate(*prototype, &TheCanvas().GetGameObject());
    UiManager* manager = layer->GetComponent<UiManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->easeHide, Engine::Ease::InOutSine);
    EXPECT_FLOAT_EQ(manager->dtHide, 0.5f);
    // The text is read as red, green, blue, alpha: 33 00 00 80.
    EXPECT_EQ(manager->curtainColor, Engine::Color32(0x33, 0, 0, 0x80).ToColor());
    // References must point at the copy's own children; one that still led to the prototype would
    // fail here.
    EXPECT_EQ(&manager->dialogRoot.Get()->GetGameObject(), layer->FindChild("Dialogs"));
    EXPECT_EQ(manager->GetCurtain()->GetGameObject().GetParent(), layer->FindChild("Dialogs"));
    EXPECT_FALSE(manager->GetCurtain()->GetGameObject().ActiveSelf()) << "set up when it woke";
    EXPECT_EQ(manager->GetCurtain()->color, manager->curtainColor);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, "Should not create curtain"));

    auto bare = Engine::TemplateLoader::Build(kBareLayer, "templates/Bare.json", nullptr, &errors);
    ASSERT_TRUE(bare.Ok());
    Engine::GameObject* bareLayer =
        Engine::Instantiate(*dynamic_cast<Engine::GameObject*>(bare->Get()), &TheCanvas().GetGameObject());
    UiManager* defaults = bareLayer->GetComponent<UiManager>();
    EXPECT_EQ(defaults->easeHide, Engine::Ease::OutQuad);
    EXPECT_FLOAT_EQ(defaults->dtHide, 0.3f);
    EXPECT_EQ(defaults->curtainColor, (Engine::Color{0, 0, 0, 0.7f}));
    // Logged before this test asks for the curtain, so the manager has already found it missing by
    // the time the layer is instantiated.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error,
                              "Should not create curtain during runtime, please setup in editor"));
    UiManagerCurtain* built = defaults->GetCurtain();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetGameObject().GetName(), "Curtain");
    EXPECT_EQ(built->GetGameObject().GetParent(), bareLayer->FindChild("Dialogs"));
    // The upper anchor at (1, 1) ties the curtain to its parent's far corner, so that edge follows
    // the parent's size.
    EXPECT_EQ(built->GetGameObject().GetRectTransform()->AnchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(built->GetImage()->GetColor(), Engine::Color::Clear());
    EXPECT_EQ(built->GetButton()->transition, Engine::Selectable::Transition::None);
    // Destroys the two prototypes.
    authored->destroy();
    bare->destroy();
}

// AddChild has one form that takes a name and makes an empty UI object, and one that copies a
// source object; both put the result under the parent.
TEST_F(UiDialogTest, AddChildMakesUiChildrenAndNamesAMissingArgument) {
    Engine::GameObject& parent = Make("Parent").GetGameObject();
    Engine::GameObject& named = UiHelper::AddChild(&parent, std::string("Row"));
    EXPECT_EQ(named.GetParent(), &parent);
    EXPECT_NE(named.GetRectTransform(), nullptr);
    Engine::GameObject& source = Make("Source").GetGameObject();
    source.GetRectTransform()->SetAnchoredPosition({30, 40});
    Engine::GameObject& copy = UiHelper::AddChild(&parent, &source);
    EXPECT_EQ(copy.GetParent(), &parent);
    // The copy keeps the source's anchored position under its new parent.
    EXPECT_EQ(copy.GetRectTransform()->AnchoredPosition(), (Engine::Vector2{30, 40}));

    struct Case {
        Engine::GameObject* parent;
        const Engine::GameObject* source;
        const char* named;
    };
    // One argument is null in each case, and the message has to quote the name of that argument.
    for (const Case& c : {Case{nullptr, &source, "'parent'"}, Case{&parent, nullptr, "'source'"}}) {
        try {
            UiHelper::AddChild(c.parent, c.source);
            ADD_FAILURE() << c.named;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // The form that takes a name refuses a null parent as well.
    EXPECT_THROW(UiHelper::AddChild(nullptr, std::string("Row")), std::invalid_argument);
}

}  // namespace
}  // namespace TK::GameBase
