/*
 * Checks that the bus knows the listed signals, that each has the expected option for firing
 * without a subscriber, and that payloads are built and delivered with the right values. The type
 * lists Warned and Silent drive the first part: CheckAll unpacks a list and hands one type after
 * another to ExpectDeclared, which fires it with nobody connected and looks for a warning in the
 * log. Tests that use a bus make their own and call DeclareRulesSignals on it before anything is
 * fired or connected. The payload tests need no bus and look at constructors and enum numbers
 * alone.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "definitions/payment/Payment.h"
#include "definitions/payment/PriceInfo.h"
#include "logic/batterysmith/BatterySmithSignals.h"
#include "logic/currency/CurrencySignals.h"
#include "logic/gamestatistics/GameStatisticsSignals.h"
#include "logic/network/NetworkSignals.h"
#include "logic/paymentinfo/PaymentInfoSignals.h"
#include "logic/season/SeasonSignals.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/InvestigationSignals.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic {
namespace {

using namespace Signals;

// Carries a pack of types and no data. Passing Warned{} or Silent{} as an argument lets CheckAll
// deduce T... from it.
template <class... T>
struct List {};

// What the seven lists declare: signals a fire without subscriber warns about, and signals
// that may fire without subscriber.
using Warned =
    List<OnAddCurrencyCommodityPurchasedSignal, OnAllStaffSelectContactSignal, OnAnonymousChatPickedSignal,
         OnArchiveSavedSignal, OnBonusCoinSignal, OnBranchPickedSignal, OnBuyItemByCoinSignal,
         OnChatCheckedSignal, OnChatNoMoreProcessingRequiredSignal, OnClothPickedSignal,
         OnCommodityOrderInDeliverySignal, OnCommodityPickedSignal, OnCommodityPurchasedSignal,
         OnContactPropertyUpdatedSignal, OnCurrencyConsumedSignal, OnCurrencyShortageSignal,
         OnDressUpItemPickedSignal, OnExtendedCommodityPurchasedSignal, OnGiftCommodityLoadedSignal,
         OnGiftCommodityPurchasedSignal, OnHideEditDesktopDressUpSignal, OnHideInteractionContactSubUISignal,
         OnIllustrationMarkedAsSharedSignal, OnIllustrationPickedSignal, OnInfiniteHpPurchasedSignal,
         OnInvestigationFinishedSignal, OnJumpToUploadArchiveSignal, OnLeadFinishedSignal, OnLinePickedSignal,
         OnMarkOrdersArrivedSucceedSignal, OnMemoryCheckedSignal, OnNewAnonymousChatMessageArrivedSignal,
         OnNewDayArrivedSignal, OnNewMailArrivedSignal, OnNewSpecialChatMessageArrivedSignal,
         OnPlayMemoryDialogueSignal, OnPlayScheduleDialogueSignal, OnPreviewDesktopBackgroundSignal,
         OnPreviewDesktopLineSignal, OnPreviewDesktopPortraitBoxSignal, OnPreviewDesktopPortraitSignal,
         OnPropPickedSignal, OnRecordDialogTreeFinishSignal, OnReviewInvestigationResultSignal,
         OnSaveDesktopBackgroundSignal, OnSaveDesktopLineSignal, OnSaveDesktopPortraitBoxSignal,
         OnSaveDesktopPortraitSignal, OnSceneSwitchedSignal, OnScheduleCheckedSignal,
         OnScheduleFinishedSignal, OnSchedulePickedSignal, OnScheduleStateChangedSignal, OnSeasonPickedSignal,
         OnSecretFinishedSignal, OnSecretPickedSignal, OnSettingAppNotDirtySignal,
         OnShareToSocialFinishedSignal, OnShowGameStatUiSignal, OnShowHpIncreasedTipSignal,
         OnShowReceivedDialogue, OnSpecialChatNoMoreProcessingRequiredSignal, OnStorylineMarkedSignal,
         OnTimelineAllCluesAreFoundSignal, OnTimelineReplyFinishedSignal, OnUseVentPropSignal,
         OnUserRatedSignal, OnVipCommodityPurchasedSignal, OnWAMGameUpdateHighestScoreSignal,
         OnWamGameFinishedSignal, OnWeChatClientInvalidSignal, OnBatterySmithCanClaimSignal,
         OnBatterySmithCanSpeedUpSignal, OnBatterySmithSpeedUpSignal,
         GameStatistics::Signals::VuDaduzUvorizoZozirIvaDedodi,
         GameStatistics::Signals::OnCheckSeasonHpCommoditySignal, Network::OnNetworkStateChangedSignal>;
using Silent =
    List<OnClickDesktopCatSignal, OnDressUpBackgroundSignal, OnDressUpClothSignal, OnDressUpExpressionSignal,
         OnDressUpLineSignal, OnRecordedUtterancePlayedSignal, OnSendFlowerSignal, OnTimelineFinishedSignal,
         OnTimelineLikeToggledSignal, OnTimelineNewReplyArrivedSignal, OnAcquireCurrencySignal,
         OnBatterySmithPeriodVipExpiredSignal, OnBatterySmithPermVipRetiredSignal,
         OnBatterySmithVipPurchasedSignal, Season::OnSeasonHpPackChangedSignal,
         Currency::OnCurrencyNumChangedSignal, PaymentInfo::OnPaymentDiscountUpdatedSignal>;

// Fires one signal that nobody receives; answers whether the bus warned.
template <class T>
void ExpectDeclared(Engine::SignalBus& bus, bool warned) {
    // ASSERT_TRUE leaves just this function, so an undeclared type is reported and not fired,
    // while CheckAll goes on with the next one. The macro needs a function returning void, so the
    // count has to come from CheckAll.
    ASSERT_TRUE(bus.IsDeclared<T>()) << Engine::TypeName<T>();
    // A new capture for each type, opened right before Fire, keeps warnings of earlier types out
    // of this count.
    Engine::Testing::LogCapture log;
    // T{} requires a listed signal to be default constructible.
    bus.Fire(T{});
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, warned) << Engine::TypeName<T>();
}

template <class... T>
int CheckAll(Engine::SignalBus& bus, List<T...>, bool warned) {
    (ExpectDeclared<T>(bus, warned), ...);
    // This is the length of the list, not the number of checks that passed, so a failing signal is
    // reported once and does not also upset the total.
    return static_cast<int>(sizeof...(T));
}

// The totals pin the list lengths: 77 is 71 signals plus the last six entries of Warned, from
// OnBatterySmithCanClaimSignal on. Adding or removing an entry means changing its total too, and
// moving one between the lists changes both.
TEST(SignalListsTest, DeclareEverySignalOfTheRulesWithItsOption) {
    Engine::SignalBus bus;
    Testing::DeclareRulesSignals(bus);
    EXPECT_EQ(CheckAll(bus, Warned{}, true), 77);
    EXPECT_EQ(CheckAll(bus, Silent{}, false), 17);
}

TEST(SignalListsTest, SubscribersReceiveThePayloadInOrder) {
    Engine::SignalBus bus;
    Testing::DeclareRulesSignals(bus);
    int heard = 0;
    // The handler captures heard by reference, so heard is declared before the connection and
    // outlives it.
    auto connection = bus.Connect<OnAcquireCurrencySignal>([&](const OnAcquireCurrencySignal& s) {
        EXPECT_EQ(s.Num, 30);
        EXPECT_EQ(s.Id, 108001002);
        EXPECT_EQ(s.Reason, "r_116005001");
        ++heard;
    });
    bus.Fire(OnAcquireCurrencySignal{30, 108001002, "r_116005001"});
    // The expectations inside the handler prove nothing if it is not called, so the counter shows
    // that it ran exactly once, and before Fire returned.
    EXPECT_EQ(heard, 1);
}

// Price has two sources: Num of a price record, or the coin amount inside a payment. A source
// without a price gives 0.0 and the signal can still be built.
TEST(SignalPayloadTest, BuyItemByCoinTakesItsPriceFromARecordOrAPayment) {
    Brevant::Config::PriceInfo price;
    price.Num = 12;
    EXPECT_EQ(OnBuyItemByCoinSignal(&price, "Commodity", "116004001", 1).Price, 12.0);
    // The cast picks the price record constructor; a bare nullptr would convert to either pointer
    // type.
    EXPECT_EQ(
        OnBuyItemByCoinSignal(static_cast<const Brevant::Config::PriceInfo*>(nullptr), "Clue", "1", 1).Price,
        0.0);

    // The payment type alone gives no price: GCoin without GCoinInfo yields 0.0, and the same
    // payment yields 60.0 once GCoinInfo holds 60. The first expectation must therefore stay ahead
    // of that assignment.
    Brevant::BusinessLogic::Payment::Payment payment;
    payment.PaymentType = Defined::PaymentType::GCoin;
    EXPECT_EQ(OnBuyItemByCoinSignal(&payment, "SendFlowerTo", "林雨", 1).Price, 0.0);  // no coin price
    payment.GCoinInfo = std::make_unique<Brevant::BusinessLogic::Payment::PaymentCurrency>(nullptr, 60);
    const OnBuyItemByCoinSignal fromPayment(&payment, "SendFlowerTo", "林雨", 1);
    EXPECT_EQ(fromPayment.Price, 60.0);
    EXPECT_EQ(fromPayment.ItemType, "SendFlowerTo");
    EXPECT_EQ(fromPayment.ItemName, "林雨");
    EXPECT_EQ(fromPayment.Num, 1);
}

// Pins the numeric values and the four-byte size. An entry inserted or moved so that later numbers
// shift fails here; FromDuomi, for example, has to remain 4.
TEST(SignalPayloadTest, CoinSourcesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(CoinSource::Predefined1), 1);
    EXPECT_EQ(static_cast<int>(CoinSource::GiftByDeveloper), 2);
    EXPECT_EQ(static_cast<int>(CoinSource::Predefined3), 3);
    EXPECT_EQ(static_cast<int>(CoinSource::FromDuomi), 4);
    EXPECT_EQ(static_cast<int>(CoinSource::Recharge), 5);
    EXPECT_EQ(static_cast<int>(CoinSource::Achievement), 6);
    EXPECT_EQ(static_cast<int>(CoinSource::Ads), 7);
    EXPECT_EQ(sizeof(CoinSource), 4u);
}

}  // namespace
}  // namespace Brevant::BusinessLogic
