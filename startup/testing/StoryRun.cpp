/*
 * Boots a complete game in the constructor and steps it by hand until login, then plays story
 * steps against it through test doubles of the screens. Game time moves only when the run's
 * methods step the application, so waits are counted in simulated seconds. Item state stays in the
 * game's inventory and is looked up afresh on each call, while the login, the endings shown and
 * the last scene's choices are left in public fields. Check the start status before playing
 * anything, because a failed start leaves no schedule player and no signal connection.
 */
#include "startup/testing/StoryRun.h"

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/Inventory.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/ends/EndSignals.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/ChatRoomDouble.h"
#include "logic/testing/ItemClassStandIns.h"
#include "logic/testing/SceneDialogueDouble.h"
#include "platform/app/Prefs.h"
#include "platform/di/SignalBus.h"
#include "startup/testing/SceneFixture.h"

namespace Brevant::Installers::Testing {

namespace BL = BusinessLogic;

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr std::int32_t kA = 102001001, kSpecial = 107002001, kMemory = 114001001;
constexpr std::int64_t kClue = 1001;
}  // namespace

StoryRun::StoryRun(Engine::Prefs& prefs) {
    GameOptions options;
    options.contentRoot = ContentFolder();
    options.pressStartAutomatically = true;
    options.prefs = &prefs;
    game = std::make_unique<GameStartup>(app, options);
    // Registered before Start, so a login reported during start-up is caught too.
    game->OnLogin([this](const std::string& id) { login = id; });
    started = game->Start();
    // The object stays usable for reading the error: player is null, and Play then answers an
    // empty string.
    if (!started.Ok()) return;
    // The handler captures this, so its connection is kept and dropped in the destructor. An
    // ending signal without a config is recorded as 0.
    connections.push_back(Project().Resolve<Engine::SignalBus>().Connect<BL::Ends::OnShowEndSignal>(
        [this](const BL::Ends::OnShowEndSignal& s) { endsShown.push_back(s.Config ? s.Config->Id : 0); }));
    player = std::make_unique<BL::Testing::SchedulePlayerDouble>(Project(),
                                                                Project().Resolve<BL::Currency::ICurrencyConsumer>());
    // At most 1800 steps of 1/60, which is 30 seconds of game time. On running out, login simply
    // stays empty, so callers test it.
    for (int i = 0; i < 1800 && login.empty(); ++i) app.Step(kFrame);
}

StoryRun::~StoryRun() {
    // The order matters: the connections and the player depend on the project container reached
    // through game, so they go first. The application shuts down while the game still exists, and
    // the game goes before app, which it was built on.
    connections.clear();
    player.reset();
    app.Shutdown();
    game.reset();
}

TK::GameBase::Inventory& StoryRun::Items() { return Project().Resolve<TK::GameBase::Inventory>(); }

BL::Schedule::ItemSchedule* StoryRun::Schedule(std::int32_t id) {
    return Items().GetItem<BL::Schedule::ItemSchedule>(id);
}

Defined::ScheduleState StoryRun::State(std::int32_t id) {
    auto* s = Schedule(id);
    return s ? s->ScheduleState() : Defined::ScheduleState::Invalid;
}

std::int32_t StoryRun::Confidence() {
    auto* a = Items().GetItem<BL::VornChat::Contact::ItemContact>(kA);
    // 0 stands both for a contact that is not owned and for one with no confidence yet.
    return a ? a->QueryPropertyValue(Defined::ContactPropertyType::Confidence) : 0;
}

std::vector<std::string> StoryRun::History(std::int32_t chatId) {
    std::vector<std::string> lines;
    auto* chat = Items().GetItem<BL::VornChat::Chat::ItemChat>(chatId);
    if (!chat) return lines;
    for (const auto& m : chat->GetHistoryMessages()) lines.push_back(m->Preview());
    return lines;
}

void StoryRun::Seconds(double seconds) {
    // Quarter-second steps, with a part of a quarter rounded up: 4 gives 16 steps, 0.3 gives two,
    // and 0 gives none. The small tolerance keeps rounding noise in the argument from adding a
    // step.
    for (double t = 0; t < seconds - 1e-9; t += 0.25) app.Step(0.25);
}

void StoryRun::Frames(int frames) { app.StepFrames(frames, kFrame); }

bool StoryRun::PlayFirstChat(const std::string& choice) {
    Seconds(4);  // delivered in the background up to the choice
    BL::Testing::ChatRoomDouble room(Project());
    // The checks run in order and stop at the first failure, so an answer is tried only in an
    // entered room with a choice waiting.
    if (!room.Enter(kA) || !room.ChoiceWaiting() || !room.Choose(choice)) return false;
    // The answer needs game time to take effect before the clue is looked up.
    Seconds(4);
    auto& clues = Project().Resolve<BL::Storage::IKeyValueMap<std::int64_t, bool>>();
    const bool found = BL::Testing::FindClue(clues, kClue);
    room.Leave();
    return found;
}

std::string StoryRun::Play(std::int32_t scheduleId) {
    auto* schedule = Schedule(scheduleId);
    // A schedule that is not owned gives the same empty string as one that opened nothing.
    return schedule && player ? player->Play(*schedule) : std::string();
}

bool StoryRun::PlaySpecialChat() {
    // The special chat's item class comes with its own module; until then the stand-in answers
    // the schedule's content seam, played to its end here.
    auto* content = Items().GetItem<BL::Testing::ScheduleContentStandIn>(kSpecial);
    if (!content) return false;
    // Both flags are set before the signal fires, so whatever reacts to it already finds the
    // content ended with its clues found.
    content->SetEnded(true);
    content->SetAllCluesFound(true);
    Project().Resolve<Engine::SignalBus>().Fire(BL::Signals::OnSpecialChatNoMoreProcessingRequiredSignal(nullptr));
    return true;
}

bool StoryRun::PlayMemory() {
    auto* memory = Items().GetItem<BL::Memory::ItemMemory>(kMemory);
    if (!memory) return false;
    memory->OnChecked();
    const auto* config = memory->Config();
    BL::Testing::SceneDialogueDouble view(Project(), BL::Testing::SceneDialogueDouble::Mode::Record);
    // The dialogue must finish exactly once; a second finish fails the step just as none does.
    return config && view.Show(config->Dialogue.Name) && view.finished == 1;
}

bool StoryRun::PlayScene(std::int32_t scheduleId, const std::string& choice, bool replay) {
    const std::string opened =
        replay ? BL::Testing::ReplayPlayerDouble(Project()).Replay(*Schedule(scheduleId)->Config()) : Play(scheduleId);
    // The name to show is all that follows the first space, so "x abc" gives "abc". Without a
    // space, as when nothing was opened, there is no scene to play.
    const std::size_t space = opened.find(' ');
    if (space == std::string::npos) return false;
    using Mode = BL::Testing::SceneDialogueDouble::Mode;
    BL::Testing::SceneDialogueDouble view(Project(), replay ? Mode::ReplayEnd : Mode::Record);
    // The answer is scripted before Show, because the result is read as soon as Show returns.
    view.screen.Script(BL::Testing::RequestKind::Choice, -1, BL::Testing::Answer::SelectText(choice));
    const bool played = view.Show(opened.substr(space + 1)) && view.finished == 1;
    // Copied even when the scene failed, since the view ends with this call.
    choicesShown = view.choicesShown;
    return played;
}

bool StoryRun::WaitForFinish(std::int32_t scheduleId, double seconds) {
    // The state is read before each quarter step, so a finished schedule costs no time; a limit of
    // 1 allows four steps. The read after the loop catches a finish on the last one.
    for (double t = 0; t < seconds && State(scheduleId) != Defined::ScheduleState::Finished; t += 0.25) Seconds(0.25);
    return State(scheduleId) == Defined::ScheduleState::Finished;
}

}  // namespace Brevant::Installers::Testing
