#pragma once

// Plays the sample story's steps in an open game (GameSession) as a player would: schedules through
// the game scene's real schedule player and replay player, the chats in the messenger's real rooms
// and the scenes and memories in the real scene-dialogue view, by taps (MessengerDriver for the
// chats and the post), the investigation on its real screens by taps (InvestigationDriver), the
// memories in the real memoir and the lessons in the real quiz app by taps, the newbie guides by
// taps on what they highlight; no step stands in for a screen. Each step answers whether it could
// be played. Shared by the story's end-to-end tests, their benchmark and GameSession's start of a
// new game.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "platform/di/SignalConnection.h"

namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::UI::Guide {
class NewbieGuideAppointDetective;
}
namespace Brevant::UI::SceneChat {
class UISceneChat;
}
namespace Brevant::UI::Schedule {
class UIMemoir;
class UIMemoryItem;
}
namespace Engine {
class Container;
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

    // S1: C1 delivered in the background to its choice, answered in the chat room (the messenger
    // opened here unless it shows), its clue word tapped there; the newbie gift pack that S1's
    // finish offers over the coins' pop-up is claimed (while it is not yet), the coins' pop-up
    // confirmed (onPopUp runs while it shows), then the room and the messenger are left.
    bool PlayFirstChat(const std::string& choice, const std::function<void()>& onPopUp = {});
    // Through the schedule player: the dialog it opened with its argument ("UISpecialChatRoom
    // 107002001", "UIScheduleSceneChat scene_s4"), "" for nothing (an app page opens no dialog).
    std::string Play(std::int32_t scheduleId);
    // Through the replay player, as Play.
    std::string Replay(std::int32_t scheduleId);
    // The game scene's container (the schedule players live there); null before the game scene.
    Engine::Container* Scene();
    // S2's special chat played to its end in its own room (the one the schedule player opened,
    // else opened here), answering its choice.
    bool PlaySpecialChat(const std::string& choice);
    // The anonymous chat played in its own room.
    bool PlayAnonymousChat();
    // S3's memory in the real memoir by taps: S3's play opens the memoir on A's page (unless it
    // shows), its cell is tapped (the first watch pays its battery), the scene it opens is played
    // to its end and the memoir is closed.
    bool PlayMemory();
    // The memoir that shows, or null; a cell of it showing the memory, or null.
    UI::Schedule::UIMemoir* Memoir();
    UI::Schedule::UIMemoryItem* MemoryCell(std::int32_t memoryId);
    // A tap on the memory's cell in the memoir that shows.
    bool TapMemory(std::int32_t memoryId);
    // The memoir left by its back button.
    bool CloseMemoir();
    // The lesson at that place of the course (1-based) in the real quiz app by taps: the app
    // opened (its desktop icon when it shows), the lesson's card tapped (paying unless passed),
    // its scene played by taps with the answer whose text is `answer`, the app closed again.
    // The attempt's success; none when the lesson did not open or did not reach its end.
    std::optional<bool> TakeLesson(int index, const std::string& answer);
    // S6's post T1 on the timeline tab by taps: answered on its card once its first reply came
    // (the reply guide that opening runs leading to its reply button), its clues (the picture,
    // the post's word, the word of its first reply) found in the find-clues pop-up its last
    // reply opens (through the find-clues guide the first time), the messenger left (by the
    // appoint guide S6's finish starts, which leads to the appointment on A); then T2, which S6's
    // finish picks (PlaySecondPost).
    bool PlayPost(const std::string& answer);
    // T2, which S6's finish picks, on the timeline by taps once a reply of the player's to it is
    // due: through the follow guide that opening runs (the place's posts, its line, following its
    // publisher and the confirmation, its reply button), else from its card on the tab; answered
    // with `answer`, the messenger left.
    bool PlaySecondPost(const std::string& answer);
    // S7: the detective appointed on A from the market's card (unless the appoint guide led to it
    // at S6's finish), the investigation's minute waited, the result downloaded from the progress
    // list (through the progress guide the first time), read by taps and confirmed, the list
    // closed.
    bool PlayInvestigation();
    // The appoint guide once it runs (one frame after the detective app's grant), else null.
    UI::Guide::NewbieGuideAppointDetective* AppointGuide();
    // A scene in the view the schedule player opens (its own play) or the replay player opens
    // (its replay), choosing `choice`.
    bool PlayScene(std::int32_t scheduleId, const std::string& choice, bool replay);
    // The scene-dialogue view that shows now (opened by a tap on a screen) played by taps to its
    // end, choosing `choice`; false when none shows or it did not reach the end.
    bool PlayShownScene(const std::string& choice);
    // Steps until the schedule is Finished (at most `seconds` of game time).
    bool WaitForFinish(std::int32_t scheduleId, double seconds);

    // The newbie guides, by taps on what each highlights.
    static constexpr std::int32_t kS0 = 109001000, kScheduleGuide = 106002001, kGiftPackGuide = 106002002,
                                  kFollowGuide = 106002004, kInvestigationApp = 101001004,
                                  kSecondPost = 104001002;
    // S0, which the game plays at the login: its view played by taps to its end.
    bool PlayNewbieSchedule();
    // The schedule guide that S0's end starts: the app's icon, the battery panel's 知道了, S1's
    // go-to (which opens the messenger on S1's chat); true once the guide is owned.
    bool PlayScheduleGuide();
    // A new game's start: S0 and the schedule guide where they are not done yet, then the
    // messenger S1's go-to opened and the schedule app under it are left again, back on the
    // desktop.
    bool PlayNewbieStart();
    // The gift pack S1's finish offers: 领取 tapped; false when it does not show.
    bool ClaimGiftPack();
    // The pop-ups gains bring (the pack's coins and batteries, a chat's coins), one after the
    // other, each tapped away; how many.
    int CloseGainPopUps();
    // The guide running now, its highlighted target tapped at its centre once the mask has
    // faded in; false when no guide highlights anything within `seconds`.
    bool TapGuideTarget(double seconds = 5);
    // The description panel the running guide shows, its finish button tapped once its fades
    // are over; false when none shows or it stays.
    bool TapGuidePanel();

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
    // Plays the shown view by taps to its end, choosing `choice`.
    bool Drive(UI::SceneChat::UISceneChat& view, const std::string& choice, const bool* hidden);
    // Runs `open` and describes the dialog that began to show meanwhile.
    std::string Opened(const std::function<void()>& open);
    GameSession& game;
    Engine::SignalConnection showEnd;
    UI::SceneChat::UISceneChat* lastView = nullptr;
};

}  // namespace Brevant::Installers::Testing
