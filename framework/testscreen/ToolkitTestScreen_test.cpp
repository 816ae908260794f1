/*
 * Loads the toolkit's test screen from its template and checks it as drawn and as laid out. The
 * fixture builds the surroundings first (catalogue, notch, tweens, container), then instantiates
 * the template and steps frames until the screen has settled. One test renders to a PNG and probes
 * single pixels, one scrolls the list to check that rows are recycled, and one checks where the
 * rich text breaks. TearDown takes the parts down in an order that respects who uses whom.
 */
#include "framework/testscreen/testing/ToolkitTestScreen.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/dialogs/DialogSignals.h"
#include "framework/lists/OsaRequestSizeChangeSignal.h"
#include "framework/safearea/NotchFitPlatforms.h"
#include "framework/safearea/TKNotchFit.h"
#include "framework/testing/SafeAreaNotchStandIn.h"
#include "framework/text/AdvancedText.h"
#include "platform/app/TweenDriver.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/content/TemplateLoader.h"
#include "platform/core/Utf16.h"
#include "platform/device/NativeBridge.h"
#include "platform/di/Container.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Texture2D.h"

// The toolkit's test screen, loaded from its template, wired by a container as a scene wires it,
// on a phone whose notch the device stand-in reports, stepped until its pictures and fades are in,
// then drawn headless.

namespace TK::Samples {
namespace {

// 540 x 960 pixels: the canvas maps its 720 x 1280 reference at 0.75.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Takes 60 of 960 pixels, so the safe area should end at 900 / 960 = 0.9375 of the height.
constexpr int kNotchPixels = 60;

using Engine::Color32;

// The screen's own content folder (content/toolkit): the platform's sample folder is loaded by
// tests that know no framework component.
class ToolkitTestScreenTest : public Engine::Testing::EngineTest {
protected:
    // The ASSERTs return from SetUp early, so the members may be only partly filled when TearDown
    // runs.
    void SetUp() override {
        EngineTest::SetUp();
        db_ = std::make_unique<Engine::AssetDatabase>(
            App().Loop(), Engine::AssetDatabaseOptions{.contentRoot = std::filesystem::path(GAME_SOURCE_DIR) /
                                                                      "content" / "toolkit"});
        ASSERT_TRUE(db_->LoadCatalogue().Ok());
        App().GetScreen().SetSize(kWidth, kHeight);
        // An older phone whose notch the bridge reports at once.
        notch_.lowerToPie = true;
        notch_.notchReady = true;
        notch_.notchHeight = kNotchPixels;
        ASSERT_TRUE(notch_.Install(bridge_));
        // The platform is set before the template is instantiated, so the safe area finds this
        // notch from its first frame. It is static and refers to bridge_, which is why TearDown
        // must clear it.
        NotchFit::TKNotchFit::SetPlatform(std::make_shared<NotchFit::NotchFitAndroid>(bridge_, nullptr));
        // Steps the default tween manager with the app's loop; without it the fades would not
        // advance during Frames().
        tweens_.emplace(App().Loop(), App().GetTime(), Engine::TweenManager::Default());

        container_ = std::make_unique<Engine::Container>();
        container_->InstallSignalBus();
        // Signals and bindings are declared before Start(), and the screen's components get them
        // when the container instantiates the template.
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogDidShowSignal>().OptionalSubscriber();
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogDidHideSignal>().OptionalSubscriber();
        container_->DeclareSignal<OsaExtensions::OsaRequestSizeChangeSignal>().OptionalSubscriber();
        container_->Bind<GameBase::UiManager::IUiDialogFactory>()
            .To<GameBase::UiDialog::Factory>()
            .AsCached();
        container_->Start();

        handle_ = db_->LoadAssetAsync<Engine::GameObject>("templates/ToolkitTestScreen");
        // The load is asynchronous: one frame lets it finish before the status is checked.
        Frame();
        ASSERT_EQ(handle_.Status(), Engine::LoadStatus::Succeeded) << handle_.ErrorText();
        root_ = container_->InstantiateTemplate(*handle_.Result());
        ASSERT_NE(root_, nullptr);
        screen_ = root_->GetComponent<ToolkitTestScreen>();
        ASSERT_NE(screen_, nullptr);
        // A fixed-metric font keeps glyph widths the same on every machine, which the line-break
        // test relies on.
        screen_->ApplyFont(Engine::Font::CreateFixedMetric());
        Frames(40);  // starts, pictures arrive, the dialog and curtain fades end
        // Brings layout and graphics up to date, so the tests read final rects without another
        // frame.
        Engine::Canvas::ForceUpdateCanvases();
        // Lower values are the more severe ones here: a line at Warning or below fails, so the
        // screen must start without complaints.
        for (const auto& line : log_.Lines())
            EXPECT_GT(line.level, Engine::LogLevel::Warning) << line.message;
    }
    void TearDown() override {
        // The objects go first, while the container, tweens and assets they use still exist.
        // Remaining tweens are killed before their driver goes, and the template handle is
        // released before its database.
        if (root_) Engine::DestroyImmediate(*root_);
        Engine::TweenManager::Default().KillAll();
        handle_.Release();
        container_.reset();
        tweens_.reset();
        NotchFit::TKNotchFit::SetPlatform(nullptr);
        db_.reset();
        EngineTest::TearDown();
    }

    // A missing path records a failure but does not stop the test; the root is returned so that
    // the reference stays valid.
    Engine::GameObject& Find(const char* path) {
        Engine::GameObject* go = root_->FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? *go : *root_;
    }
    ToolkitTestList& List() { return *screen_->list.Get(); }
    // Null when the row is scrolled out of view, so callers check it or expect it. The index is
    // zero-based.
    ToolkitTestRowHolder* Row(int index) {
        return static_cast<ToolkitTestRowHolder*>(List().GetItemViewsHolderIfVisible(index));
    }

    // The screen pixel at (u, v) of an object's rect, from its bottom-left corner (0..1).
    static Engine::Vector2 ScreenPointIn(const Engine::GameObject& go, float u, float v) {
        // The corners run from bottom-left through top-left and top-right to bottom-right, so 0 to
        // 3 is the bottom edge and 1 to 2 the top. For u = 0.5 and v = 0.5 the two edge midpoints
        // are blended into the rect's centre.
        const auto corners = go.GetRectTransform()->GetWorldCorners();
        const Engine::Vector3 bottom = LerpUnclamped(corners[0], corners[3], u),
                              top = LerpUnclamped(corners[1], corners[2], u);
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, LerpUnclamped(bottom, top, v));
    }

    std::unique_ptr<Engine::AssetDatabase> db_;
    Engine::NativeBridge bridge_;
    Testing::SafeAreaNotchStandIn notch_;
    std::optional<Engine::TweenDriver> tweens_;
    std::unique_ptr<Engine::Container> container_;
    Engine::TypedAssetHandle<Engine::GameObject> handle_;
    // Not owned by a smart pointer: TearDown destroys it, and it stays null when SetUp stops
    // early. screen_ is a component on it and goes with it.
    Engine::GameObject* root_ = nullptr;
    ToolkitTestScreen* screen_ = nullptr;
};

// What the curtain (black at 0.7) leaves of a colour beneath it.
Color32 Curtained(Color32 c) {
    // Black at 0.7 leaves 0.3 of each channel, and the added 0.5 rounds to nearest: white's 255
    // becomes 77, and the orange (240, 138, 36) becomes (72, 41, 11).
    const auto keep = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 0.3f + 0.5f); };
    return Color32(keep(c.r), keep(c.g), keep(c.b), 255);
}

TEST_F(ToolkitTestScreenTest, RendersTheScreenWithItsNotchCurtainDialogAndPictures) {
    // The dialog has to be up before drawing, as the curtain and panel probes below depend on it.
    ASSERT_TRUE(screen_->DialogHandle() && screen_->DialogHandle()->Visible);
    Engine::GameObject& dialog = Find("Safe/DialogLayer/DialogRoot/ToolkitTestDialog");
    ToolkitTestRowHolder* first = Row(0);
    ToolkitTestRowHolder* second = Row(1);
    ASSERT_TRUE(first && second);
    for (ToolkitTestRowHolder* row : {first, second}) {
        // Checked before drawing, so a late picture is reported as such and not as a wrong pixel
        // colour.
        ASSERT_NE(row->picture.Get()->Target()->GetSprite(), nullptr) << "the row picture arrived";
    }
    auto* text = Find("Safe/RichText").GetComponent<UGUIExtend::AdvancedText>();
    ASSERT_EQ(text->InlineImages().size(), 2u);

    Engine::Framebuffer frame(kWidth, kHeight);
    Engine::Renderer().Render(frame);
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "ToolkitTestScreen.png";
    ASSERT_TRUE(Engine::Png::Save(*frame.ToTexture(), file).Ok());
    // An optional second copy for looking at by eye: set the variable to a file path to get it.
    // Unset or empty skips it.
    if (const char* lead = std::getenv("TOOLKIT_SCREEN_PNG"); lead && *lead) {
        EXPECT_TRUE(Engine::Png::Save(*frame.ToTexture(), lead).Ok()) << lead;
    }
    // The probes read the picture back from the file, so the PNG round trip is covered as well.
    auto saved = Engine::Png::Load(file);
    ASSERT_TRUE(saved.Ok()) << saved.ErrorText();

    const Color32 notchBand(0x14, 0x16, 0x1C, 255), safe(0xEE, 0xF1, 0xF5, 255),
        toggleOff(0xDD, 0xE3, 0xEA, 255), white(255, 255, 255, 255), panel(0xFF, 0xF4, 0xD6, 255),
        star(0xE8, 0xB9, 0x1E, 255), orange(0xF0, 0x8A, 0x24, 255), blue(0x2F, 0x6F, 0xD6, 255);
    // The middle of the notch band: 1 - 0.5 * 60 / 960 = 0.96875, which is 930 pixels up, between
    // the safe area's top at 900 and the screen's at 960.
    const float notchV = 1.0f - 0.5f * kNotchPixels / kHeight;
    const struct Probe {
        const char* what;
        const Engine::GameObject* object;
        float u, v;  // in the object's rect, from its bottom-left
        Color32 expected;
    } probes[] = {
        {"the notch band is outside the safe area", root_, 0.5f, notchV, notchBand},
        {"just inside the safe area's top edge", &Find("Safe"), 0.01f, 0.995f, safe},
        {"an off toggle above the list: no curtain there", &Find("Safe/Toggles/Toggle2"), 0.1f, 0.6f,
         toggleOff},
        {"the curtain darkens a row of the list", &first->Root()->GetGameObject(), 0.97f, 0.5f,
         Curtained(white)},
        {"the dialog's panel", &dialog, 0.03f, 0.5f, panel},
        {"the first inline picture in the text", &text->InlineImages()[0].image.Get()->GetGameObject(), 0.5f,
         0.5f, star},
        {"the first row's picture, under the curtain", &first->picture.Get()->GetGameObject(), 0.5f, 0.5f,
         Curtained(orange)},
        {"the second row's picture, under the curtain", &second->picture.Get()->GetGameObject(), 0.5f, 0.5f,
         Curtained(blue)},
    };
    // Each probe maps its relative point to a screen pixel and compares the colour there. The
    // trace names the probe in any failure.
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const Engine::Vector2 at = ScreenPointIn(*p.object, p.u, p.v);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Stops before GetPixel is given a point outside the picture, for instance when an object
        // is laid out off screen.
        ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << x << ", " << y;
        const Color32 seen = (*saved)->GetPixel(x, y);
        EXPECT_TRUE(Engine::Testing::PixelIs(seen, p.expected)) << "at " << x << ", " << y;
    }
    // The safe panel's top edge sits exactly below the notch.
    EXPECT_FLOAT_EQ(Find("Safe").GetRectTransform()->AnchorMax().y, float(kHeight - kNotchPixels) / kHeight);
}

TEST_F(ToolkitTestScreenTest, TheListKeepsFewRowsAliveAndScrollsFar) {
    ToolkitTestList& list = List();
    ASSERT_EQ(list.GetItemsCount(), 1000);
    // About nine rows fit the viewport; the rest are numbers in the list, not objects.
    constexpr int kBound = 16;
    // Checked both by the list's own count and by the child objects of its content, so rows left
    // behind in the scene would show up too.
    EXPECT_LE(list.LiveHoldersCount(), kBound);
    const auto& content = list.Params().content.Get()->GetGameObject();
    EXPECT_LE(static_cast<int>(content.ChildCount()), kBound);

    // Index 899 is the 900th row, since labels count from 1.
    list.ScrollTo(899);
    Frames(3);  // the recycled rows ask for their pictures; the cache answers
    ToolkitTestRowHolder* row = Row(899);
    ASSERT_NE(row, nullptr) << "row 900 is shown";
    EXPECT_EQ(row->label.Get()->GetText(), screen_->RowLabel(899));
    // rfind from position 0 can match only at the start, so this is a prefix check on the label.
    EXPECT_EQ(row->label.Get()->GetText().rfind("第900行", 0), 0u);
    const auto& sprite = row->picture.Get()->Target()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    // Index 899 is odd, so its picture is the blue one. A holder reused from an even row would
    // show orange if its picture had not been replaced.
    EXPECT_EQ(sprite->Texture()->GetPixel(0, 0), Color32(0x2F, 0x6F, 0xD6, 255))
        << "odd rows show the blue picture";
    // The first row has left the viewport, and the counts below must not have grown through the
    // scroll.
    EXPECT_EQ(Row(0), nullptr);
    EXPECT_LE(list.LiveHoldersCount(), kBound);
    EXPECT_LE(static_cast<int>(content.ChildCount()), kBound);
}

TEST_F(ToolkitTestScreenTest, TheCommaNeverOpensALineOfTheRichText) {
    auto& text = *Find("Safe/RichText").GetComponent<UGUIExtend::AdvancedText>();
    const std::string& laidOut = text.FilterText();
    const auto& lines = text.CachedTextGenerator().lines();
    ASSERT_GE(lines.size(), 2u);
    for (const auto& line : lines) {
        // Line starts count UTF-16 units, while laidOut is a std::string, so the Utf16 helpers do
        // the indexing and not the string itself.
        const auto at = static_cast<std::size_t>(line.startCharIdx);
        // A line may start at the very end of the text, where there is no character to check.
        if (at < Engine::Utf16::Length(laidOut)) {
            EXPECT_NE(Engine::Utf16::UnitAt(laidOut, at), u'，') << at;
        }
    }
    // Twenty widths fill the first line; the comma would have been the second line's first character,
    // so the character before it goes down with it.
    const std::u16string units = Engine::Utf16::ToUtf16(laidOut);
    // Finds the first comma, the one at the first line break. Were it at index 20, the second line
    // would have to start at 19.
    const std::size_t comma = units.find(u'，');
    ASSERT_NE(comma, std::u16string::npos);
    EXPECT_EQ(static_cast<std::size_t>(lines[1].startCharIdx), comma - 1);
}

}  // namespace
}  // namespace TK::Samples
