#pragma once

// The firecracker screen played as a player does, over the real templates and services: the
// screen opened as the hub's red packet opens it, a firecracker tapped, its red pack claimed by
// its button and opened, the gains' notices confirmed, the screen closed by its close button.
//
//   FirecrackerDriver fire(game);
//   const FirecrackerDriver::Lit lit = fire.Light(FireId::Vip);
//   // lit.fired: the firecracker was there to tap; lit.reward: the record heard (0: none)

#include <cstdint>

#include "logic/chunjie/ChunjieEvent.h"

namespace Brevant::Installers::Testing {

class GameSession;

class FirecrackerDriver {
public:
    struct Lit {
        bool fired = false;       // shown, tapped and counted
        std::int32_t reward = 0;  // the reward signal's record id
        std::int32_t num = 0;
    };

    explicit FirecrackerDriver(GameSession& game) : game_(game) {}

    // One lighting, from opening the screen to closing it. A firecracker not shown (used today,
    // or the period over) is not tapped: `fired` stays false.
    Lit Light(BusinessLogic::Chunjie::ChunjieEvent::FireId id);

private:
    GameSession& game_;
};

}  // namespace Brevant::Installers::Testing
