#pragma once

// Plays the investigation's real screens in an open game (GameSession, headless with its game
// scene) as a player does, every step a tap through the real input: the detective app from its
// desktop icon, a card, a contact's portrait and the confirm button of the appoint dialog, the
// desktop progress button, a row's accelerate, download and review buttons, the report's tap
// catcher and end panel, the no-lead dialog's confirm and the pop-ups' buttons. Each call
// answers whether it could be done; what happens is what the screens do. Where the appoint or the
// progress guide runs, each step taps what the guide holds in its hole (its panels first).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/events/testing/PointerDriver.h"

namespace Engine {
class GameObject;
}
namespace Brevant::UI::Investigation {
class UIAppointDetective;
class UIDetectiveMarket;
class UIInvestigationProgressList;
class UIInvestigationProgressListItem;
class UIInvestigationResult;
}  // namespace Brevant::UI::Investigation

namespace Brevant::Installers::Testing {

class GameSession;

class InvestigationDriver {
public:
    static constexpr const char* kIcon = "UiManagerApps/DialogRoot/Desktop/SafeArea/Icons/侦探";
    static constexpr const char* kButton = "UiManagerApps/DialogRoot/Desktop/SafeArea/InvestigationProgress";
    static constexpr const char* kMarket = "UiManagerApps/DialogRoot/UIDetectiveMarket";
    static constexpr const char* kAppoint = "UiManagerDefault/DialogRoot/UIAppointDetective";
    static constexpr const char* kList = "UiManagerDefault/DialogRoot/UIInvestigationProgressList";
    static constexpr const char* kResult = "UiManagerDefault/DialogRoot/UIInvestigationResult";
    static constexpr const char* kLoading = "UiManagerDefault/DialogRoot/UILoadingInvestigationResult";
    static constexpr const char* kNoLead = "UiManagerDefault/DialogRoot/UIInvestigationResultNoLead";

    explicit InvestigationDriver(GameSession& game) : game_(game) {}

    // An object below the game scene's canvas, or null.
    static Engine::GameObject* At(std::string_view path);
    // Whether an object is there and shows.
    static bool Shows(std::string_view path);
    static std::string TextAt(std::string_view path);

    // The shown screens, or null.
    static UI::Investigation::UIDetectiveMarket* Market();
    static UI::Investigation::UIAppointDetective* Appoint();
    static UI::Investigation::UIInvestigationProgressList* List();
    static UI::Investigation::UIInvestigationResult* Result();
    // The market's card of that page, or null while it is not in view.
    static Engine::GameObject* Card(int page);
    static UI::Investigation::UIInvestigationProgressListItem* Row(int index);

    // Until the scene before the game's (the loading screen after a login) has gone, at most 10 s;
    // it takes the taps while it is there.
    bool WaitForGameScene();

    // The detective app from its desktop icon (acquire pop-ups over the desktop dismissed
    // first), its opening (the day's sweep too) waited out.
    bool OpenMarket();
    bool CloseMarket();
    // The card of that page tapped; whether the appoint dialog shows.
    bool TapCard(int page);
    // The contact's portrait in the appoint dialog tapped; whether it is the target then.
    bool TapTarget(std::int32_t contactId);
    // The appoint dialog's confirm tapped; whether the dialog went.
    bool Confirm();
    // The market opened, its first card, the contact and confirm tapped, the market closed.
    bool AppointOn(std::int32_t contactId);

    // The desktop progress button tapped (pop-ups dismissed first); whether the list shows.
    bool OpenProgress();
    bool CloseProgress();
    bool Accelerate(int row = 0);
    // The row's download tapped, the loading waited out: whether the report (or, for a record
    // that found nothing, the no-lead dialog) shows.
    bool Download(int row = 0);
    bool Review(int row = 0);
    // The report tapped through to its end panel (at most `taps` taps); whether it shows.
    bool ReadReport(int taps = 24);
    // The report's bubbles, top to bottom: "Say 老陈: ...", "Think: （...）", "TextClue: ... [n]"
    // (n highlighted ranges), "ImageClue: <picture>".
    static std::vector<std::string> Report();
    void TapReport();
    // The end panel's confirm tapped, the reward's pop-ups dismissed by their buttons; whether
    // the report went.
    bool ConfirmReport();
    bool ConfirmNoLead();
    // Taps the button of every acquire pop-up that shows.
    void DismissPopUps();
    // Whether a tip with that text shows within `seconds` (tips queue one after another).
    bool TipShows(const std::string& text, double seconds = 3);

    void Tap(const Engine::GameObject& target) { pointer_.Tap(target); }

private:
    GameSession& game_;
    Engine::Testing::PointerDriver pointer_;
};

}  // namespace Brevant::Installers::Testing
