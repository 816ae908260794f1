/*
 * Checks that templates load into sleeping prototypes, that copies of them wake correctly, and
 * that mistakes in template text are reported rather than fatal. Tests on sample content fetch a
 * prototype through LoadTemplate, copy it with InstantiateTemplate and compare the two trees.
 * Tests on inline JSON call TemplateLoader::Build directly, read its error list or error text, and
 * destroy the tree they were given. The journal outlives a single test, so the fixture clears it.
 * Hooks and resolvers are put back before a test ends, because their lambdas refer to its local
 * variables.
 */
#include "platform/content/TemplateLoader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/SpriteAsset.h"
#include "platform/assets/TextureAsset.h"
#include "platform/content/ContentValueReader.h"
#include "platform/content/testing/ContentFixture.h"
#include "platform/content/testing/ContentTestTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"

namespace Engine {
namespace {

using namespace ContentTest;

class TemplateTest : public Testing::ContentTest {
protected:
    void SetUp() override {
        Testing::ContentTest::SetUp();
        // The journal is a static that lives as long as the test program. Without this, lines from
        // an earlier test would break checks such as Journal().empty().
        Journal().clear();
    }

    // A loaded template's prototype, after the frame its load completes in.
    GameObject* LoadTemplate(const char* key) {
        // The handle goes into a member, not a local, so that the hold lasts after this method
        // returns. The raw pointer handed out is good only while that hold exists: releasing it
        // destroys the prototype.
        handle_ = Db().LoadAssetAsync<GameObject>(key);
        Frame();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value. A failed load therefore still returns, and callers check the pointer
        // for null themselves.
        EXPECT_EQ(handle_.Status(), LoadStatus::Succeeded) << handle_.ErrorText();
        return handle_.Result();
    }

    // Holds the template loaded last. It is destroyed with the fixture, which is after TearDown
    // has reset the database.
    TypedAssetHandle<GameObject> handle_;
};

// Follows the sample dialog from prototype to copy. The prototype must leave no trace in the
// scene: no journal lines, no search hits. The copy must then appear under its parent and wake.
TEST_F(TemplateTest, PrototypeSleepsOutOfSightAndCopiesWakeUnderTheirParent) {
    GameObject* prototype = LoadTemplate("templates/Dialog");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetName(), "Dialog");
    EXPECT_FALSE(prototype->ActiveInHierarchy());
    EXPECT_TRUE(Journal().empty()) << "a prototype never wakes";
    EXPECT_EQ(FindObjectsOfType<TestPanel>(true).size(), 0u) << "searches do not see prototypes";
    EXPECT_EQ(GameObject::Find("Dialog"), nullptr);

    std::vector<std::string> hooked;
    // The hook notes whether the journal is still empty when it sees the copy, which turns the
    // order of hook and Awake into text: "Dialog asleep" means the hook came first. A hook that
    // ran after Awake would give "Dialog awake".
    InstantiateHook previous = SetInstantiateHook([&](GameObject& copy) {
        hooked.push_back(copy.GetName() + (Journal().empty() ? " asleep" : " awake"));
    });
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject* copy = InstantiateTemplate(*prototype, &canvas);
    // Put back before the first ASSERT below. An early return with the hook still installed would
    // leave a lambda that refers to the dead vector hooked.
    SetInstantiateHook(std::move(previous));

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Dialog") << "named exactly like the template";
    EXPECT_EQ(copy->GetParent(), &canvas);
    EXPECT_EQ(hooked, std::vector<std::string>{"Dialog asleep"}) << "injected once, before Awake";
    // The journal gets Awake before OnEnable, once each. No Start line is expected, and no frame
    // has run since the copy was made.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Dialog.Awake", "Dialog.OnEnable"}));
    EXPECT_EQ(FindObjectsOfType<TestPanel>(true).size(), 1u);
}

// The sample dialog authors every kind of field.
void ExpectEveryKindOfField(GameObject* prototype) {
    ASSERT_NE(prototype, nullptr);
    GameObject* copy = InstantiateTemplate(*prototype);
    ASSERT_NE(copy, nullptr);
    auto* panel = copy->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(panel->title, "设置");
    EXPECT_EQ(panel->mood, Mood::Happy);
    // Brave is 1 and Kind is 4, so the two flags together give 1 | 4 = 5.
    EXPECT_EQ(static_cast<std::uint32_t>(panel->traits), 5u) << "Brave|Kind";
    // background is a Color with float channels, so it is turned into bytes before comparing: 0x33
    // is 51, and 51 / 255 = 0.2 need not be exact as a float. border is a Color32 already and is
    // compared directly.
    EXPECT_EQ(Color32::From(panel->background), Color32(0x33, 0x66, 0x99, 255));
    EXPECT_EQ(panel->border, Color32(255, 0, 0, 0x80));
    EXPECT_EQ(panel->size, Vector2(640, 480));
    EXPECT_EQ(panel->offset, Vector3(1, 2, 3));
    EXPECT_EQ(panel->delay, (FloatRange{0.5f, 1.5f}));
    EXPECT_EQ(panel->count, (IntRange{1, 3}));
    EXPECT_EQ(panel->scale, 2.0f);
    EXPECT_EQ(panel->level, 200);
    ASSERT_EQ(panel->rows.size(), 2u);
    EXPECT_EQ(panel->rows[0].label, "音乐");
    EXPECT_EQ(panel->rows[0].count, 3);
    EXPECT_EQ(panel->rows[0].tint, Color(1, 0.5f, 0));
    EXPECT_EQ(panel->rows[1].tint, Color(0, 1, 0));
    EXPECT_EQ(panel->tags, (std::vector<std::string>{"设置", "弹窗"}));
    // std::map keeps its keys sorted, so these two comparisons do not depend on the order in which
    // the entries were authored.
    EXPECT_EQ(panel->scores, (std::map<std::string, std::int32_t>{{"音乐", 80}, {"音效", 60}}));
    EXPECT_EQ(panel->names, (std::map<std::int32_t, std::string>{{1, "一"}, {2, "二"}}));
    // The field is declared as a pointer to Shape, so the cast shows that the authored class was
    // created and not the base. size belongs to Shape and radius to Circle; checking both shows
    // that inherited fields are filled too.
    auto* circle = dynamic_cast<Circle*>(panel->shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size, 2.0f);
    EXPECT_EQ(circle->radius, 5.0f);
    EXPECT_EQ(panel->configId, 102001001) << "a record id, without a record resolver";
    // picture and notes name the same text in two ways. The AssetReference is checked by its key,
    // while the Ref must already point to the loaded TextAsset.
    EXPECT_EQ(panel->picture.RuntimeKey(), "texts/hello");
    ASSERT_NE(panel->notes.Get(), nullptr);
    EXPECT_EQ(panel->notes.Get()->Text(), "欢迎来到手机物语。\n");
}

TEST_F(TemplateTest, EveryKindOfAuthoredFieldLoads) { ExpectEveryKindOfField(LoadTemplate("templates/Dialog")); }

// The same dialog kept as it was first written (content/testdata/authored).
class KeptTemplateTest : public TemplateTest {
protected:
    // ContentTest::SetUp calls this virtual method when it sets the database's content root,
    // before it reads the catalogue. Overriding it is enough to run the same checks on another
    // folder.
    std::filesystem::path ContentRoot() const override {
        return std::filesystem::path(GAME_SOURCE_DIR) / "content" / "testdata" / "authored";
    }
};

TEST_F(KeptTemplateTest, EveryKindOfAuthoredFieldLoads) { ExpectEveryKindOfField(LoadTemplate("templates/Dialog")); }

// References authored as paths must be resolved anew for a copy. If they kept pointing into the
// prototype, a copy's events and buttons would act on a sleeping object that is shared by later
// copies.
TEST_F(TemplateTest, ReferencesByPathPointIntoTheCopy) {
    GameObject* prototype = LoadTemplate("templates/Dialog");
    ASSERT_NE(prototype, nullptr);
    GameObject* copy = InstantiateTemplate(*prototype);
    ASSERT_NE(copy, nullptr);
    auto* panel = copy->GetComponent<TestPanel>();
    GameObject* panelObject = copy->FindByPath("Panel");
    GameObject* close = copy->FindByPath("Panel/Close");
    ASSERT_NE(panelObject, nullptr);
    ASSERT_NE(close, nullptr);

    // The same "Panel" subtree is reached in three ways: as an object, as a component on a child,
    // and through a list of Ref<Component>, whose elements may be of different component classes.
    EXPECT_EQ(panel->closeTarget.Get(), panelObject);
    EXPECT_EQ(panel->closeButton.Get(), close->GetComponent<TestButton>());
    EXPECT_EQ(panel->titleLabel.Get(), copy->FindByPath("Panel/Title")->GetComponent<TestLabel>());
    ASSERT_EQ(panel->parts.size(), 3u);
    EXPECT_EQ(panel->parts[2].Get(), copy->FindByPath("Panel/Close/Label")->GetComponent<TestLabel>());
    // Inside the nested instance its own references follow it too.
    EXPECT_EQ(close->GetComponent<TestButton>()->label.Get(),
              close->FindByPath("Label")->GetComponent<TestLabel>());
    // A reference to another template holds that template's prototype, not a copy.
    GameObject* row = panel->itemTemplate.Get();
    // Row stays asleep although the panel that refers to it is awake. It has to be instantiated
    // like a prototype that was loaded directly.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetName(), "Row");
    EXPECT_FALSE(row->ActiveInHierarchy());
    GameObject* rowCopy = InstantiateTemplate(*row, copy);
    ASSERT_NE(rowCopy, nullptr);
    EXPECT_EQ(rowCopy->GetName(), "Row");
    // The last journal line comes from the row copy, as it was instantiated after the dialog copy
    // had written its own lines.
    EXPECT_EQ(Journal().back(), "Row.OnEnable");
}

// Close has a changed label while Help shows the template's own text, so a modification must stay
// with the instance it was authored on.
TEST_F(TemplateTest, NestedInstancesTakeTheirOverrides) {
    GameObject* prototype = LoadTemplate("templates/Dialog");
    ASSERT_NE(prototype, nullptr);
    GameObject* copy = InstantiateTemplate(*prototype);
    GameObject* close = copy->FindByPath("Panel/Close");
    GameObject* help = copy->FindByPath("Panel/Help");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(close->ActiveSelf());
    EXPECT_FALSE(help->ActiveSelf()) << "the instance's own active flag wins";
    EXPECT_EQ(close->FindByPath("Label")->GetComponent<TestLabel>()->text, "关闭") << "modified";
    EXPECT_EQ(help->FindByPath("Label")->GetComponent<TestLabel>()->text, "确定") << "the template's value";
    // The class default of TestLabel::color is black. White therefore shows that a loaded value is
    // still in place next to the modified text.
    EXPECT_EQ(close->FindByPath("Label")->GetComponent<TestLabel>()->color, Color::White());
}

TEST_F(TemplateTest, AuthoredEventsCallRegisteredMembers) {
    GameObject* prototype = LoadTemplate("templates/Dialog");
    ASSERT_NE(prototype, nullptr);
    GameObject* copy = InstantiateTemplate(*prototype);
    auto* panel = copy->GetComponent<TestPanel>();
    GameObject* panelObject = copy->FindByPath("Panel");
    GameObject* title = copy->FindByPath("Panel/Title");
    ASSERT_FALSE(title->ActiveSelf());

    // The event passes one string to its calls. Calls with fixed arguments ignore it, while the
    // dynamic call hands it to Rename. counter is not a described field and starts at 0, so the 2
    // comes wholly from the calls; scale was loaded as 2 and must be multiplied by 1.5 to reach 3.
    InvokeAuthoredEvent(panel->onOpen, InvokeValue(std::string("新标题")));
    EXPECT_EQ(panel->counter, 2);
    EXPECT_EQ(panel->scale, 3.0f);
    EXPECT_EQ(panel->title, "新标题") << "the dynamic call got the event's value";
    EXPECT_TRUE(title->ActiveSelf());

    // The nested button's click event, set through a modification, hides the copy's panel.
    copy->FindByPath("Panel/Close")->GetComponent<TestButton>()->Click();
    EXPECT_FALSE(panelObject->ActiveSelf());
    // ActiveSelf is the flag to ask here. The prototype sleeps, so ActiveInHierarchy would be
    // false whether or not the click had changed its panel.
    EXPECT_TRUE(prototype->FindByPath("Panel")->ActiveSelf()) << "the prototype is untouched";
    EXPECT_EQ(prototype->GetComponent<TestPanel>()->counter, 0);

    // A call whose target is gone is skipped; one with an argument of the wrong kind is an error.
    AuthoredCall wrong;
    // SetActive takes a bool, so a call that carries an Int argument finds no matching member and
    // returns a failed status.
    wrong.target = Ref<Object>(copy);
    wrong.method = "SetActive";
    wrong.argument.mode = AuthoredArgumentMode::Int;
    EXPECT_FALSE(InvokeAuthoredCall(wrong).Ok());
    // A copy of the event is needed because panel belongs to the tree destroyed on the next line.
    // The target references in the copy then point to nothing, which is the case under test.
    const AuthoredEvent saved = panel->onOpen;
    DestroyImmediate(*copy);
    // Clears the log so that the count below covers the skipped calls alone, not the wrong call
    // made above.
    log_.Clear();
    InvokeAuthoredEvent(saved);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

// Widget events derive from the authored event and are authored the same way, fixed
// arguments included.
TEST_F(TemplateTest, WidgetEventsTakeAuthoredCalls) {
    std::vector<ContentError> errors;
    // Covers both accepted spellings of an event: an object with a "calls" list for onClick and a
    // bare list for onValueChanged. An empty target means the root object, and ":TestLabel" means
    // the component of that class on the root.
    auto built = TemplateLoader::Build(
        R"({"template": 1, "root": {"name": "Panel", "components": [{"$type": "TestLabel"}], "children": [
             {"name": "Close", "components": [{"$type": "Button", "fields": {"onClick": {"calls": [
               {"target": "", "method": "SetActive", "argument": false}]}}}]},
             {"name": "Mute", "components": [{"$type": "Toggle", "fields": {"onValueChanged": [
               {"target": ":TestLabel", "method": "SetText", "argument": "静音"}]}}]}]}})",
        "templates/Widgets.json", &Db(), &errors);
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    // gtest evaluates the streamed message only when the expectation fails, so errors[0] is read
    // only if the list has an entry.
    EXPECT_TRUE(errors.empty()) << errors[0].ToString();
    auto* root = dynamic_cast<GameObject*>(built->Get());
    ASSERT_NE(root, nullptr);
    const auto& click = root->FindByPath("Close")->GetComponent<Button>()->onClick.calls;
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].target.Get(), root);
    // The mode is checked as well as the value, because a boolValue of false alone could not be
    // told from an argument that was never read.
    EXPECT_EQ(click[0].argument.mode, AuthoredArgumentMode::Bool);
    EXPECT_FALSE(click[0].argument.boolValue);
    // The event is invoked without a value, so the text that arrives can only be the fixed
    // argument from the template.
    InvokeAuthoredEvent(root->FindByPath("Mute")->GetComponent<Toggle>()->onValueChanged);
    EXPECT_EQ(root->GetComponent<TestLabel>()->text, "静音");
    // A tree made by Build directly is held by no asset handle, so the test has to destroy it
    // itself.
    built->destroy();
}

TEST_F(TemplateTest, UiComponentsLoadWithRectTransformsColoursAndPictures) {
    GameObject* prototype = LoadTemplate("templates/Card");
    ASSERT_NE(prototype, nullptr);
    // The parent has a RectTransform as well, so the copy's anchors and offsets are loaded under a
    // parent of the same kind.
    RectTransform& canvas = RectTransform::CreateObject("Canvas");
    GameObject* copy = InstantiateTemplate(*prototype, &canvas.GetGameObject());
    ASSERT_NE(copy, nullptr);
    RectTransform* rect = copy->GetRectTransform();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->Pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(rect->SizeDelta(), Vector2(200, 100));

    auto* image = copy->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor32(), Color32(0xFF, 0x88, 0x00, 0xCC));
    EXPECT_EQ(image->GetImageType(), Image::Type::Sliced);
    EXPECT_FALSE(image->RaycastTarget());
    ASSERT_NE(image->GetSprite(), nullptr) << "the sprite by asset key";
    EXPECT_EQ(image->GetSprite()->Border(), Vector4(1, 1, 1, 1)) << "from the catalogue's settings";
    // Compares pointers, not contents: instantiating must not duplicate the sprite.
    EXPECT_EQ(image->GetSprite(), prototype->GetComponent<Image>()->GetSprite()) << "copies share the sprite";
    const auto& texture = image->GetSprite()->Texture();
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->GetPixel(0, 0).a, 255);
    EXPECT_EQ(texture->GetPixel(1, 1).a, 0);

    auto* raw = copy->FindByPath("Icon")->GetComponent<RawImage>();
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(raw->GetTexture(), nullptr);
    EXPECT_EQ(raw->GetTexture()->GetPixel(2, 0), Color32(70, 80, 90, 255));
    EXPECT_EQ(raw->UVRect(), Rect(0, 0, 0.5f, 1));

    std::vector<ContentError> errors;
    // An asset key that exists but is of the wrong class costs just that field. Build still
    // succeeds and puts one error in the list, which is compared here in full, from file to field.
    auto built = TemplateLoader::Build(
        R"({"template": 1, "root": {"name": "Bad", "components": [{"$type": "Image", "fields": {"sprite": "texts/hello"}}]}})",
        "templates/Bad.json", &Db(), &errors);
    ASSERT_TRUE(built.Ok());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "templates/Bad.json: object \"Bad\", component \"Image\", field \"sprite\": asset "
              "\"texts/hello\" is of class TextAsset, not SpriteAsset");
    built->destroy();
}

// The marker is authored at (5, 6, 0) and the parent stands at (100, 0, 0). Kept locally, the copy
// lands at 100 + 5 = 105 in the world; kept in the world, its local x becomes 5 - 100 = -95.
TEST_F(TemplateTest, CopiesKeepTheirLocalOrTheirWorldPlacement) {
    GameObject* prototype = LoadTemplate("templates/Marker");
    ASSERT_NE(prototype, nullptr);
    GameObject& parent = GameObject::Create("Parent");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    Vector3 seenByTheHook;
    InstantiateHook previous =
        SetInstantiateHook([&](GameObject& copy) { seenByTheHook = copy.GetTransform().Position(); });

    GameObject* local = InstantiateTemplate(*prototype, &parent);
    EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(local->GetTransform().Position(), Vector3(105, 6, 0));

    GameObject* world = InstantiateTemplate(*prototype, &parent, {.worldPositionStays = true});
    // The hook ran for both copies and overwrote seenByTheHook, so the value checked below is that
    // of the second one, which keeps its world position.
    SetInstantiateHook(std::move(previous));
    EXPECT_EQ(world->GetName(), "Marker");
    EXPECT_EQ(world->GetParent(), &parent);
    EXPECT_EQ(world->GetTransform().Position(), Vector3(5, 6, 0));
    EXPECT_EQ(world->GetTransform().LocalPosition(), Vector3(-95, 6, 0));
    EXPECT_EQ(world->GetTransform().LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(seenByTheHook, Vector3(5, 6, 0)) << "placed before the container sees it";
}

TEST_F(TemplateTest, PicturesFromTheResourceFolderKeepTheirRowsUpright) {
    // LoadResource gives its result at once, without a frame in between. The two loads also show
    // that a resource key works both without its file extension and with it.
    auto coin = Db().LoadResource<TextureAsset>("icons/coin");
    ASSERT_NE(coin.Result(), nullptr) << coin.ErrorText();
    const auto& t = coin.Result()->Texture();
    // Blue at y = 0 and red at y = 1 tell the two rows apart, so a picture loaded upside down
    // would fail here.
    EXPECT_EQ(t->GetPixel(0, 0), Color32(0, 0, 255, 255)) << "row 0 is the bottom row";
    EXPECT_EQ(t->GetPixel(0, 1), Color32(255, 0, 0, 255));
    auto sprite = Db().LoadResource<SpriteAsset>("icons/coin.png");
    ASSERT_NE(sprite.Result(), nullptr);
    EXPECT_EQ(sprite.Result()->GetSprite()->PixelRect(), Rect(0, 0, 2, 2));
}

TEST_F(TemplateTest, ReleasingTheLastHoldDestroysThePrototypeAndItsDependencies) {
    GameObject* prototype = LoadTemplate("templates/Dialog");
    ASSERT_NE(prototype, nullptr);
    // Taken while the prototype is alive. After the release the raw pointer dangles, whereas the
    // Ref can still be asked and answers null.
    const Ref<GameObject> ref(prototype);
    EXPECT_EQ(Db().HoldCount("templates/Dialog"), 1);
    EXPECT_EQ(Db().HoldCount("templates/Button"), 1) << "held by the Dialog for its nested instances";
    EXPECT_EQ(Db().HoldCount("templates/Row"), 1) << "held by the Dialog's template field";
    EXPECT_EQ(Db().HoldCount("texts/hello"), 1) << "one hold for two fields";
    // The handle has the dialog's only hold. Releasing it destroys the prototype, which in turn
    // gives up the holds on the button, the row and the text.
    handle_.Release();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(Db().HoldCount("templates/Button"), 0);
    EXPECT_EQ(Db().HoldCount("texts/hello"), 0);
    EXPECT_FALSE(Db().IsLoaded("templates/Row"));
}

TEST_F(TemplateTest, ComponentsOfClassesKnownAtRunTimeAreMadeFromTheirDescriptions) {
    GameObject& go = GameObject::Create("Probe");
    // Adds a component by its type description, which returns a base pointer, hence the cast. The
    // probe's tag is still unset at this point, so its journal lines start with the dot.
    auto* probe = dynamic_cast<TestProbe*>(go.AddComponent(TypeOf<TestProbe>()));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{".Awake", ".OnEnable"})) << "woken like AddComponent<T>";
    EXPECT_EQ(go.AddComponent(TypeOf<Row>()), nullptr) << "not a component";
    EXPECT_EQ(go.AddComponent(TypeOf<Component>()), nullptr) << "not creatable";
    // Each of the two refused classes returns null and logs one error. The component count below
    // stays at 1, so a refusal leaves nothing attached.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2u);
    EXPECT_EQ(go.ComponentCount(), 1u);
}

// Every asset the catalogues list loads, and loads without a complaint.
TEST_F(TemplateTest, EveryCatalogueEntryLoadsCleanly) {
    const std::filesystem::path roots[] = {Testing::SampleContent(),
                                           std::filesystem::path(GAME_SOURCE_DIR) / "content"};
    for (const std::filesystem::path& root : roots) {
        // Resets first so that the old database is gone before the new one is built. With the
        // assignment alone, make_unique would run while the old one was still alive.
        db_.reset();
        db_ = std::make_unique<AssetDatabase>(App().Loop(), AssetDatabaseOptions{.contentRoot = root});
        log_.Clear();
        ASSERT_TRUE(Db().LoadCatalogue().Ok()) << root;
        EXPECT_EQ(log_.Count(LogLevel::Warning), 0u) << "every entry of " << root << " is sound";
        for (const AssetCatalogueEntry& entry : Db().Catalogue().Entries()) {
            // Loop is the template that contains itself. It logs errors when loaded, which this
            // test would count as a complaint.
            if (entry.address == "templates/Loop") continue;  // broken on purpose
            // The smoke program's screen: its component lives in app/, whose tests load it.
            if (entry.address == "templates/UiTestScreen") continue;
            // The game's templates name the game's classes: startup's tests load them, every class known.
            if (root != Testing::SampleContent() && entry.type == "Template") continue;
            SCOPED_TRACE(entry.file);
            // Cleared for each entry, so a complaint is charged to the file named in the trace.
            log_.Clear();
            // Asks for the base class Object, which lets one request serve assets of different
            // classes.
            auto h = Db().LoadAssetAsync(entry.key, TypeOf<Object>());
            Frame();
            EXPECT_EQ(h.Status(), LoadStatus::Succeeded) << h.ErrorText();
            EXPECT_EQ(log_.Count(LogLevel::Error) + log_.Count(LogLevel::Warning), 0u);
            // Releases the asset before the next entry, so that no handle made here is left when
            // the next root replaces the database.
            h.Release();
        }
    }
}

// ---- errors ----

constexpr const char* kTestFile = "templates/Broken.json";

// Puts pieces of JSON into a small template with the tree Broken, Panel, Label. The caller
// supplies the commas: extraComponents must end with one, extraChildren must begin with one, and
// panelFields must not be empty since it follows a comma. For example, "scale": 2 gives fields of
// {"title": "好", "scale": 2}.
std::string TemplateText(const std::string& panelFields, const std::string& extraComponents = "",
                         const std::string& extraChildren = "") {
    return R"({"template": 1, "root": {"name": "Broken", "components": [)" + extraComponents +
           R"({"$type": "TestPanel", "fields": {"title": "好", )" + panelFields +
           R"(}}], "children": [{"name": "Panel", "children": [{"name": "Label", "components": [{"$type": "TestLabel"}]}]})" +
           extraChildren + "]}}";
}

// Holds the wording of the loader's messages in place. Each case has a single mistake in an
// otherwise sound template, so one error is expected and loading must go on around it.
TEST_F(TemplateTest, EachMistakeGivesOneMessageNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string text;
        // Searched for as a part of the error, so a case may give the whole message or just its
        // end. Field paths count from 0: in a rows list whose second entry has the label 7, the
        // mistake is at "rows[1].label".
        std::string message;
    } cases[] = {
        {"unknown component", TemplateText(R"("scale": 2)", R"({"$type": "NoSuchThing"}, )"),
         R"(templates/Broken.json: object "Broken", component "NoSuchThing": unknown component class)"},
        {"unknown component on a child",
         TemplateText(R"("scale": 2)", "", R"(, {"name": "X", "components": [{"$type": "Nope"}]})"),
         R"(templates/Broken.json: object "Broken/X", component "Nope": unknown component class)"},
        {"unknown field", TemplateText(R"("titel": "x")"),
         R"(templates/Broken.json: object "Broken", component "TestPanel", field "titel": no such field in TestPanel)"},
        {"field not authored", TemplateText(R"("hidden": 3)"),
         R"(templates/Broken.json: object "Broken", component "TestPanel", field "hidden": the field is not authored)"},
        {"wrong type", TemplateText(R"("scale": "big")"),
         R"(templates/Broken.json: object "Broken", component "TestPanel", field "scale": expected a number, found string)"},
        {"out of range", TemplateText(R"("level": 300)"), R"(field "level": 300 is out of range for byte)"},
        {"wrong type in a list of structs", TemplateText(R"("rows": [{"label": "a"}, {"label": 7}])"),
         R"(field "rows[1].label": expected a string, found number)"},
        {"unknown member of a struct", TemplateText(R"("rows": [{"lable": "a"}])"),
         R"(field "rows[0].lable": Row has no field of that name)"},
        {"unknown enum entry", TemplateText(R"("mood": "Sleepy")"),
         R"(field "mood": "Sleepy" names no Mood value)"},
        {"flags on a plain enum", TemplateText(R"("mood": "Calm|Happy")"),
         R"(field "mood": Mood is no set of flags)"},
        {"unknown flag", TemplateText(R"("traits": "Brave|Lazy")"),
         R"(field "traits": "Lazy" names no Trait value)"},
        {"bad colour", TemplateText(R"("background": "#12345")"),
         R"(field "background": "#12345" is no colour)"},
        {"bad vector", TemplateText(R"("size": [1, 2, 3])"),
         R"(field "size": Vector2 takes 2 numbers, found 3)"},
        {"bad path reference", TemplateText(R"("closeTarget": "Panel/Nope")"),
         R"(field "closeTarget": no object at path "Panel/Nope")"},
        {"path to a missing component", TemplateText(R"("closeButton": "Panel/Label")"),
         R"(field "closeButton": object "Panel/Label" has no TestButton)"},
        {"component of the wrong class", TemplateText(R"("closeButton": "Panel/Label:TestLabel")"),
         R"(field "closeButton": the TestLabel of "Label" is not a TestButton)"},
        {"unknown template", TemplateText(R"("itemTemplate": {"template": "templates/Nope"})"),
         R"(field "itemTemplate": no asset with key "templates/Nope" in the catalogue)"},
        {"asset of another kind", TemplateText(R"("notes": "audio/click")"),
         R"(field "notes": asset "audio/click" is of class AudioClipAsset, not TextAsset)"},
        {"unknown event member", TemplateText(R"("onOpen": [{"target": "Panel", "method": "Explode"}])"),
         R"(field "onOpen[0].method": object "Panel" has no member "Explode")"},
        {"event argument of the wrong kind",
         TemplateText(R"("onOpen": [{"target": "Panel", "method": "SetActive", "argument": "yes"}])"),
         R"(field "onOpen[0].argument": object "Panel" has no member "SetActive" taking string)"},
        {"event argument in an object form",
         TemplateText(R"("onOpen": [{"target": "Panel", "method": "SetActive", "argument": {"mode": "Bool", "boolValue": true}}])"),
         R"(field "onOpen[0].argument": expected bool, int, float or string, found object)"},
        {"event target missing",
         TemplateText(
             R"("onOpen": {"calls": [{"target": "Gone", "method": "SetActive", "argument": true}]})"),
         R"(field "onOpen.calls[0].target": no object at path "Gone")"},
        {"owned pointer of an unknown class", TemplateText(R"("shape": {"$type": "NoSuchShapeClass"})"),
         R"(field "shape.$type": no registered class is named "NoSuchShapeClass")"},
        {"nested template missing",
         TemplateText(R"("scale": 2)", "", R"(, {"template": "templates/Nope", "name": "Gone"})"),
         R"(templates/Broken.json: object "Broken/Gone": nested template "templates/Nope": no asset with key)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log_.Clear();
        std::vector<ContentError> errors;
        auto built = TemplateLoader::Build(c.text, kTestFile, &Db(), &errors);
        // A mistake in a field, component or nested template does not fail the build; it fails
        // only when the text as a whole is unusable, as in DamagedFilesAreErrors.
        ASSERT_TRUE(built.Ok()) << built.ErrorText();
        // Gathers all messages so that a wrong number of errors shows what they were.
        std::string all;
        for (const ContentError& e : errors) {
            all += '\n';
            all += e.ToString();
        }
        ASSERT_EQ(errors.size(), 1u) << all;
        EXPECT_NE(errors[0].ToString().find(c.message), std::string::npos) << errors[0].ToString();
        // The mistake is expected in both places, once in the caller's list and once in the log,
        // and the log line carries the file name right after its tag.
        EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log_.Contains(LogLevel::Error, "[Template]" + std::string(kTestFile)));
        // Loading went on: the sound field and the rest of the tree are there.
        auto* root = dynamic_cast<GameObject*>(built->Get());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<TestPanel>()->title, "好");
        EXPECT_NE(root->FindByPath("Panel/Label"), nullptr);
        built->destroy();
    }
}

TEST_F(TemplateTest, AFieldThatFailsKeepsItsDefaultWhole) {
    std::vector<ContentError> errors;
    auto built =
        TemplateLoader::Build(TemplateText(R"("rows": [{"label": "a"}, {"label": 7}], "tags": ["x", 1])"),
                              kTestFile, &Db(), &errors);
    ASSERT_TRUE(built.Ok());
    // One error per damaged field: loading goes on to tags after rows has failed. In both lists
    // the first element is sound and the second is not, and the sound one must not be kept either.
    EXPECT_EQ(errors.size(), 2u);
    auto* panel = dynamic_cast<GameObject*>(built->Get())->GetComponent<TestPanel>();
    EXPECT_TRUE(panel->rows.empty()) << "not half filled";
    EXPECT_TRUE(panel->tags.empty());
    built->destroy();
}

// Here the text cannot be read as a template at all, so Build returns a failure in place of a
// tree. The error list is left out of the call, and the returned text must name the file.
TEST_F(TemplateTest, DamagedFilesAreErrors) {
    const char* texts[] = {
        "{\"template\": 1, \"root\": ",         // cut short
        "{\"scene\": 1, \"roots\": []}",        // not a template
        "{\"template\": 2, \"root\": {}}",      // a newer format
        "{\"template\": 1, \"root\": [1, 2]}",  // no root object
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto built = TemplateLoader::Build(text, kTestFile, &Db());
        EXPECT_FALSE(built.Ok());
        EXPECT_NE(built.ErrorText().find(kTestFile), std::string::npos) << built.ErrorText();
    }
}

TEST_F(TemplateTest, ATemplateThatContainsItselfIsRefused) {
    GameObject* loop = LoadTemplate("templates/Loop");
    // LoadTemplate also expects the status Succeeded, so a template that contains itself counts as
    // loaded. Only the nested child is dropped, which leaves the root with no children.
    ASSERT_NE(loop, nullptr) << "the rest of the template still loads";
    EXPECT_EQ(loop->ChildCount(), 0u);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "nested template \"templates/Loop\""));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "needs itself"));
}

TEST_F(TemplateTest, RecordIdsGoThroughTheInstalledResolver) {
    std::vector<std::string> asked;
    RecordResolver previous =
        SetRecordResolver([&](std::int64_t id, const TypeInfo& type, void* field) -> Status {
            asked.push_back(type.Name() + " " + std::to_string(id));
            // field is an untyped pointer, so the type has to be checked before the cast.
            // Comparing addresses works because TypeOf gives the same TypeInfo object for a type
            // each time.
            if (&type != &TypeOf<std::string>())
                return Error("no record " + std::to_string(id) + " for " + type.Name());
            *static_cast<std::string*>(field) = "记录" + std::to_string(id);
            return {};
        });
    std::vector<ContentError> errors;
    auto built = TemplateLoader::Build(TemplateText(R"("tags": [{"record": 7}], "configId": {"record": 8})"),
                                       kTestFile, &Db(), &errors);
    SetRecordResolver(std::move(previous));
    ASSERT_TRUE(built.Ok());
    auto* panel = dynamic_cast<GameObject*>(built->Get())->GetComponent<TestPanel>();
    EXPECT_EQ(panel->tags, std::vector<std::string>{"记录7"});
    // The resolver is asked about the element type of tags, string, and not about the list. The
    // requests come in the order in which the fields stand in the text.
    EXPECT_EQ(asked, (std::vector<std::string>{"string 7", "int 8"}));
    ASSERT_EQ(errors.size(), 1u);
    // The text that the resolver returns becomes the error's message, and the loader adds the
    // field it was working on.
    EXPECT_EQ(errors[0].field, "configId");
    EXPECT_EQ(errors[0].message, "no record 8 for int");
    built->destroy();
}

// Damaged and mutated template texts never crash the loader: they build or fail with a text.
TEST_F(TemplateTest, MutatedTemplatesNeverBreakTheLoader) {
    auto original = ReadContentFile(Testing::SampleContent() / "templates/Dialog.json");
    ASSERT_TRUE(original.Ok());
    const std::string text(AsText(*original));
    // A fixed seed makes each run try the same 300 texts, so a failure can be repeated.
    Random random(20240611);
    const char pieces[] = {'{', '}', '[', ']', '"', ':', ',', '0', '|', '#', '/', 'a', ' '};
    for (int round = 0; round < 300; ++round) {
        std::string mutated = text;
        for (int edits = random.Range(1, 4); edits > 0; --edits) {
            // The size is read again for each edit, since erasing and inserting change it. The
            // index is used directly, which relies on Range leaving out its upper bound; the same
            // holds for the 13 pieces, where sizeof equals the count because a char is one byte.
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(mutated.size())));
            switch (random.Range(0, 3)) {
                case 0:
                    // Near the end of the text fewer bytes may remain than were asked for;
                    // std::string::erase then stops at the end.
                    mutated.erase(at, static_cast<std::size_t>(random.Range(1, 8)));
                    break;
                case 1:
                    mutated.insert(at, 1, pieces[random.Range(0, sizeof(pieces))]);
                    break;
                default:
                    mutated[at] = pieces[random.Range(0, sizeof(pieces))];
                    break;
            }
        }
        // The errors are collected but not checked, as a mutated text may hold none or many. What
        // counts is that Build returns either a tree or a failure with a text.
        std::vector<ContentError> errors;
        auto built = TemplateLoader::Build(mutated, kTestFile, &Db(), &errors);
        if (built.Ok()) {
            ASSERT_NE(built->Get(), nullptr);
            // Destroys the tree in each round, so 300 dialogs do not pile up.
            built->destroy();
        } else {
            EXPECT_FALSE(built.ErrorText().empty());
        }
    }
}

}  // namespace
}  // namespace Engine
