// The start screen as a player meets it, headless at 1080 x 2340 over the real start-up and
// renderer, worked by taps through the real input: 登录 brings the agreement over the curtain,
// 不同意 quits, 同意 logs in; the remote configuration's update prompt (forced in the sample's
// configuration: no cancel, its confirm opens the address and keeps the box, so no notices).

#include <string>

#include <gtest/gtest.h>

#include "framework/inventory/User.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/ScreenSession.h"

namespace Brevant::Installers {
namespace {

using Engine::Testing::PixelIs;

// Both paths stop at the dialog's root, so the tests append child paths such as
// "/Buttons/Confirm"; the std::string wrapped around them is what makes that + compile.
constexpr const char* kAgreement = "UiManagerDefault/DialogRoot/UIUserAgreementHalvorn";
constexpr const char* kUpdate = "UiManagerDefault/DialogRoot/UIUpdateApp";

const Engine::Color32 kWhite{0xFF, 0xFF, 0xFF, 255};
const Engine::Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

// OpenStart brings a test to the menu, while Inside and LinkDrawnIn turn layout positions, whose y
// grows upwards, into the top-left pixels that PixelAt reads.
class StartScreenTest : public Testing::ScreenTest {
protected:
    // The start menu up to its login button, nothing pressed.
    Testing::GameSession& OpenStart(Testing::GameSessionOptions options = {}) {
        // Set after the caller's options arrive, so a test cannot switch the automatic press back
        // on; the options are a copy, and the caller's own stay as they were.
        options.pressStartAutomatically = false;
        Testing::GameSession& game = OpenGame(options);
        // EXPECT rather than ASSERT, because a fatal assertion returns nothing and this function
        // must return the session. The button is looked up afresh on each poll, as it may not
        // exist yet.
        EXPECT_TRUE(game.RunUntil(
            [] {
                Engine::GameObject* login = Engine::GameObject::Find("SceneContext/Canvas/StartMenu/Login/LoginButton");
                return login && login->ActiveInHierarchy();
            },
            1800))
            << "the start menu never showed";
        game.Seconds(0.5);
        return game;
    }
    // Top-left pixel a fraction across an object's rectangle (0,0 its top-left corner).
    static Engine::Vector2 Inside(const Engine::GameObject& object, float fx, float fy) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();  // an overlay: screen pixels
        const float x = corners[0].x + (corners[2].x - corners[0].x) * fx;
        // Corner 0 is the bottom left and corner 2 the top right, so fy is measured down from
        // corner 2. With y from 1000 to 1400 and fy 0.25 this gives 1300, which the flip below
        // turns into row 1040 of 2340.
        const float y = corners[2].y - (corners[2].y - corners[0].y) * fy;
        return {x, static_cast<float>(kHeight) - y};
    }
    // Whether any pixel of the text's link box has the colour.
    bool LinkDrawnIn(const Engine::Text& text, std::string_view link, Engine::Color32 colour) {
        for (const auto& info : text.GetLinks()) {
            if (info.id != link) continue;
            // A link can have several boxes; they are in the text's local space, hence the
            // transform before any pixel is read.
            for (const Engine::Rect& box : info.rects) {
                const Engine::Vector3 low = text.GetRectTransform().TransformPoint({box.x, box.y, 0});
                const Engine::Vector3 high = text.GetRectTransform().TransformPoint({box.x + box.width, box.y + box.height, 0});
                for (float x = low.x; x < high.x; x += 1) {
                    for (float y = low.y; y < high.y; y += 1) {
                        // One matching pixel is enough, since glyphs cover only part of their box.
                        if (PixelIs(PixelAt({x, static_cast<float>(kHeight) - y}), colour, 24)) return true;
                    }
                }
            }
        }
        // Also the result for an id the text does not have, so a renamed link fails the test
        // instead of passing unnoticed.
        return false;
    }
};

TEST_F(StartScreenTest, TheAgreementComesOverTheCurtainWithItsLinksAndRefusingItQuits) {
    Testing::GameSession& game = OpenStart();
    Tap(Find("StartMenu/Login/LoginButton"));
    game.Seconds(0.5);
    Engine::GameObject* box = Find(kAgreement);
    ASSERT_NE(box, nullptr);
    Screenshot("agreement");
    EXPECT_TRUE(PixelIs(PixelAt(Inside(*box, 0.03f, 0.5f)), kWhite)) << "the panel";
    Engine::GameObject* agree = Find(std::string(kAgreement) + "/Buttons/Confirm");
    ASSERT_NE(agree, nullptr);
    EXPECT_EQ(agree->FindByPath("Label")->GetComponent<Engine::Text>()->GetText(), "同意");
    EXPECT_TRUE(PixelIs(PixelAt(Inside(*agree, 0.1f, 0.5f)), kPrimary)) << "同意";
    // A fixed screen pixel, 20 from the left and 300 from the top, not one relative to the box.
    const Engine::Color32 curtain = PixelAt({20, 300});
    EXPECT_LT(curtain.r, 0xA0) << "the curtain darkens the menu";
    auto* content = Find(std::string(kAgreement) + "/Content")->GetComponent<Engine::Text>();
    EXPECT_TRUE(LinkDrawnIn(*content, "agreement", kPrimary)) << "用户协议 in the link colour";
    EXPECT_TRUE(LinkDrawnIn(*content, "privacy", kPrimary)) << "隐私政策 in the link colour";

    Tap(Find(std::string(kAgreement) + "/Buttons/Cancel"));
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "退出游戏"));
    // Quitting is only requested, so the session still runs and its user can be asked about
    // consent below.
    EXPECT_TRUE(game.App().IsQuitRequested());
    EXPECT_FALSE(game.Resolve<Defined::Interfaces::IUser>().PrivacyAgreed()) << "no consent stored";
}

TEST_F(StartScreenTest, AForcedUpdateKeepsItsBoxOpenOpensTheAddressAndFetchesNoNotices) {
    // The opener is shared by the whole process, and the exact comparison below would also count
    // addresses left by an earlier test.
    Engine::UrlOpener::Shared().ClearRequests();
    Testing::GameSession& game = OpenStart();
    Tap(Find("StartMenu/Login/LoginButton"));
    game.Seconds(0.5);
    Tap(Find(std::string(kAgreement) + "/Buttons/Confirm"));
    game.Seconds(0.5);
    Engine::GameObject* box = Find(kUpdate);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(game.Resolve<Defined::Interfaces::IUser>().PrivacyAgreed());
    // ActiveSelf reads the button's own flag, so a hidden parent alone would not satisfy this.
    EXPECT_FALSE(Find("StartMenu/Login/LoginButton")->ActiveSelf()) << "logged in: the login button gave way";
    EXPECT_EQ(box->FindByPath("Title")->GetComponent<Engine::Text>()->GetText(), "新版本");
    EXPECT_EQ(box->FindByPath("Content")->GetComponent<Engine::Text>()->GetText(), "修复问题");
    EXPECT_FALSE(box->FindByPath("Buttons/Cancel")->ActiveSelf()) << "forced: no cancel";
    Screenshot("update");
    EXPECT_TRUE(PixelIs(PixelAt(Inside(*box, 0.03f, 0.5f)), kWhite)) << "the panel";

    Tap(Find(std::string(kUpdate) + "/Buttons/Confirm"));
    // The second gives a closing box or a notice time to show up; without it the two negative
    // checks below would prove little.
    game.Seconds(1);
    // The whole list is compared, so opening the address twice fails as well.
    EXPECT_EQ(Engine::UrlOpener::Shared().OpenedUrls(), std::vector<std::string>{"https://example.com/download"});
    EXPECT_TRUE(box->ActiveInHierarchy()) << "the box stays: the player does not get in";
    EXPECT_EQ(Testing::CountLines(log_, "UINotice"), 0u) << "no notices after a confirmed update";
    Engine::UrlOpener::Shared().ClearRequests();
}

}  // namespace
}  // namespace Brevant::Installers
