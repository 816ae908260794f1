// The investigation as a new player meets it after the post: the sample story played from its
// first chat to S6, headless at 1080 x 2340 on the game clock of 2024-01-26 10:00 over the real
// services, then every step of S7 a tap on the real screens: the detective app from its desktop
// icon, the day's sweep, the card, the appoint dialog and its eye, the desktop button's countdown,
// the progress list and its acceleration, the download, the report read by taps, its end panel,
// the review; then the detective sent to A again, where only the false lead is left: nothing
// found, half the fee back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/keyvalue/ValueContracts.h"
#include "framework/dialogs/DialogSignals.h"
#include "platform/di/SignalBus.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Slider.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/ScreenSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/shell/TipUiDialogs.h"

namespace Brevant::Installers::Testing {
namespace {

using Defined::InvestigationRecordState;
using Defined::ScheduleState;
using Engine::Testing::PixelIs;
using Driver = InvestigationDriver;
using Lines = std::vector<std::string>;

constexpr std::int32_t kDetective = 102004001, kA = 102001001, kCoins = 108001002;

class InvestigationEndToEndTest : public ScreenTest {
protected:
    static std::string In(const char* screen, const char* path) { return std::string(screen) + "/" + path; }
    bool Swept(GameSession& game) {
        return game.Project().Resolve<BusinessLogic::Storage::IGetValue<bool>>("DailyDetectiveAnimation").Get();
    }
    // The tips as they show, one after another.
    void RecordTips(GameSession& game) {
        tipShown = game.Bus().Connect<Tovarek::Signal::OnUiDialogDidShowSignal>([this](const Tovarek::Signal::OnUiDialogDidShowSignal& s) {
            if (auto* tip = dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get()))
                tips.push_back(tip->txtContent.Get() ? tip->txtContent.Get()->GetText() : std::string());
        });
    }
    bool TipSeen(const std::string& text) const { return std::find(tips.begin(), tips.end(), text) != tips.end(); }
    std::size_t Records(GameSession& game, InvestigationRecordState state) {
        auto* records = game.Resolve<BusinessLogic::Detective::InvestigationRecordContainer>().GetRecordsByState(state);
        return records ? records->size() : 0;
    }
    Engine::SignalConnection tipShown;
    Lines tips;
};

TEST_F(InvestigationEndToEndTest, TheDetectiveFindsTheKeyByTapsAndLaterFindsNothingAndRefundsHalf) {
    GameSessionOptions options;
    options.debugDate = "2024-01-26 10:00:00";
    GameSession& game = OpenGame(options);
    ASSERT_TRUE(game.Opened());
    StoryPlayer story(game);
    ASSERT_TRUE(story.PlayFirstChat("好啊"));
    ASSERT_FALSE(story.Play(StoryPlayer::kS2).empty());
    ASSERT_TRUE(story.PlaySpecialChat("他说了什么？"));
    ASSERT_TRUE(story.PlayMemory());
    // This run opens the market first itself: the appoint guide, which would at S6's finish, is
    // off with the others from here (the story's runs go through them).
    ASSERT_TRUE(game.SwitchOffGuides());
    ASSERT_TRUE(story.PlayPost("同意"));
    ASSERT_EQ(story.State(StoryPlayer::kS7), ScheduleState::Ongoing);
    auto* detective = game.Inventory().GetItem<BusinessLogic::Detective::ItemDetective>(kDetective);
    ASSERT_NE(detective, nullptr);
    Driver run(game);
    ASSERT_TRUE(run.WaitForGameScene());
    run.DismissPopUps();
    RecordTips(game);
    log_.Clear();

    // The desktop icon opens the market; the day's first opening sweeps behind the curtain.
    Tap(Find(Driver::kIcon));
    game.Frames(6);
    UI::Investigation::UIDetectiveMarket* market = Driver::Market();
    ASSERT_NE(market, nullptr);
    EXPECT_FALSE(market->HasInit());
    EXPECT_TRUE(Driver::Shows(In(Driver::kMarket, "Curtain")));
    EXPECT_FALSE(Swept(game));
    ASSERT_TRUE(game.RunUntil([&] { return market->HasInit(); }, 180));
    EXPECT_TRUE(Swept(game));
    EXPECT_FALSE(Driver::Shows(In(Driver::kMarket, "Curtain")));
    Engine::GameObject* card = Driver::Card(0);
    ASSERT_NE(card, nullptr);
    const auto text = [](Engine::GameObject& root, const char* path) {
        Engine::GameObject* go = root.FindByPath(path);
        return go ? go->GetComponent<Engine::Text>()->GetText() : std::string("<none>");
    };
    EXPECT_EQ(text(*card, "Name"), "老陈");
    EXPECT_EQ(text(*card, "Terms/Duration"), "1分钟");
    EXPECT_EQ(text(*card, "Price/Root/Price"), "10");

    // The card opens the appoint dialog: A is the only portrait, 100 from the row's edges.
    const std::int32_t coins = game.Count(kCoins);
    ASSERT_TRUE(run.TapCard(0));
    UI::Investigation::UIAppointDetective* appoint = Driver::Appoint();
    ASSERT_EQ(appoint->Targets().size(), 1u);
    EXPECT_EQ(appoint->Targets()[0]->Contact()->ItemId(), kA);
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().left, 100);
    EXPECT_EQ(appoint->contactPortraitHorizontalLayoutGroupFirst.Get()->Padding().right, 100);
    Engine::GameObject* confirm = Find(In(Driver::kAppoint, "Buttons/BtnConfirm"));
    Tap(confirm);
    game.Frames(2);
    EXPECT_TRUE(game.RunUntil([&] { return TipSeen("未选择目标"); }, 30));
    EXPECT_EQ(game.Count(kCoins), coins);

    // A tapped: the eye turns to A's portrait.
    ASSERT_TRUE(run.TapTarget(kA));
    EXPECT_TRUE(Driver::Shows(In(Driver::kAppoint, "Stage/Eye")));
    UI::Investigation::UIEye* eye = appoint->uiEye.Get();
    const Engine::Vector3 portrait =
        eye->GetGameObject().GetTransform().InverseTransformPoint(appoint->PortraitOf(kA)->Position());
    const auto local = [](Engine::Transform* t) {
        const Engine::Vector3 p = t->LocalPosition();
        return Engine::Vector2{p.x, p.y};
    };
    const Engine::Vector2 expected = UI::Investigation::PupilPoint({portrait.x, portrait.y}, local(eye->transformOrigin.Get()),
                                                                   local(eye->transformLeft.Get()), local(eye->transformMiddle.Get()),
                                                                   local(eye->transformRight.Get()));
    EXPECT_NEAR(eye->LookTarget().x, expected.x, 1e-3);
    EXPECT_NEAR(eye->LookTarget().y, expected.y, 1e-3);

    // Confirm: the fee, the tip, the card leaves; the desktop button counts down from a minute.
    Tap(confirm);
    game.Frames(2);
    EXPECT_EQ(game.Count(kCoins), coins - 10);
    EXPECT_TRUE(market->Models().empty());
    const std::string remain = In(Driver::kButton, "RemainTime");
    EXPECT_EQ(Driver::TextAt(remain), "01:00");
    // The dialog goes, then its layer's curtain.
    ASSERT_TRUE(game.RunUntil([] { return !Driver::Appoint() && !Driver::Shows("UiManagerDefault/DialogRoot/Curtain"); }, 60));
    Tap(Find(In(Driver::kMarket, "SafeArea/Close")));
    ASSERT_TRUE(game.RunUntil([] { return Driver::Market() == nullptr; }, 60));
    ASSERT_TRUE(game.RunUntil([&] { return Driver::TextAt(remain) == "00:59"; }, 60));

    // The progress list: the row counts in hours, on the button's tick; one acceleration ends
    // the minute.
    ASSERT_TRUE(run.OpenProgress());
    UI::Investigation::UIInvestigationProgressListItem* row = Driver::Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtRemainTime.Get()->GetText().substr(0, 7), "00:00:5");
    const std::string counted = Driver::TextAt(remain);
    ASSERT_TRUE(game.RunUntil([&] { return Driver::TextAt(remain) != counted; }, 90));
    EXPECT_EQ(row->txtRemainTime.Get()->GetText(), "00:" + Driver::TextAt(remain));
    ASSERT_TRUE(run.Accelerate(0));
    EXPECT_EQ(game.Count(kCoins), coins - 15);
    game.Seconds(1.5);
    EXPECT_TRUE(TipSeen("侦查时间加快60分钟！"));
    EXPECT_TRUE(TipSeen("侦查已完成，请及时下载结果！")) << "the next tick ends the timer";
    ASSERT_NE(detective->Record(), nullptr);
    EXPECT_EQ(detective->Record()->RecordState, InvestigationRecordState::Committed);
    row = Driver::Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->goConcluded.Get()->ActiveInHierarchy());
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "画室的钥匙");

    // The download: "数据加载中..." with its bar filling for 2 s, then the report.
    Tap(row->goConcluded.Get()->FindByPath("Download"));
    game.Frames(3);
    EXPECT_EQ(Driver::TextAt(In(Driver::kLoading, "Panel/Content")), "数据加载中...");
    auto* bar = Find(In(Driver::kLoading, "Panel/Bar"))->GetComponent<Engine::Slider>();
    const float early = bar->NormalizedValue();
    game.Seconds(1);
    EXPECT_GT(bar->NormalizedValue(), early);
    game.Seconds(0.75);
    UI::Investigation::UIInvestigationResult* result = Driver::Result();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->chat.Get()->Cells().empty()) << "the report waits for the loading";
    ASSERT_TRUE(game.RunUntil([&] { return !result->chat.Get()->Cells().empty(); }, 60));
    EXPECT_FALSE(Driver::Shows(Driver::kLoading));
    EXPECT_TRUE(TipSeen("开始侦查周明轩了")) << "after the warning before it";

    // The report by taps: a tap shows the whole line, the next advances.
    auto* say = dynamic_cast<UI::Investigation::UIInvestigationResultChatSay*>(result->chat.Get()->Cells()[0].Get());
    ASSERT_NE(say, nullptr);
    EXPECT_TRUE(say->Typing());
    run.TapReport();
    EXPECT_FALSE(say->Typing());
    EXPECT_EQ(result->chat.Get()->Cells().size(), 1u);
    run.TapReport();
    ASSERT_EQ(result->chat.Get()->Cells().size(), 2u);
    game.Seconds(3);
    run.TapReport();
    ASSERT_EQ(result->chat.Get()->Cells().size(), 3u);
    auto* clue = dynamic_cast<UI::Investigation::UIInvestigationResultChatTextClue*>(result->chat.Get()->Cells()[2].Get());
    ASSERT_NE(clue, nullptr);
    game.Frames(4);
    EXPECT_NE(clue->Shown(), "画室的钥匙藏在门口的花盆下面。") << "typed a character at a time";
    game.Seconds(2);
    EXPECT_EQ(Driver::Report(), (Lines{"Say 老陈: 周明轩每周三都会去一趟画室。", "Think: （他从没提过画室的事）",
                                       "TextClue: 画室的钥匙藏在门口的花盆下面。 [1]"}));
    ASSERT_TRUE(run.ReadReport());
    Screenshot("report-end");
    EXPECT_TRUE(PixelIs(PixelAt(CentreOf(*result->chat.Get()->Cells()[0].Get()->GetGameObject().FindByPath("Avatar"))),
                        {0xC9, 0xA2, 0x6B, 255}))
        << "the detective's avatar";

    // Its end panel: the lead's reward, S7 done and S4 picked, the detective back in the market.
    ASSERT_TRUE(run.ConfirmReport());
    EXPECT_EQ(game.Count(kCoins), coins - 15 + 20);
    EXPECT_EQ(story.State(StoryPlayer::kS7), ScheduleState::Finished);
    EXPECT_EQ(story.State(StoryPlayer::kS4), ScheduleState::Ongoing);
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    row = Driver::Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->goReview.Get()->ActiveInHierarchy());
    EXPECT_EQ(row->txtLeadNameReview.Get()->GetText(), "画室的钥匙");

    // The review replays the report and changes nothing.
    ASSERT_TRUE(run.Review(0));
    EXPECT_FALSE(Driver::Shows(Driver::kLoading));
    ASSERT_TRUE(run.ReadReport());
    EXPECT_EQ(Driver::Report().size(), 3u);
    ASSERT_TRUE(run.ConfirmReport());
    EXPECT_EQ(game.Count(kCoins), coins + 5);
    EXPECT_EQ(Records(game, InvestigationRecordState::Finished), 1u);
    EXPECT_EQ(story.State(StoryPlayer::kS4), ScheduleState::Ongoing);
    ASSERT_TRUE(run.CloseProgress());

    // Again on A, where only the false lead is left: nothing is found, half the fee comes back.
    ASSERT_TRUE(run.OpenMarket());
    ASSERT_EQ(Driver::Market()->Models().size(), 1u) << "the detective is back";
    ASSERT_TRUE(run.TapCard(0));
    ASSERT_TRUE(run.TapTarget(kA));
    ASSERT_TRUE(run.Confirm());
    EXPECT_EQ(game.Count(kCoins), coins - 5);
    ASSERT_TRUE(run.CloseMarket());
    game.Seconds(61);
    ASSERT_TRUE(run.OpenProgress());
    row = Driver::Row(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtLeadNameDownLoad.Get()->GetText(), "") << "no lead record: no name";
    ASSERT_TRUE(run.Download(0));
    ASSERT_TRUE(Driver::Shows(Driver::kNoLead));
    EXPECT_EQ(Driver::TextAt(In(Driver::kNoLead, "Refund/Price/Root/Price")), "5");
    EXPECT_EQ(Driver::TextAt(In(Driver::kNoLead, "Content")), "本次侦查没有发现可疑点，已退还50%的委托费");
    ASSERT_TRUE(run.ConfirmNoLead());
    EXPECT_TRUE(game.RunUntil([&] { return TipSeen("获得金币x5"); }, 240));
    EXPECT_EQ(game.Count(kCoins), coins);
    EXPECT_EQ(detective->DetectiveState(), Defined::DetectiveState::Idle);
    EXPECT_EQ(Records(game, InvestigationRecordState::Finished), 2u);
    EXPECT_EQ(Records(game, InvestigationRecordState::Committed), 0u);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
