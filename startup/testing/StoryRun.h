#pragma once

// One run of the game for the sample story, through the game's own start-up (content, project
// container, scenes, the archive in the persistent folder): started in its own Application and
// stepped to the game scene's login. The story's steps are played as a player would, in the
// test doubles of their screens; each answers whether it could be played. Shared by the story's
// end-to-end test and its benchmark.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "platform/app/Application.h"
#include "platform/core/Result.h"
#include "platform/di/SignalConnection.h"
#include "startup/GameStartup.h"

namespace Engine {
class Prefs;
}
namespace TK::GameBase {
class Inventory;
}
namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::BusinessLogic::Testing {
class SchedulePlayerDouble;
}

namespace Brevant::Installers::Testing {

class StoryRun {
public:
    static constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003, kS4 = 109001004,
                                  kS5 = 109001005, kTip = 109001099;

    explicit StoryRun(Engine::Prefs& prefs);
    ~StoryRun();
    StoryRun(const StoryRun&) = delete;
    StoryRun& operator=(const StoryRun&) = delete;

    Engine::Container& Project() { return game->Project(); }
    TK::GameBase::Inventory& Items();
    BusinessLogic::Schedule::ItemSchedule* Schedule(std::int32_t id);
    // Invalid while not owned.
    Defined::ScheduleState State(std::int32_t id);
    std::int32_t Confidence();  // contact A's
    // The previews of a chat's history, oldest first.
    std::vector<std::string> History(std::int32_t chatId);
    void Seconds(double seconds);
    void Frames(int frames);

    // S1: C1 delivered in the background to its choice, answered in the chat room, its clue found.
    bool PlayFirstChat(const std::string& choice);
    // Through the schedule player: what it opened ("" for nothing).
    std::string Play(std::int32_t scheduleId);
    // S2's special chat played to its end.
    bool PlaySpecialChat();
    // S3's memory: checked in the memoir, played in the record view.
    bool PlayMemory();
    // A scene in the record view (the schedule's own play) or the replay-end view (its replay,
    // opened through the replay player), choosing `choice` at its choice.
    bool PlayScene(std::int32_t scheduleId, const std::string& choice, bool replay);
    // Steps until the schedule is Finished (at most `seconds`).
    bool WaitForFinish(std::int32_t scheduleId, double seconds);

    Engine::Application app;
    std::unique_ptr<GameStartup> game;
    Engine::Status started;
    std::string login;
    // OnShowEndSignal, by ending id.
    std::vector<std::int32_t> endsShown;
    // The choices the last scene offered (node ids).
    std::vector<int> choicesShown;

private:
    std::unique_ptr<BusinessLogic::Testing::SchedulePlayerDouble> player;
    std::vector<Engine::SignalConnection> connections;
};

}  // namespace Brevant::Installers::Testing
