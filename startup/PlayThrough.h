#pragma once

// The unattended play-through of a developer build (game --play-through): a new player's game
// in which, after the start menu's 登录, 同意 and 进入游戏 (tapped through the real input), only
// the play-through robots act ("LazyManMode" = 1). The harness closes the one pop-up no robot
// closes, the item acquisition, by its close button (an info line each time), and watches:
//   - passed: every schedule of graph "main" Finished, every lead and post the graph waits for
//     done, the "FinalSchedule" tip owned, no contact with an unfinished chat session, every
//     owned memory watched; the game then quits (one save);
//   - started again over an ended story: passed once 60 s of game time change nothing;
//   - failed: a line at error level, no change of any item but the top-up currencies for 120 s
//     of game time (stuck), or two hours of game time. The report names the open dialogs in
//     stack order, each robot's state and the last robot lines.
// Main thread only; one per game. Frame() runs once a frame, after the frame's updates.

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/core/Math.h"

namespace Engine {
class Application;
class Container;
class GameObject;
}  // namespace Engine

namespace Brevant::Installers {

class GameStartup;

class PlayThrough {
public:
    static constexpr double kStuckSeconds = 120;
    static constexpr double kMaxSeconds = 2 * 60 * 60;
    static constexpr double kSettledSeconds = 60;

    PlayThrough(Engine::Application& app, GameStartup& game);
    ~PlayThrough();
    PlayThrough(const PlayThrough&) = delete;
    PlayThrough& operator=(const PlayThrough&) = delete;

    // The preference the robots obey, set before the game starts (when it is not yet).
    static void SwitchTheRobotsOn();

    void OnLogin();
    void Frame();
    bool Finished() const { return phase_ == Phase::Passed || phase_ == Phase::Failed; }
    // 0 when passed, 1 otherwise (a run that never ended fails as well).
    int ExitCode() const { return phase_ == Phase::Passed ? 0 : 1; }
    // Game seconds from the login to the story's end (or to now).
    double StorySeconds() const { return endedAt_ - loginAt_; }

private:
    enum class Phase { StartMenu, Playing, Settling, Passed, Failed };

    void OnLog(Engine::LogLevel level, std::string_view message);
    void StartMenuStep();
    void TapAt(Engine::Vector2 position, std::string_view what);
    void CloseAcquisitions();
    bool StoryEnded(std::string* missing);
    std::string Fingerprint();
    void Fail(const std::string& why);
    void Pass(const std::string& what);
    // Where the desktop's red dots lie (top-left pixels) and whether each is lit: the picture's
    // checker reads the last frame there.
    void PrintRedDots();
    double Now() const;

    Engine::Application& app_;
    GameStartup& game_;
    Phase phase_ = Phase::StartMenu;
    Engine::LogSink previousSink_;
    bool sinkSet_ = false;
    std::atomic<int> errors_{0};
    std::string firstError_;
    std::deque<std::string> robotLines_;
    // A tap in flight: its release on the next frame.
    bool releasePending_ = false;
    Engine::Vector2 releaseAt_{};
    int cooldown_ = 0;
    std::string waitingFor_;
    int shownFrames_ = 0;
    double loginAt_ = 0, endedAt_ = 0, lastChange_ = 0, lastCheck_ = 0;
    std::string lastPrint_;
};

}  // namespace Brevant::Installers
