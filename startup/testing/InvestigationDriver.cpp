/*
 * Finds the investigation screens in the loaded scenes, works them with simulated taps and runs
 * the game on until the outcome can be read from the screens themselves. The static lookups search
 * afresh at each call and answer null when nothing fits; the driver keeps no pointer to a screen
 * between calls. The steps build on one another: the market must show before a card is tapped, the
 * appoint dialog before a contact and its confirm, the progress list before a row's buttons, and
 * the report before it is read and confirmed. Where a guide runs, the tap goes through
 * StoryPlayer, since the guide's mask would swallow a direct one.
 */
#include "startup/testing/InvestigationDriver.h"

#include "logic/contact/ItemContact.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/GameSession.h"
#include "startup/testing/StoryPlayer.h"
#include "ui/guides/NewbieGuideInvestigation.h"
#include "ui/clue/HighlightText.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/investigation/UIInvestigationProgress.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers::Testing {

namespace Inv = UI::Investigation;

namespace {
// A closed dialog may wait, inactive, for its next showing: the shown one of a class.
template <class T>
T* ShownOf() {
    // The first one active in the hierarchy wins. Should two of a class show at once, the order of
    // FindObjectsOfType decides.
    for (T* t : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (t->GetGameObject().ActiveInHierarchy()) return t;
    }
    return nullptr;
}

// Whether a guide of that class runs now: its mask takes every tap outside its hole.
template <class T>
bool Guided() {
    // A guide object that exists without running does not count, so finding one is not enough.
    for (T* guide : Engine::SceneManager::Current().FindObjectsOfType<T>()) {
        if (guide->Running()) return true;
    }
    return false;
}
// Asked anew at each step and never remembered, because the guide can start or end between two
// taps; Confirm even waits for this to turn false.
bool Appointing() { return Guided<UI::Guide::NewbieGuideAppointDetective>(); }
bool ShowingProgress() { return Guided<UI::Guide::NewbieGuideInvestigationProgress>(); }
}  // namespace

// The path starts below the Canvas of a root named SceneContext. The object may be inactive, as no
// check is made here: callers that need it on screen ask Shows or ActiveInHierarchy.
Engine::GameObject* InvestigationDriver::At(std::string_view path) {
    // The start scene may still be there beside the game scene, with a context of the same name.
    for (Engine::Scene* scene : Engine::SceneManager::Current().GetLoadedScenes()) {
        for (Engine::GameObject* root : scene->GetRootGameObjects()) {
            Engine::GameObject* canvas = root->GetName() == "SceneContext" ? root->FindByPath("Canvas") : nullptr;
            // A canvas without the path does not end the search, so a second context in another
            // scene still gets its turn.
            if (Engine::GameObject* found = canvas ? canvas->FindByPath(path) : nullptr) return found;
        }
    }
    return nullptr;
}

bool InvestigationDriver::Shows(std::string_view path) {
    const Engine::GameObject* go = At(path);
    // An object that is switched on below a switched-off parent counts as not shown.
    return go && go->ActiveInHierarchy();
}

// A missing object, an object without a Text component and an empty text all give an empty string;
// ask Shows where the difference matters.
std::string InvestigationDriver::TextAt(std::string_view path) {
    Engine::GameObject* go = At(path);
    const Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// For these four, a dialog that still exists but is inactive counts as none. That is why the
// closing steps can take null as proof that the screen went.
Inv::UIDetectiveMarket* InvestigationDriver::Market() { return ShownOf<Inv::UIDetectiveMarket>(); }
Inv::UIAppointDetective* InvestigationDriver::Appoint() { return ShownOf<Inv::UIAppointDetective>(); }
Inv::UIInvestigationProgressList* InvestigationDriver::List() { return ShownOf<Inv::UIInvestigationProgressList>(); }
Inv::UIInvestigationResult* InvestigationDriver::Result() { return ShownOf<Inv::UIInvestigationResult>(); }

// Goes from the market through its page view to the holder of the page and then to the child named
// Card. Any missing link on the way gives null.
Engine::GameObject* InvestigationDriver::Card(int page) {
    Inv::UIDetectiveMarket* market = Market();
    auto* view = market ? market->pageView.Get() : nullptr;
    auto* holder = view ? view->GetItemViewsHolderIfVisible(page) : nullptr;
    Engine::GameObject* root = holder && holder->Root() ? &holder->Root()->GetGameObject() : nullptr;
    return root ? root->FindByPath("Card") : nullptr;
}

Inv::UIInvestigationProgressListItem* InvestigationDriver::Row(int index) {
    Inv::UIInvestigationProgressList* list = List();
    // Negative indices are turned away before the cast to an unsigned type below. Rows count from
    // 0, so with two rows Row(1) is the last and Row(2) gives null.
    if (!list || index < 0) return nullptr;
    const auto rows = list->Rows();
    return static_cast<std::size_t>(index) < rows.size() ? rows[static_cast<std::size_t>(index)] : nullptr;
}

// Counts the SceneContext roots over all loaded scenes and waits for exactly one. Two mean that
// the earlier scene is still there, and none keeps it waiting as well. The 600 frames are 10 s at
// 60 frames a second.
bool InvestigationDriver::WaitForGameScene() {
    const auto contexts = [] {
        int n = 0;
        for (Engine::Scene* scene : Engine::SceneManager::Current().GetLoadedScenes()) {
            for (Engine::GameObject* root : scene->GetRootGameObjects()) n += root->GetName() == "SceneContext";
        }
        return n;
    };
    return game_.RunUntil([&] { return contexts() == 1; }, 600);
}

// Succeeds once the market has finished its own start, not as soon as it shows, so that a card can
// be tapped right after. The wait ends after 240 frames, 4 s.
bool InvestigationDriver::OpenMarket() {
    // Whatever came over the desktop goes first, as the player sends it.
    if (!WaitForGameScene()) return false;
    if (Appointing()) {
        // The icon in the guide's hole once every app has closed.
        if (!StoryPlayer(game_).TapGuideTarget(8)) return false;
    } else {
        // Pop-ups lie over the desktop and would take the tap meant for the icon, so they go
        // before the icon is looked up.
        DismissPopUps();
        Engine::GameObject* icon = At(kIcon);
        if (!icon || !icon->ActiveInHierarchy()) return false;
        pointer_.Tap(*icon);
    }
    // The entrance, then the day's first sweep behind its curtain.
    return game_.RunUntil([] { return Market() && Market()->HasInit(); }, 240);
}

bool InvestigationDriver::CloseMarket() {
    // The gains queued behind a guide come over the market then: sent away first.
    DismissPopUps();
    Engine::GameObject* close = At(std::string(kMarket) + "/SafeArea/Close");
    // The close button may be found below a market that is no longer shown, so the shown market is
    // asked for too.
    if (!Market() || !close) return false;
    pointer_.Tap(*close);
    game_.Seconds(1);
    return Market() == nullptr;
}

// The card has to be in view in both cases. While the guide runs, however, its own target is
// tapped, and the page no longer decides where the tap lands.
bool InvestigationDriver::TapCard(int page) {
    Engine::GameObject* card = Card(page);
    if (!card) return false;
    if (Appointing()) {
        // The guide's hole over the detectives, once the market's sweep is over.
        if (!StoryPlayer(game_).TapGuideTarget(10)) return false;
    } else {
        pointer_.Tap(*card);
    }
    game_.Seconds(0.5);
    return Appoint() != nullptr;
}

bool InvestigationDriver::TapTarget(std::int32_t contactId) {
    Inv::UIAppointDetective* appoint = Appoint();
    if (!appoint) return false;
    for (Inv::UIInvestigationTarget* target : appoint->Targets()) {
        // Portraits without a contact are passed over before their id is read.
        if (!target->Contact() || target->Contact()->ItemId() != contactId) continue;
        // The guide holds its own contact in its hole.
        if (Appointing()) {
            if (!StoryPlayer(game_).TapGuideTarget(5)) return false;
        } else {
            pointer_.Tap(target->GetGameObject());
        }
        game_.Frames(2);
        // The dialog itself is asked for its target, so a tap that was swallowed on the way gives
        // false.
        return appoint->Target() && appoint->Target()->ItemId() == contactId;
    }
    return false;
}

bool InvestigationDriver::Confirm() {
    Engine::GameObject* confirm = At(std::string(kAppoint) + "/Buttons/BtnConfirm");
    if (!Appoint() || !confirm) return false;
    if (Appointing()) {
        // The confirmation explained, then 确认 in the hole; the guide ends with the tap.
        StoryPlayer story(game_);
        // The order is fixed: the panel has to be tapped away before the guide offers its target.
        if (!story.TapGuidePanel() || !story.TapGuideTarget(5)) return false;
        // Waits up to 2 s for the guide to end, so that the steps after this one tap directly
        // again.
        if (!game_.RunUntil([] { return !Appointing(); }, 120)) return false;
    } else {
        pointer_.Tap(*confirm);
    }
    game_.Seconds(1);
    return Appoint() == nullptr;
}

// Stops at the first step that fails and leaves the screens as they stand then; nothing is closed
// again.
bool InvestigationDriver::AppointOn(std::int32_t contactId) {
    return OpenMarket() && TapCard(0) && TapTarget(contactId) && Confirm() && CloseMarket();
}

bool InvestigationDriver::OpenProgress() {
    if (!WaitForGameScene()) return false;
    if (ShowingProgress()) {
        // The result announced: the button explained, then tapped in the guide's hole.
        StoryPlayer story(game_);
        if (!story.TapGuidePanel() || !story.TapGuideTarget(5)) return false;
        game_.Seconds(0.5);
        return List() != nullptr;
    }
    DismissPopUps();
    Engine::GameObject* button = At(kButton);
    if (!button || !button->ActiveInHierarchy()) return false;
    pointer_.Tap(*button);
    game_.Seconds(0.5);
    return List() != nullptr;
}

bool InvestigationDriver::CloseProgress() {
    Engine::GameObject* close = At(std::string(kList) + "/Close");
    if (!List() || !close) return false;
    pointer_.Tap(*close);
    // The layer's curtain takes taps until it has faded out.
    return game_.RunUntil([] { return List() == nullptr && !Shows("UiManagerDefault/DialogRoot/Curtain"); }, 120);
}

// True means that the button was tapped. What it did to the investigation is for the caller to
// check.
bool InvestigationDriver::Accelerate(int index) {
    Inv::UIInvestigationProgressListItem* row = Row(index);
    Engine::GameObject* vip = row ? row->goVip.Get() : nullptr;
    Engine::GameObject* button = vip ? vip->FindByPath("Accelerate") : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    pointer_.Tap(*button);
    game_.Frames(2);
    return true;
}

bool InvestigationDriver::Download(int index) {
    Inv::UIInvestigationProgressListItem* row = Row(index);
    Engine::GameObject* concluded = row ? row->goConcluded.Get() : nullptr;
    Engine::GameObject* button = concluded ? concluded->FindByPath("Download") : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    if (ShowingProgress()) {
        // The guide's last hole: the first row's download; the guide ends with the tap.
        if (!StoryPlayer(game_).TapGuideTarget(8)) return false;
    } else {
        pointer_.Tap(*button);
    }
    // "数据加载中..." for 2 s, then the report's first bubble.
    return game_.RunUntil(
        [] {
            Inv::UIInvestigationResult* result = Result();
            // Either outcome ends the wait. A result dialog without bubbles is not enough, since
            // Report would still come back empty.
            return Shows(kNoLead) || (result && result->chat.Get() && !result->chat.Get()->Cells().empty());
        },
        240);
}

// Unlike Download this accepts no no-lead dialog, and it gives the report just 60 frames, one
// second, to show its first bubble.
bool InvestigationDriver::Review(int index) {
    Inv::UIInvestigationProgressListItem* row = Row(index);
    Engine::GameObject* review = row ? row->goReview.Get() : nullptr;
    Engine::GameObject* button = review ? review->FindByPath("ReviewButton") : nullptr;
    if (!button || !button->ActiveInHierarchy()) return false;
    pointer_.Tap(*button);
    return game_.RunUntil(
        [] {
            Inv::UIInvestigationResult* result = Result();
            return result && result->chat.Get() && !result->chat.Get()->Cells().empty();
        },
        60);
}

void InvestigationDriver::TapReport() {
    if (Engine::GameObject* catcher = At(std::string(kResult) + "/SafeArea/TapCatcher")) pointer_.Tap(*catcher);
    game_.Frames(3);
}

bool InvestigationDriver::ReadReport(int taps) {
    const std::string end = std::string(kResult) + "/SafeArea/End";
    // Ends when the taps are used up, the report is gone or the end panel shows. With 24 taps of
    // half a second and three frames each, that is about 13 s at most. With 0 taps it merely tells
    // whether the panel shows already.
    for (int i = 0; i < taps && Result() && !Shows(end); ++i) {
        TapReport();
        game_.Seconds(0.5);
    }
    return Shows(end);
}

std::vector<std::string> InvestigationDriver::Report() {
    std::vector<std::string> lines;
    Inv::UIInvestigationResult* result = Result();
    Inv::UIInvestigationResultChat* chat = result ? result->chat.Get() : nullptr;
    if (!chat) return lines;
    for (const auto& ref : chat->Cells()) {
        Inv::UIInvestigationResultCell* cell = ref.Get();
        // A cell that is gone is a null pointer here; each dynamic_cast of it gives null, so it
        // adds no line. Cells of other kinds are passed over in the same way.
        if (auto* think = dynamic_cast<Inv::UIInvestigationResultChatThink*>(cell)) {
            lines.push_back("Think: " + (think->txtContent.Get() ? think->txtContent.Get()->GetText() : ""));
        } else if (auto* say = dynamic_cast<Inv::UIInvestigationResultChatSay*>(cell)) {
            const Engine::Text* name = say->txtDetectiveName.Get();
            lines.push_back("Say " + (name ? name->GetText() : "") + ": " +
                            (say->txtContent.Get() ? say->txtContent.Get()->GetText() : ""));
        } else if (auto* clue = dynamic_cast<Inv::UIInvestigationResultChatTextClue*>(cell)) {
            const auto* highlight = clue->highlightText.Get();
            // A clue shown as "abc" with two highlighted ranges becomes "TextClue: abc [2]".
            lines.push_back("TextClue: " + clue->Shown() + " [" +
                            std::to_string(highlight ? highlight->HighlightRanges().size() : 0) + "]");
        } else if (auto* image = dynamic_cast<Inv::UIInvestigationResultChatImageClue*>(cell)) {
            lines.push_back("ImageClue: " + image->Content());
        }
    }
    return lines;
}

void InvestigationDriver::DismissPopUps() {
    // The limit of eight keeps a pop-up that will not close from holding the run forever.
    for (int i = 0; i < 8; ++i) {
        UI::UICommonAcquireItem* popUp = nullptr;
        for (auto* dialog : Engine::SceneManager::Current().FindObjectsOfType<UI::UICommonAcquireItem>()) {
            if (dialog->IsActiveAndEnabled() && dialog->btnHideDefault.Get()) popUp = dialog;
        }
        if (!popUp) return;
        // One tap a round, then a new search: closing one pop-up may bring up the next in the
        // queue.
        pointer_.Tap(popUp->btnHideDefault.Get()->GetGameObject());
        game_.Seconds(1);
    }
}

bool InvestigationDriver::ConfirmReport() {
    Engine::GameObject* confirm = At(std::string(kResult) + "/SafeArea/End/BtnConfirm");
    if (!confirm || !confirm->ActiveInHierarchy()) return false;
    pointer_.Tap(*confirm);
    game_.Seconds(1);
    // The pop-ups go first, and then the report is asked for.
    DismissPopUps();
    return Result() == nullptr;
}

// True tells that the button was tapped; whether the dialog went is not looked at.
bool InvestigationDriver::ConfirmNoLead() {
    Engine::GameObject* confirm = At(std::string(kNoLead) + "/BtnConfirm");
    if (!confirm || !confirm->ActiveInHierarchy()) return false;
    pointer_.Tap(*confirm);
    game_.Frames(2);
    return true;
}

bool InvestigationDriver::TipShows(const std::string& text, double seconds) {
    // Looks about every tenth of a second, and at least once even when seconds is 0. A tip that
    // comes and goes between two looks is missed.
    for (double t = 0; t <= seconds; t += 0.1) {
        for (const char* layer : {"UiManagerTips", "UiManagerTipsImmediate"}) {
            Engine::GameObject* tips = At(layer);
            if (!tips) continue;
            for (auto* label : tips->GetComponentsInChildren<Engine::Text>()) {
                // The whole text has to match, not a part of it.
                if (label->GetGameObject().ActiveInHierarchy() && label->GetText() == text) return true;
            }
        }
        game_.Seconds(0.1);
    }
    return false;
}

}  // namespace Brevant::Installers::Testing
