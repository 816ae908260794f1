// The two mini-game records over the real request layer, signals and archive: a quiz's attempts
// and pass, and the whack-a-mole scores and plays per opponent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/testing/RulesProject.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Quiz {
namespace {

namespace Cfg = Brevant::Config;
using Engine::DateTime;
using Engine::DateTimeKind;
using Testing::RulesProject;

constexpr const char* kUser = "player_one";
// All three contacts get a config record, but the whack-a-mole record accepts just kA and kB;
// kOther stands for a contact that is no opponent.
constexpr std::int32_t kQuiz = 138001001, kA = 102001001, kB = 102001002, kOther = 102001003;

template <class T>
T* Add(RulesProject& project, std::int32_t id, std::string name = {}) {
    return project.AddRecord<T>(id, std::move(name));
}

// One run of the game with its configs and a logged-in user. Giving it the archive of an earlier
// run plays a restart. `prefs` is declared before `rules` because the project refers to it and
// must be destroyed first.
struct Project {
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        // The records are added before the login, so they are already there when saved data comes
        // back.
        Add<Cfg::NormalQuizConfig>(*rules, kQuiz)->Score = 10;
        Add<Cfg::ContactConfig>(*rules, kA, "周明轩");
        Add<Cfg::ContactConfig>(*rules, kB, "莉薇娅");
        Add<Cfg::ContactConfig>(*rules, kOther, "林雨");
        rules->LoginOnGameScene(kUser);
    }
    ItemNormalQuiz* Quiz() { return rules->Resolve<TK::GameBase::IItemGetter>().GetItem<ItemNormalQuiz>(kQuiz); }
    const Cfg::ContactConfig* Contact(std::int32_t id) { return rules->configs.GetConfig<Cfg::ContactConfig>(id); }
    // Saves into the project's own archive, then copies the user's text to `device`, which
    // outlives the project. The copy follows at once, so it counts on Save having written by the
    // time it returns.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
};

TEST(QuizRecordTest, FailuresCountUntilThePassWhichIsFinal) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        std::vector<std::string> heard;
        auto& bus = first.rules->Resolve<Engine::SignalBus>();
        // Connected before the item is acquired, because acquiring it is what fires the picked
        // signal.
        auto picked = bus.Connect<OnNormalQuizPickedSignal>(
            [&](const OnNormalQuizPickedSignal& s) { heard.push_back("picked " + std::to_string(s.Quiz->ItemId())); });
        auto finished = bus.Connect<OnNormalQuizFinishedSignal>(
            [&](const OnNormalQuizFinishedSignal& s) { heard.push_back(s.Succ ? "passed" : "failed"); });
        first.rules->Request().AcquireItem(kQuiz, 0);
        ItemNormalQuiz* quiz = first.Quiz();
        ASSERT_NE(quiz, nullptr);
        // A time in the afternoon, 15:30, so that the finish date checked below shows the cut to
        // midnight.
        first.rules->clock.Set(DateTime(2024, 1, 26, 15, 30, 0, 0, DateTimeKind::Local));
        struct Step {
            bool succ;
            bool finished;
            std::int32_t attempts;
            std::int32_t score;
        };
        // Two failures bring the attempts to 2 with the score still 0. The pass lifts the score to
        // the record's 10 and leaves the attempts at 2. A second pass and a late failure then
        // change nothing.
        for (Step step : {Step{false, false, 1, 0}, Step{false, false, 2, 0}, Step{true, true, 2, 10},
                          Step{true, true, 2, 10}, Step{false, true, 2, 10}}) {
            quiz->Finish(step.succ);
            EXPECT_EQ(quiz->IsFinished(), step.finished);
            EXPECT_EQ(quiz->Attempts(), step.attempts);
            EXPECT_EQ(quiz->Score(), step.score);
        }
        // Five calls to Finish leave three entries, since the two made after the pass return
        // before the signal.
        EXPECT_EQ(heard, (std::vector<std::string>{"picked 138001001", "failed", "failed", "passed"}));
        EXPECT_EQ(quiz->FinishDate(), DateTime(2024, 1, 26));
        // Saved as the last step of the block: the first project is gone before the second starts,
        // so whatever the second knows comes from `device`.
        first.SaveTo(device);
    }
    Project second(&device);
    // This run never acquires the quiz, so finding the item at all shows that it was restored.
    ASSERT_NE(second.Quiz(), nullptr);
    EXPECT_TRUE(second.Quiz()->IsFinished());
    EXPECT_EQ(second.Quiz()->Attempts(), 2);
    EXPECT_EQ(second.Quiz()->FinishDate(), DateTime(2024, 1, 26));
    // Searched for and not compared whole, because the base item's own text stands in front.
    EXPECT_NE(second.Quiz()->ToString().find("isFinished=True, finishDate=01/26/2024 00:00:00"), std::string::npos)
        << second.Quiz()->ToString();
}

TEST(WhackAMoleRecordTest, EachOpponentKeepsItsOwnScoreAndPlays) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        auto& record = first.rules->Resolve<WAMGame::WAMGamePersistentData>();
        int updates = 0;
        auto connection = first.rules->Resolve<Engine::SignalBus>().Connect<Signals::OnWAMGameUpdateHighestScoreSignal>(
            [&](const Signals::OnWAMGameUpdateHighestScoreSignal&) { ++updates; });
        record.SetHighestScore(first.Contact(kA), 120);
        record.SetPlayTimes(first.Contact(kA), 1);
        record.SetHighestScore(first.Contact(kB), 80);
        // The lower 60 replaces the 80: the record does not keep the maximum, so a caller that
        // wants the best score has to compare first.
        record.SetHighestScore(first.Contact(kB), 60);  // stored as given
        record.SetPlayTimes(first.Contact(kB), 2);
        // The three score writes are announced, the lower one included; the two SetPlayTimes calls
        // are not.
        EXPECT_EQ(updates, 3);
        // The capture starts after the valid writes, so the error count below covers just the
        // refused calls.
        Engine::Testing::LogCapture log;
        // Three calls are refused: a write for a contact that is no opponent, a write for a null
        // contact, and the read below, which gives 0. Together they log three errors and fire no
        // update.
        record.SetHighestScore(first.Contact(kOther), 999);
        record.SetPlayTimes(nullptr, 5);
        EXPECT_EQ(record.GetHighestScore(first.Contact(kOther)), 0);
        EXPECT_EQ(updates, 3);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[WAMGamePersistentData]未定义的联系人林雨"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
        first.SaveTo(device);
    }
    Project second(&device);
    auto& record = second.rules->Resolve<WAMGame::WAMGamePersistentData>();
    // The contacts are looked up in the second project's configs, so the saved values must be
    // found again without the first project's pointers.
    EXPECT_EQ(record.GetHighestScore(second.Contact(kA)), 120);
    EXPECT_EQ(record.GetPlayTimes(second.Contact(kA)), 1);
    // The last value written comes back, not the earlier 80.
    EXPECT_EQ(record.GetHighestScore(second.Contact(kB)), 60);
    EXPECT_EQ(record.GetPlayTimes(second.Contact(kB)), 2);
}

}  // namespace
}  // namespace Brevant::BusinessLogic::Quiz
