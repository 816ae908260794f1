// The hide-and-seek day and the new-year firecrackers over the game's composition and the sample
// content, without a server: the debug clock on the stepped frame clock, the day-change alarm of
// the offline composition, the real archive in a temporary folder. Midnight brings new targets
// and both firecrackers back; a second game over the same folder finds the day and the count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ChunjieSettings.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/hideandseek/HideAndSeekDailyController.h"
#include "logic/hideandseek/HideAndSeekState.h"
#include "logic/signals/ShellSignals.h"
#include "logic/testing/FirecrackerScreen.h"
#include "platform/core/DateTime.h"
#include "startup/testing/GameSession.h"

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
    options.startUp = Testing::GameSessionOptions::StartUp::Project;
    options.userId = "events";
    options.debugDate = "2024-01-26 23:58:00";
    return options;
}

BL::Testing::FirecrackerScreen Screen(Testing::GameSession& game) {
    return {game.Resolve<BL::Chunjie::ChunjieEvent>(),   game.Resolve<Config::ChunjieSettings>(),
            game.Resolve<TK::Date::IDateTime>(),         game.Resolve<TK::GameBase::IItemUpdater>(),
            game.Resolve<TK::Interface::IConfigGetter>(), game.Bus()};
}

class EventsEndToEndTest : public Testing::GameSessionTest {};

TEST_F(EventsEndToEndTest, MidnightBringsNewTargetsAndTheFirecrackersBack) {
    const Targets set1 = {HideAndSeekTarget::Vivarever, HideAndSeekTarget::OperationCat, HideAndSeekTarget::QaCat};
    const Targets set2 = {HideAndSeekTarget::ArtCat, HideAndSeekTarget::ProgrammerCat, HideAndSeekTarget::PlannerCat};
    {
        Testing::GameSession& game = Open(Events());
        game.Login();
        game.Resolve<Config::ChunjieSettings>().Initialize(R"({"StartDate": "2024-01-25", "EndDate": "2024-02-25"})");
        int newDays = 0;
        auto heard = game.Bus().Connect<BL::Signals::OnNewDayArrivedSignal>([&] { ++newDays; });

        auto& daily = game.Resolve<BL::HideAndSeek::HideAndSeekDailyController>();
        EXPECT_EQ(game.Resolve<BL::HideAndSeek::HideAndSeekState>().State(), Defined::HideAndSeekEventState::Ongoing);
        EXPECT_EQ(Sorted(daily.Targets()), Sorted(set1));  // the second day of the event: set 1

        BL::Testing::FirecrackerScreen screen = Screen(game);
        EXPECT_TRUE(screen.Fire(FireId::Normal).granted);
        const auto second = screen.Fire(FireId::Vip);
        ASSERT_NE(second.reward, nullptr);
        EXPECT_EQ(second.reward->Config.ItemId, kGuaranteedCloth);
        EXPECT_EQ(game.Count(kGuaranteedCloth), 1);
        EXPECT_FALSE(screen.Fire(FireId::Normal).fired);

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
        EXPECT_TRUE(screen.Fire(FireId::Vip).granted);
        game.Request().Save();
        Close();
    }
    Testing::GameSession& again = Open(Events());
    again.Login();
    auto& event = again.Resolve<BL::Chunjie::ChunjieEvent>();
    EXPECT_EQ(event.Count(), 3);
    EXPECT_EQ(event.FireIds(), std::vector<FireId>{FireId::Vip});
    EXPECT_EQ(again.Resolve<BL::HideAndSeek::HideAndSeekDailyController>().Today(), Local(2024, 1, 27).Ticks());
}

}  // namespace
}  // namespace Brevant::Installers
