#pragma once

// Plays the sample story's steps in an open game (GameSession) as a player would: the chats in the
// messenger's real rooms and the scenes and memories in the real scene-dialogue view, by taps
// (MessengerDriver for the chats); the other steps in the test doubles of their screens. Each
// step answers whether it could be played. Shared by the story's
// end-to-end test and its benchmark.

#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::BusinessLogic::Testing {
class SchedulePlayerDouble;
}

namespace Brevant::Installers::Testing {

class GameSession;

class StoryPlayer {
public:
    static constexpr std::int32_t kS1 = 109001001, kS2 = 109001002, kS3 = 109001003, kS4 = 109001004,
                                  kS5 = 109001005, kS6 = 109001006, kS7 = 109001007, kTip = 109001099;

    explicit StoryPlayer(GameSession& game);
    ~StoryPlayer();
    StoryPlayer(const StoryPlayer&) = delete;
    StoryPlayer& operator=(const StoryPlayer&) = delete;

    BusinessLogic::Schedule::ItemSchedule* Schedule(std::int32_t id);
    // Invalid while not owned.
    Defined::ScheduleState State(std::int32_t id);
    std::int32_t Confidence();  // contact A's
    // The previews of a chat's history, oldest first.
    std::vector<std::string> History(std::int32_t chatId);

    // S1: C1 delivered in the background to its choice, answered in the chat room, its clue word
    // tapped there; the coins' pop-up that comes over the room is confirmed (onPopUp runs while
    // it shows), then the room and the messenger are left.
    bool PlayFirstChat(const std::string& choice, const std::function<void()>& onPopUp = {});
    // Through the schedule player: what it opened ("" for nothing).
    std::string Play(std::int32_t scheduleId);
    // S2's special chat played to its end in its own room, answering its choice.
    bool PlaySpecialChat(const std::string& choice);
    // The anonymous chat played in its own room.
    bool PlayAnonymousChat();
    // S3's memory: checked in the memoir, played in its scene-dialogue view.
    bool PlayMemory();
    // S6's post T1 on its card: answered once its first reply came, its clue found, played until
    // its last reply.
    bool PlayPost(const std::string& answer);
    // S7: the detective appointed on A, the investigation's minute waited, the result read.
    bool PlayInvestigation();
    // A scene in the view the schedule player opens (its own play) or the replay player opens
    // (its replay), choosing `choice`.
    bool PlayScene(std::int32_t scheduleId, const std::string& choice, bool replay);
    // Steps until the schedule is Finished (at most `seconds` of game time).
    bool WaitForFinish(std::int32_t scheduleId, double seconds);

    // OnShowEndSignal, by ending id.
    std::vector<std::int32_t> endsShown;
    // The choices the last scene showed (node ids).
    std::vector<int> choicesShown;
    // What the last special or anonymous room showed.
    std::vector<std::string> shown;

private:
    bool PlayInRoom(const std::string& dialog, std::int32_t chatId, const std::string& choice);
    // Opens the scene-dialogue dialog by name with the tree and plays it by taps through the real
    // input to its end; true when it reached the end.
    bool PlayInView(const std::string& dialog, const std::string& tree, const std::string& choice);
    GameSession& game;
    std::unique_ptr<BusinessLogic::Testing::SchedulePlayerDouble> player;
    Engine::SignalConnection showEnd;
};

}  // namespace Brevant::Installers::Testing
