#pragma once

// Plays the messenger's real screens in an open game (GameSession, headless with its game
// scene) as a player does, every step a tap through the real input: the messenger opened
// through the app launcher, a contact's row, the choice panel's show button and an option by its
// text, a special or anonymous chat's room opened by its dialog name, the back buttons. Each
// call answers whether it could be done; nothing is faked: what happens is what the screens do.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/events/testing/PointerDriver.h"

namespace Engine {
class GameObject;
}
namespace Brevant::UI::Clue {
class UITextClue;
}
namespace Brevant::UI::VornChat::Timeline {
class UITimeline;
}
namespace Brevant::UI::VornChat::Chat {
class UIChatHistoryListItem;
namespace Choice {
class UIChatChoice;
}
}  // namespace Brevant::UI::VornChat::Chat

namespace Brevant::Installers::Testing {

class GameSession;

class MessengerDriver {
public:
    static constexpr std::int32_t kMessengerApp = 101001001;

    explicit MessengerDriver(GameSession& game) : game_(game) {}

    // The messenger through the app launcher, on its chat list.
    bool OpenMessenger();
    bool CloseMessenger();
    // The timeline tab, tapped (the messenger opened first unless it shows).
    bool OpenTimeline();
    // The post's card on the timeline tab, or null.
    UI::VornChat::Timeline::UITimeline* PostCard(std::int32_t postId) const;
    // The ids of the replies the post's card shows, top first.
    std::vector<std::int32_t> PostReplies(std::int32_t postId) const;
    // The card's like toggle, tapped; whether the post's like changed.
    bool ToggleLike(std::int32_t postId);
    // The card's reply button (where the reply guide runs, its panel's 知道了 and then the button
    // through its hole), then the pop-up's option with that text (waiting out its expansion);
    // whether the pop-up took the answer and closed.
    bool ReplyToPost(std::int32_t postId, const std::string& optionText);
    // The reply pop-up that shows (opened by a tap elsewhere): the option with that text tapped
    // once its options expanded; whether the pop-up took the answer and closed.
    bool AnswerShownReply(const std::string& optionText);
    // Waits (at most `seconds`) for the find-clues pop-up of the post, taps the last character of
    // the clue word `clueId` on its card and waits out its fill and the closing tip; whether the
    // clue is found and the pop-up closed then.
    bool FindPostClue(std::int32_t postId, std::int64_t clueId, double seconds = 8);
    // Waits (at most `seconds`) for the find-clues pop-up of the post and finds every clue of
    // the post by taps: while the find-clues guide runs, through its steps (its panels, the
    // picture and the words in its hole, the hint button, whose dialog is cancelled); then each
    // clue still hidden (its picture, or its word's last character), each fill waited out.
    // Whether all are found and the pop-up closed after the closing tip.
    bool FindPostClues(std::int32_t postId, double seconds = 8);
    // The contact's row of the chat list, tapped.
    bool TapRow(std::int32_t contactId);
    // The room open now (the messenger's chat room, or a special or anonymous room), or null.
    Engine::GameObject* Room() const;
    // A special or anonymous chat's room by dialog name, as the schedule player opens it.
    bool OpenChatRoom(const std::string& dialogName, std::int32_t chatId);
    // Waits (0.25 s steps, at most `seconds`) for the shown room's choice, unfolds it and taps
    // the option with that text.
    bool Choose(const std::string& optionText, double seconds = 10);
    // The back button of the shown room; false when none shows.
    bool CloseRoom();
    // Taps the last character of the clue word of the shown room's text clue `clueId` and waits
    // out its fill; whether the clue is found then. False when no such word shows.
    bool FindClueWord(std::int64_t clueId);
    // The middle of a character of a text clue's text, in the pointer's screen pixels.
    static Engine::Vector2 CharacterPoint(UI::Clue::UITextClue& widget, int index);
    // Drags the shown room's message list down past its start, lets go and waits out the
    // window's load (3 s); whether the window holds more messages after.
    bool Pull();
    // The previews of the messages the shown room's window holds, oldest first.
    std::vector<std::string> Shown() const;
    std::string ChoiceState() const;

    // What the story granted pops up over the screens: each confirmed by its button, a second
    // apart; how many there were.
    int ConfirmPopUps();

    void Tap(const Engine::GameObject& target) { pointer_.Tap(target); }
    static Engine::GameObject* Option(const std::string& text);
    UI::VornChat::Chat::Choice::UIChatChoice* Choice() const;
    UI::VornChat::Chat::UIChatHistoryListItem* Row(std::int32_t contactId) const;

private:
    GameSession& game_;
    Engine::Testing::PointerDriver pointer_;
};

}  // namespace Brevant::Installers::Testing
