// The hide-and-seek day and the new-year firecrackers in the headless game over the sample
// content, without a server: the debug clock on the stepped frame clock, the day-change alarm of
// the offline composition, the real archive in a temporary folder, the firecrackers lit on their
// real screen by taps. Midnight brings new targets and both firecrackers back while the screen
// is open; a second game over the same folder finds the day and the count.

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
#include "platform/core/DateTime.h"
#include "platform/scene/GameObject.h"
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
    options.debugDate = "2024-01-26 23:56:00";
    return options;
}

constexpr const char* kFire = "UiManagerDefault/DialogRoot/UIChunjieFireHelp/";

class EventsEndToEndTest : public Testing::ScreenTest {
protected:
    bool Shown(const std::string& rest) {
        Engine::GameObject* go = Find(kFire + rest);
        return go && go->ActiveInHierarchy();
    }
    // Lit by its button, the red pack claimed by its button and opened.
    void LightAndOpen(Testing::GameSession& game, const std::string& which) {
        for (const std::string& rest : {"Fire/" + which, std::string("Fire/RedPack/Root/Claim"), std::string("Fire/RedPack/Pack/Open")}) {
            ASSERT_TRUE(Shown(rest)) << rest;
            Tap(Find(kFire + rest));
            game.Seconds(0.25, 1.0 / 60);
        }
        game.Seconds(1, 1.0 / 60);  // the burst ends
        for (int i = 0; i < 4; ++i) {  // the gains' notices
            Engine::GameObject* ok = Engine::GameObject::Find("SceneContext/Canvas")
                                         ->FindByPath("UiManagerDefault/DialogRoot/UICommonAcquireItem/Card/Confirm");
            if (!ok || !ok->ActiveInHierarchy()) break;
            Tap(ok);
            game.Seconds(1);
        }
    }
};

TEST_F(EventsEndToEndTest, MidnightBringsNewTargetsAndTheFirecrackersBack) {
    const Targets set1 = {HideAndSeekTarget::Vivarever, HideAndSeekTarget::OperationCat, HideAndSeekTarget::QaCat};
    const Targets set2 = {HideAndSeekTarget::ArtCat, HideAndSeekTarget::ProgrammerCat, HideAndSeekTarget::PlannerCat};
    {
        Testing::GameSession& game = OpenGame(Events());
        ASSERT_TRUE(game.Opened());
        ASSERT_EQ(game.Now().Date(), Local(2024, 1, 26)) << "the start-up is over before midnight";
        ASSERT_TRUE(game.Resolve<Config::ChunjieSettings>().IsRunning(game.Now())) << "downloaded at the start";
        int newDays = 0;
        auto heard = game.Bus().Connect<BL::Signals::OnNewDayArrivedSignal>([&] { ++newDays; });

        auto& daily = game.Resolve<BL::HideAndSeek::HideAndSeekDailyController>();
        EXPECT_EQ(game.Resolve<BL::HideAndSeek::HideAndSeekState>().State(), Defined::HideAndSeekEventState::Ongoing);
        EXPECT_EQ(Sorted(daily.Targets()), Sorted(set1));  // the second day of the event: set 1

        Launcher().Launch(Defined::UiDialogType("UIChunjieFireHelp"));
        game.Seconds(0.5);
        LightAndOpen(game, "Normal");
        LightAndOpen(game, "Vip");
        EXPECT_EQ(game.Count(kGuaranteedCloth), 1) << "the second lighting's guaranteed cloth";
        EXPECT_FALSE(Shown("Fire/Normal"));
        EXPECT_FALSE(Shown("Fire/Vip"));

        // Five minutes of frames, one a second: the alarm tells the day once, and both
        // firecrackers come back on the open screen.
        game.Seconds(300, 1.0);
        EXPECT_EQ(game.Now().Date(), Local(2024, 1, 27));
        EXPECT_EQ(newDays, 1);
        auto& event = game.Resolve<BL::Chunjie::ChunjieEvent>();
        EXPECT_TRUE(event.CanFire(FireId::Normal));
        EXPECT_TRUE(event.CanFire(FireId::Vip));
        EXPECT_EQ(event.Count(), 2);
        EXPECT_TRUE(Shown("Fire/Normal"));
        EXPECT_TRUE(Shown("Fire/Vip"));
        EXPECT_EQ(daily.Today(), Local(2024, 1, 27).Ticks());
        EXPECT_EQ(Sorted(daily.Targets()), Sorted(set2));
        LightAndOpen(game, "Vip");
        EXPECT_EQ(event.Count(), 3);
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
