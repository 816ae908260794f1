// The acquire pop-up as the game ships it: its template from the content catalogue, shown by a
// dialog manager on a 1080 x 2340 phone over the sample records, drawn by the software renderer.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/content/RecordResolver.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/config/ConfigContainer.h"
#include "framework/testing/DialogTestScene.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::UI {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// Loads the real content for each test and points two process-wide hooks at it: the global config
// getter and the record resolver. The earlier values are kept and put back in TearDown, so other
// tests in the same process don't see this fixture's records.
class AcquirePopupTest : public TK::GameBase::Testing::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The game's canvas: 1080 units across the phone's width.
        TheCanvas().GetGameObject().GetComponent<Engine::CanvasScaler>()->referenceResolution = {kWidth, kHeight};
        const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
        Content::SettingsStore settings;
        ASSERT_FALSE(Content::ContentLoader::LoadDirectory(content, configs, settings).HasErrors());
        // Built over configs, so the directory has to be loaded first and configs has to outlive
        // it.
        getter = std::make_unique<TK::GameBase::ConfigGetter>(configs);
        previousGetter = Configs::Helpers::Global::ConfigGetter;
        Configs::Helpers::Global::ConfigGetter = getter.get();
        // Installing a resolver hands back the previous one. It is in place before the first asset
        // is loaded.
        previousResolver = Engine::SetRecordResolver(Content::MakeRecordResolver(*getter));
        db = std::make_unique<Engine::AssetDatabase>(App().Loop(), Engine::AssetDatabaseOptions{.contentRoot = content});
        ASSERT_TRUE(db->LoadCatalogue().Ok());
        handle = db->LoadAssetAsync<Engine::GameObject>("ui/widgets/UICommonAcquireItem");
        // The load is asynchronous; running a frame gives it the chance to finish before its
        // status is checked.
        Frame();
        ASSERT_EQ(handle.Status(), Engine::LoadStatus::Succeeded) << handle.ErrorText();
    }
    void TearDown() override {
        // Released while the database it came from still exists; db is reset last.
        handle.Release();
        // Both hooks lead to getter, which is destroyed with the fixture after TearDown, so they
        // must be restored here.
        Engine::SetRecordResolver(std::move(previousResolver));
        Configs::Helpers::Global::ConfigGetter = previousGetter;
        DialogTest::TearDown();
        db.reset();
    }
    // Shows the pop-up for `count` of the sample's coins, its texts in the game's face.
    UICommonAcquireItem& Show(std::int32_t count) {
        Config::ItemDataV2 coins;
        coins.Config = Configs::Helpers::ConfigHolder(108001002);
        coins.Num = count;
        auto shown = Manager().ShowModalPrefab(*handle.Result(), true, std::any(coins), Option::BlackCurtain);
        EXPECT_TRUE(shown);
        auto* dialog = shown ? shown->GetDialog<UICommonAcquireItem>() : nullptr;
        EXPECT_NE(dialog, nullptr);
        auto face = Engine::SystemFonts::LoadDefaultCjk();
        for (Engine::Text* text : dialog->GetGameObject().GetComponentsInChildren<Engine::Text>(true))
            text->SetFont(face.Ok() ? *face : Engine::Font::CreateFixedMetric());
        Run(0.3);
        return *dialog;
    }
    // Turns a fraction of an object's rectangle into a screen point: u runs from left to right, v
    // from bottom to top. For a rectangle 800 wide and 600 high at (100, 200), u 0.05 and v 0.95
    // give (140, 770).
    static Engine::Vector2 ScreenPointIn(const Engine::GameObject& go, float u, float v) {
        const auto corners = go.GetRectTransform()->GetWorldCorners();
        // Corners 0 and 3 bound the bottom edge, 1 and 2 the top. The point is taken along both
        // edges first and then between them.
        const Engine::Vector3 bottom = Engine::LerpUnclamped(corners[0], corners[3], u),
                              top = Engine::LerpUnclamped(corners[1], corners[2], u);
        return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, Engine::LerpUnclamped(bottom, top, v));
    }

    TK::GameBase::ConfigContainer configs;
    std::unique_ptr<TK::GameBase::ConfigGetter> getter;
    TK::Interface::IConfigGetter* previousGetter = nullptr;
    Engine::RecordResolver previousResolver;
    std::unique_ptr<Engine::AssetDatabase> db;
    // Declared after db and so destroyed before it.
    Engine::TypedAssetHandle<Engine::GameObject> handle;
};

TEST_F(AcquirePopupTest, TenCoinsShowTheirNameAndCountOnTheCardOverTheCurtain) {
    UICommonAcquireItem& dialog = Show(10);
    EXPECT_EQ(dialog.txtName.Get()->GetText(), "金币");
    EXPECT_EQ(dialog.txtNum.Get()->GetText(), "x10");
    EXPECT_EQ(dialog.txtIcon.Get()->GetText(), "金币") << "the sample coin has no acquired picture";

    // Brings layout and graphics up to date, so that the picture and the rectangles measured below
    // agree.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::Framebuffer frame(kWidth, kHeight);
    Engine::Renderer().Render(frame);
    const auto file = std::filesystem::path(::testing::TempDir()) / "UICommonAcquireItem_x10.png";
    // Saved ahead of the pixel checks, so a failed comparison leaves a picture to look at.
    ASSERT_TRUE(Engine::Png::Save(*frame.ToTexture(), file).Ok());

    // The card is found as the parent of the name text, so moving that text in the template moves
    // the first probe as well.
    const Engine::GameObject& card = *dialog.txtName.Get()->GetGameObject().GetParent();
    const Engine::GameObject& numBg = *dialog.goNumBg.Get();
    // The fractions lie near the edges, where the plain fill shows and not the text. They are
    // relative to each object, so the probes follow it when the layout shifts.
    struct Probe {
        const char* what;
        const Engine::GameObject* object;
        float u, v;
        Engine::Color32 expected;
    } probes[] = {
        {"the card's surface beside its title", &card, 0.05f, 0.95f, {255, 255, 255, 255}},
        {"the count's pill beside its text", &numBg, 0.06f, 0.5f, {0xFF, 0xB0, 0x20, 255}},
        {"the confirm button's edge", dialog.btnHideDefault.Get() ? &dialog.btnHideDefault.Get()->GetGameObject() : &card,
         0.04f, 0.5f, {0x3C, 0x6F, 0xF0, 255}},
    };
    for (const Probe& p : probes) {
        // Adds the probe's description to a failure, which would otherwise not tell which of the
        // three points was wrong.
        SCOPED_TRACE(p.what);
        const Engine::Vector2 at = ScreenPointIn(*p.object, p.u, p.v);
        // The cast drops the fraction: a point at x 140.7 reads pixel 140.
        EXPECT_TRUE(Engine::Testing::PixelIs(frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), p.expected));
    }
    // Outside the card the curtain darkens the screen.
    const Engine::Color32 corner = frame.GetPixel(20, 20);
    // An upper bound and not an exact colour: it proves the corner is darker than plain white,
    // whose red is 255, without fixing the curtain's strength.
    EXPECT_LT(corner.r, 200);
}

// The counterpart of the ten-coin case: a count of one hides the pill and also leaves its text
// empty, where ten gives "x10".
TEST_F(AcquirePopupTest, OneCoinShowsNoCount) {
    UICommonAcquireItem& dialog = Show(1);
    // ActiveSelf reads the pill's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(dialog.goNumBg.Get()->ActiveSelf());
    EXPECT_EQ(dialog.txtNum.Get()->GetText(), "");
}

}  // namespace
}  // namespace Brevant::UI
