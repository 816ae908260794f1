#pragma once

// The find-clues guide: the first time the find-clues pop-up of a post opens, it teaches
// tapping its image clue, then the words of its text clue, then the hint button, skipping the
// parts whose clue is already found (decided when it begins). The last clue's pictures stay
// untappable until the hint step. After the tip of a clue found, the guide waits for the tips
// still to come (a pack's continue tip may be empty, and an empty tip never shows) rather than
// for one more tip, so that it cannot hang on a tip that never comes.

#include <cstdint>
#include <string>

#include "framework/dialogs/UiDialog.h"
#include "logic/keyvalue/ValueContracts.h"
#include "ui/guides/NewbieGuide.h"

namespace TK::Notification {
class Notification;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Guide {

class NewbieGuideFindClues final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideFindClues, NewbieGuideBase)
public:
    using ClueStore = BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>;

    static void DescribeType(Engine::TypeBuilder<NewbieGuideFindClues>& t);
    void Construct(HighlightMask& mask, ClueStore& clues, MessageBox::TipUi::ITipUi& tips);

    std::string findClueDialogName = "UIFindCluesInTimeline";
    std::int64_t imageClueId = 0;
    std::int64_t textClueId = 0;
    std::int64_t lastClueId = 0;
    std::string hintButtonName = "HintSlot/Hint/Button";
    Engine::Ref<NewbieGuideHighlighter> findCluesHighlighter;
    Engine::Ref<NewbieGuideHighlighter> continueFindHighlighter;
    Engine::Ref<NewbieGuideHighlighter> cluesHintHighlighter;
    // waitDialog watches the tips; this one the dialogs the hint button opens.
    Engine::Ref<NewbieGuideWaitDialog> waitDialogVornChat;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnFindCluesOpen(const TK::Notification::Notification& notification);

    // The steps.
    void ShowFindCluesDesc(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickImageClue(const TK::GameBase::OnFinishedAction& done);
    void ShowPanelWithoutHand(NewbieGuideHighlighter* panel, const TK::GameBase::OnFinishedAction& done);
    void WaitToClickTextClue(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickCluesHintButton(const TK::GameBase::OnFinishedAction& done);
    void SetLastClueRaycast(bool enabled);

private:
    // An object of the find-clues dialog named by the id's decimal text, or null.
    Engine::GameObject* ClueObject(std::int64_t id);
    Step WaitTipHide();
    // Continues once the tip service shows nothing and holds nothing queued (checked now, then
    // every frame).
    Step WaitTipsDone();
    bool TipsDone() const;
    Step HidePanel(Engine::Ref<NewbieGuideHighlighter>& panel);

    ClueStore* map = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Engine::Ref<TK::GameBase::UiDialog> findClueUi;
    bool beginning = false;
};

}  // namespace Brevant::UI::Guide
