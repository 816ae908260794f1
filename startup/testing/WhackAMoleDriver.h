#pragma once

// A whack-a-mole round played as a player does: the round's scene loaded through the menu's way
// in (the opponent bound late in its container), moles tapped as they come up (the hammer
// follows the tap and its strike hits) until the score reaches a target, the time left to run
// out, the extra time declined, and the end of the round counted by its dialog; then back to
// the game scene.
//
//   WhackAMoleDriver wam(game);
//   const int score = wam.PlayToGameOver(contact, 120);  // -1 when the round did not come to its end

#include <cstdint>

namespace Brevant::Config {
class ContactConfig;
}

namespace Brevant::Installers::Testing {

class GameSession;

class WhackAMoleDriver {
public:
    explicit WhackAMoleDriver(GameSession& game) : game_(game) {}

    // The round's final score, or -1 (with a failure) when it did not load or end.
    int PlayToGameOver(const Config::ContactConfig* contact, int target);

private:
    GameSession& game_;
};

}  // namespace Brevant::Installers::Testing
