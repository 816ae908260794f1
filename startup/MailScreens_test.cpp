// The mail app in the real game over the stand-in mail box: reached through the app launcher,
// tapped through the real input, drawn at 1080 x 2340. The box holds an unread mail without
// rewards, a read one with coins x20, a dress-up item, a reward without record and batteries
// x-5, and one that expired yesterday.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/Mail.h"
#include "logic/mail/ItemMail.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "startup/standins/StandInMailApi.h"
#include "startup/testing/LogLines.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "ui/mail/UIMailApp.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/mail/UIMailDetail.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::MailUtils::UIMailApp;
using UI::MailUtils::UIMailDetailHasRewards;

// kMailApp serves both as the id the launcher opens and as the inventory id of the ItemMail that
// holds the mails. The other three repeat propIds from the JSON in SetUp, so a change in one place
// needs the same change in the other.
constexpr std::int32_t kMailApp = 101001017, kCoins = 108001002, kBatteries = 108002001, kBadge = 129001001;
constexpr Color32 kUnreadRow{255, 255, 255, 255};
constexpr Color32 kReadRow{0xED, 0xEE, 0xF1, 255};
constexpr Color32 kGift{0xFF, 0xB0, 0x20, 255};
constexpr Color32 kEnvelope{0x3C, 0x6F, 0xF0, 255};

// The sample's remote configuration beside a mail box of our own.
class MailScreensTest : public ScreenTest {
protected:
    // gtest builds a new fixture for each test, so box_ starts empty and each test can rewrite its
    // mails without touching another's. The game reads the folder only once OpenMail passes it on,
    // which leaves a test free to replace mails.json between SetUp and OpenMail.
    void SetUp() override {
        ScreenTest::SetUp();
        const std::filesystem::path fixtures = ContentFolder() / "testdata" / "remote";
        for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
            // Without an overwrite option copy_file throws when the target exists, which is why
            // the copying comes before mails.json is written here.
            std::filesystem::copy_file(entry.path(), box_.Path() / entry.path().filename());
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a game opens it. In the raw literal the \" pairs reach the file as they stand: props is
        // a JSON string that itself holds JSON. Mail 12 expires 35 hours after mail 13, and the
        // game's clock has to lie between the two for 13 to be gone while 12 is still listed.
        std::ofstream(box_.Path() / "mails.json", std::ios::trunc) << R"({"code": 0, "message": "ok", "body": {"mails": [
          {"id": 11, "title": "欢迎", "content": "感谢你的到来。", "sender": "运营团队", "read": 0, "award": 0,
           "startTime": 1782892800000, "expiredTime": 1786708800000, "props": ""},
          {"id": 12, "title": "补偿", "content": "请查收。", "sender": "客服", "read": 1, "award": 0,
           "startTime": 1782892800000, "expiredTime": 1784156400000,
           "props": "[{\"propId\":\"108001002\",\"count\":20},{\"propId\":\"129001001\",\"count\":1},{\"propId\":\"199999999\",\"count\":3},{\"propId\":\"108002001\",\"count\":-5}]"},
          {"id": 13, "title": "过期", "content": "", "sender": "运营团队", "read": 0, "award": 0,
           "startTime": 1782892800000, "expiredTime": 1784030400000, "props": ""}]}})";
    }

    // Must run before App, Row or ListedIds, which look for the app it launches. The check on
    // Opened is an EXPECT because gtest's ASSERT macros return without a value and can't be used
    // in a function that returns a reference.
    GameSession& OpenMail() {
        GameSessionOptions options;
        options.remoteConfigFolder = box_.Path();
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        game.Seconds(1);  // the scene's first fetch
        Apps().Launch(kMailApp);
        game.Seconds(1);
        return game;
    }
    StandIns::StandInMailApi& Box(GameSession& game) { return game.Resolve<StandIns::StandInMailApi>(); }
    // Dereferences the lookup without a check, so it is only valid while the mail app's dialog
    // exists.
    UIMailApp& App() { return *Find("UiManagerApps/DialogRoot/UIMailApp")->GetComponent<UIMailApp>(); }
    std::vector<std::int32_t> ListedIds() {
        std::vector<std::int32_t> ids;
        for (const auto& model : App().Models()) ids.push_back(model->Mail->Id);
        return ids;
    }
    // Null when the list holds no visible row at this index. The row is looked up anew on each
    // call, so tests don't keep a pointer across a refresh of the list.
    Engine::GameObject* Row(int index) {
        auto* vh = App().uiMailListView.Get()->GetItemViewsHolderIfVisible(index);
        return vh && vh->Root() ? &vh->Root()->GetGameObject() : nullptr;
    }
    std::string RowText(int index, const char* child) {
        Engine::GameObject* row = Row(index);
        Engine::GameObject* label = row ? row->FindChild(child) : nullptr;
        return label ? label->GetComponent<Engine::Text>()->GetText() : std::string("<none>");
    }
    // The point `dx` from the row's left edge, at its middle, in top-left pixels.
    Engine::Vector2 RowPoint(int index, float dx) {
        // Corner 0 is the lower left and corner 1 the upper left, with y growing upwards, so the
        // middle is subtracted from the screen height. For a row from y 1500 to 1700 on a screen
        // 2340 high that gives 2340 - 1600 = 740 from the top. The row must be visible, as Row's
        // result is dereferenced.
        const auto corners = Row(index)->GetRectTransform()->GetWorldCorners();
        return {corners[0].x + dx, static_cast<float>(kHeight) - (corners[0].y + corners[1].y) / 2};
    }
    // Counts glyph pixels by sampling every second pixel in both directions, so a count of 40
    // stands for roughly 160 pixels on screen. It reads the drawn picture, so a Screenshot or Draw
    // has to come after the last change.
    int DarkPixelsIn(const Engine::GameObject& object) {
        const auto corners = object.GetRectTransform()->GetWorldCorners();
        int dark = 0;
        for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); y += 2) {
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); x += 2) {
                // Pixel rows run from 0 to kHeight - 1, hence the extra 1 in the flip: world row 0
                // is the bottom pixel row.
                const Color32 c = PixelAt({static_cast<float>(x), static_cast<float>(kHeight - 1 - y)});
                // All three channels must be below 160. Neither row background counts, nor does
                // the envelope blue, whose blue channel is 0xF0, nor the gift colour with its red
                // of 255.
                if (c.r < 160 && c.g < 160 && c.b < 160) ++dark;
            }
        }
        return dark;
    }
    BusinessLogic::MailUtils::ItemMail& Item(GameSession& game) {
        return *game.Inventory().GetItem<BusinessLogic::MailUtils::ItemMail>(kMailApp);
    }
    // Empty when no tip dialog is up or it has no Content child, so a comparison with the expected
    // text fails instead of crashing.
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        Engine::GameObject* content = top ? top->GetGameObject().FindChild("Content") : nullptr;
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }

    Engine::Testing::TempFolder box_;
};

// One continuous session: each stage starts from the state the one before left, down to the final
// delete, which needs both mails read.
TEST_F(MailScreensTest, TheListShowsUnreadFirstAndClaimsTheRewardsOnce) {
    GameSession& game = OpenMail();
    // The expired mail went at the opening; the unread one comes first.
    EXPECT_EQ(ListedIds(), (std::vector<std::int32_t>{11, 12}));
    // The pixel checks below dereference both rows, so the test stops here if either is missing.
    ASSERT_TRUE(Row(0) && Row(1));
    EXPECT_EQ(RowText(0, "RemainDay"), "剩余30天");
    EXPECT_EQ(RowText(1, "RemainDay"), "剩余0天") << "expires later today";
    EXPECT_EQ(RowText(1, "Title"), "补偿");
    Screenshot("mail-list");
    EXPECT_TRUE(PixelIs(PixelAt(RowPoint(0, 600)), kUnreadRow)) << "the unread row's background";
    EXPECT_TRUE(PixelIs(PixelAt(RowPoint(1, 600)), kReadRow)) << "the read row's background";
    EXPECT_TRUE(PixelIs(PixelAt(RowPoint(0, 72)), kEnvelope)) << "the unread icon";
    EXPECT_TRUE(PixelIs(PixelAt(RowPoint(1, 72)), kGift)) << "read, rewards waiting: the gift";
    EXPECT_GT(DarkPixelsIn(*Row(1)->FindChild("RemainDay")), 40) << "the glyphs of 剩余0天";
    // Titles and senders are drawn, not only set (a box shorter than the font's line draws none).
    for (int row : {0, 1}) {
        EXPECT_GT(DarkPixelsIn(*Row(row)->FindChild("Title")), 40) << "the title of row " << row;
        EXPECT_GT(DarkPixelsIn(*Row(row)->FindChild("Sender")), 40) << "the sender of row " << row;
    }

    // The rewards mail: the cells, then one claim.
    std::vector<BusinessLogic::Signals::OnAcquireCurrencySignal> gained;
    // Connected before the claim so that no signal is missed; the vector shows how many times
    // coins were granted as well as how many.
    auto listening = game.Bus().Connect<BusinessLogic::Signals::OnAcquireCurrencySignal>(
        [&](const BusinessLogic::Signals::OnAcquireCurrencySignal& s) { gained.push_back(s); });
    // Amounts are compared with these starting counts, so the test doesn't depend on what the
    // sample gives a new player.
    const std::int32_t coins = game.Count(kCoins), batteries = game.Count(kBatteries);
    ASSERT_FALSE(game.Inventory().HasItem(kBadge));
    Tap(Row(1));
    game.Seconds(1);
    Engine::GameObject* detail = Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards");
    ASSERT_NE(detail, nullptr);
    auto& rewards = *detail->GetComponent<UIMailDetailHasRewards>();
    // Four props are in the JSON. 199999999 is dropped when the mail is built, while the batteries
    // with their count of -5 stay among the three and are only passed over at the claim.
    ASSERT_EQ(rewards.Mail()->Rewards.size(), 3u) << "the reward without record never reached the mail";
    Screenshot("mail-rewards");
    Engine::GameObject* claim = Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Buttons/Claim");
    Tap(claim);
    Tap(claim);  // the second tap while the mark is on its way
    game.Seconds(1);
    // A second grant from the double tap would show here as coins + 40, as a second signal in
    // gained and as a second skipped line in the log.
    EXPECT_EQ(game.Count(kCoins), coins + 20);
    EXPECT_TRUE(game.Inventory().HasItem(kBadge));
    EXPECT_EQ(game.Count(kBatteries), batteries) << "x-5 takes nothing away";
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].Num, 20);
    EXPECT_EQ(gained[0].Reason, "mail");
    EXPECT_EQ(CountLines(log_, "is not above 0, skipped"), 1u);
    EXPECT_TRUE(rewards.Mail()->HasClaimed);
    EXPECT_FALSE(claim->ActiveSelf());
    // The coins come with the acquire pop-up over the mail.
    ASSERT_EQ(Manager("UiManagerDefault").TopDialog()->GetGameObject().GetName(), "UICommonAcquireItem");
    // The pop-up lies over the mail, so it is confirmed before the mail's own Close button is
    // tapped.
    Tap(Find("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm"));
    game.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Close"));
    game.Seconds(1);
    Draw();
    EXPECT_FALSE(PixelIs(PixelAt(RowPoint(1, 72)), kGift)) << "claimed: the read icon";

    // The unread mail opened is marked read; its row turns read after the dialog quits.
    Tap(Row(0));
    game.Seconds(1);
    // Mail 11 has no rewards and opens in UIMailDetail, not in the dialog with the Claim button.
    Tap(Find("UiManagerDefault/DialogRoot/UIMailDetail/Close"));
    game.Seconds(1);
    Draw();
    EXPECT_TRUE(Item(game).Mails().front()->HasRead);
    // Both mails are read by now, so row 0 must be grey whichever of them the list puts first.
    EXPECT_TRUE(PixelIs(PixelAt(RowPoint(0, 600)), kReadRow));

    // Two quick fetch taps: the waiting tip and one request.
    const int calls = Box(game).Calls();
    Engine::GameObject* fetch = Find("UiManagerApps/DialogRoot/UIMailApp/SafeArea/Buttons/Fetch");
    // With no answer coming, the first request is still open when the second tap lands. That tap
    // must lead to the tip and not to another call.
    Box(game).Script(StandIns::ScriptedAnswer::Silent());
    Tap(fetch);
    Tap(fetch);
    game.Frames(2);
    EXPECT_EQ(Box(game).Calls(), calls + 1);
    EXPECT_EQ(TopTip(), "正在查询新邮件，请稍候……");

    // Both read: 删除已读 empties the list.
    game.Seconds(3);
    Tap(Find("UiManagerApps/DialogRoot/UIMailApp/SafeArea/Buttons/DeleteRead"));
    game.Seconds(1);
    EXPECT_EQ(TopTip(), "删除成功");
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_TRUE(Find("UiManagerApps/DialogRoot/UIMailApp/SafeArea/Empty")->ActiveSelf());
}

// A dress-up reward is drawn in its cell by the dress-up item icon, with the item's own picture
// in place of the plain icon, and is owned after the claim.
TEST_F(MailScreensTest, ADressUpRewardShowsItsOwnPictureInItsCellAndIsOwnedAfterTheClaim) {
    // The same id as the propId in the JSON below; the inventory checks before and after the claim
    // rest on the two agreeing.
    constexpr std::int32_t kDateCloth = 129005002;
    std::ofstream(box_.Path() / "mails.json", std::ios::trunc) << R"({"code": 0, "message": "ok", "body": {"mails": [
      {"id": 21, "title": "礼物", "content": "一件新衣服。", "sender": "运营团队", "read": 1, "award": 0,
       "startTime": 1782892800000, "expiredTime": 1786708800000, "props": "[{\"propId\":\"129005002\",\"count\":1}]"}]}})";
    GameSession& game = OpenMail();
    // The file written above replaced the three mails from SetUp, so the list holds this mail
    // alone and row 0 is the one to tap.
    ASSERT_EQ(ListedIds(), (std::vector<std::int32_t>{21}));
    ASSERT_FALSE(game.Inventory().HasItem(kDateCloth));
    Tap(Row(0));
    game.Seconds(1);
    Engine::GameObject* detail = Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards");
    ASSERT_NE(detail, nullptr);
    // The mail has a single reward, so the first cell found is the one for the cloth.
    auto* cell = detail->GetComponentInChildren<UI::MailUtils::UIMailReward>();
    ASSERT_NE(cell, nullptr);
    auto* icon = cell->uiDressUpItemIcon.Get();
    ASSERT_NE(icon, nullptr);
    // ActiveInHierarchy also counts an icon as hidden when one of its parents is switched off.
    EXPECT_FALSE(cell->imgIcon.Get()->GetGameObject().ActiveInHierarchy()) << "the plain icon is hidden";
    Engine::Image* picture = icon->imgCloth.Get();
    ASSERT_TRUE(picture && picture->GetGameObject().ActiveInHierarchy());
    ASSERT_NE(picture->GetSprite(), nullptr);
    const auto& texture = *picture->GetSprite()->Texture();
    Screenshot("mail-dress-up-reward");
    // The middle of the picture on screen is compared with the middle of its texture, a point that
    // stays put however the picture is scaled to fit the cell.
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(picture->GetGameObject())), texture.GetPixel(texture.Width() / 2, texture.Height() / 2)))
        << "the cloth's own picture in the cell";

    Tap(Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Buttons/Claim"));
    game.Seconds(1);
    EXPECT_TRUE(game.Inventory().HasItem(kDateCloth));
}

// The counterpart of the claim above: the same mail 12, but the server refuses the first attempt
// and accepts the second.
TEST_F(MailScreensTest, AFailedClaimGrantsNothingAndKeepsTheMailToClaim) {
    GameSession& game = OpenMail();
    ASSERT_EQ(ListedIds(), (std::vector<std::int32_t>{11, 12}));
    const std::int32_t coins = game.Count(kCoins);
    Tap(Row(1));
    game.Seconds(1);
    // Scripted just before the tap, so that the claim takes the rejection and not the fetch made
    // at the opening. It covers one request: the second claim below goes through without a new
    // script.
    Box(game).Script(StandIns::ScriptedAnswer::Rejecting(500, "服务器繁忙"));
    Engine::GameObject* claim = Find("UiManagerDefault/DialogRoot/UIMailDetailHasRewards/Buttons/Claim");
    Tap(claim);
    game.Seconds(1);
    // The tip puts the server's own message on a second line, after the fixed heading.
    EXPECT_EQ(TopTip(), "领取失败:\n服务器繁忙");
    EXPECT_EQ(game.Count(kCoins), coins);
    EXPECT_FALSE(game.Inventory().HasItem(kBadge));
    // After a successful claim this button is hidden, so it has to be both active and interactable
    // here for a retry to be possible.
    EXPECT_TRUE(claim->ActiveSelf());
    EXPECT_TRUE(claim->GetComponent<Engine::Button>()->IsInteractable()) << "the player may try again";
    // Again, accepted this time.
    game.Seconds(3);
    Tap(claim);
    game.Seconds(1);
    // Exactly 20 above the count taken before the first attempt, so the refused claim neither used
    // up the reward nor added to it.
    EXPECT_EQ(game.Count(kCoins), coins + 20);
}

}  // namespace
}  // namespace Brevant::Installers::Testing
