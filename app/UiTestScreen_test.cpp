/*
 * Loads a screen template through the asset database, instantiates it and checks what it draws and
 * how it reacts to pointer and text input. Each test gets a fresh instance from the fixture. Tests
 * address objects by their path below the screen root and turn positions in a rect into screen
 * pixels, which serve both for reading the rendered picture and for aiming the pointer. Reactions
 * are then read from the screen object, its widgets and the status text.
 */
#include "app/UiTestScreen.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/TemplateLoader.h"
#include "platform/content/testing/ContentFixture.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"

// The authored UI test screen, end to end: loaded from its template, laid out, drawn headless
// and worked through the real input path.

namespace Engine {
namespace {

// 540 x 960 pixels: the canvas maps its 720 x 1280 reference at 0.75, so canvas units are
// not pixels and the scaler takes part.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class UiTestScreenTest : public Testing::ContentTest {
protected:
    // The screen size comes before the load so the first layout already uses it, and the font
    // before the second frame so that frame's text is laid out with it. The first Frame() lets the
    // asynchronous load finish; the status assertion stops here if it has not.
    void SetUp() override {
        Testing::ContentTest::SetUp();
        App().GetScreen().SetSize(kWidth, kHeight);
        handle_ = Db().LoadAssetAsync<GameObject>("templates/UiTestScreen");
        Frame();
        ASSERT_EQ(handle_.Status(), LoadStatus::Succeeded) << handle_.ErrorText();
        screenObject_ = InstantiateTemplate(*handle_.Result());
        ASSERT_NE(screenObject_, nullptr);
        screen_ = screenObject_->GetComponent<UiTestScreen>();
        ASSERT_NE(screen_, nullptr);
        screen_->ApplyFont(Font::CreateFixedMetric());
        Frame();  // Start, layout, meshes
        // A line passes only with a level numerically above Warning, so a warning or error logged
        // during loading or start-up fails the test.
        for (const auto& line : log_.Lines()) EXPECT_GT(line.level, LogLevel::Warning) << line.message;
    }
    void TearDown() override {
        handle_.Release();
        Testing::ContentTest::TearDown();
    }

    // A wrong path is recorded as a failure, but the caller still gets a reference: the screen
    // root stands in. ASSERT_NE cannot be used here because it needs a function returning void.
    GameObject& Find(const char* path) {
        GameObject* go = screenObject_->FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? *go : *screenObject_;
    }
    template <class T>
    T& Get(const char* path) {
        T* c = Find(path).GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    // The screen pixel at (u, v) of an object's rect, from its bottom-left corner (0..1).
    Vector2 ScreenPointIn(const char* path, float u, float v) {
        const auto corners = Find(path).GetRectTransform()->GetWorldCorners();
        // Corners 0 and 3 span the bottom edge, 1 and 2 the top: u moves along both, then v goes
        // from the lower point to the upper. Unclamped, because probes and drags also aim outside
        // the rect: u = 1.03 lands 3% of the width past the right edge.
        const Vector3 bottom = LerpUnclamped(corners[0], corners[3], u),
                      top = LerpUnclamped(corners[1], corners[2], u);
        return RectTransformUtility::WorldToScreenPoint(nullptr, LerpUnclamped(bottom, top, v));
    }

    TypedAssetHandle<GameObject> handle_;
    GameObject* screenObject_ = nullptr;
    UiTestScreen* screen_ = nullptr;
    Testing::PointerDriver pointer_;
};

TEST_F(UiTestScreenTest, RendersTheAuthoredScreenToAPng) {
    Canvas::ForceUpdateCanvases();
    Framebuffer frame(kWidth, kHeight);
    Renderer().Render(frame);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "UiTestScreen.png";
    ASSERT_TRUE(Png::Save(*frame.ToTexture(), file).Ok());
    auto saved = Png::Load(file);
    ASSERT_TRUE(saved.Ok()) << saved.ErrorText();
    ASSERT_EQ((*saved)->Width(), kWidth);
    ASSERT_EQ((*saved)->Height(), kHeight);

    const Color32 backdrop(0xEE, 0xF1, 0xF5, 255), titleBar(0x2A, 0x8C, 0x6B, 255), white(255, 255, 255, 255),
        check(0x2A, 0x8C, 0x6B, 255), stripeMiddle(40, 50, 60, 255);
    // Points outside a rect check clipping: the backdrop must show there. The two checkmark probes
    // use the same spot on different toggles, one on and one off.
    struct Probe {
        const char* what;
        const char* path;
        float u, v;  // in the object's rect, from its bottom-left; may lie outside it
        Color32 expected;
    } probes[] = {
        {"title bar, right of the title", "TitleBar", 0.95f, 0.5f, titleBar},
        {"first row, right of its label", "List/Viewport/Content/Row01", 0.9f, 0.5f, white},
        {"gap below the list: row 8 runs past the viewport and is clipped", "List", 0.1f, -0.02f, backdrop},
        {"the stripe's middle texel, inside the mask", "Banner/Stripe", 0.5f, 0.5f, stripeMiddle},
        {"the stripe beyond the mask's right edge", "Banner", 1.03f, 0.5f, backdrop},
        {"checkmark of the toggle that is on", "Toggles/Toggle1/Box/Check", 0.34375f, 0.34375f, check},
        {"no checkmark on a toggle that is off", "Toggles/Toggle2/Box/Check", 0.34375f, 0.34375f, backdrop},
        {"input field, right of its placeholder", "Input", 0.95f, 0.5f, white},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const Vector2 at = ScreenPointIn(p.path, p.u, p.v);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Checked before GetPixel, so a layout that pushes a probe off the screen reports the
        // coordinates instead of reading outside the picture.
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
        const Color32 seen = (*saved)->GetPixel(x, y);
        EXPECT_TRUE(Engine::Testing::PixelIs(seen, p.expected)) << "at " << x << ", " << y;
        EXPECT_EQ(frame.GetPixel(x, y), seen) << "the file holds the frame";
    }
}

TEST_F(UiTestScreenTest, TappingTheButtonRunsItsAuthoredEvent) {
    EXPECT_FALSE(Find("Button/Badge").ActiveSelf());
    pointer_.Tap(Find("Button"));
    EXPECT_EQ(screen_->Presses(), 1);
    EXPECT_TRUE(Find("Button/Badge").ActiveSelf()) << "the second authored call";
    EXPECT_NE(Get<Text>("Status").GetText().find("点击 1 次"), std::string::npos);
    pointer_.Tap(Find("Status"));  // not the button
    EXPECT_EQ(screen_->Presses(), 1);
}

TEST_F(UiTestScreenTest, TappingTheLinkedWordReportsItsId) {
    std::vector<std::string> links;
    // Declared after links, so it is destroyed before the vector its handler writes to.
    EventConnection c = screen_->onLinkClicked.Connect([&](const std::string& id) { links.push_back(id); });
    Text& title = Get<Text>("TitleBar/Title");
    const std::vector<TextLinkInfo> found = title.GetLinks();
    ASSERT_EQ(found.size(), 1u);
    // The taps below use only the first box, so the link must consist of exactly one.
    ASSERT_EQ(found[0].rects.size(), 1u);
    const Rect box = found[0].rects[0];
    const auto screenOf = [&](Vector2 local) {
        return RectTransformUtility::WorldToScreenPoint(
            nullptr, title.GetRectTransform().TransformPoint(Vector3(local.x, local.y, 0)));
    };
    // One box width left of the link's edge: a box at x = 100 with width 40 is tapped at x = 60,
    // at half its height.
    pointer_.TapAt(screenOf({box.x - box.width, box.y + box.height / 2}));  // the words before it
    EXPECT_TRUE(links.empty());
    pointer_.TapAt(screenOf({box.x + box.width / 2, box.y + box.height / 2}));
    EXPECT_EQ(links, std::vector<std::string>{"terms"});
    EXPECT_EQ(screen_->LastLink(), "terms");
}

TEST_F(UiTestScreenTest, DraggingScrollsTheListToLaterRows) {
    auto& list = Get<ScrollRect>("List");
    Image& later = Get<Image>("List/Viewport/Content/Row12");
    EXPECT_FLOAT_EQ(list.VerticalNormalizedPosition(), 1) << "starts at the top";
    EXPECT_TRUE(later.IsCulledByClipping());
    // Finger up by the list's height, held: the rows follow it.
    const Vector2 from = ScreenPointIn("List", 0.5f, 0.25f), to = ScreenPointIn("List", 0.5f, 1.25f);
    // From 0.25 to 1.25 of the height is one full list height. The pointer stays down so that the
    // position read next comes from the drag alone, without the glide after release.
    pointer_.DragAt(from, to, 10, 0, /*release=*/false);
    const float held = list.VerticalNormalizedPosition();
    EXPECT_LT(held, 0.9f);
    EXPECT_FALSE(later.IsCulledByClipping()) << "row 12 scrolled into view";
    EXPECT_TRUE(Get<Image>("List/Viewport/Content/Row01").IsCulledByClipping()) << "row 1 scrolled out";
    // Let go: it glides on and stays inside the list.
    Input::InjectPointerUp(0, to);
    Frames(30);
    // The position runs from 1 at the top to 0 at the bottom, so a value below held means the list
    // moved on after release, and one above 0 means it stopped short of the end.
    EXPECT_LT(list.VerticalNormalizedPosition(), held);
    EXPECT_GT(list.VerticalNormalizedPosition(), 0);
}

TEST_F(UiTestScreenTest, TypingIntoTheInputFieldRaisesValueChanged) {
    auto& field = Get<InputField>("Input");
    std::vector<std::string> values;
    EventConnection c = field.onValueChanged.Connect([&](const std::string& v) { values.push_back(v); });
    EXPECT_TRUE(Find("Input/Placeholder").GetComponent<Text>()->IsActiveAndEnabled());
    pointer_.Tap(Find("Input"));
    ASSERT_TRUE(field.IsFocused());
    Input::InjectText("小白");
    Frame();
    // Comparing the whole vector also checks for a single event: both characters arrive as one
    // change, not one each.
    EXPECT_EQ(values, std::vector<std::string>{"小白"});
    EXPECT_EQ(Get<Text>("Input/Text").GetText(), "小白");
    EXPECT_FALSE(Find("Input/Placeholder").GetComponent<Text>()->IsActiveAndEnabled());
    EXPECT_NE(Get<Text>("Status").GetText().find("输入 小白"), std::string::npos);
}

TEST_F(UiTestScreenTest, TogglesStayExclusive) {
    auto& group = Get<ToggleGroup>("Toggles");
    Toggle* toggles[] = {&Get<Toggle>("Toggles/Toggle1"), &Get<Toggle>("Toggles/Toggle2"),
                         &Get<Toggle>("Toggles/Toggle3")};
    ASSERT_EQ(group.Toggles().size(), 3u);
    // Both indexes are zero-based: {2, 2} taps Toggle3 and expects it alone to be on.
    struct Step {
        int tap;
        int on;
    } steps[] = {{2, 2}, {0, 0}, {0, 0} /* the one on cannot switch itself off */, {1, 1}};
    for (const Step& s : steps) {
        pointer_.Tap(toggles[s.tap]->GetGameObject());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(toggles[i]->IsOn(), i == s.on) << "tap " << s.tap << ", toggle " << i;
        ASSERT_EQ(group.ActiveToggles().size(), 1u);
        // The mark is hidden through its alpha: over the four steps Toggle1's is 0, 1, 1, 0.
        EXPECT_FLOAT_EQ(Get<Image>("Toggles/Toggle1/Box/Check").RendererColor().a, s.on == 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace Engine
