/*
 * Checks name lookups, stored arrays, path lookups, injection and PrefabLoader on small object
 * trees. Tests that look up by name first create the children and then call RefreshDatas, since
 * the table doesn't follow later changes to the tree. Path lookups read the tree itself and need
 * no such call. Injection is tested through Screen, whose DescribeUI lists the members to fill and
 * bind.
 */
#include "framework/uipackage/UIPackage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

namespace UGUIExtend {
namespace {

class UIPackageTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = &Make("Pkg").GetGameObject();
        package = &root->AddComponent<UIPackage>();
    }
    // Without a parent the object goes under the package root. Names may repeat, which is how the
    // tests put several parts under one name.
    Engine::GameObject& Child(const char* name, Engine::GameObject* parent = nullptr) {
        return Make(name, {10, 10}, &(parent ? parent : root)->GetTransform()).GetGameObject();
    }

    Engine::GameObject* root = nullptr;
    UIPackage* package = nullptr;
};

TEST_F(UIPackageTest, LookupsByNameAndType) {
    Engine::Button& closeButton = Child("Close").AddComponent<Engine::Button>();
    Engine::Text& closeText = Child("Close").AddComponent<Engine::Text>();
    Engine::Button& okButton = Child("Ok").AddComponent<Engine::Button>();
    std::vector<Engine::Button*> items;
    Engine::GameObject& list = Child("List");
    // Three parts with the same name and class end up in one array slot, in creation order.
    for (int i = 0; i < 3; ++i) items.push_back(&Child("Item", &list).AddComponent<Engine::Button>());
    Engine::GameObject& nested = Child("Dialog");
    UIPackage& inner = nested.AddComponent<UIPackage>();
    Child("Inner", &nested).AddComponent<Engine::Button>();
    package->RefreshDatas();

    const Engine::TypeInfo* button = &Engine::TypeOf<Engine::Button>();
    const Engine::TypeInfo* text = &Engine::TypeOf<Engine::Text>();
    struct Case {
        const char* name;
        const Engine::TypeInfo* type;
        Engine::Component* expected;
    };
    const Case cases[] = {
        {"Close", button, &closeButton},
        {"Close", text, &closeText},
        {"Close", nullptr, &closeButton},  // the first added
        {"Ok", text, &okButton},           // a single entry ignores the type
        {"Item", button, items[0]},
        {"Dialog", nullptr, &inner},
        {"Inner", nullptr, nullptr},  // inside the nested package
        {"Missing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(package->Get(c.name, c.type), c.expected);
    }
    // The untyped call in the table above returns the button for "Ok" even when asked for a Text;
    // the template version casts the result and so gives null.
    EXPECT_EQ(package->Get<Engine::Text>("Ok"), nullptr);
    EXPECT_EQ(package->GetAll<Engine::Button>("Item"), items);
    EXPECT_EQ((*package)["Close"], &closeButton);
}

TEST_F(UIPackageTest, CopiesRebuildTheTableFromTheStoredArrays) {
    Child("Close").AddComponent<Engine::Button>();
    Child("Close").AddComponent<Engine::Text>();
    package->RefreshDatas();
    // The name appears once per part, to stay in step with the components array.
    ASSERT_EQ(package->names, (std::vector<std::string>{"Close", "Close"}));

    // RefreshDatas is not called on the copy, so its lookups can succeed only if waking it loaded
    // the stored arrays.
    Engine::GameObject* copy = Engine::Instantiate(*root);
    ASSERT_NE(copy, nullptr);
    UIPackage* copied = copy->GetComponent<UIPackage>();
    Engine::Button* b = copied->Get<Engine::Button>("Close");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetGameObject().GetParent(), copy);  // points into the copy
    EXPECT_NE(copied->Get<Engine::Text>("Close"), nullptr);
}

TEST_F(UIPackageTest, PathLookupWalksChildrenByName) {
    Engine::GameObject& a = Child("a");
    Engine::GameObject& b = Child("b", &a);
    Engine::Button& c = Child("c", &b).AddComponent<Engine::Button>();
    // With b inactive, both values of the flag must still find c, because the walk treats active
    // and inactive children alike.
    b.SetActive(false);
    for (bool inactive : {false, true}) {
        EXPECT_EQ(package->FindByPath<Engine::Button>("a/b/c", inactive), &c);
        EXPECT_EQ(package->FindByPath<Engine::Button>("a/x/c", inactive), nullptr);
        EXPECT_EQ(package->FindByPath<Engine::Text>("a/b/c", inactive), nullptr);
    }
}

// Not an engine object, so the click listener holds a plain pointer to it: a Screen must outlive
// any click on the bound button.
struct Screen {
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> second;
    std::vector<Engine::Ref<Engine::Button>> Item;
    Engine::Ref<Engine::Button> deep;
    Engine::Ref<Engine::Button> missing;
    Engine::Ref<Engine::Button> unmarked;
    int closes = 0;
    void OnClose() { ++closes; }

    static void DescribeUI(UIBinder<Screen>& b) {
        b.Field("closeButton", &Screen::closeButton, {.name = "Close"});
        b.Field("second", &Screen::second, {.name = "Item", .index = 1});
        // With no marker, the member's own name "Item" is what gets looked up.
        b.Field("Item", &Screen::Item);
        b.Field("deep", &Screen::deep, {.name = "Panel/Close", .findByName = true});
        b.Field("missing", &Screen::missing, {.name = "Nowhere"});
        b.Method("OnClose", &Screen::OnClose, {.name = "Close"});
    }
};

TEST_F(UIPackageTest, InjectAllFillsMarkedFieldsAndBindsMarkedMethods) {
    Engine::Button& close = Child("Close").AddComponent<Engine::Button>();
    std::vector<Engine::Button*> items;
    for (int i = 0; i < 3; ++i) items.push_back(&Child("Item").AddComponent<Engine::Button>());
    // This button is also called "Close", but the walk reaches it after the one directly under the
    // root. The plain name therefore gives the first button, and only the path "Panel/Close" gives
    // this one.
    Engine::Button& deep = Child("Close", &Child("Panel")).AddComponent<Engine::Button>();
    package->RefreshDatas();

    Screen screen;
    // Created after RefreshDatas and so not in the table. It only gives the undeclared field a
    // value that InjectAll must leave as it is.
    Engine::Button& untouched = Child("Other").AddComponent<Engine::Button>();
    screen.unmarked = &untouched;
    package->InjectAll(screen);

    EXPECT_EQ(screen.closeButton.Get(), &close);
    EXPECT_EQ(screen.second.Get(), items[1]);
    ASSERT_EQ(screen.Item.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(screen.Item[i].Get(), items[i]);
    EXPECT_EQ(screen.deep.Get(), &deep);
    EXPECT_EQ(screen.missing.Get(), nullptr);
    EXPECT_EQ(screen.unmarked.Get(), &untouched);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Pkg/Nowhere No Find!"));
    // One click must count once: the handler is bound to the first "Close" button alone.
    close.onClick.Invoke();
    EXPECT_EQ(screen.closes, 1);
}

TEST_F(UIPackageTest, PrefabLoaderKeepsOneCopyNamedLikeTheTemplate) {
    Engine::GameObject& source = Make("Card").GetGameObject();
    source.SetActive(false);
    Engine::GameObject& holder = Make("Holder").GetGameObject();
    holder.SetActive(false);
    Child("Old", &holder);
    auto& loader = holder.AddComponent<PrefabLoader>();
    // Cleared while the holder is still inactive, so that waking it doesn't load and the explicit
    // calls below do all the work.
    loader.autoLoad = false;
    holder.SetActive(true);

    loader.Load();  // without a source: nothing
    EXPECT_EQ(holder.ChildCount(), 1u);
    loader.source = &source;
    loader.Load();
    // The second call, in the same frame, also marks the first copy for destruction. Old and both
    // copies exist until the frame ends, and then only the second copy is left.
    loader.Load();
    Frame();  // earlier copies go at the end of the frame
    ASSERT_EQ(holder.ChildCount(), 1u);
    EXPECT_EQ(holder.GetChild(0).GetName(), "Card");
    EXPECT_EQ(loader.mChild.Get(), &holder.GetChild(0));
}

}  // namespace
}  // namespace UGUIExtend
