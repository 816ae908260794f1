// The shop app and the currency screens in the real game: the shop granted and its commodities
// unlocked as the story would, then reached through the app launcher and used by taps, drawn at
// 1080 x 2340. The player starts with 100 coins and 10 batteries.

#include <any>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/CommodityConfig.h"
#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "logic/commodity/ItemCommodity.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/paymentinfo/PaymentHelper.h"
#include "platform/core/Random.h"
#include "platform/device/RewardedVideoSdk.h"
#include "platform/device/testing/TempFolder.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/SceneFixture.h"
#include "startup/testing/ScreenSession.h"
#include "startup/standins/StandInAdNetwork.h"
#include "ui/shop/CurrencyViews.h"
#include "ui/shop/UIExchangeHp.h"
#include "ui/shop/UIShop.h"
#include "ui/shop/UIJumpToRealShop.h"
#include "ui/shop/UILoopingSpritesSpinner.h"
#include "ui/shell/UiTemplates.h"
#include "definitions/configs/CommodityConfigs.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "startup/testing/LogLines.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::Shop::UIShop;

// These numbers serve both as item ids, in AcquireItem and Count, and as config ids, in GetConfig
// and in the models' CommodityConfig, so one constant can grant a commodity and then find its
// card.
constexpr std::int32_t kShopApp = 101001014, kCoins = 108001002, kBatteries = 108002001;
// The battery exchange takes its price from this commodity's config: a discount put on this record
// changes the price shown in the open exchange dialog.
constexpr std::int32_t kOneBattery = 116005002;
constexpr std::int32_t kUnlimited = 116002001, kBirthday = 116004001, kCoinBag = 116005001, kBlindBox = 116006001;
constexpr Color32 kPicture{0xD9, 0xE4, 0xFB, 255};
// Expected both on the sold-out cover and on the coin-ad card's cool-down cover, so a change of
// that grey in one template needs the other to follow or a second constant here.
constexpr Color32 kSoldOut{0xC9, 0xCD, 0xD4, 255};
constexpr Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

// Fixture for the shop's screens. Setup goes through game requests, actions go through taps on
// scene paths, and results are read back from item counts, texts and pixels. The lookups pass a
// null along: a missing card gives a null part, which counts as not shown and has an empty text. A
// false from Shown therefore means hidden or absent, and tests that need the object itself assert
// on the pointer first.
class ShopScreensTest : public ScreenTest {
protected:
    // What the story grants by then: the app and its commodities; the desktop shows.
    GameSession& GrantShop() {
        GameSession& game = OpenGame();
        EXPECT_TRUE(game.Opened());
        // The coin-ad commodity is left out here, so the gift cards are birthday 0, coin bag 1 and
        // blind box 2. Tests that grant it too find it at 0 and the others one place further on.
        for (std::int32_t id : {kShopApp, kUnlimited, kBirthday, kCoinBag, kBlindBox}) game.Request().AcquireItem(id, 1);
        game.Seconds(1);
        return game;
    }
    GameSession& OpenShop() {
        GameSession& game = GrantShop();
        Apps().Launch(kShopApp);
        game.Seconds(1);
        return game;
    }
    // Dereferences the lookup unchecked, so the shop must be open when this or Card is called.
    UIShop& Shop() { return *Find("UiManagerApps/DialogRoot/UIShop")->GetComponent<UIShop>(); }
    static std::vector<std::int32_t> Ids(const UI::Shop::CommodityModels& models) {
        std::vector<std::int32_t> ids;
        // Keeps the models' order, so comparing the result with a list checks the sorting as well
        // as the content.
        for (const auto& model : models) ids.push_back(model->CommodityConfig->Id);
        return ids;
    }
    // A card of the tab shown, by its index.
    Engine::GameObject* Card(bool booster, int index) {
        UI::Shop::UICommodityGrid* grid = (booster ? Shop().uiGoldenFingerCommodityGrid : Shop().uiAllCommodityGrid).Get();
        // The grid holds views for visible cells, so an index scrolled out of view gives null just
        // like one past the end.
        auto* cell = grid ? grid->GetCellViewsHolderIfVisible(index) : nullptr;
        return cell && cell->Root() ? &cell->Root()->GetGameObject() : nullptr;
    }
    Engine::GameObject* Part(Engine::GameObject* card, const char* child) { return card ? card->FindByPath(child) : nullptr; }
    bool Shown(Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    std::string TextOf(const char* path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    std::string TopTip() {
        auto* top = Manager("UiManagerTips").TopDialog();
        // An empty result covers both no tip at all and a tip without a Content child.
        Engine::GameObject* content = top ? top->GetGameObject().FindChild("Content") : nullptr;
        return content ? content->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // A gain brings its pop-up up; it goes as its button would send it.
    void SetCoins(GameSession& game, std::int32_t coins) {
        // The old coins go first, so the call sets the amount instead of adding to it: from 100
        // coins, SetCoins(game, 40) leaves 40, not 140. With 0 the grant is skipped and the player
        // is left without coins.
        game.Request().RemoveItem(kCoins);
        if (coins > 0) game.Request().AcquireItem(kCoins, coins);
        game.Seconds(1);
        // The pop-up has to go before the caller's next tap, which is aimed at a screen beneath
        // it.
        Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
        game.Seconds(1);
    }
    // These counters belong to the shop and exist while it is open; a test that starts from the
    // desktop uses the other prefix. Both end in a slash, so a child's name can be added directly.
    static constexpr const char* kCounters = "UiManagerApps/DialogRoot/UIShop/SafeArea/Counters/";
    static constexpr const char* kDesktopCounters = "UiManagerApps/DialogRoot/Desktop/SafeArea/Counters/";
};

TEST_F(ShopScreensTest, TheBoosterTabBuysThroughTheEntryAndMarksItsCardSoldOut) {
    GameSession& game = OpenShop();
    EXPECT_EQ(Ids(Shop().Models().goldenFinger), (std::vector<std::int32_t>{kUnlimited}));
    EXPECT_EQ(Ids(Shop().Models().gift), (std::vector<std::int32_t>{kBirthday, kCoinBag, kBlindBox}))
        << "by order; the hidden video commodity and the ones not on sale stay out";
    EXPECT_EQ(TextOf((std::string(kCounters) + "Coins/Num").c_str()), "100");
    Engine::GameObject* card = Card(true, 0);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(Part(card, "Buy")));
    EXPECT_EQ(Part(card, "Buy/Price")->GetComponent<Engine::Text>()->GetText(), "60");

    Tap(Part(card, "Buy"));
    // The coins leave within the tap itself, 100 - 60 = 40, before more game time is run. The card
    // and the counter are read after the next second because the views follow later.
    EXPECT_EQ(game.Count(kCoins), 40);
    game.Seconds(1);
    EXPECT_TRUE(Shown(Part(card, "SoldOut"))) << "a frame after the purchase";
    EXPECT_EQ(TextOf((std::string(kCounters) + "Coins/Num").c_str()), "40");
    EXPECT_TRUE(Shown(Find((std::string(kCounters) + "Batteries/Infinite").c_str()))) << "the unlimited view";
    EXPECT_FALSE(Shown(Find((std::string(kCounters) + "Batteries/Num").c_str())));
    game.Seconds(8);  // the tips go
    Screenshot("booster-bought");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part(card, "Picture"))), kPicture)) << "the card's picture";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part(card, "SoldOut")) + Engine::Vector2{-150, 0}), kSoldOut)) << "sold out";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Find((std::string(kCounters) + "Batteries/Infinite").c_str())) + Engine::Vector2{-50, 0}),
                        kPrimary))
        << "the unlimited battery view";

    // Again: the limit, nothing spent.
    Tap(Part(card, "Buy"));
    // The 40 coins left would not pay the 60 either, so the tip checked below also shows that a
    // reached limit is reported ahead of a shortage of coins.
    EXPECT_EQ(game.Count(kCoins), 40);
    game.Seconds(1);
    EXPECT_EQ(TopTip(), "已超过限购次数");
}

TEST_F(ShopScreensTest, TheGiftTabShowsEachPaymentAndAShortageOpensTheCoinSource) {
    GameSession& game = OpenShop();
    // The shop opens on the booster tab, so the gift cards can be looked up once this tab has been
    // tapped.
    Tap(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/Tabs/Gifts"));
    game.Seconds(1);
    EXPECT_FALSE(Shown(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/Booster")));
    EXPECT_TRUE(Shown(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/Gifts")));
    ASSERT_TRUE(Card(false, 0) && Card(false, 1) && Card(false, 2));
    EXPECT_TRUE(Shown(Part(Card(false, 0), "Buy")));
    EXPECT_EQ(Part(Card(false, 0), "GiftTip")->GetComponent<Engine::Text>()->GetText(), "购买后解锁生日日程");
    EXPECT_FALSE(Shown(Part(Card(false, 1), "Buy"))) << "a battery price has no buy button";
    Screenshot("gift-tab");

    // 40 coins: the blind box (60) is too dear.
    SetCoins(game, 40);
    Tap(Part(Card(false, 2), "Buy"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 40);
    // No tap on a counter led here: the refused purchase opens the coin source by itself. It is
    // closed again before the next card is tapped.
    ASSERT_NE(Find("UiManagerDefault/DialogRoot/UIGCoinSource"), nullptr);
    Screenshot("coin-source");
    Tap(Find("UiManagerDefault/DialogRoot/UIGCoinSource/Close"));
    game.Seconds(1);

    // 100 coins buy the birthday gift (60): on its way until its story arrives.
    SetCoins(game, 100);
    Tap(Part(Card(false, 0), "Buy"));
    game.Seconds(1);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    game.Seconds(1);
    // The purchase takes 60 and the gift brings 100 coins of its own: 100 - 60 + 100 = 140.
    EXPECT_EQ(game.Count(kCoins), 40 + 100) << "the gift's extra coins";
    // A bought gift whose story is still to come has a state of its own, so a limit used up does
    // not by itself mean the sold-out cover.
    EXPECT_TRUE(Shown(Part(Card(false, 0), "Delivery")));
    EXPECT_FALSE(Shown(Part(Card(false, 0), "SoldOut")));
}

TEST_F(ShopScreensTest, TheCountersOpenTheirSourceDialogs) {
    GameSession& game = OpenShop();
    Tap(Find((std::string(kCounters) + "Coins").c_str()));
    game.Seconds(1);
    ASSERT_NE(Find("UiManagerDefault/DialogRoot/UIGCoinSource"), nullptr);
    Screenshot("coin-source");
    // The first dialog is closed before the other counter is tapped, since both sources open under
    // the same manager, above the shop.
    Tap(Find("UiManagerDefault/DialogRoot/UIGCoinSource/Close"));
    game.Seconds(1);
    Tap(Find((std::string(kCounters) + "Batteries").c_str()));
    game.Seconds(1);
    ASSERT_NE(Find("UiManagerDefault/DialogRoot/UIHpSource"), nullptr);
    Screenshot("battery-source");
    EXPECT_EQ(game.Count(kBatteries), 10);
}

TEST_F(ShopScreensTest, TheCoinSourceLeadsToTheShop) {
    // GrantShop, not OpenShop: the shop must not be running yet, or its being alive at the end
    // would prove nothing about the link.
    GameSession& game = GrantShop();
    ASSERT_FALSE(Apps().IsAppAlive(kShopApp));
    Tap(Find((std::string(kDesktopCounters) + "Coins").c_str()));
    game.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UIGCoinSource/Shop"));
    game.Seconds(1);
    EXPECT_TRUE(Apps().IsAppAlive(kShopApp));
    const TK::GameBase::UiDialog* top = Manager("UiManagerDefault").TopDialog();
    // After the link there may be no dialog or a different one on top; both pass, and the test
    // fails just when the coin source is still there.
    EXPECT_TRUE(!top || top->GetGameObject().GetName() != "UIGCoinSource") << "the link closes its dialog";
}

TEST_F(ShopScreensTest, TheBatterySourcesVideoButtonCountsTodaysVideosAgainstTheLimit) {
    constexpr std::int32_t kVideoBattery = 116006003;
    GameSession& game = GrantShop();
    // The record is edited in place through the const_cast, so the dialog reads the changed limit
    // from the same object the configs hand out.
    auto* record = const_cast<Config::ExtendedCommodityConfig*>(game.Configs().GetConfig<Config::ExtendedCommodityConfig>(kVideoBattery));
    ASSERT_NE(record, nullptr);
    // A limit of -1 means unlimited, which the tip shows as ∞.
    record->PurchaseLimit = -1;
    Tap(Find((std::string(kDesktopCounters) + "Batteries").c_str()));
    game.Seconds(1);
    const std::string offer = "UiManagerDefault/DialogRoot/UIHpSource/AdsOffer/";
    EXPECT_EQ(TextOf((offer + "Tip").c_str()), "每日上限 <color=#1D2129FF>0</color>/∞");
    Screenshot("battery-source");
    // One round of the video button. The pop-up is hidden at the end so that the next round's tap
    // reaches the button again; in the refused round there is no gain and the Hide has nothing to
    // close.
    const auto watch = [&] {
        Tap(Find((offer + "Button").c_str()));
        game.Seconds(1);
        Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);  // the gain's pop-up
        game.Seconds(1);
    };
    watch();
    EXPECT_EQ(game.Count(kBatteries), 11);
    EXPECT_EQ(TextOf((offer + "Tip").c_str()), "每日上限 <color=#1D2129FF>1</color>/∞");

    // The limit changes while the dialog is open and today's count is kept. The video already
    // watched counts, so two more reach 3/3 and bring the batteries from 11 to 13; the fourth
    // attempt is refused.
    record->PurchaseLimit = 3;
    watch();
    watch();
    EXPECT_EQ(game.Count(kBatteries), 13);
    EXPECT_EQ(TextOf((offer + "Tip").c_str()), "每日上限 <color=#86909CFF>3</color>/3") << "in the disabled colour";
    watch();
    EXPECT_EQ(game.Count(kBatteries), 13);
    EXPECT_EQ(TopTip(), "今日已超上限，请明天再来哦");
}

TEST_F(ShopScreensTest, TheShortageDialogNamesTheCurrencyInBothPlaces) {
    GameSession& game = OpenShop();
    const auto* coin = game.Configs().GetConfig<Config::CurrencyConfig>(kCoins);
    // The argument travels in a std::any, which gives its value back just for the exact type
    // stored, here const CurrencyConfig*. A non-const pointer or a copy of the config would not
    // match a cast to that type.
    Launcher().Prepare(Defined::UiDialogType("UICurrencyShortage")).SetArguments({std::any(coin)}).Launch();
    game.Seconds(1);
    ASSERT_NE(Find("UiManagerDefault/DialogRoot/UICurrencyShortage"), nullptr);
    EXPECT_EQ(TextOf("UiManagerDefault/DialogRoot/UICurrencyShortage/Content"), "金币不足，请前往奇迹小铺补充金币!");
    Screenshot("shortage");
    Tap(Find("UiManagerDefault/DialogRoot/UICurrencyShortage/Confirm"));
    game.Seconds(1);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Shop::UICurrencyShortage>(), nullptr) << "closed";
}

// ---- the coin-ad card ----

class AdCardScreensTest : public ShopScreensTest {
protected:
    static constexpr std::int32_t kCoinAd = 116005003;
    static constexpr const char* kGifts = "UiManagerApps/DialogRoot/UIShop/SafeArea/Tabs/Gifts";
    // The gift tab with the coin-ad card first (Order 3).
    GameSession& OpenGiftTab(GameSessionOptions options = {}) {
        // Takes options so that a test can fix the date or the remote config folder, both of which
        // have to be known before the game opens.
        GameSession& game = OpenGame(std::move(options));
        for (std::int32_t id : {kShopApp, kBirthday, kCoinBag, kBlindBox, kCoinAd}) game.Request().AcquireItem(id, 1);
        game.Seconds(1);
        Apps().Launch(kShopApp);
        game.Seconds(1);
        Tap(Find(kGifts));
        game.Seconds(1);
        return game;
    }
    // Looked up afresh on each call, so it also works after the shop was closed and opened again,
    // when an older pointer could be stale. It relies on the coin-ad card being first; the test
    // with two ad cards uses indexes instead.
    Engine::GameObject* AdCard() { return Card(false, 0); }
    bool DialogUp(const char* manager, const char* name) {
        // Looks at the top dialog alone: one that is open beneath another counts as not up.
        const TK::GameBase::UiDialog* top = Manager(manager).TopDialog();
        return top && top->GetGameObject().GetName() == name;
    }
    // The text is empty once the cool-down is over, and std::stoi throws on an empty string, so
    // callers check that the cover is shown before they turn this into a number.
    std::string CoverText() {
        Engine::GameObject* label = Part(AdCard(), "CoolDown/Label");
        return label ? label->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    // Needs an opened game, because the network comes from that game's container. Scripts are
    // therefore set after OpenGame and before the tap that asks for a video.
    Engine::RewardedVideoSdk& Network(GameSession& game) { return game.Resolve<StandIns::StandInAdNetwork>().Sdk(); }
    // The sample's remote files with one text of one file replaced.
    std::filesystem::path Remote(const char* file, const std::string& was, const std::string& now) {
        const std::filesystem::path from = std::filesystem::path(GAME_SOURCE_DIR) / "content/testdata/remote";
        // The test edits a copy, so the sample stays as it is. Each call copies the whole folder
        // anew and overwrites what is there, which undoes the replacement of an earlier call: one
        // call per test.
        std::filesystem::copy(from, remote_.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        const std::filesystem::path path = remote_.Path() / file;
        std::ifstream in(path);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(was);
        // The match is exact, spaces included, and just the first occurrence is replaced. If the
        // sample's layout changes, this expectation fails and the file goes out unaltered.
        EXPECT_NE(at, std::string::npos) << was;
        if (at != std::string::npos) text.replace(at, was.size(), now);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a game reads it.
        std::ofstream(path) << text;
        return remote_.Path();
    }
    // A member, not a local of Remote, so that the folder outlives the call and is there for as
    // long as the test's game may read it.
    Engine::Testing::TempFolder remote_;
};

// The result signals name no unit: the card that asked alone takes the result.
TEST_F(AdCardScreensTest, TwoAdCardsAndOneResult) {
    constexpr std::int32_t kBatteryAd = 116003001;
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    // The sample's config hides the battery ad. Taking its id out of HideIds puts a second ad card
    // next to the coin one.
    options.remoteConfigFolder =
        Remote("RemoteConfig.json", R"("HideIds": [ 116003001, 116003002 ])", R"("HideIds": [ 116003002 ])");
    GameSession& game = OpenGame(options);
    for (std::int32_t id : {kShopApp, kCoinAd, kBatteryAd}) game.Request().AcquireItem(id, 1);
    game.Seconds(1);
    Apps().Launch(kShopApp);
    game.Seconds(1);
    Tap(Find(kGifts));
    game.Seconds(1);
    // The battery ad sorts ahead of the coin ad, so the coin card is at index 1 here.
    ASSERT_EQ(Ids(Shop().Models().gift), (std::vector<std::int32_t>{kBatteryAd, kCoinAd}));
    Engine::GameObject* batteryCard = Card(false, 0);
    Engine::GameObject* coinCard = Card(false, 1);
    ASSERT_TRUE(Shown(Part(batteryCard, "Watch")) && Shown(Part(coinCard, "Watch")));

    Tap(Part(coinCard, "Watch"));
    game.Seconds(1);
    // The video pays 50 coins on top of the starting 100. The batteries staying at 10 shows that
    // the battery card did not take the same result.
    EXPECT_EQ(game.Count(kCoins), 150);
    EXPECT_EQ(game.Count(kBatteries), 10);
    EXPECT_TRUE(Shown(Part(coinCard, "CoolDown")));
    EXPECT_FALSE(Shown(Part(batteryCard, "CoolDown"))) << "the other card took nothing";
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    game.Seconds(1);

    Tap(Part(batteryCard, "Watch"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kBatteries), 15);
    EXPECT_EQ(game.Count(kCoins), 150);
    EXPECT_TRUE(Shown(Part(batteryCard, "CoolDown")));
    // About a second after the video some 59 seconds are left. More than 50 cannot come from the
    // coin unit's 30 seconds, so the two covers run on separate timers.
    EXPECT_GT(std::stoi(Part(batteryCard, "CoolDown/Label")->GetComponent<Engine::Text>()->GetText()), 50)
        << "its own unit's 60 s";
}

TEST_F(AdCardScreensTest, AFinishedVideoGrantsTheCoinsOnceAndTheCoolDownRunsOnWhileTheShopIsClosed) {
    GameSession& game = OpenGiftTab();
    ASSERT_EQ(Ids(Shop().Models().gift), (std::vector<std::int32_t>{kCoinAd, kBirthday, kCoinBag, kBlindBox}));
    ASSERT_TRUE(Shown(Part(AdCard(), "Watch")));
    EXPECT_FALSE(Shown(Part(AdCard(), "CoolDown")));
    Tap(Part(AdCard(), "Watch"));
    EXPECT_TRUE(DialogUp("UiManagerDefault", "UILoadingIndicator")) << "while the video loads";
    Screenshot("loading");
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 150);
    EXPECT_FALSE(DialogUp("UiManagerDefault", "UILoadingIndicator"));
    EXPECT_EQ(Engine::FindObjectOfType<UI::Shop::UICurrencyShortage>(), nullptr);
    EXPECT_TRUE(Shown(Part(AdCard(), "CoolDown")));
    const int left = std::stoi(CoverText());
    // One second has been run since the tap, so 29 or so is expected; the range leaves room for
    // rounding and for a frame more or less.
    EXPECT_GE(left, 28);
    EXPECT_LE(left, 30) << "the unit's 30 s";
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    game.Seconds(8);  // the tips go
    Screenshot("cool-down");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*Part(AdCard(), "CoolDown")) + Engine::Vector2{-150, 0}), kSoldOut)) << "the cover";

    // Tapping the cover asks for nothing.
    Tap(Part(AdCard(), "CoolDown"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 150);

    // Closed and opened again: the seconds left.
    Tap(Find("UiManagerApps/DialogRoot/UIShop/SafeArea/Close"));
    game.Seconds(5);
    Apps().Launch(kShopApp);
    game.Seconds(1);
    Tap(Find(kGifts));
    game.Seconds(1);
    EXPECT_TRUE(Shown(Part(AdCard(), "CoolDown")));
    const int later = std::stoi(CoverText());
    // At least 16 seconds pass between the two readings (8 + 1 + 5 + 1 + 1), so 29 becomes about
    // 13, well below 29 - 10. A cool-down started afresh by reopening the shop would read close to
    // 30 and fail.
    EXPECT_LT(later, left - 10);
    EXPECT_GT(later, 0);
    game.Seconds(static_cast<float>(later + 1));
    EXPECT_FALSE(Shown(Part(AdCard(), "CoolDown"))) << "over";
    EXPECT_EQ(CoverText(), "");
}

// Each case its own player (a cool-down is saved with the game).
struct AdFailure {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* what;
    bool crazyDay;  // a listed day of the gate, at 50 %, with a draw that closes it
    // May be empty, for a case that needs nothing of the network; the test checks before calling,
    // since calling an empty std::function throws.
    std::function<void(Engine::RewardedVideoSdk&)> script;
    std::string tip;
    // Also decides how the test ends: a card that cools down has its button covered, so the second
    // tap is left out for it.
    bool coolsDown;
};

class AdFailureTest : public AdCardScreensTest, public ::testing::WithParamInterface<AdFailure> {
protected:
    // The sample's remote files, the gate listing Saturdays and Sundays.
    std::filesystem::path GatedRemote() {
        // Lowers Prob from 150 to 50 as well as listing the days. Draws run from 0 to 99, so none
        // of them could reach 150, while half of them are at or above 50.
        return Remote("RemoteConfigCommon.json", R"("CrazyAds": { "Enabled": true, "Prob": 150 })",
                      R"("CrazyAds": { "Enabled": true, "Prob": 50, "CrazyDays": [0, 6] })");
    }
    // The first seed whose first draw of 0..99 is 50 or more.
    static std::uint64_t ClosingSeed() {
        // Searches with a generator of its own, so the global one is not advanced. The loop has no
        // upper bound and ends at the first seed that fits.
        for (std::uint64_t seed = 1;; ++seed) {
            Engine::Random probe(seed);
            if (probe.Range(0, 100) >= 50) return seed;
        }
    }
};

TEST_P(AdFailureTest, TipsWhyAndOnlyAPlayedVideoCoolsDown) {
    const AdFailure& c = GetParam();
    GameSessionOptions options;
    options.debugDate = "2024-01-27 10:00:00";  // a Saturday
    if (c.crazyDay) options.remoteConfigFolder = GatedRemote();
    GameSession& game = OpenGiftTab(options);
    if (c.script) c.script(Network(game));
    // Seeded directly before the tap, after the game and the shop have opened: a draw made in
    // between would use up the first number, the one ClosingSeed picked to close the gate.
    if (c.crazyDay) Engine::Random::Global().SetSeed(ClosingSeed());
    Tap(Part(AdCard(), "Watch"));
    game.Seconds(1);
    EXPECT_EQ(TopTip(), c.tip);
    EXPECT_EQ(game.Count(kCoins), 100) << "nothing granted";
    EXPECT_FALSE(DialogUp("UiManagerDefault", "UILoadingIndicator"));
    EXPECT_EQ(Shown(Part(AdCard(), "CoolDown")), c.coolsDown);
    if (c.crazyDay) {
        // The setup is the one call recorded, so the refusal came from the gate before a video was
        // requested.
        EXPECT_EQ(Network(game).Calls().size(), 1u) << "the network is not asked, only set up";
    }
    if (c.coolsDown) return;
    // The button answers again.
    Tap(Part(AdCard(), "Watch"));
    game.Seconds(1);
    // A script holds for one request, so after NoFill the second tap gets a normal video and 100 +
    // 50 coins. With the gate the second draw is not fixed by ClosingSeed, which looks at the
    // first alone, so no amount is checked.
    if (!c.crazyDay) {
        EXPECT_EQ(game.Count(kCoins), 150);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AdCard, AdFailureTest,
    ::testing::Values(
        AdFailure{"GateClosed", true, {}, "广告加载失败，请稍后重试", false},
        AdFailure{"NoFill", false, [](Engine::RewardedVideoSdk& sdk) { sdk.ScriptLoad(Engine::AdLoadScript::NoFill()); },
                  "广告加载失败，请稍后重试", false},
        AdFailure{"ClosedEarly", false,
                  [](Engine::RewardedVideoSdk& sdk) { sdk.ScriptShow(Engine::AdShowScript::CloseWithoutReward()); },
                  "广告播放异常，请稍后重试", true}),
    [](const ::testing::TestParamInfo<AdFailure>& info) { return std::string(info.param.what); });

// What is missing is named once; the rest of the screen works and nothing is spent.
TEST_F(AdCardScreensTest, AMissingPictureSourceDialogOrAdUnitIsNamedOnceAndCostsNothing) {
    GameSession& game = GrantShop();
    game.Request().AcquireItem(kCoinAd, 1);
    // Gives write access to the live record. The edits are made before the shop is launched, so
    // that its cards are built from them.
    auto commodity = [&](std::int32_t id) {
        return const_cast<Config::ShopCommodityConfig*>(game.Configs().GetConfig<Config::ShopCommodityConfig>(id));
    };
    commodity(kBlindBox)->Image = "ui/shop/pictures/lost-box";
    // No ad unit has type 7, so the card's lookup fails and logs the error counted below.
    commodity(kCoinAd)->Payment.AdsInfo->UnitType = static_cast<Defined::AdsUnitType>(7);
    auto* coin = const_cast<Config::CurrencyConfig*>(game.Configs().GetConfig<Config::CurrencyConfig>(kCoins));
    coin->SourceUiType = "UILostSource";

    // Taken before the launch, so that the counts leave out whatever opening the game and granting
    // the items had logged.
    const std::size_t lines = log_.Lines().size();
    Apps().Launch(kShopApp);
    game.Seconds(1);
    Tap(Find(kGifts));
    game.Seconds(1);
    const auto countSince = [&](std::string_view part) {
        std::size_t n = 0;
        // Adds one for a line that contains the text, however often it appears there, so the
        // result is a number of log lines and not of occurrences.
        for (std::size_t i = lines; i < log_.Lines().size(); ++i) n += log_.Lines()[i].message.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(countSince("ui/shop/pictures/lost-box"), 1u) << "the picture, once";
    EXPECT_TRUE(Shown(Part(Card(false, 3), "Buy"))) << "the card without its picture";
    EXPECT_EQ(countSince("未找到广告类型=[7]"), 1u) << "the unit, once";
    Tap(Part(AdCard(), "Watch"));
    game.Seconds(1);
    EXPECT_FALSE(DialogUp("UiManagerDefault", "UILoadingIndicator")) << "the button does nothing";

    // The coin counter's source and the shortage's: named, nothing opens.
    Tap(Find((std::string(kCounters) + "Coins").c_str()));
    game.Seconds(1);
    SetCoins(game, 40);
    Tap(Part(Card(false, 3), "Buy"));
    game.Seconds(1);
    // One line from the tapped counter and one from the refused purchase: unlike the picture and
    // the ad unit, the missing dialog is named at each attempt to open it.
    EXPECT_EQ(countSince("UILostSource"), 2u);
    EXPECT_EQ(Manager("UiManagerDefault").TopDialog(), nullptr);
    EXPECT_EQ(game.Count(kCoins), 40);
}

// ---- the battery exchange ----

class ExchangeScreensTest : public ShopScreensTest {
protected:
    static constexpr const char* kDialog = "UiManagerDefault/DialogRoot/UIExchangeHpByGCoin";
    // Null while the dialog is closed, which tests use to tell whether it opened at all.
    UI::Shop::UIExchangeHpByGCoin* Exchange() {
        Engine::GameObject* go = Find(kDialog);
        return go ? go->GetComponent<UI::Shop::UIExchangeHpByGCoin>() : nullptr;
    }
    std::string Label(const char* child) {
        Engine::GameObject* go = Find((std::string(kDialog) + "/" + child).c_str());
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    bool ButtonShown(const char* child) { return Shown(Find((std::string(kDialog) + "/" + child).c_str())); }
    // Through the battery counter's source dialog and its opener.
    void OpenExchange(GameSession& game) {
        // Starts from the shop's own counter, so the shop must be open and no dialog may be in the
        // way.
        Tap(Find((std::string(kCounters) + "Batteries").c_str()));
        game.Seconds(1);
        Tap(Find("UiManagerDefault/DialogRoot/UIHpSource/Exchange/Button"));
        game.Seconds(1);
    }
};

TEST_F(ExchangeScreensTest, TheAmountClampsToWhatTheCoinsPayFor) {
    struct Case {
        const char* what;
        std::int32_t coins;
        std::string count, total;
        bool plus, minus;
    };
    // The amount starts at 25 or at what the coins pay for, whichever is less: 100 / 10 = 10, 5 /
    // 10 = 0, and 900 / 10 = 90 stays at 25. Add is hidden when the coins pay for no more, Minus
    // when the amount is already 0, so at 0 with 5 coins both are gone.
    const Case cases[] = {
        {"100 coins at 10 each", 100, "10", "100", false, true},
        {"5 coins", 5, "0", "0", false, false},
        {"more than the range", 900, "25", "250", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession& game = OpenShop();
        // Sets the coins outright, so what an earlier case left with the player does not matter.
        SetCoins(game, c.coins);
        OpenExchange(game);
        ASSERT_NE(Exchange(), nullptr);
        EXPECT_EQ(Label("Amount/Count"), c.count);
        EXPECT_EQ(Label("Price/Num"), "10");
        EXPECT_EQ(Label("Total/Num"), c.total);
        EXPECT_EQ(ButtonShown("Amount/Add"), c.plus);
        EXPECT_EQ(ButtonShown("Amount/Minus"), c.minus);
        if (c.coins == 5) {
            Tap(Find((std::string(kDialog) + "/Buttons/Exchange").c_str()));
            game.Seconds(1);
            EXPECT_EQ(TopTip(), "兑换数量必须大于0");
            EXPECT_EQ(game.Count(kCoins), 5);
        }
        // Ends this case's game before the next round opens another.
        Close();
    }
}

TEST_F(ExchangeScreensTest, AnExchangeBuysTheBatteriesAndClosesAndADiscountChangesThePriceWhileOpen) {
    GameSession& game = OpenShop();
    // A discount of 5 a battery from a minute on.
    auto* battery = const_cast<Config::CommodityConfig*>(game.Configs().GetConfig<Config::CommodityConfig>(kOneBattery));
    battery->HasDiscount = true;
    battery->Discount.Payment.PaymentType = Defined::PaymentType::GCoin;
    // The config record owns this payment through the unique_ptr, so it stays valid after the
    // test's setup for as long as the record keeps it.
    battery->Discount.Payment.GCoinInfo =
        std::make_unique<BusinessLogic::Payment::PaymentCurrency>(game.Configs().GetConfig<Config::CurrencyConfig>(kCoins), 5);
    // The start has to lie beyond the steps made at the old price. SetCoins, opening, exchanging,
    // SetCoins again and relaunching run about 8 seconds, so the price is still 10 then; 60
    // seconds later, at about 68, the discount applies.
    battery->Discount.BeginDate = game.Now() + Engine::TimeSpan::FromSeconds(60);
    battery->Discount.EndDate = game.Now() + Engine::TimeSpan::FromDays(1);

    SetCoins(game, 90);
    OpenExchange(game);
    ASSERT_NE(Exchange(), nullptr);
    EXPECT_EQ(Label("Amount/Count"), "9");
    Screenshot("exchange");
    Tap(Find((std::string(kDialog) + "/Buttons/Exchange").c_str()));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 0);
    EXPECT_EQ(game.Count(kBatteries), 10 + 9);
    EXPECT_EQ(Engine::FindObjectOfType<UI::Shop::UIExchangeHpByGCoin>(), nullptr) << "closed";
    using Flags = BusinessLogic::Storage::IKeyValueMap<std::int32_t, bool>;
    EXPECT_FALSE(game.Resolve<Flags>().Get(902000008, false)) << "only the fixed exchange sets the flag";

    SetCoins(game, 100);
    // Launched without an argument, which gives the adjustable dialog; the test below passes a
    // number and gets the fixed one.
    Launcher().Launch("UIExchangeHpByGCoin");
    game.Seconds(1);
    EXPECT_EQ(Label("Price/Num"), "10");
    EXPECT_EQ(Label("Amount/Count"), "10");
    game.Seconds(60);
    EXPECT_EQ(Label("Price/Num"), "5") << "the discount began while open";
    // The price is refreshed but the amount is not raised, though 100 coins would now pay for 20:
    // 10 x 5 = 50.
    EXPECT_EQ(Label("Total/Num"), "50") << "the same 10, at the new price";
}

TEST_F(ExchangeScreensTest, TheFixedExchangeOfFifteenSetsItsFlagOnce) {
    GameSession& game = OpenShop();
    SetCoins(game, 100);
    using Flags = BusinessLogic::Storage::IKeyValueMap<std::int32_t, bool>;
    auto& flags = game.Resolve<Flags>();
    // The argument must be an std::int32_t inside the std::any, hence the explicit type: a cast to
    // another integer type would not find it.
    Launcher().Prepare(Defined::UiDialogType("UIExchangeHpByGCoin")).SetArguments({std::any(std::int32_t{15})}).Launch();
    game.Seconds(1);
    ASSERT_NE(Exchange(), nullptr);
    EXPECT_FALSE(Exchange()->NumAdjustable());
    // 100 coins at 10 each pay for 10, so a fixed amount is still bounded by the coins held, and
    // 10 batteries are bought below.
    EXPECT_EQ(Label("Amount/Count"), "10") << "15 clamped by the coins held";
    EXPECT_FALSE(ButtonShown("Amount/Add"));
    EXPECT_FALSE(ButtonShown("Amount/Minus"));
    Tap(Find((std::string(kDialog) + "/Buttons/Exchange").c_str()));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kBatteries), 10 + 10);
    EXPECT_TRUE(flags.Get(902000008, false)) << "set even though it was clamped";
}

TEST_F(ExchangeScreensTest, FiveBatteriesBuyOnePeepAndTooFewSendThePlayerToTheShop) {
    constexpr std::int32_t kPeep = 108001003;
    GameSession& game = GrantShop();
    // From the desktop, so that the shop opens only when the shortage sends the player there.
    Tap(Find((std::string(kDesktopCounters) + "Batteries").c_str()));
    game.Seconds(1);
    Tap(Find("UiManagerDefault/DialogRoot/UIHpSource/Peep/Button"));
    game.Seconds(1);
    const char* dialog = "UiManagerDefault/DialogRoot/UIExchangeHpToPeep";
    ASSERT_NE(Find(dialog), nullptr);
    Screenshot("peep");
    Tap(Find((std::string(dialog) + "/Buttons/Exchange").c_str()));
    game.Seconds(1);
    // This dialog stays open after an exchange, unlike the one for coins, so it can be used twice:
    // 10 batteries become 5, then 0, with one peep gained each time.
    EXPECT_EQ(game.Count(kBatteries), 5);
    EXPECT_EQ(game.Count(kPeep), 1);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);  // the gain's pop-up
    game.Seconds(1);
    Tap(Find((std::string(dialog) + "/Buttons/Exchange").c_str()));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kBatteries), 0);
    EXPECT_EQ(game.Count(kPeep), 2);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    game.Seconds(1);
    // With 0 batteries against a price of 5 the open dialog has recoloured its price without being
    // opened again.
    const Engine::Color32 price = Find((std::string(dialog) + "/Offer/Hp").c_str())->GetComponent<Engine::Text>()->GetColor32();
    EXPECT_TRUE(PixelIs(price, Color32{0xF0, 0x44, 0x3A, 255})) << "too few: the price in its warning colour";
    Tap(Find((std::string(dialog) + "/Buttons/Exchange").c_str()));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kPeep), 2) << "nothing spent";
    EXPECT_EQ(TopTip(), "行动力不足！");
    EXPECT_TRUE(Apps().IsAppAlive(kShopApp)) << "through the dialog's jump link";
}

// The picture carousel over the sample's four slots: centred on the first, it advances one slot
// every five seconds and wraps to the first after the last; a slot with a commodity shows its
// shop link; a drag holds it (not another carousel), and the next advance comes a full interval
// after the drag ends.
// Three pictures: nothing shown, one error.
TEST_F(ShopScreensTest, TheCarouselAdvancesWrapsAndWaitsAfterADrag) {
    GameSession& game = GrantShop();
    // Steps of a sixtieth of a second, so that the waits below can stop a fraction of a second
    // before or after an advance.
    const auto run = [&](double seconds) { game.Seconds(seconds, 1.0 / 60); };
    UI::Shell::UiTemplates templates;
    auto prototype = templates.Get("ui/shop/UILoopingSpritesSpinner");
    ASSERT_TRUE(prototype);
    const auto make = [&] {
        Engine::GameObject* go = Engine::Instantiate(**prototype, Find("UiManagerDefault"));
        // The copy is made outside the launcher, so its dependencies are injected by hand before
        // the first frames run.
        game.Project().InjectGameObject(*go);
        return go->GetComponent<UI::Shop::UILoopingSpritesSpinner>();
    };
    UI::Shop::UILoopingSpritesSpinner* spinner = make();
    ASSERT_NE(spinner, nullptr);
    game.Frames(2);
    ASSERT_EQ(spinner->Items().size(), 4u);
    // Asks for the item at the middle of the viewport, 0.5 of its extent, so the answer is the
    // slot the player sees centred.
    const auto centred = [&] { return spinner->GetItemIndexAtViewportPoint(0.5f); };
    EXPECT_EQ(centred(), 0);
    auto* first = spinner->GetItemViewsHolderIfVisible(0);
    ASSERT_NE(first, nullptr);
    auto& slot = static_cast<UI::Shop::UILoopingSpritesViewsHolder&>(*first);
    EXPECT_TRUE(slot.uiJumpToRealShop.Get()->GetGameObject().ActiveInHierarchy()) << "its commodity's link";
    EXPECT_NE(slot.imgBg.Get()->GetSprite(), nullptr);
    Screenshot("carousel");

    // The first round checks at 4.8 and 5.6 seconds; later rounds wait 4.2 + 0.8 = 5.0, so the
    // checks fall at 9.8 and 10.6, then 14.8 and 15.6, then 19.8 and 20.6. Each pair lies around
    // an advance at 5, 10, 15 or 20 seconds and leaves 0.6 for the slide. A different interval
    // needs both waits changed.
    double wait = 4.8;  // to just before each advance, five seconds apart
    for (int expected : {1, 2, 3, 0}) {
        run(wait);
        wait = 4.2;
        EXPECT_NE(centred(), expected) << "not before the interval";
        run(0.8);
        EXPECT_EQ(centred(), expected);
    }
    auto* third = spinner->GetItemViewsHolderIfVisible(2);
    // With the first slot centred again the third may have no view at the moment, so its link is
    // checked when there is one.
    if (third) {
        EXPECT_FALSE(static_cast<UI::Shop::UILoopingSpritesViewsHolder&>(*third).uiJumpToRealShop.Get()->GetGameObject().ActiveSelf())
            << "a slot without commodity has no link";
    }

    // A drag three seconds after the last advance: the next comes five seconds after its end;
    // a second carousel runs on meanwhile.
    UI::Shop::UILoopingSpritesSpinner* other = make();
    other->GetGameObject().GetRectTransform()->SetAnchoredPosition({0, -700});  // clear of the dragged one
    // The dragged carousel last advanced about 3.6 seconds earlier and would move on in 1.4 if
    // nothing held it.
    run(3);
    Engine::Testing::PointerDriver pointer;
    pointer.Drag(spinner->GetGameObject(), {0, 0}, {-40, 0}, 10);
    const int afterDrag = centred();
    // By now the undisturbed advance is long overdue, so an unchanged slot shows that the wait was
    // restarted by the drag. The other carousel, some 7.5 seconds old, has advanced once, to 1.
    // The further second below takes the dragged one past its five.
    run(4.5);
    EXPECT_EQ(centred(), afterDrag) << "a full interval after the drag";
    EXPECT_EQ(other->GetItemIndexAtViewportPoint(0.5f), 1) << "the other carousel is not held";
    Engine::DestroyImmediate(other->GetGameObject());
    run(1);
    EXPECT_NE(centred(), afterDrag);
    Engine::DestroyImmediate(spinner->GetGameObject());

    auto& setting = game.Resolve<Config::LoopingCommoditySpinnerSetting>();
    // A copy, not a reference: the setting is shared by the game's carousels and is put back from
    // it at the end.
    const auto kept = setting.Models;
    setting.Models.resize(3);
    const std::size_t before = CountLines(log_, "[UILoopingSpritesSpinner] 没有设置足够多的要展示的sprite, 必须大于4个才可以进行循环");
    UI::Shop::UILoopingSpritesSpinner* short3 = make();
    // Longer than one interval, so an attempt to advance the empty carousel would have shown up in
    // the log by the checks below.
    run(6);
    EXPECT_EQ(CountLines(log_, "[UILoopingSpritesSpinner] 没有设置足够多的要展示的sprite, 必须大于4个才可以进行循环"), before + 1);
    EXPECT_EQ(short3->GetItemsCount(), 0);
    EXPECT_EQ(CountLines(log_, "滚动出现错误"), 0u) << "nothing to advance";
    setting.Models = kept;
    Engine::DestroyImmediate(short3->GetGameObject());
}

}  // namespace
}  // namespace Brevant::Installers::Testing
