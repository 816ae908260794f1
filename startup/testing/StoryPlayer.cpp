/*
 * Plays stretches of the story in an open GameSession, mostly by taps, and answers whether each
 * went through. Play and Replay start a schedule inside Opened, which catches the dialog that
 * comes up and leaves a scene view in lastView for PlayScene to pass to Drive. Drive and
 * TakeLesson step the game frame by frame and tap at a player's pace, while chats, posts and the
 * investigation go through MessengerDriver and InvestigationDriver. Waits and the closing of
 * pop-ups come in a fixed order, because a tap goes to whatever lies on top at that moment.
 */
#include "startup/testing/StoryPlayer.h"

#include <algorithm>
#include <any>
#include <memory>
#include <vector>

#include "definitions/configs/ScheduleConfigs.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/Inventory.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/currency/ICurrency.h"
#include "logic/ends/EndSignals.h"
#include "logic/keyvalue/ValueContracts.h"
#include "definitions/defined/StoreKey.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/timeline/ItemTimeline.h"
#include "startup/testing/InvestigationDriver.h"
#include "startup/testing/MessengerDriver.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/GameSession.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatIntros.h"
#include "ui/schedule/SchedulePlayer.h"
#include "ui/schedule/UIScheduleApp.h"
#include "ui/schedule/UIMemoir.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/quiz/UIQuiz.h"
#include "ui/scenechat/UISceneChatVariants.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/vornchat/TimelineChoices.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "ui/schedule/ScheduleReplayEndPlayer.h"
#include "ui/schedule/UIShowEnd.h"
#include "ui/shell/TipUiDialogs.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/vornchat/RoomChatScreens.h"
#include "ui/vornchat/VornChatApp.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "startup/installers/SceneInstallers.h"
#include "platform/di/ContainerContext.h"
#include "framework/assets/AddressableCacheLoader.h"
#include "ui/widgets/ItemWidgets.h"
#include "ui/guides/NewbieGifts.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/guides/NewbieGuideFollowAnonymously.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideInvestigation.h"

namespace Brevant::Installers::Testing {

namespace BL = BusinessLogic;

namespace {
constexpr std::int32_t kA = 102001001, kSpecial = 107002001, kAnonymous = 107003001, kMemory = 114001001;
constexpr std::int32_t kPost = 104001001;
constexpr std::int64_t kClue = 1001;
}  // namespace

// The handler captures this, so the player must stay at one address while showEnd holds the
// connection. An ending signalled without a config is recorded as 0.
StoryPlayer::StoryPlayer(GameSession& session) : game(session) {
    showEnd = game.Bus().Connect<BL::Ends::OnShowEndSignal>(
        [this](const BL::Ends::OnShowEndSignal& s) { endsShown.push_back(s.Config ? s.Config->Id : 0); });
}

StoryPlayer::~StoryPlayer() = default;

BL::Schedule::ItemSchedule* StoryPlayer::Schedule(std::int32_t id) {
    return game.Inventory().GetItem<BL::Schedule::ItemSchedule>(id);
}

// An item the player does not hold reads as Invalid, so WaitForFinish on it simply runs out its
// time.
Defined::ScheduleState StoryPlayer::State(std::int32_t id) {
    auto* s = Schedule(id);
    return s ? s->ScheduleState() : Defined::ScheduleState::Invalid;
}

// A missing contact also answers 0, which cannot be told from a contact whose value is 0.
std::int32_t StoryPlayer::Confidence() {
    auto* a = game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kA);
    return a ? a->QueryPropertyValue(Defined::ContactPropertyType::Confidence) : 0;
}

std::vector<std::string> StoryPlayer::History(std::int32_t chatId) {
    std::vector<std::string> lines;
    auto* chat = game.Inventory().GetItem<BL::VornChat::Chat::ItemChat>(chatId);
    if (!chat) return lines;
    for (const auto& m : chat->GetHistoryMessages()) lines.push_back(m->Preview());
    return lines;
}

// Runs from the contact's row through the choice and the clue word to the gain pop-up, then closes
// everything it opened. The steps depend on each other, so the first that fails ends the play with
// false and leaves the screens as they are.
bool StoryPlayer::PlayFirstChat(const std::string& choice, const std::function<void()>& onPopUp) {
    game.Seconds(4);  // delivered in the background up to the choice
    MessengerDriver messenger(game);
    // The messenger may be open already (a schedule's play button opened it).
    const auto shown = Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::UIVornChat>();
    // An instance that is found but not active does not count as open. When one is open, the
    // condition below skips OpenMessenger and goes straight to the row.
    const bool open = std::any_of(shown.begin(), shown.end(), [](auto* app) { return app->IsActiveAndEnabled(); });
    if ((!open && !messenger.OpenMessenger()) || !messenger.TapRow(kA) || !messenger.Choose(choice, 2)) return false;
    game.Seconds(4);
    if (!messenger.FindClueWord(kClue)) return false;
    const auto popUp = [] {
        for (auto* dialog : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) return dialog;
        }
        return static_cast<UI::UICommonAcquireItem*>(nullptr);
    };
    // The limit is in frames, 60 to the second: 300 gives the pop-up five seconds to come.
    if (!game.RunUntil([&] { return popUp() != nullptr; }, 300)) return false;
    // S1's finish also offers the newbie gift pack, over the coins, until it is claimed.
    const bool offered = !game.Resolve<BL::Storage::IKeyValueMap<std::int32_t, bool>>().Get(
        Defined::StoreKey::NewbieGiftPackClaimed, false);
    // An unset key reads as false, so a new player counts as offered. The claim has to come before
    // the pop-ups are closed, since the pack on top would take their taps.
    if (offered && !ClaimGiftPack()) return false;
    // Called while the gain pop-up is still up, so the caller can look at it before it is closed.
    if (onPopUp) onPopUp();
    CloseGainPopUps();
    return messenger.CloseRoom() && messenger.CloseMessenger();
}

// The game scene's own container, found through its installer's object; null while no such scene
// is loaded, which Play and Replay answer with an empty string.
Engine::Container* StoryPlayer::Scene() {
    auto* installer = Engine::FindObjectOfType<GameSceneInstaller>();
    auto* context = installer ? installer->GetGameObject().GetComponent<Engine::ContainerContext>() : nullptr;
    return context ? context->GetContainer() : nullptr;
}

// Runs `open` while listening for dialogs about to show and describes the first that is not a tip.
// The text is the object's name, followed by the tree's name for a scene view or the chat's item
// id for a special room, so a room on kSpecial ends in " 107002001". Only dialogs announced before
// `open` returns are seen; with none, the text is empty.
std::string StoryPlayer::Opened(const std::function<void()>& open) {
    Engine::Ref<TK::GameBase::UiDialog> shown;
    auto connection = game.Bus().Connect<Tovarek::Signal::OnUiDialogWillShowSignal>(
        [&shown](const Tovarek::Signal::OnUiDialogWillShowSignal& s) {
            // A spend's tip is no dialog the play opened.
            if (!shown.Get() && !dynamic_cast<UI::MessageBox::TipUi::TipUiDialog*>(s.Dialog.Get())) shown = s.Dialog;
        });
    open();
    // Disconnected here, so dialogs that show later cannot change the result.
    connection = {};
    TK::GameBase::UiDialog* dialog = shown.Get();
    // Replaced on each call, so a dialog of another kind, or none, leaves lastView null.
    lastView = dynamic_cast<UI::SceneChat::UISceneChat*>(dialog);
    if (!dialog) return {};
    std::string text = dialog->GetGameObject().GetName();
    if (lastView && lastView->DialogueTree) text += " " + lastView->DialogueTree->Name();
    if (auto* room = dynamic_cast<UI::VornChat::Chat::UISpecialChatRoom*>(dialog)) {
        if (auto* item = dynamic_cast<TK::GameBase::ItemBase*>(room->Chat())) text += " " + std::to_string(item->ItemId());
    }
    return text;
}

// An unknown schedule or a missing scene answers an empty string and leaves lastView untouched, so
// callers must check the text before they use the view.
std::string StoryPlayer::Play(std::int32_t scheduleId) {
    auto* schedule = Schedule(scheduleId);
    Engine::Container* scene = Scene();
    if (!schedule || !scene) return {};
    auto& player = scene->Resolve<UI::Schedule::SchedulePlayer>();
    return Opened([&] { player.Play(*schedule); });
}

std::string StoryPlayer::Replay(std::int32_t scheduleId) {
    auto* schedule = Schedule(scheduleId);
    Engine::Container* scene = Scene();
    if (!schedule || !scene) return {};
    auto& player = scene->Resolve<UI::Schedule::ScheduleReplayEndPlayer>();
    return Opened([&] { player.Replay(schedule->Config()); });
}

namespace {
// A reached ending's reveal and the start-up replay offer wait in front of whatever opens next:
// the player closes them first.
void CloseEndReveal(GameSession& game) {
    auto* launcher = Engine::FindObjectOfType<UI::DialogLauncher::UIDialogLauncher>();
    if (!launcher) return;
    // The offer comes 0.3 s after the scene's start while a schedule is end-blocked.
    std::vector<BL::Schedule::ItemSchedule*> schedules;
    game.Resolve<TK::GameBase::IItemListGetter>().GetItems<BL::Schedule::ItemSchedule>(schedules);
    const bool blocked = std::any_of(schedules.begin(), schedules.end(), [](const BL::Schedule::ItemSchedule* s) {
        return s->ScheduleState() == Defined::ScheduleState::EndBlocked;
    });
    // Half a second outlasts the 0.3 s delay, so an offer still on its way is up before it is
    // looked for below.
    if (blocked && !Engine::GameObject::Find("UIConfirmToReplayEndSchedule")) game.Seconds(0.5);
    // A new illustration's notice is tapped away.
    MessengerDriver(game).ConfirmPopUps();
    const bool reveal = Engine::FindObjectOfType<UI::Schedule::UIShowEnd>() != nullptr;
    const bool offer = Engine::GameObject::Find("UIConfirmToReplayEndSchedule") != nullptr;
    // With neither on screen the launcher is left alone and no further time passes.
    if (!reveal && !offer) return;
    launcher->Hide(Defined::UiDialogType("UIShowEnd"));
    launcher->Hide(Defined::UiDialogType("UIConfirmToReplayEndSchedule"));
    // Lets both dialogs finish hiding, so that the caller's next tap does not land on them.
    game.Seconds(0.5);
}
}  // namespace

// Plays a chat that has a room of its own: opens the room, takes the choice, waits for the
// messages that follow and closes it. An empty `choice` means the chat is played without choosing,
// as PlayAnonymousChat does.
bool StoryPlayer::PlayInRoom(const std::string& dialog, std::int32_t chatId, const std::string& choice) {
    CloseEndReveal(game);
    MessengerDriver messenger(game);
    // A room that is already open is played as it stands; `dialog` and `chatId` are used only to
    // open one.
    if (messenger.Room()) {
        game.Seconds(0.5);
    } else if (!messenger.OpenChatRoom(dialog, chatId)) {
        return false;
    }
    if (!choice.empty() && !messenger.Choose(choice)) return false;
    game.Seconds(6);
    // Read before the room closes, because the previews come from the shown room's window.
    shown = messenger.Shown();
    return messenger.CloseRoom();
}

bool StoryPlayer::PlaySpecialChat(const std::string& choice) { return PlayInRoom("UISpecialChatRoom", kSpecial, choice); }

bool StoryPlayer::PlayAnonymousChat() { return PlayInRoom("UIAnonymousChatRoom", kAnonymous, {}); }

// Only a memoir active in the hierarchy counts, so null means closed even if its object still
// exists. PlayMemory's wait and CloseMemoir's answer rest on that.
UI::Schedule::UIMemoir* StoryPlayer::Memoir() {
    for (auto* app : Engine::SceneManager::Current().FindObjectsOfType<UI::Schedule::UIMemoir>()) {
        if (app->GetGameObject().ActiveInHierarchy()) return app;
    }
    return nullptr;
}

UI::Schedule::UIMemoryItem* StoryPlayer::MemoryCell(std::int32_t memoryId) {
    for (auto* cell : Engine::SceneManager::Current().FindObjectsOfType<UI::Schedule::UIMemoryItem>()) {
        if (cell->MemoryConfig() && cell->MemoryConfig()->Id == memoryId && cell->GetGameObject().ActiveInHierarchy()) return cell;
    }
    return nullptr;
}

bool StoryPlayer::PlayMemory() {
    CloseEndReveal(game);
    if (!game.Inventory().GetItem<BL::Memory::ItemMemory>(kMemory)) return false;
    // S3's play opens the memoir on A's page.
    if (!Memoir()) Play(kS3);
    // The result of Play is not looked at; the memoir showing within two seconds is what counts.
    if (!game.RunUntil([this] { return Memoir() != nullptr; }, 120)) return false;
    game.Seconds(1);
    // PlayShownScene does not wait for a view, so the scene has to be up within the three frames
    // TapMemory runs after its tap. The empty choice suits a tree that offers no options.
    if (!TapMemory(kMemory) || !PlayShownScene({})) return false;
    game.Seconds(1);
    return CloseMemoir();
}

// False means no visible cell holds that memory. True says only that the cell was tapped, not that
// a scene opened.
bool StoryPlayer::TapMemory(std::int32_t memoryId) {
    UI::Schedule::UIMemoryItem* cell = MemoryCell(memoryId);
    if (!cell) return false;
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(cell->GetGameObject());
    game.Frames(3);
    return true;
}

// Answers true only if no memoir is active a second after the tap, so a tap that was swallowed
// shows as false.
bool StoryPlayer::CloseMemoir() {
    UI::Schedule::UIMemoir* app = Memoir();
    Engine::GameObject* close = app ? app->GetGameObject().FindByPath("SafeArea/Close") : nullptr;
    if (!close) return false;
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(*close);
    game.Seconds(1);
    return Memoir() == nullptr;
}

// Three outcomes: true for a pass, false for a lesson played to its end but not passed, and
// nullopt when it could not be opened or did not end in time.
std::optional<bool> StoryPlayer::TakeLesson(int index, const std::string& answer) {
    constexpr std::int32_t kQuizApp = 101001019;
    CloseEndReveal(game);
    Engine::Testing::PointerDriver pointer;
    const auto shownMenu = [] {
        for (auto* app : Engine::SceneManager::Current().FindObjectsOfType<UI::Quiz::UIQuizMenu>())
            if (app->GetGameObject().ActiveInHierarchy()) return app;
        return static_cast<UI::Quiz::UIQuizMenu*>(nullptr);
    };
    // A menu left open by an earlier lesson is used again. Otherwise the desktop icon is tapped,
    // and the launcher is called directly only when that icon is not visible.
    if (!shownMenu()) {
        Engine::GameObject* icon = Engine::GameObject::Find("UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/课堂");
        if (icon && icon->ActiveInHierarchy()) {
            pointer.Tap(*icon);
        } else if (auto* apps = Engine::FindObjectOfType<UI::AppLauncher::UIAppLauncher>()) {
            apps->Launch(kQuizApp);
        }
        game.Seconds(1);
    }
    UI::Quiz::UIQuizMenu* menu = shownMenu();
    if (!menu) return std::nullopt;
    UI::Quiz::UIQuizMenuItem* card = nullptr;
    for (auto* item : menu->GetGameObject().GetComponentsInChildren<UI::Quiz::UIQuizMenuItem>()) {
        // The lesson is chosen by the index text its card displays, so `index` must be the value
        // LessonIndexText turns into that text.
        if (item->QuizConfig() && item->txtIndex.Get() && item->txtIndex.Get()->GetText() == UI::Quiz::LessonIndexText(index))
            card = item;
    }
    if (!card) return std::nullopt;
    pointer.Tap(card->GetGameObject());
    game.Frames(3);
    UI::SceneChat::UIQuizChat* view = nullptr;
    for (auto* chat : Engine::SceneManager::Current().FindObjectsOfType<UI::SceneChat::UIQuizChat>())
        if (chat->GetGameObject().ActiveInHierarchy()) view = chat;
    if (!view) return std::nullopt;
    // A player's pace: a tap on the line every few frames, the named answer when the panel shows.
    for (int frame = 0; frame < 3600 && view->LastFinish() == -1; ++frame) {
        game.Frame();
        // Acts on frames 5, 11, 17 and so on, ten times a second; with the limit of 3600 frames
        // the lesson has one minute.
        if (frame % 6 != 5) continue;
        auto* panel = dynamic_cast<UI::Quiz::UIQuizChatMultipleChoice*>(view->quizMultipleChoice.Get());
        if (panel && panel->GetGameObject().ActiveInHierarchy() && !panel->Options().empty()) {
            for (UI::Quiz::UIQuizChatOption* option : panel->Options()) {
                if (option->txtContent.Get() && option->txtContent.Get()->GetText() == answer) {
                    pointer.Tap(option->GetGameObject());
                    break;
                }
            }
            // While the options are up the line is not tapped, even if none of them matches the
            // answer.
            continue;
        }
        if (UI::SceneChat::UIDialogueContinueTrigger* trigger = view->triggerContinue.Get()) {
            Engine::Button* button = trigger->btnContinue.Get();
            // The continue button is judged by its scale rather than its active flag: at scale 0
            // it is not on screen and gets no tap.
            if (button && button->GetGameObject().GetTransform().LocalScale().x > 0) pointer.Tap(button->GetGameObject());
        }
    }
    if (view->LastFinish() == -1) return std::nullopt;
    // -1 means the lesson is still running and 1 means passed; other values count as finished
    // without a pass.
    const bool passed = view->LastFinish() == 1;
    game.Seconds(1);
    // The finish's tip and the reward's pop-up come over the menu: waited out and tapped away.
    MessengerDriver(game).ConfirmPopUps();
    // Waits up to 20 seconds until no tip is visible. The outcome is ignored, since the lesson's
    // result is already settled.
    game.RunUntil([] {
        for (auto* tip : Engine::SceneManager::Current().FindObjectsOfType<UI::MessageBox::TipUi::TipUiDialog>())
            if (tip->GetGameObject().ActiveInHierarchy()) return false;
        return true;
    }, 1200);
    // Looked up again because time has passed since the card was tapped; if the menu is no longer
    // there, nothing needs closing.
    if (UI::Quiz::UIQuizMenu* shown = shownMenu()) {
        if (Engine::GameObject* close = shown->GetGameObject().FindByPath("SafeArea/Close")) pointer.Tap(*close);
        game.Seconds(1);
    }
    return passed;
}

// Launches a scene dialog directly with the tree's name as its argument, rather than through a
// schedule, and drives it to the end.
bool StoryPlayer::PlayInView(const std::string& dialog, const std::string& tree, const std::string& choice) {
    CloseEndReveal(game);
    auto* launcher = Engine::FindObjectOfType<UI::DialogLauncher::UIDialogLauncher>();
    if (!launcher) return false;
    // Shared with the quit callback, which may still be held after this call returns; a plain
    // local would be gone by then.
    auto hidden = std::make_shared<bool>(false);
    std::vector<std::any> arguments;
    arguments.emplace_back(tree);
    auto& setting = launcher->Prepare(Defined::UiDialogType(dialog));
    setting.SetArguments(std::move(arguments)).AddQuitCallback([hidden] { *hidden = true; }).Launch();
    UI::SceneChat::UISceneChat* view = nullptr;
    if (auto* launched = dynamic_cast<UI::DialogLauncher::UIDialogLaunchSetting*>(&setting); launched && launched->Handle())
        view = launched->Handle()->GetDialog<UI::SceneChat::UISceneChat>();
    // A dialog that did not launch, or that is not a scene view, leaves `view` null and answers
    // false.
    return view && Drive(*view, choice, hidden.get());
}

// Steps the view until its tree finishes, `hidden` turns true or 3600 frames, one minute, have
// passed. Each acting frame deals with just one thing, in the order choice, notice, shown picture
// or introduction, line. `choice` must equal an option's text exactly; if none matches, the choice
// stays open until the time runs out.
bool StoryPlayer::Drive(UI::SceneChat::UISceneChat& view, const std::string& choice, const bool* hidden) {
    choicesShown.clear();
    Engine::Testing::PointerDriver pointer;
    int shownChoice = 0;
    // A player's pace: a tap on the line every few frames, the named option when a choice shows;
    // done once the tree has ended (the view fades out meanwhile).
    for (int frame = 0; frame < 3600 && !(hidden && *hidden); ++frame) {
        // Checked before each frame, so a tree that has already finished costs no time and gets no
        // tap.
        if (view.LastFinish() != -1) break;
        game.Frame();
        if (!view.GetGameObject().ActiveInHierarchy() || frame % 6 != 5) continue;
        UI::SceneChat::UISceneChatMultipleChoice* list = view.multipleChoice.Get();
        if (list && list->GetGameObject().ActiveInHierarchy() && list->OptionCount() > 0) {
            // A node id is recorded once when its choice appears, not on each pass: nodes 12, 12,
            // 15 give 12 and 15.
            if (list->ShownNodeId() != shownChoice) choicesShown.push_back(shownChoice = list->ShownNodeId());
            for (auto* option : list->optionsGroup.Get()->GetGameObject().GetComponentsInChildren<UI::SceneChat::UISceneChatMultipleChoiceOption>()) {
                if (option->txtContent.Get() && option->txtContent.Get()->GetText() == choice) {
                    pointer.Tap(option->GetGameObject());
                    break;
                }
            }
            continue;
        }
        // A new illustration's notice over the scene is tapped away first.
        if (auto* notice = Engine::FindObjectOfType<UI::Clue::UIUnlockIllustration>();
            notice && notice->GetGameObject().ActiveInHierarchy() && notice->btnHideDefault.Get()) {
            // Tapped once every half second, on frames 29, 59, 89 and so on, which also pass the
            // every-sixth-frame filter above. The slower pace gives the notice time to react
            // before the next tap.
            if (frame % 30 == 29) pointer.Tap(notice->btnHideDefault.Get()->GetGameObject());
            continue;
        }
        // A contact's introduction or a picture the tree shows is closed by its button.
        TK::GameBase::UiDialog* shownOver = Engine::FindObjectOfType<UI::SceneChat::UIContactIntro>();
        // The picture is looked for only when there is no introduction, so one dialog is handled
        // at a time.
        if (!shownOver) shownOver = Engine::FindObjectOfType<UI::SceneChat::UIShowFileImage>();
        if (shownOver && shownOver->GetGameObject().ActiveInHierarchy() && shownOver->btnHideDefault.Get()) {
            if (frame % 30 == 29) pointer.Tap(shownOver->btnHideDefault.Get()->GetGameObject());
            // Skips the line on the frames between taps too, because the dialog still covers it.
            continue;
        }
        if (UI::SceneChat::UIDialogueContinueTrigger* trigger = view.triggerContinue.Get()) {
            Engine::Button* button = trigger->btnContinue.Get();
            if (button && button->GetGameObject().GetTransform().LocalScale().x > 0) pointer.Tap(button->GetGameObject());
        }
    }
    // Only a finish of 1 counts. A view that was quit early or ran out of time still reads -1 and
    // answers false.
    return view.LastFinish() == 1;
}

bool StoryPlayer::PlayPost(const std::string& answer) {
    // The first reply comes 1 to 5 s after the pick: one of the player's is due after it.
    auto* post = game.Inventory().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(kPost);
    // 360 frames are six seconds, just beyond the longest delay of five.
    if (!post || !game.RunUntil([post] { return post->CanPlayerReplyNow(); }, 60 * 6)) return false;
    MessengerDriver messenger(game);
    if (!messenger.OpenTimeline() || !messenger.ReplyToPost(kPost, answer)) return false;
    // The last reply ends the replies: the find-clues pop-up opens over the tab (its guide on it
    // the first time), every clue of the post is found there.
    if (!messenger.FindPostClues(kPost) || !WaitForFinish(kS6, 6)) return false;
    game.Seconds(2);  // the messenger ignores its quit for 2 s after it shows
    // The clue's coins come with their pop-up over the messenger: confirmed first.
    messenger.ConfirmPopUps();
    // S6's finish granted the detective app: its guide closes the messenger and leads to the
    // appointment on A.
    if (AppointGuide()) {
        if (!InvestigationDriver(game).AppointOn(kA)) return false;
    } else {
        // Without the guide nothing else closes the messenger, and PlayInvestigation needs the way
        // to the detective app clear.
        if (!messenger.CloseMessenger()) return false;
        game.Seconds(1);  // taps are held for a moment after a dialog closes
    }
    // S6's finish picked T2: its reply, through the follow guide.
    return !game.Inventory().HasItem(kSecondPost) || PlaySecondPost("这戒指是谁的？");
}

// Answers the second post either plainly or through the follow guide, depending on whether that
// guide starts. Both ways meet at the end, where the messenger is closed.
bool StoryPlayer::PlaySecondPost(const std::string& answer) {
    auto* post = game.Inventory().GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(kSecondPost);
    if (!post || !game.RunUntil([post] { return post->CanPlayerReplyNow(); }, 60 * 6)) return false;
    MessengerDriver messenger(game);
    if (!messenger.OpenTimeline()) return false;
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideFollowAnonymously>();
    // The guide gets ten frames to begin; if it does not, the post is answered on the tab like any
    // other.
    if (!guide || !game.RunUntil([guide] { return guide->Running(); }, 10)) {
        if (!messenger.ReplyToPost(kSecondPost, answer)) return false;
    } else {
        Engine::Testing::PointerDriver pointer;
        if (!TapGuideTarget()) return false;  // the location: the place's posts
        // The guide may include following the poster or leave it out; without it, the location tap
        // leads straight to the reply button.
        if (guide->FollowsToo()) {
            // Its line, until tapped; then the follow button and the follow's confirmation.
            Engine::GameObject* line = nullptr;
            const auto lineShown = [&line] {
                line = Engine::GameObject::Find("GuideLineTip");
                return line && line->ActiveInHierarchy();
            };
            if (!game.RunUntil(lineShown, 60 * 4)) return false;
            game.Seconds(1);
            pointer.Tap(*line);
            if (!TapGuideTarget()) return false;
            UI::VornChat::Timeline::Reply::UITimelineFollowConfirm* confirm = nullptr;
            const auto confirming = [&confirm] {
                // Cleared on each poll so that a dialog seen earlier but no longer active is not
                // tapped.
                confirm = nullptr;
                for (auto* c : Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::Timeline::Reply::UITimelineFollowConfirm>())
                    if (c->IsActiveAndEnabled()) confirm = c;
                return confirm != nullptr;
            };
            if (!game.RunUntil(confirming, 120)) return false;
            game.Seconds(0.5);
            Engine::GameObject* ok = confirm->GetGameObject().FindChild("Confirm");
            if (!ok) return false;
            pointer.Tap(*ok);
        }
        if (!TapGuideTarget(8)) return false;  // the post's reply button, the hand pointing down
        // The tap on the guide's target has already opened the pop-up, so only its option is left
        // to choose; ReplyToPost would go for the card's button again.
        if (!messenger.AnswerShownReply(answer)) return false;
        // The guide's item in the inventory marks it as done; leaving the place's posts waits for
        // that.
        if (!game.RunUntil([this] { return game.Count(kFollowGuide) > 0; }, 60)) return false;
        // Back from the place's posts to the tab.
        Engine::GameObject* place = Engine::GameObject::Find("UITimelineOfSameLocation");
        Engine::GameObject* back = place ? place->FindByPath("TitleBar/Back") : nullptr;
        if (!back) return false;
        pointer.Tap(*back);
        game.Seconds(1);
    }
    game.Seconds(2);  // the messenger ignores its quit for 2 s after it shows
    // Anything granted meanwhile lies over the messenger and would take the tap on its close
    // button.
    messenger.ConfirmPopUps();
    if (!messenger.CloseMessenger()) return false;
    game.Seconds(1);
    return true;
}

// Returns the guide only while it runs. The ten-frame wait is made only once the app is owned, so
// before that the answer comes at once.
UI::Guide::NewbieGuideAppointDetective* StoryPlayer::AppointGuide() {
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideAppointDetective>();
    // It begins one frame after the app is granted.
    if (guide && game.Count(kInvestigationApp) > 0) game.RunUntil([guide] { return guide->Running(); }, 10);
    return guide && guide->Running() ? guide : nullptr;
}

bool StoryPlayer::PlayInvestigation() {
    InvestigationDriver investigation(game);
    // Appointed already where the appoint guide led to it.
    auto* investigating = game.Resolve<BusinessLogic::Detective::InvestigationRecordContainer>().GetRecordsByState(
        Defined::InvestigationRecordState::Investigating);
    // A running guide or the lack of an open record means the appointment is still to be made. A
    // null list counts as no record.
    if ((AppointGuide() || !investigating || investigating->empty()) && !investigation.AppointOn(kA)) return false;
    game.Seconds(61);  // the detective's minute, on the timer's one-second tick
    // Each step works on the screen the one before it left, and the chain stops at the first that
    // fails.
    if (!investigation.OpenProgress() || !investigation.Download() || !investigation.ReadReport() ||
        !investigation.ConfirmReport()) {
        return false;
    }
    // Closing the progress screen is not enough: the schedule must have finished as well, and it
    // gets no extra time here.
    return investigation.CloseProgress() && State(kS7) == Defined::ScheduleState::Finished;
}

// Starts or replays a schedule that opens a scene view and drives that view. A schedule that opens
// anything else, such as a chat room, answers false with that dialog left open.
bool StoryPlayer::PlayScene(std::int32_t scheduleId, const std::string& choice, bool replay) {
    auto* schedule = Schedule(scheduleId);
    if (!schedule || !schedule->Config()) return false;
    const std::string opened = replay ? Replay(scheduleId) : Play(scheduleId);
    UI::SceneChat::UISceneChat* view = lastView;
    // Cleared once taken, so a later call cannot drive a view left over from this one.
    lastView = nullptr;
    return !opened.empty() && view && Drive(*view, choice, nullptr);
}

// For a view something else has already opened, such as a memory's cell. It does not wait: with no
// view active at this moment the answer is false.
bool StoryPlayer::PlayShownScene(const std::string& choice) {
    for (auto* view : Engine::SceneManager::Current().FindObjectsOfType<UI::SceneChat::UISceneChat>()) {
        if (view->GetGameObject().ActiveInHierarchy()) return Drive(*view, choice, nullptr);
    }
    return false;
}

bool StoryPlayer::WaitForFinish(std::int32_t scheduleId, double seconds) {
    // The state is checked before each quarter second, so a finished schedule costs no time: 6
    // seconds allow at most 24 steps, and 0 is a plain check.
    for (double t = 0; t < seconds && State(scheduleId) != Defined::ScheduleState::Finished; t += 0.25) game.Seconds(0.25);
    return State(scheduleId) == Defined::ScheduleState::Finished;
}

namespace {
// The first guide of any kind found running. TapGuideTarget and ShownPanel follow it without
// knowing which guide it is.
UI::Guide::NewbieGuideBase* RunningGuide() {
    for (auto* guide : Engine::SceneManager::Current().FindObjectsOfType<UI::Guide::NewbieGuideBase>()) {
        if (guide->Running()) return guide;
    }
    return nullptr;
}
}  // namespace

bool StoryPlayer::PlayNewbieSchedule() {
    // Calling again after the schedule has finished is harmless and takes no time.
    if (State(kS0) == Defined::ScheduleState::Finished) return true;
    UI::SceneChat::UISceneChat* view = nullptr;
    const auto shown = [&view] {
        for (auto* v : Engine::SceneManager::Current().FindObjectsOfType<UI::SceneChat::UISceneChat>()) {
            // The tree's name is checked as well, so that another scene view on screen is not
            // driven by mistake.
            if (v->GetGameObject().ActiveInHierarchy() && v->DialogueTree && v->DialogueTree->Name() == "scene_s0") {
                view = v;
                return true;
            }
        }
        return false;
    };
    if (!game.RunUntil(shown, 600)) return false;
    // Drive ends with the tree, and the schedule's state may follow a little later, hence the
    // separate wait.
    return Drive(*view, {}, nullptr) && WaitForFinish(kS0, 5);
}

// Waits until the running guide highlights an object and taps that object, whichever step the
// guide is on. Repeated calls therefore walk through a guide's steps in order, as
// PlayScheduleGuide does.
bool StoryPlayer::TapGuideTarget(double seconds) {
    Engine::Ref<Engine::GameObject> target;
    const bool highlighted = game.RunUntil(
        [&target] {
            UI::Guide::NewbieGuideBase* guide = RunningGuide();
            UI::Guide::HighlightMask* mask = guide ? guide->Mask() : nullptr;
            // Taken afresh on each poll, since the guide may move to another target. The mask must
            // show too, so a target that is set but not yet highlighted is not tapped.
            target = Engine::Ref<Engine::GameObject>(guide ? guide->BlockedTarget() : nullptr);
            return target.Get() && mask && mask->Shown();
        },
        static_cast<int>(seconds * 60));
    if (!highlighted) return false;
    game.Seconds(0.5);  // the mask's fade and the hand two frames after it
    // The target may have gone or been hidden during the half second, so it is checked again
    // before the tap.
    if (!target.Get() || !target.Get()->ActiveInHierarchy()) return false;
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(*target.Get());
    return true;
}

namespace {
// The description panel a running guide shows, once it shows.
UI::Guide::NewbieGuideHighlighter* ShownPanel() {
    // Only a visible panel that has its finish button is returned, so TapGuidePanel can use the
    // button without a check of its own.
    UI::Guide::NewbieGuideBase* guide = RunningGuide();
    if (!guide) return nullptr;
    for (auto* panel : guide->GetGameObject().GetComponentsInChildren<UI::Guide::NewbieGuideHighlighter>()) {
        if (panel->GetGameObject().ActiveInHierarchy() && panel->btnFinish.Get()) return panel;
    }
    return nullptr;
}
}  // namespace

// The guide's steps alternate between highlighted targets and a panel, so the three calls must
// keep this order. A guide that is already done, by its count in the inventory, answers true at
// once.
bool StoryPlayer::PlayScheduleGuide() {
    if (game.Count(kScheduleGuide) > 0) return true;
    if (!TapGuideTarget()) return false;  // the app's icon
    if (!TapGuidePanel()) return false;   // the battery panel's 知道了
    if (!TapGuideTarget()) return false;  // S1's go-to
    // Both conditions are needed: the guide can be counted while it is still running, and its mask
    // would then block the next taps.
    return game.RunUntil([this] { return game.Count(kScheduleGuide) > 0 && !RunningGuide(); }, 120);
}

bool StoryPlayer::TapGuidePanel() {
    if (!game.RunUntil([] { return ShownPanel() != nullptr; }, 300)) return false;
    game.Seconds(1);  // its fades: the finish button answers after them
    // The app's entrance may still hold the screen: a player taps again.
    Engine::Testing::PointerDriver pointer;
    for (int i = 0; i < 6; ++i) {
        // Looked up again before each tap. No panel means the last tap worked; six taps half a
        // second apart allow about three seconds.
        UI::Guide::NewbieGuideHighlighter* panel = ShownPanel();
        if (!panel) return true;
        pointer.Tap(panel->btnFinish.Get()->GetGameObject());
        game.Seconds(0.5);
    }
    return ShownPanel() == nullptr;
}

// Takes a new player from the first scene through the schedule guide back to where neither the
// messenger nor the schedule app is open.
bool StoryPlayer::PlayNewbieStart() {
    if (!PlayNewbieSchedule()) return false;
    // With the guide done earlier, nothing is closed here, so screens that are open stay open.
    if (game.Count(kScheduleGuide) > 0) return true;
    if (!PlayScheduleGuide()) return false;
    MessengerDriver messenger(game);
    const auto open = [] {
        const auto apps = Engine::SceneManager::Current().FindObjectsOfType<UI::VornChat::UIVornChat>();
        return std::any_of(apps.begin(), apps.end(), [](auto* app) { return app->IsActiveAndEnabled(); });
    };
    // The guide's last tap leads into the messenger, which gets two seconds to appear before it
    // can be closed.
    if (!game.RunUntil(open, 120)) return false;
    game.Seconds(1);  // its entrance
    if (!messenger.CloseMessenger()) return false;
    // Under it the schedule app the guide opened: its 返回.
    auto* app = Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>();
    Engine::GameObject* close = app ? app->GetGameObject().FindInTree("Close") : nullptr;
    if (!close) return false;
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(*close);
    game.Seconds(1);
    // Searched for again rather than reusing the earlier pointer, since the closed app may be
    // destroyed or merely inactive; either counts as closed.
    app = Engine::FindObjectOfType<UI::Schedule::UIScheduleApp>();
    return !app || !app->GetGameObject().ActiveInHierarchy();
}

// Taps away the gain pop-ups one after another and answers how many rounds it took. It ends once
// 60 frames pass without one, so a call with none open costs about a second and answers 0; eight
// rounds are the limit.
int StoryPlayer::CloseGainPopUps() {
    const auto popUp = [] {
        for (auto* dialog : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) return dialog;
        }
        return static_cast<UI::UICommonAcquireItem*>(nullptr);
    };
    Engine::Testing::PointerDriver pointer;
    int closed = 0;
    // Each comes after the one before has hidden.
    for (int i = 0; i < 8 && game.RunUntil([&] { return popUp() != nullptr; }, 60); ++i, ++closed) {
        game.Frames(15);  // its entrance
        // Looked up again after the entrance, because the pop-up may have gone during those
        // frames.
        if (auto* shown = popUp()) pointer.Tap(shown->btnHideDefault.Get()->GetGameObject());
        // Waiting for it to go keeps the next round from taking the same pop-up for a new one.
        game.RunUntil([&] { return popUp() == nullptr; }, 60);
    }
    return closed;
}

bool StoryPlayer::ClaimGiftPack() {
    UI::Guide::UINewbieGiftPack* pack = nullptr;
    const auto shown = [&pack] {
        // Reset on each call, so `pack` is either active now or null; the lambda serves both as
        // the wait's condition and as a refresh of the pointer.
        pack = nullptr;
        for (auto* p : Engine::SceneManager::Current().FindObjectsOfType<UI::Guide::UINewbieGiftPack>()) {
            if (p->IsActiveAndEnabled()) pack = p;
        }
        return pack != nullptr;
    };
    if (!game.RunUntil(shown, 300)) return false;
    game.Frames(15);  // its entrance
    // Refreshes `pack` after the entrance, so the path lookup below does not use an outdated
    // pointer.
    if (!shown()) return false;
    Engine::GameObject* claim = pack->GetGameObject().FindByPath("Card/Claim");
    if (!claim) return false;
    Engine::Testing::PointerDriver pointer;
    pointer.Tap(*claim);
    // The claim counts as made once no pack is active, which must happen within a second of the
    // tap.
    return game.RunUntil([&] { return !shown(); }, 60);
}

}  // namespace Brevant::Installers::Testing
