/*
 * Works the messenger's chats and timeline in a running game: finds the shown dialogs by type,
 * taps them and runs the game on until the result can be read. The app and, in OpenChatRoom, a
 * room are opened through their launchers, the rest mostly by taps. A timeline step needs the
 * post's card or its clue pop-up on screen, and a chat step needs an open room, which the methods
 * look up again at each call. Whether a clue counts as found is read from the key-value store by
 * its id, not from what the screen shows. Where a guide leads, StoryPlayer follows its panels and
 * targets in their fixed order.
 */
#include "startup/testing/MessengerDriver.h"

#include <any>

#include "ui/clue/IllustrationUnlock.h"

#include "definitions/configs/TimelineConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemGetter.h"
#include "logic/chat/ChatMessage.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/chat/ItemAnonymousChat.h"
#include "logic/chat/ItemRoomChat.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/timeline/ItemTimeline.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/guides/GuideNames.h"
#include "ui/guides/HighlightMask.h"
#include "ui/guides/NewbieGuideFindClues.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/shell/UIAppLauncher.h"
#include "ui/shell/UIDialogLauncher.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatList.h"
#include "ui/vornchat/ChatRoom.h"
#include "ui/vornchat/RoomChatScreens.h"
#include "ui/vornchat/Timeline.h"
#include "ui/vornchat/TimelineChoices.h"
#include "ui/vornchat/TimelineList.h"
#include "ui/vornchat/TimelineReplies.h"
#include "ui/vornchat/VornChatApp.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers::Testing {

namespace VC = UI::VornChat::Chat;

namespace {
// A guide that exists but does not run leaves the screen free, so both are asked.
bool ReplyGuideRunning() {
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideTimelineReply>();
    return guide && guide->Running();
}

// Takes the first one that is active and enabled. A dialog kept hidden for later therefore counts
// as not shown, which the closing checks below rely on.
template <class T>
T* ShownOf() {
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}
}  // namespace

bool MessengerDriver::OpenMessenger() {
    auto* apps = Engine::FindObjectOfType<UI::AppLauncher::UIAppLauncher>();
    if (!apps) return false;
    // Launched directly and not by a tap on an icon, so nothing lying over the desktop can take
    // the tap.
    apps->Launch(kMessengerApp);
    game_.Seconds(0.5);
    return ShownOf<UI::VornChat::UIVornChat>() != nullptr;
}

bool MessengerDriver::OpenTimeline() {
    auto* app = ShownOf<UI::VornChat::UIVornChat>();
    // If the app is not shown it is opened and then looked up again, because the pointer taken
    // before the opening is still null.
    if (!app && (!OpenMessenger() || !(app = ShownOf<UI::VornChat::UIVornChat>()))) return false;
    auto* tab = app->toggleTimeline.Get();
    if (!tab) return false;
    pointer_.Tap(tab->GetGameObject());
    game_.Seconds(0.5);
    return ShownOf<UI::VornChat::Timeline::UITimelineList>() != nullptr;
}

// Null covers three cases: the list is not shown, no card holds the post, or the card that does is
// inactive.
UI::VornChat::Timeline::UITimeline* MessengerDriver::PostCard(std::int32_t postId) const {
    auto* list = ShownOf<UI::VornChat::Timeline::UITimelineList>();
    if (!list) return nullptr;
    for (auto* card : list->GetGameObject().GetComponentsInChildren<UI::VornChat::Timeline::UITimeline>()) {
        if (card->IsActiveAndEnabled() && card->Post() && card->Post()->ItemId() == postId) return card;
    }
    return nullptr;
}

std::vector<std::int32_t> MessengerDriver::PostReplies(std::int32_t postId) const {
    std::vector<std::int32_t> ids;
    UI::VornChat::Timeline::UITimeline* card = PostCard(postId);
    Engine::GameObject* root = card ? card->trsReplyRoot.Get() : nullptr;
    // The test of root stands in the loop condition, so a missing card gives an empty list. An
    // empty answer thus does not prove that the post has no replies.
    for (std::size_t i = 0; root && i < root->ChildCount(); ++i) {
        Engine::GameObject& child = root->GetChild(i);
        // Asks for the child's own switch and not for the whole hierarchy, so a reply below a
        // hidden parent is still listed. Children that are switched off or have no config are left
        // out, and the ids keep the order of the children.
        const auto* view = child.ActiveSelf() ? child.GetComponent<UI::VornChat::Timeline::Reply::UITimelineReply>() : nullptr;
        if (view && view->Config()) ids.push_back(view->Config()->Id);
    }
    return ids;
}

// Flips the like and does not set it: called twice, it first likes the post and then takes the
// like back.
bool MessengerDriver::ToggleLike(std::int32_t postId) {
    UI::VornChat::Timeline::UITimeline* card = PostCard(postId);
    Engine::Toggle* toggle = card ? card->toggleLike.Get() : nullptr;
    if (!toggle || !toggle->GetGameObject().ActiveInHierarchy()) return false;
    if (ReplyGuideRunning()) {
        // The reply guide holds the timeline: followed to the reply pop-up, which is closed
        // without a choice, so the reply stays due.
        StoryPlayer story(game_);
        if (!story.TapGuidePanel() || !story.TapGuideTarget()) return false;
        game_.Seconds(1, 1.0 / 60);
        // The reply pop-up may fail to show. The like is then tried all the same, and the
        // comparison at the end decides.
        if (auto* pop = ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>()) {
            if (auto* dialog = pop->GetGameObject().GetComponent<TK::GameBase::UiDialog>()) dialog->Hide(std::any());
        }
        game_.Seconds(1);
    }
    // Read after the guide's part and just before the tap, so that the change seen below comes
    // from this tap. False to true and true to false both count as success.
    const bool liked = card->Post()->PlayerLike;
    pointer_.Tap(toggle->GetGameObject());
    game_.Frames(2);
    return card->Post()->PlayerLike != liked;
}

bool MessengerDriver::ReplyToPost(std::int32_t postId, const std::string& optionText) {
    UI::VornChat::Timeline::UITimeline* card = PostCard(postId);
    // A post that cannot be answered now has its reply button hidden or missing, and the call
    // fails before anything is tapped.
    if (!card || !card->btnReply.Get() || !card->btnReply.Get()->GetGameObject().ActiveInHierarchy()) return false;
    if (ReplyGuideRunning()) {
        // The first reply is led by its guide: its panel's 知道了, then the button through the
        // guide's hole.
        StoryPlayer story(game_);
        if (!story.TapGuidePanel() || !story.TapGuideTarget()) return false;
    } else {
        pointer_.Tap(card->btnReply.Get()->GetGameObject());
    }
    return AnswerShownReply(optionText);
}

// Needs the reply pop-up to be on its way already, since it gives it one second and then looks
// once.
bool MessengerDriver::AnswerShownReply(const std::string& optionText) {
    game_.Seconds(1, 1.0 / 60);  // shown, the options expanded
    auto* pop = ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>();
    if (!pop) return false;
    for (auto* option : pop->GetGameObject().GetComponentsInChildren<UI::VornChat::Timeline::Reply::UITimelineReplyOption>()) {
        const Engine::Text* label = option->txtOption.Get();
        // The label has to equal the wanted text exactly; options that are hidden or have no label
        // are skipped.
        if (!option->IsActiveAndEnabled() || !label || label->GetText() != optionText) continue;
        pointer_.Tap(option->GetGameObject());
        game_.Seconds(1);
        // Success is judged by the pop-up closing, not by the reply appearing below the post.
        // PostReplies can tell that.
        return ShownOf<UI::VornChat::Timeline::Reply::UITimelineReplyChoice>() == nullptr;
    }
    return false;
}

// Finds one text clue in the pop-up of the given post and expects the pop-up to close afterwards.
// With further clues still open, FindPostClues is the call that works through them all.
bool MessengerDriver::FindPostClue(std::int32_t postId, std::int64_t clueId, double seconds) {
    UI::VornChat::Timeline::UIFindCluesInTimeline* pop = nullptr;
    const bool shown = game_.RunUntil(
        [&] {
            // Set anew at each look, so after a successful wait it points to the dialog seen last.
            // The limit is counted in frames: 3 s become 180.
            pop = ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>();
            return pop && pop->Post() && pop->Post()->ItemId() == postId;
        },
        static_cast<int>(seconds * 60));
    if (!shown) return false;
    game_.Seconds(0.5, 1.0 / 60);
    for (auto* widget : pop->GetGameObject().GetComponentsInChildren<UI::Clue::UITextClue>()) {
        const Config::TextClue* clue = widget->TextClue();
        // Both checks protect the lines below: front() needs at least one entry, and
        // CharacterPoint reads highlightText without a test of its own.
        if (!clue || clue->Id != clueId || clue->Indices.empty() || !widget->highlightText.Get()) continue;
        const auto& word = clue->Indices.front();
        // Aims at the last character of the word. With an offset of 2, a start of 5 and a length
        // of 3 that is index 2 + 5 + 3 - 1 = 9.
        pointer_.TapAt(CharacterPoint(*widget, widget->OffsetIndex() + word.Start + word.Length - 1));
        game_.Seconds(1.25, 1.0 / 60);
        // An id that was never stored reads as false, so a tap beside the word ends the call here.
        if (!game_.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>().Get(clueId, false)) return false;
        // The closing tip's hide closes the pop-up.
        return game_.RunUntil([] { return ShownOf<UI::VornChat::Timeline::UIFindCluesInTimeline>() == nullptr; }, 60 * 12);
    }
    return false;
}

namespace {
// The word of a text clue: the middle of its last character.
bool TapWord(Engine::Testing::PointerDriver& pointer, UI::Clue::UITextClue& widget) {
    const Config::TextClue* clue = widget.TextClue();
    // An empty index list would make front() undefined, and CharacterPoint needs highlightText, so
    // both are tested before the tap.
    if (!clue || clue->Indices.empty() || !widget.highlightText.Get()) return false;
    const auto& word = clue->Indices.front();
    pointer.TapAt(MessengerDriver::CharacterPoint(widget, widget.OffsetIndex() + word.Start + word.Length - 1));
    return true;
}
}  // namespace

// Finds the clues of the post that are still open: first those the guide leads to, if it runs,
// then the rest from the post's config. Clues already stored as found are skipped, so a
// half-finished post can be taken up again. The first failure ends the call with the pop-up left
// as it is.
bool MessengerDriver::FindPostClues(std::int32_t postId, double seconds) {
    using UI::VornChat::Timeline::UIFindCluesInTimeline;
    UIFindCluesInTimeline* pop = nullptr;
    // More than a question: each call also refreshes pop, which becomes null as soon as the pop-up
    // is gone. The code below relies on this.
    const auto shown = [&] {
        pop = ShownOf<UIFindCluesInTimeline>();
        return pop && pop->Post() && pop->Post()->ItemId() == postId;
    };
    if (!game_.RunUntil(shown, static_cast<int>(seconds * 60))) return false;
    game_.Seconds(0.5, 1.0 / 60);
    auto& store = game_.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>();
    // The store is written some time after the tap, so the flag gets up to 120 frames, 2 s, to
    // turn true.
    const auto found = [&](std::int64_t id) { return game_.RunUntil([&] { return store.Get(id, false); }, 120); };
    const auto widgetOf = [&](std::int64_t id) -> UI::Clue::UITextClue* {
        // Refreshes pop before its children are searched, so no widget is taken from a pop-up that
        // has closed meanwhile.
        if (!shown()) return nullptr;
        for (auto* widget : pop->GetGameObject().GetComponentsInChildren<UI::Clue::UITextClue>())
            if (widget->TextClue() && widget->TextClue()->Id == id) return widget;
        return nullptr;
    };
    auto* guide = Engine::FindObjectOfType<UI::Guide::NewbieGuideFindClues>();
    if (guide && guide->Running()) {
        // The guide is destroyed at its end: looked at through a handle from then on.
        const Engine::Ref<UI::Guide::NewbieGuideFindClues> running(guide);
        StoryPlayer story(game_);
        if (!store.Get(guide->imageClueId, false)) {
            // Its panel, the picture in its hole, the panel after the tips.
            if (!story.TapGuidePanel() || !story.TapGuideTarget() || !found(guide->imageClueId) || !story.TapGuidePanel())
                return false;
        }
        if (!store.Get(guide->textClueId, false)) {
            const std::string name = std::to_string(guide->textClueId);
            // Waits up to 8 s until the guide holds the object named after this clue's id and its
            // mask shows. The name tells this stage from an earlier one that held another target.
            const bool held = game_.RunUntil(
                [&] {
                    const Engine::GameObject* target = guide->BlockedTarget();
                    return target && target->GetName() == name && guide->Mask() && guide->Mask()->Shown();
                },
                60 * 8);
            game_.Seconds(0.5, 1.0 / 60);  // the mask's fade
            UI::Clue::UITextClue* words = held ? widgetOf(guide->textClueId) : nullptr;
            // TapWord aims at the word itself inside the widget. The clue has to be stored before
            // the guide's next panel is tapped.
            if (!words || !TapWord(pointer_, *words) || !found(guide->textClueId) || !story.TapGuidePanel()) return false;
        }
        // The hint button in its hole: its dialog is cancelled, the last clue is found by a tap.
        if (!story.TapGuideTarget(8)) return false;
        TK::GameBase::UiDialog* hint = nullptr;
        // Two things must come true: the hint dialog shows and the guide has ended. A guide that
        // is already destroyed gives null through the handle and counts as ended.
        const bool asked = game_.RunUntil(
            [&] {
                hint = ShownOf<UI::Clue::UIConfirmToAcquireClueHintByCoin>();
                return hint && (!running.Get() || !running.Get()->Running());
            },
            120);
        if (!asked || !hint->btnHideDefault.Get()) return false;
        game_.Seconds(0.5, 1.0 / 60);
        pointer_.Tap(hint->btnHideDefault.Get()->GetGameObject());
        // The search goes on once the dialog is gone, as it would otherwise take the taps meant
        // for the clues.
        if (!game_.RunUntil([] { return ShownOf<UI::Clue::UIConfirmToAcquireClueHintByCoin>() == nullptr; }, 120)) return false;
        game_.Seconds(0.5, 1.0 / 60);
    }
    // The last look may have left pop null, so it is tested before the config is read, and shown()
    // then looks once more.
    const Config::TimelineConfig* config = pop && pop->Post() ? pop->Post()->Config() : nullptr;
    if (!config || !shown()) return false;
    for (const auto& clue : config->Clues) {
        // Empty entries, entries not marked as a clue and clues already found need no tap.
        if (!clue || !clue->IsClue || store.Get(clue->Id, false)) continue;
        if (dynamic_cast<const Config::ImageClue*>(clue.get())) {
            // The object of an image clue is named after its id, and the picture to tap lies
            // somewhere below it. If either is missing, the call fails.
            Engine::GameObject* object = pop->GetGameObject().FindInTree(std::to_string(clue->Id));
            Engine::GameObject* picture = object ? object->FindInTree(UI::Guide::Names::ImageClue) : nullptr;
            if (!picture) return false;
            pointer_.Tap(*picture);
        } else {
            // Whatever is not an image clue is handled as text, and without a widget carrying its
            // id the call fails.
            UI::Clue::UITextClue* words = widgetOf(clue->Id);
            if (!words || !TapWord(pointer_, *words)) return false;
        }
        // Each clue must be stored before the next is tapped, so a missed tap is noticed at the
        // clue it belongs to.
        if (!found(clue->Id)) return false;
        game_.Seconds(0.5, 1.0 / 60);
    }
    // The closing tip's hide closes the pop-up.
    return game_.RunUntil([] { return ShownOf<UIFindCluesInTimeline>() == nullptr; }, 60 * 12);
}

int MessengerDriver::ConfirmPopUps() {
    int confirmed = 0;
    // The counter rises after a tap, so leaving the loop early gives the number of taps made: with
    // two pop-ups, the third round finds nothing and the answer is 2. Eight is the limit, so an
    // answer of 8 may mean that more are waiting.
    for (; confirmed < 8; ++confirmed) {
        TK::GameBase::UiDialog* shown = nullptr;
        for (auto* dialog : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) shown = dialog;
        }
        // A new illustration's notice comes in the same queue.
        for (auto* dialog : Engine::SceneManager::Current().FindObjectsOfType<UI::Clue::UIUnlockIllustration>()) {
            // The test of shown lets the acquire pop-ups go first; a notice is taken when none of
            // them is there.
            if (!shown && dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) shown = dialog;
        }
        if (!shown) break;
        pointer_.Tap(shown->btnHideDefault.Get()->GetGameObject());
        game_.Seconds(1);
    }
    return confirmed;
}

bool MessengerDriver::CloseMessenger() {
    auto* app = ShownOf<UI::VornChat::UIVornChat>();
    if (!app || !app->btnQuit.Get()) return false;
    pointer_.Tap(app->btnQuit.Get()->GetGameObject());
    game_.Seconds(0.5);
    return ShownOf<UI::VornChat::UIVornChat>() == nullptr;
}

// Finds the row among the active ones. A contact whose row is not built or is switched off gives
// null, just like an unknown contact.
VC::UIChatHistoryListItem* MessengerDriver::Row(std::int32_t contactId) const {
    for (auto* row : Engine::SceneManager::Current().FindObjectsOfType<VC::UIChatHistoryListItem>()) {
        if (row->IsActiveAndEnabled() && row->ContactId() == contactId) return row;
    }
    return nullptr;
}

bool MessengerDriver::TapRow(std::int32_t contactId) {
    VC::UIChatHistoryListItem* row = Row(contactId);
    if (!row) return false;
    pointer_.Tap(row->GetGameObject());
    game_.Seconds(0.5);
    // Tells that a room shows, without checking whose room it is.
    return Room() != nullptr;
}

// Rooms come in two classes without a common lookup here, so the ordinary one is tried first and
// then the special one. The game object is returned because the callers search below it for what
// they need.
Engine::GameObject* MessengerDriver::Room() const {
    if (auto* room = ShownOf<VC::UIChatRoom>()) return &room->GetGameObject();
    if (auto* room = ShownOf<VC::UISpecialChatRoom>()) return &room->GetGameObject();
    return nullptr;
}

// Opens a room without going through the chat list. The dialog name must fit the kind of chat, as
// the two are passed on without being compared.
bool MessengerDriver::OpenChatRoom(const std::string& dialogName, std::int32_t chatId) {
    auto* launcher = Engine::FindObjectOfType<UI::DialogLauncher::UIDialogLauncher>();
    auto* chat = game_.Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::VornChat::Chat::ChatSessionBase>(chatId);
    if (!launcher || !chat) return false;
    std::any argument;
    // A std::any gives its value back only under the exact type it was stored with, so the pointer
    // is stored as the derived type and not as ChatSessionBase. A chat of neither kind leaves the
    // argument empty, and the dialog is launched all the same.
    if (auto* special = dynamic_cast<BusinessLogic::VornChat::SpecialChat::ItemSpecialChat*>(chat)) argument = special;
    if (auto* anonymous = dynamic_cast<BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat*>(chat)) argument = anonymous;
    launcher->Prepare(Defined::UiDialogType(dialogName)).SetArguments({argument}).Launch();
    game_.Seconds(0.5);
    return Room() != nullptr;
}

VC::Choice::UIChatChoice* MessengerDriver::Choice() const {
    Engine::GameObject* room = Room();
    return room ? room->GetComponentInChildren<VC::Choice::UIChatChoice>() : nullptr;
}

// No room and no choice both give an empty string, so the state can be compared without a null
// test.
std::string MessengerDriver::ChoiceState() const {
    VC::Choice::UIChatChoice* choice = Choice();
    return choice ? choice->CurrentState() : std::string();
}

// Searches all loaded scenes and not just the open room. The first active option with exactly this
// text is taken.
Engine::GameObject* MessengerDriver::Option(const std::string& text) {
    for (auto* option : Engine::SceneManager::Current().FindObjectsOfType<VC::Choice::UIChatOption>()) {
        const Engine::Text* label = option->txtOption.Get();
        if (option->IsActiveAndEnabled() && label && label->GetText() == text) return &option->GetGameObject();
    }
    return nullptr;
}

bool MessengerDriver::Choose(const std::string& optionText, double seconds) {
    // Looks every quarter of a second, both ends included: with 1 s there are five looks, at 0,
    // 0.25, 0.5, 0.75 and 1. The frames spent on unfolding are not counted in t.
    for (double t = 0; t <= seconds; t += 0.25) {
        const std::string state = ChoiceState();
        if (state == VC::Choice::UIChatChoice::kFolded) {
            // Room() is used without a test because the state was just read from a choice inside
            // it.
            auto* folded = Room()->GetComponentInChildren<VC::Choice::UIChatChoiceFolded>();
            if (!folded || !folded->btnShowOptions.Get()) return false;
            pointer_.Tap(folded->btnShowOptions.Get()->GetGameObject());
            // Gives the options time to unfold, so they can be found in this same round.
            game_.Frames(20);
        }
        if (Engine::GameObject* option = Option(optionText)) {
            pointer_.Tap(*option);
            game_.Frames(2);
            return true;
        }
        game_.Seconds(0.25);
    }
    return false;
}

// Gives the room half a second and then up to eight quarters more, 2.5 s in all, before it is
// judged as still open.
bool MessengerDriver::CloseRoom() {
    Engine::GameObject* room = Room();
    auto* dialog = room ? room->GetComponent<TK::GameBase::UiDialog>() : nullptr;
    if (!dialog || !dialog->btnHideDefault.Get()) return false;
    pointer_.Tap(dialog->btnHideDefault.Get()->GetGameObject());
    game_.Seconds(0.5);
    // A room without its own animation fades out with its dialog manager's exit.
    for (int i = 0; i < 8 && Room(); ++i) game_.Seconds(0.25);
    return Room() == nullptr;
}

// Gives the middle of one character as a point for the pointer. It reads the layout the text has
// cached, so the text must have been laid out, and highlightText must be set. With lines starting
// at 0, 12 and 25, index 14 lies on the second line.
Engine::Vector2 MessengerDriver::CharacterPoint(UI::Clue::UITextClue& widget, int index) {
    Engine::Text& text = *widget.highlightText.Get()->TextComponent();
    const auto& chars = text.CachedTextGenerator().characters();
    const auto& lines = text.CachedTextGenerator().lines();
    // An index outside the laid-out characters, or a text without lines, gives a default point in
    // place of a read past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= chars.size() || lines.empty()) return {};
    // The line holding the character: the last one starting at or before it.
    std::size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].startCharIdx <= index) ++line;
    const float ppu = text.PixelsPerUnit();
    const auto& c = chars[static_cast<std::size_t>(index)];
    // The generator measures in pixels and the transform in units, hence the division. With a
    // cursor at 40, a width of 20 and a ppu of 2, x is 50 / 2 = 25. With topY -10 and a height of
    // 30, y is -25 / 2 = -12.5, half a line below the top.
    const Engine::Vector3 local{(c.cursorPos.x + c.charWidth / 2) / ppu, (lines[line].topY - lines[line].height / 2) / ppu, 0};
    // The local point is turned into a world point, so the position and scale of the text object
    // and its parents are taken in.
    const Engine::Vector3 world = text.GetGameObject().GetTransform().TransformPoint(local);
    return {world.x, world.y};
}

// Does for a chat room what FindPostClue does for a post, but waits for no pop-up. The first
// fitting widget decides: if its tap does not store the clue, no other is tried.
bool MessengerDriver::FindClueWord(std::int64_t clueId) {
    Engine::GameObject* room = Room();
    if (!room) return false;
    for (auto* widget : room->GetComponentsInChildren<UI::Clue::UITextClue>()) {
        const Config::TextClue* clue = widget->TextClue();
        if (!clue || clue->Id != clueId || clue->Indices.empty() || !widget->highlightText.Get()) continue;
        const auto& word = clue->Indices.front();
        pointer_.TapAt(CharacterPoint(*widget, word.Start + word.Length - 1));
        game_.Seconds(1.25, 1.0 / 60);
        return game_.Resolve<BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>>().Get(clueId, false);
    }
    return false;
}

bool MessengerDriver::Pull() {
    Engine::GameObject* room = Room();
    auto* window = room ? room->GetComponentInChildren<VC::UIChatWindow>() : nullptr;
    VC::UIChatListView* list = window ? window->listView.Get() : nullptr;
    // A room without a UIChatWindow has no list to drag here and gives false, even though Shown
    // can read its messages.
    if (!list) return false;
    // Counted before the drag, as success means that more messages are there afterwards. When
    // nothing further is loaded, the answer is false although the drag was made.
    const std::size_t before = Shown().size();
    const Engine::GameObject& target = list->GetGameObject();
    pointer_.Drag(target, Engine::Vector2{0, 200}, Engine::Vector2{0, -300}, 20);  // downwards: y grows upwards
    game_.Seconds(3);
    return Shown().size() > before;
}

std::vector<std::string> MessengerDriver::Shown() const {
    std::vector<std::string> lines;
    Engine::GameObject* room = Room();
    if (!room) return lines;
    // The ordinary chat window has precedence, and the session window is read when the room has
    // none. An empty list can mean no room, no window or no messages.
    if (auto* window = room->GetComponentInChildren<VC::UIChatWindow>()) {
        for (const auto& m : window->GetChatMessages()) lines.push_back(m->Preview());
    } else if (auto* own = room->GetComponentInChildren<VC::UIChatSessionWindow>()) {
        for (const auto& m : own->Messages()) lines.push_back(m->Preview());
    }
    return lines;
}

}  // namespace Brevant::Installers::Testing
