// The investigation screens in the real game at 1080 x 2340 on the game clock of 2024-01-26 10:00:
// the detective, contact A and its lead granted as the story grants them, the detective app
// reached from its desktop icon and used by taps. The player starts with 100 coins.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/dialogs/UiDialogType.h"
#include "framework/dialogs/UiManager.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "logic/detective/ItemDetective.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "ui/clue/HighlightText.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"

namespace Brevant::Installers::Testing {
namespace {

using Engine::Color32;
using Engine::Testing::PixelIs;
using UI::Investigation::UIAppointDetective;
using UI::Investigation::UIDetectiveMarket;

constexpr std::int32_t kDetective = 102004001, kA = 102001001, kL1 = 103001001, kL2 = 103001002, kCoins = 108001002;
constexpr const char* kMarket = "UiManagerApps/DialogRoot/UIDetectiveMarket";
constexpr const char* kAppoint = "UiManagerDefault/DialogRoot/UIAppointDetective";
constexpr const char* kList = "UiManagerDefault/DialogRoot/UIInvestigationProgressList";
constexpr const char* kResult = "UiManagerDefault/DialogRoot/UIInvestigationResult";
constexpr const char* kButton = "UiManagerApps/DialogRoot/Desktop/SafeArea/InvestigationProgress";
constexpr Color32 kCard{0xFF, 0xFF, 0xFF, 255};
constexpr Color32 kPrimary{0x3C, 0x6F, 0xF0, 255};

// The shown one of a screen class (a closed dialog may wait, inactive, for its next showing).
template <class T>
T* ShownOf() {
    for (T* screen : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (screen->GetGameObject().ActiveInHierarchy()) return screen;
    }
    return nullptr;
}

class InvestigationScreensTest : public ScreenTest {
protected:
    GameSession& Grant(bool withLead = true, bool falseLeadOnly = false) {
        GameSessionOptions options;
        options.debugDate = "2024-01-26 10:00:00";
        GameSession& game = OpenGame(options);
        EXPECT_TRUE(game.Opened());
        game.Request().AcquireItem(kDetective, 1);
        if (game.Count(kA) == 0) game.Request().AcquireItem(kA, 1);
        if (withLead) game.Request().AcquireItem(falseLeadOnly ? kL2 : kL1, 1);
        game.Seconds(1);
        return game;
    }
    UIDetectiveMarket* Market() { return ShownOf<UIDetectiveMarket>(); }
    UIAppointDetective* Appoint() { return ShownOf<UIAppointDetective>(); }
    std::string TextOf(const std::string& path) {
        Engine::GameObject* go = Find(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string();
    }
    static bool Shown(const Engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // The card of page `index`, or null.
    Engine::GameObject* Card(int index) {
        UIDetectiveMarket* market = Market();
        auto* view = market ? market->pageView.Get() : nullptr;
        auto* holder = view ? view->GetItemViewsHolderIfVisible(index) : nullptr;
        return holder && holder->Root() ? &holder->Root()->GetGameObject() : nullptr;
    }
    // Whether a tip with that text shows within `seconds` (tips queue one after another).
    bool TipShows(GameSession& game, const std::string& text, double seconds = 3) {
        for (double t = 0; t <= seconds; t += 0.1) {
            for (const char* layer : {"UiManagerTips", "UiManagerTipsImmediate"}) {
                for (auto* label : Manager(layer).GetGameObject().GetComponentsInChildren<Engine::Text>()) {
                    if (label->GetGameObject().ActiveInHierarchy() && label->GetText() == text) return true;
                }
            }
            game.Seconds(0.1);
        }
        return false;
    }
    // The market opened from the desktop, its card tapped, A tapped, confirmed; the market closed.
    void AppointA(GameSession& game) {
        Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
        game.Seconds(2.5);
        ASSERT_NE(Card(0), nullptr);
        Tap(Card(0)->FindByPath("Card"));
        game.Seconds(0.5);
        ASSERT_NE(Appoint(), nullptr);
        ASSERT_EQ(Appoint()->Targets().size(), 1u);
        Tap(&Appoint()->Targets()[0]->GetGameObject());
        game.Frames(2);
        Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
        game.Seconds(1);
        Tap(Find(std::string(kMarket) + "/SafeArea/Close"));
        game.Seconds(1);
    }
    UI::Investigation::UIInvestigationProgressList* List() { return ShownOf<UI::Investigation::UIInvestigationProgressList>(); }
    UI::Investigation::UIInvestigationResult* Result() { return ShownOf<UI::Investigation::UIInvestigationResult>(); }
    void TapReport(GameSession& game) {
        Tap(Find(std::string(kResult) + "/SafeArea/TapCatcher"));
        game.Frames(3);
    }
    std::string CellText(int index, const char* path) {
        auto* result = Result();
        auto* chat = result ? result->chat.Get() : nullptr;
        if (!chat || index >= static_cast<int>(chat->Cells().size())) return "<none>";
        auto* cell = chat->Cells()[std::size_t(index)].Get();
        Engine::GameObject* go = cell ? cell->GetGameObject().FindByPath(path) : nullptr;
        return go ? go->GetComponent<Engine::Text>()->GetText() : "<none>";
    }
    int Cells() {
        auto* result = Result();
        return result && result->chat.Get() ? static_cast<int>(result->chat.Get()->Cells().size()) : 0;
    }
    bool Flag(GameSession& game) {
        return game.Project().Resolve<BusinessLogic::Storage::IGetValue<bool>>("DailyDetectiveAnimation").Get();
    }
};

TEST_F(InvestigationScreensTest, TheSettingsBindTheDaysRangeAndStepForTheGeneratorOnly) {
    GameSession& game = Grant();
    auto generator = game.Project().Resolve<BusinessLogic::Detective::DailyDetectivesGenerator::Factory>().Create();
    EXPECT_EQ(generator->capacityRange, (Config::DetectiveCapacityRange{1, 2}));
    EXPECT_EQ(generator->detectivePickStep, 3);
    EXPECT_EQ(game.Project().TryResolve<std::int32_t>(BusinessLogic::Detective::DailyDetectivesGenerator::kPickStepId), nullptr)
        << "bound for the generator only";
}

TEST_F(InvestigationScreensTest, TheMarketSweepsOnceADayAndItsCardOpensTheAppointDialog) {
    GameSession& game = Grant();
    ASSERT_FALSE(Flag(game));
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    game.Frames(6);
    UIDetectiveMarket* market = Market();
    ASSERT_NE(market, nullptr);
    int ended = 0;
    auto connection = market->OnInitEnd.Connect([&] { ++ended; });
    EXPECT_FALSE(market->HasInit()) << "the sweep plays behind the curtain";
    EXPECT_TRUE(Shown(Find(std::string(kMarket) + "/Curtain")));
    EXPECT_FALSE(Flag(game)) << "set only at the sweep's end";
    game.Seconds(2);
    EXPECT_TRUE(market->HasInit());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Flag(game));
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/Curtain")));

    ASSERT_EQ(market->Models().size(), 1u);
    Engine::GameObject* card = Card(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->FindByPath("Card/Name")->GetComponent<Engine::Text>()->GetText(), "老陈");
    EXPECT_EQ(card->FindByPath("Card/Terms/Duration")->GetComponent<Engine::Text>()->GetText(), "1分钟");
    EXPECT_EQ(card->FindByPath("Card/Price/Root/Price")->GetComponent<Engine::Text>()->GetText(), "10");
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/SafeArea/Previous"))) << "one card: no page buttons";
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/SafeArea/Next")));
    game.Seconds(3);  // the tips go
    Screenshot("market");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*card->FindByPath("Card")) + Engine::Vector2{-400, 300}), kCard)) << "the card";
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*card->FindByPath("Card/Appoint"))), kPrimary)) << "its call to action";

    // The card opens the appoint dialog: A is the only portrait, 100 from the row's edges.
    Tap(card->FindByPath("Card"));
    game.Seconds(0.5);
    UIAppointDetective* appoint = Appoint();
    ASSERT_NE(appoint, nullptr);
    const auto targets = appoint->Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->GetGameObject().GetName(), "周明轩");
    EXPECT_TRUE(targets[0]->HasLead());
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().left, 100);
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().right, 100);
    EXPECT_FALSE(Shown(Find(std::string(kAppoint) + "/Targets/RowSecond")));
    EXPECT_EQ(TextOf(std::string(kAppoint) + "/Terms/Duration"), "1分钟");

    // Confirm without a target only warns.
    Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
    game.Frames(2);
    EXPECT_TRUE(TipShows(game, "未选择目标"));
    EXPECT_EQ(game.Count(kCoins), 100);
    EXPECT_NE(Appoint(), nullptr);

    // A tapped during the opening animation: the eye shows at once and looks at A.
    Tap(&targets[0]->GetGameObject());
    game.Frames(2);
    ASSERT_NE(appoint->Target(), nullptr);
    EXPECT_EQ(appoint->Target()->ItemId(), kA);
    EXPECT_TRUE(Shown(Find(std::string(kAppoint) + "/Stage/Eye")));
    EXPECT_FALSE(Shown(Find(std::string(kAppoint) + "/Stage/Portrait")));
    game.Seconds(4);
    Screenshot("appoint");

    Tap(Find(std::string(kAppoint) + "/Buttons/BtnConfirm"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), 90);
    EXPECT_TRUE(TipShows(game, "开始侦查周明轩了"));
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    EXPECT_TRUE(detective->IsInvestigating());
    EXPECT_EQ(detective->TargetId(), kA);
    game.Seconds(1);
    EXPECT_EQ(Appoint(), nullptr);
    EXPECT_TRUE(market->Models().empty()) << "the investigating detective leaves the market";

    // The same day again: no sweep, ready at once.
    Tap(Find(std::string(kMarket) + "/SafeArea/Close"));
    game.Seconds(1);
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    game.Frames(3);
    ASSERT_NE(Market(), nullptr);
    EXPECT_TRUE(Market()->HasInit());
    EXPECT_FALSE(Shown(Find(std::string(kMarket) + "/Curtain")));
}

TEST_F(InvestigationScreensTest, ACardWithoutAnyoneToInvestigateOnlyWarns) {
    GameSession& game = Grant(false);
    Tap(Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探"));
    game.Seconds(2);
    Engine::GameObject* card = Card(0);
    ASSERT_NE(card, nullptr);
    Tap(card->FindByPath("Card"));
    game.Frames(2);
    EXPECT_TRUE(TipShows(game, "暂无目标可侦查"));
    game.Seconds(1);
    EXPECT_EQ(Appoint(), nullptr);
}

TEST_F(InvestigationScreensTest, TheProgressListAcceleratesAndTheReportPlaysByTaps) {
    GameSession& game = Grant();
    AppointA(game);
    ASSERT_EQ(game.Count(kCoins), 90);
    EXPECT_TRUE(Shown(Find(std::string(kButton) + "/RemainTime")));
    EXPECT_FALSE(Shown(Find(std::string(kButton) + "/NoResult")));
    EXPECT_EQ(TextOf(std::string(kButton) + "/RemainTime").substr(0, 4), "00:5") << "the desktop button counts down";

    Tap(Find(kButton));
    game.Seconds(0.5);
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->Rows().size(), 1u);
    UI::Investigation::UIInvestigationProgressListItem* row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goInvestigating.Get()));
    EXPECT_EQ(row->txtRemainTime.Get()->GetText().substr(0, 7), "00:00:5");
    EXPECT_EQ(row->txtAccelerationTimeVip.Get()->GetText(), "加速1小时0分钟");
    EXPECT_FALSE(Shown(Find(std::string(kList) + "/Empty")));
    Screenshot("progress-list");

    // Accelerate: 5 coins, an hour off; the next tick ends the timer.
    Tap(Find(std::string(kList) + "/List/Viewport/Content/UIInvestigationProgressListItem/Investigating/Vip/Accelerate"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), 85);
    EXPECT_TRUE(TipShows(game, "侦查时间加快60分钟！", 0));
    EXPECT_TRUE(TipShows(game, "侦查已完成，请及时下载结果！", 1.5)) << "the next tick ends the timer";
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_NE(detective->Record(), nullptr);
    EXPECT_EQ(detective->Record()->RecordState, Defined::InvestigationRecordState::Committed);
    ASSERT_FALSE(List()->Rows().empty());
    row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goConcluded.Get()));
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "画室的钥匙");
    EXPECT_TRUE(Shown(Find(std::string(kButton) + "/HasResult")));
    EXPECT_FALSE(Shown(Find(std::string(kButton) + "/RemainTime")));

    // Download: the loading screen first, then the report by taps.
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    game.Frames(3);
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Shown(Find("UiManagerDefault/DialogRoot/UILoadingInvestigationResult")));
    EXPECT_EQ(TextOf("UiManagerDefault/DialogRoot/UILoadingInvestigationResult/Panel/Content"), "数据加载中...");
    Screenshot("loading");
    EXPECT_EQ(Cells(), 0) << "the report waits for the loading screen";
    game.Seconds(1.75);
    EXPECT_EQ(Cells(), 0);
    for (int i = 0; i < 60 && Cells() == 0; ++i) game.Frames(1);
    game.Frames(3);
    ASSERT_EQ(Cells(), 1);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UILoadingInvestigationResult")));
    EXPECT_EQ(TextOf(std::string(kResult) + "/SafeArea/Title"), "画室的钥匙");
    auto* say = static_cast<UI::Investigation::UIInvestigationResultChatSay*>(Result()->chat.Get()->Cells()[0].Get());
    EXPECT_EQ(CellText(0, "Bubble/Text"), "周明轩每周三都会去一趟画室。");
    EXPECT_EQ(CellText(0, "Name"), "老陈");
    EXPECT_TRUE(say->Typing());
    TapReport(game);
    EXPECT_FALSE(say->Typing()) << "a tap shows the whole line";
    EXPECT_EQ(Cells(), 1) << "and does not advance";
    TapReport(game);
    ASSERT_EQ(Cells(), 2);
    EXPECT_EQ(CellText(1, "Bubble/Text"), "（他从没提过画室的事）");
    game.Seconds(4);  // typed out: one character a frame at most on the stepped clock
    TapReport(game);
    ASSERT_EQ(Cells(), 3);
    auto* clue = static_cast<UI::Investigation::UIInvestigationResultChatTextClue*>(Result()->chat.Get()->Cells()[2].Get());
    game.Frames(4);
    EXPECT_NE(clue->Shown(), "画室的钥匙藏在门口的花盆下面。") << "typed one character at a time";
    EXPECT_EQ(CellText(2, "Bubble/PlaceHolder"), "画室的钥匙藏在门口的花盆下面。");
    game.Seconds(2);
    EXPECT_EQ(clue->Shown(), "画室的钥匙藏在门口的花盆下面。");
    ASSERT_EQ(clue->highlightText.Get()->HighlightRanges().size(), 1u);
    Screenshot("report");
    EXPECT_FALSE(Shown(Find(std::string(kResult) + "/SafeArea/End")));
    TapReport(game);
    game.Frames(3);
    EXPECT_TRUE(Shown(Find(std::string(kResult) + "/SafeArea/End"))) << "the end panel";
    Screenshot("report-end");
    {
        const auto part = [&](int cell, const char* path) -> Engine::GameObject& {
            return *Result()->chat.Get()->Cells()[std::size_t(cell)].Get()->GetGameObject().FindByPath(path);
        };
        const Engine::Vector2 bubbleLeft{-336, 0};  // 12 px inside a bubble's left edge
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(0, "Avatar"))), {0xC9, 0xA2, 0x6B, 255})) << "the detective's avatar";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(0, "Bubble")) + bubbleLeft), {0xFF, 0xFF, 0xFF, 255})) << "a line's bubble";
        EXPECT_TRUE(PixelIs(PixelAt(CentreOf(part(1, "Bubble")) + bubbleLeft), {0xE8, 0xEB, 0xF2, 255})) << "the thought's bubble";
        const Engine::Vector2 text = CentreOf(part(2, "Bubble/Text"));
        const float top = text.y - part(2, "Bubble/Text").GetComponent<Engine::RectTransform>()->Size().y / 2;
        const float left = text.x - 312;
        EXPECT_TRUE(PixelIs(PixelAt({left + 30, top + 3}), {249, 218, 142, 255}, 14)) << "the clue's highlighted range";
        EXPECT_TRUE(PixelIs(PixelAt({left + 600, top + 3}), {0xFF, 0xFF, 0xFF, 255})) << "past its range";
    }

    Tap(Find(std::string(kResult) + "/SafeArea/End/BtnConfirm"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 105) << "the lead's reward";
    // Its pop-up goes as its button would send it.
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireCurrency);
    Launcher().Hide(Defined::UiDialogType::UICommonAcquireItem);
    game.Seconds(1);
    EXPECT_FALSE(detective->IsInvestigating());
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_EQ(Result(), nullptr);
    ASSERT_NE(List(), nullptr);
    row = List()->Rows()[0];
    EXPECT_TRUE(Shown(row->goReview.Get()));

    // The review plays the same report and changes nothing.
    Tap(row->goReview.Get()->FindByPath("ReviewButton"));
    game.Frames(3);
    ASSERT_NE(Result(), nullptr);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UILoadingInvestigationResult")));
    for (int i = 0; i < 8 && !Shown(Find(std::string(kResult) + "/SafeArea/End")); ++i) {
        TapReport(game);
        game.Seconds(1);
    }
    EXPECT_TRUE(Shown(Find(std::string(kResult) + "/SafeArea/End")));
    Tap(Find(std::string(kResult) + "/SafeArea/End/BtnConfirm"));
    game.Seconds(1);
    EXPECT_EQ(game.Count(kCoins), 105);
    EXPECT_EQ(Result(), nullptr);
}

TEST_F(InvestigationScreensTest, NothingFoundRefundsHalfTheFeeAndFreesTheDetective) {
    GameSession& game = Grant(true, true);  // only the false lead, which a chance of 0 never finds
    AppointA(game);
    ASSERT_EQ(game.Count(kCoins), 90);
    game.Seconds(61);
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    ASSERT_NE(detective->Record(), nullptr);
    EXPECT_EQ(detective->Record()->LeadId, 0);
    Tap(Find(kButton));
    game.Seconds(0.5);
    ASSERT_NE(List(), nullptr);
    auto* row = List()->Rows().at(0);
    EXPECT_TRUE(Shown(row->goConcluded.Get()));
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "") << "no lead record: an empty name";
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    game.Seconds(0.5);
    const std::string noLead = "UiManagerDefault/DialogRoot/UIInvestigationResultNoLead";
    ASSERT_TRUE(Shown(Find(noLead)));
    EXPECT_EQ(TextOf(noLead + "/Refund/Price/Root/Price"), "5");
    EXPECT_EQ(TextOf(noLead + "/Content"), "本次侦查没有发现可疑点，已退还50%的委托费");
    EXPECT_EQ(TextOf(noLead + "/Name"), "老陈");
    Screenshot("no-lead");
    Tap(Find(noLead + "/BtnConfirm"));
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), 95);
    EXPECT_TRUE(TipShows(game, "获得金币x5"));
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_EQ(game.Resolve<BusinessLogic::Detective::InvestigationRecordContainer>()
                  .GetRecord(kDetective, Defined::InvestigationRecordState::Committed),
              nullptr);
    game.Seconds(1);
    EXPECT_FALSE(Shown(Engine::GameObject::Find("UIInvestigationResultNoLead")));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
