#pragma once

// Doubles of the desktop dress-up's and the mini-games' screens: each calls the logic in
// the order its screen does, over the real services it is given, and shows nothing.
//
//   DesktopEdit    save the four kinds; an item seen clears its unread flag
//   QuizChat       pay while not passed, play the quiz's tree, Finish with its success
//   WhackAMoleOver SetHighestScore when higher, then one more play

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Container;
}  // namespace Engine
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace Brevant::Config {
class ContactConfig;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}  // namespace Brevant::BusinessLogic::Currency
namespace Brevant::BusinessLogic::DesktopDressUp {
class DesktopDressUp;
}
namespace Brevant::BusinessLogic::Quiz {
class ItemNormalQuiz;
}
namespace Brevant::BusinessLogic::WAMGame {
class WAMGamePersistentData;
}
namespace TK::GameBase {
class ItemBase;
}

namespace Brevant::BusinessLogic::Testing {

struct DesktopEdit {
    struct Choice {
        std::int32_t bg = 0, portrait = 0, portraitBox = 0, line = 0;
    };
    static void Save(DesktopDressUp::DesktopDressUp& desktop, const Choice& choice);
    static void Seen(TK::GameBase::ItemBase& item);
};

struct QuizChat {
    // Plays the quiz once with the option of that text chosen at its quiz choice; the run's
    // success, or none when the attempt could not be paid or the tree is not loaded.
    static std::optional<bool> Take(Quiz::ItemNormalQuiz& quiz, Currency::ICurrencyConsumer& wallet,
                                    Engine::Container& container, const Engine::Dialogue::DialogueTreeLibrary& trees,
                                    const std::string& answer);
};

struct WhackAMoleOver {
    static void GameOver(WAMGame::WAMGamePersistentData& record, const Config::ContactConfig* opponent,
                         std::int32_t score);
};

}  // namespace Brevant::BusinessLogic::Testing
