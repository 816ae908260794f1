#include "logic/testing/RoomScreenDoubles.h"

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTreeLibrary.h"

namespace Brevant::BusinessLogic::Testing {

void DesktopEdit::Save(DesktopDressUp::DesktopDressUp& desktop, const Choice& choice) {
    desktop.SaveBg(choice.bg);
    desktop.SavePortrait(choice.portrait);
    desktop.SavePortraitBox(choice.portraitBox);
    desktop.SaveLine(choice.line);
}

void DesktopEdit::Seen(TK::GameBase::ItemBase& item) { item.SetIsDirty(false); }

std::optional<bool> QuizChat::Take(Quiz::ItemNormalQuiz& quiz, Currency::ICurrencyConsumer& wallet,
                                   Engine::Container& container, const Engine::Dialogue::DialogueTreeLibrary& trees,
                                   const std::string& answer) {
    const Config::NormalQuizConfig* config = quiz.Config();
    if (!config) return std::nullopt;
    std::shared_ptr<Engine::Dialogue::DialogueTree> tree = trees.Find(config->Tree.Name);
    if (!tree) return std::nullopt;
    // Payment comes after both lookups, so a missing config or tree costs nothing. A finished quiz
    // skips the charge and replays free.
    if (!quiz.IsFinished() && !wallet.TryToConsume(&config->Price, "quiz", false)) return std::nullopt;
    ScriptedDialogueScreen screen(container.Resolve<DialogueTrees::DialogueRequestHub>());
    screen.Script(RequestKind::QuizChoice, -1, Answer::SelectText(answer));
    std::optional<bool> success;
    Engine::Dialogue::StartOptions options;
    options.inject = [&container](Engine::Dialogue::DialogueElement& e) { container.Inject(e); };
    // The callback writes to a local by reference; an empty value afterwards means the run has not
    // finished, which differs from finishing with false.
    options.onFinished = [&success](bool ok) { success = ok; };
    auto run = Engine::Dialogue::DialogueRun::Start(std::move(tree), std::move(options));
    if (!success) return std::nullopt;  // the tree waits for a screen this double does not answer
    quiz.Finish(*success);
    return success;
}

void WhackAMoleOver::GameOver(WAMGame::WAMGamePersistentData& record, const Config::ContactConfig* opponent,
                              std::int32_t score) {
    // Only a strictly higher score is stored: with a record of 50, another 50 writes nothing, yet
    // the play count still goes from 3 to 4.
    if (score > record.GetHighestScore(opponent)) record.SetHighestScore(opponent, score);
    record.SetPlayTimes(opponent, record.GetPlayTimes(opponent) + 1);
}

}  // namespace Brevant::BusinessLogic::Testing
