#include "logic/testing/RoomScreenDoubles.h"

#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLibrary.h"

namespace Brevant::BusinessLogic::Testing {

std::optional<bool> QuizChat::Take(Quiz::ItemNormalQuiz& quiz, Currency::ICurrencyConsumer& wallet,
                                   Engine::Container& container, const Engine::Dialogue::DialogueTreeLibrary& trees,
                                   const std::string& answer) {
    const Config::NormalQuizConfig* config = quiz.Config();
    if (!config) return std::nullopt;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree = trees.Find(config->Tree.Name);
    if (!tree) return std::nullopt;
    if (!quiz.IsFinished() && !wallet.TryToConsume(&config->Price, "quiz", false)) return std::nullopt;
    ScriptedDialogueScreen screen(container.Resolve<DialogueTrees::DialogueRequestHub>());
    screen.Script(RequestKind::QuizChoice, -1, Answer::SelectText(answer));
    std::optional<bool> success;
    Engine::Dialogue::StartOptions options;
    options.inject = [&container](Engine::Dialogue::DialogueElement& e) { container.Inject(e); };
    options.onFinished = [&success](bool ok) { success = ok; };
    auto run = Engine::Dialogue::DialogueRun::Start(std::move(tree), std::move(options));
    if (!success) return std::nullopt;  // the tree waits for a screen this double does not answer
    quiz.Finish(*success);
    return success;
}

}  // namespace Brevant::BusinessLogic::Testing
