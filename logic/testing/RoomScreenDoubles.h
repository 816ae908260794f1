#pragma once

// Doubles of the mini-games' screens: each calls the logic in the order its screen does, over
// the real services it is given, and shows nothing.
//
//   QuizChat       pay while not passed, play the quiz's tree, Finish with its success

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Container;
}  // namespace Engine
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}  // namespace Brevant::BusinessLogic::Currency
namespace Brevant::BusinessLogic::Quiz {
class ItemNormalQuiz;
}

namespace Brevant::BusinessLogic::Testing {

struct QuizChat {
    // Plays the quiz once with the option of that text chosen at its quiz choice; the run's
    // success, or none when the attempt could not be paid or the tree is not loaded.
    static std::optional<bool> Take(Quiz::ItemNormalQuiz& quiz, Currency::ICurrencyConsumer& wallet,
                                    Engine::Container& container, const Engine::Dialogue::DialogueTreeLibrary& trees,
                                    const std::string& answer);
};

}  // namespace Brevant::BusinessLogic::Testing
