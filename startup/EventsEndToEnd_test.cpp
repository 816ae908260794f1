// The hide-and-seek day and the new-year firecrackers over the headless game and the sample
// content, without a server: the debug clock on the stepped frame clock, the day-change alarm of
// the offline composition, the real archive in a temporary folder, the firecrackers lit by taps
// on their real screen. Midnight brings new targets and both firecrackers back; a second game
// over the same folder finds the day and the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ChunjieSettings.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "logic/signals/ShellSignals.h"
#include "platform/core/DateTime.h"
#include "startup/testing/FirecrackerDriver.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/ScreenSession.h"

namespace Brevant::Installers {
namespace {

namespace BL = Brevant::BusinessLogic;
using Defined::HideAndSeekTarget;
using Engine::DateTime;
using Engine::DateTimeKind;
using FireId = BL::Chunjie::ChunjieEvent::FireId;
using Targets = std::vector<HideAndSeekTarget>;

constexpr std::int32_t kGuaranteedCloth = 129005002;

DateTime Local(int y, int mo, int d) { return DateTime(y, mo, d, 0, 0, 0, 0, DateTimeKind::Local); }

Targets Sorted(Targets t) {
    std::sort(t.begin(), t.end());
    return t;
}

Testing::GameSessionOptions Events() {
    Testing::GameSessionOptions options;
    options.debugDate = "2024-01-26 23:58:00";
    return options;
}

class EventsEndToEndTest : public Testing::ScreenTest {};

TEST_F(EventsEndToEndTest, MidnightBringsNewTargetsAndTheFirecrackersBack) {
    const Targets set1 = {HideAndSeekTarget::Vivarever, HideAndSeekTarget::OperationCat, HideAndSeekTarget::QaCat};
    const Targets set2 = {HideAndSeekTarget::ArtCat, HideAndSeekTarget::ProgrammerCat, HideAndSeekTarget::PlannerCat};
    {
        Testing::GameSession& game = OpenGame(Events());
        ASSERT_TRUE(game.Opened());
        ASSERT_TRUE(game.Resolve<Config::ChunjieSettings>().IsRunning(game.Now())) << "the start's download";
        int newDays = 0;
        auto heard = game.Bus().Connect<BL::Signals::OnNewDayArrivedSignal>([&] { ++newDays; });

        auto& daily = game.Resolve<BL::HideAndSeek::HideAndSeekDailyController>();
        EXPECT_EQ(game.Resolve<BL::HideAndSeek::HideAndSeekState>().State(), Defined::HideAndSeekEventState::Ongoing);
        EXPECT_EQ(Sorted(daily.Targets()), Sorted(set1));  // the second day of the event: set 1

        Testing::FirecrackerDriver fire(game);
        const auto first = fire.Light(FireId::Normal);
        EXPECT_TRUE(first.fired);
        EXPECT_NE(first.reward, 0);
        const auto second = fire.Light(FireId::Vip);
        EXPECT_TRUE(second.fired);
        EXPECT_EQ(second.reward, kGuaranteedCloth);
        EXPECT_EQ(game.Count(kGuaranteedCloth), 1);
        EXPECT_FALSE(fire.Light(FireId::Normal).fired) << "once a day";

        // Three minutes of frames, one a second: the alarm tells the day once.
        game.Seconds(180, 1.0);
        EXPECT_EQ(game.Now().Date(), Local(2024, 1, 27));
        EXPECT_EQ(newDays, 1);
        auto& event = game.Resolve<BL::Chunjie::ChunjieEvent>();
        EXPECT_TRUE(event.CanFire(FireId::Normal));
        EXPECT_TRUE(event.CanFire(FireId::Vip));
        EXPECT_EQ(event.Count(), 2);
        EXPECT_EQ(daily.Today(), Local(2024, 1, 27).Ticks());
        EXPECT_EQ(Sorted(daily.Targets()), Sorted(set2));
        EXPECT_TRUE(fire.Light(FireId::Vip).fired);
        game.Request().Save();
        Close();
    }
    Testing::GameSession& again = OpenGame(Events());
    ASSERT_TRUE(again.Opened());
    auto& event = again.Resolve<BL::Chunjie::ChunjieEvent>();
    EXPECT_EQ(event.Count(), 3);
    EXPECT_EQ(event.FireIds(), std::vector<FireId>{FireId::Vip});
    EXPECT_EQ(again.Resolve<BL::HideAndSeek::HideAndSeekDailyController>().Today(), Local(2024, 1, 27).Ticks());
}

}  // namespace
}  // namespace Brevant::Installers
