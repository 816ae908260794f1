#pragma once

// The robots that keep the story moving outside the messenger (developer builds):
// - AutoRunRobotDesktop: with the desktop topmost, presses a schedule row's jump button (not of
//   a schedule whose chat or post is read to its end).
// - AutoRunRobotInvestigation: picks the market's first detective and the first target with a
//   lead, confirms, shortens the running investigations and completes the committed ones.
// - AutoRunRobotMemory: plays every unlocked, unwatched memory of the memoir, tab by tab.
// - AutoRunRobotCurrencySupport: keeps batteries and G coins topped up.
// - AutoRunRobotDisableNewbieGuide: switches the newbie guides off, once per start.
// - AutoRunRobotHideDialog: closes the pop-ups of seven classes that would wait for a tap.
// A detective whose investigation found nothing holds no lead: its record is finished and the
// detective set idle without touching any lead.

#include <string>
#include <vector>

#include "debug/AutoRunRobot.h"
#include "platform/core/Ref.h"

namespace TK::GameBase {
template <class T>
class ItemsGetter;
}
namespace Brevant::BusinessLogic::Detective {
class ItemDetective;
class InvestigationRecordContainer;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::UI::Investigation {
class UIAppointDetective;
class UIDetectiveMarket;
}  // namespace Brevant::UI::Investigation
namespace Brevant::UI::Schedule {
class UIMemoir;
class UIScheduleListItem;
}  // namespace Brevant::UI::Schedule

namespace Brevant::EditorOnly::DebuggingUtils {

class AutoRunRobotDesktop final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotDesktop, AutoRunRobot)
public:
    static constexpr int kTries = 10;
    void TryGetBusy() override;
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;
    void OnDialogDidHide(TK::GameBase::UiDialog& dialog) override;
    // A Desktop exists, is the last child of its parent and no other dialog but a tip shows.
    static bool DesktopIsTopmost();

    // The row's schedule opens a chat or post read to its end, its clues found.
    bool NothingLeftIn(const UI::Schedule::UIScheduleListItem& row) const;

private:
    void Restart(const TK::GameBase::UiDialog* dialog);
    Engine::Routine IDesktop();
};

class AutoRunRobotInvestigation final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotInvestigation, AutoRunRobot)
public:
    static constexpr const char* kNoDetective = "侦探列表中不包含任何侦探!";
    static constexpr int kAccelerationMinutes = 120;
    void Construct(TK::GameBase::ItemsGetter<BusinessLogic::Detective::ItemDetective>* detectives,
                   BusinessLogic::Detective::InvestigationRecordContainer* records) {
        detectiveGetter = detectives;
        recordContainer = records;
    }
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;
    // Step 4 of the appointment: every committed record finished.
    void FinishCommittedRecords();

private:
    void PickDetective(UI::Investigation::UIDetectiveMarket& market);
    Engine::Routine IAppoint(Engine::Ref<UI::Investigation::UIAppointDetective> dialog);

    TK::GameBase::ItemsGetter<BusinessLogic::Detective::ItemDetective>* detectiveGetter = nullptr;
    BusinessLogic::Detective::InvestigationRecordContainer* recordContainer = nullptr;
};

class AutoRunRobotMemory final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotMemory, AutoRunRobot)
public:
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;
    // The four memoir tabs' links, in order.
    const std::vector<std::string>& TabUrls();

private:
    Engine::Routine IMemoir(Engine::Ref<UI::Schedule::UIMemoir> memoir);
    static Engine::Routine IMemories(Engine::Ref<UI::Schedule::UIMemoir> memoir);

    std::vector<std::string> tabUrls;
};

class AutoRunRobotCurrencySupport final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotCurrencySupport, AutoRunRobot)
public:
    static constexpr int kHpFloor = 100, kHpTopUp = 100, kCoinFloor = 9999, kCoinTopUp = 10000;
    static void DescribeType(Engine::TypeBuilder<AutoRunRobotCurrencySupport>& t);
    // ---- authored ----
    int checkInterval = 1;

    void TryGetBusy() override;
    // One check of both currencies.
    void TopUp();

private:
    Engine::Routine ISupply();
};

class AutoRunRobotDisableNewbieGuide final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotDisableNewbieGuide, AutoRunRobot)
public:
    void TryGetBusy() override;
};

class AutoRunRobotHideDialog final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotHideDialog, AutoRunRobot)
public:
    // The classes closed, in order; their subclasses are left open (some have their own end).
    static const std::vector<const Engine::TypeInfo*>& TypesToHide();
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;
};

}  // namespace Brevant::EditorOnly::DebuggingUtils
