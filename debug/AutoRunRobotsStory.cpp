/*
 * Plays the story between the chats: opens the next schedule from the desktop, sends detectives
 * out, reads memories, keeps currencies filled, turns the newbie guide off and closes pop-ups.
 * Each robot acts on a dialog signal, on TryGetBusy or on both, and they share no state. They meet
 * only through the screens: the desktop robot opens something, another robot works that screen and
 * hides it, and the hide signal sets the desktop robot going again. A final function reports which
 * robot types the scene lacks.
 */
#include "debug/AutoRunRobotsStory.h"

#include <algorithm>
#include <optional>

#include "debug/AutoRunRobotsMessenger.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/Uri.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/IScheduleContent.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/schedule/JumpTargetToUrl.h"
#include "platform/routines/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/clue/IllustrationUnlock.h"
#include "ui/dressup/UIUnlockDressUpItem.h"
#include "ui/guides/NewbieGifts.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIDetectiveMarket.h"
#include "ui/scenechat/UISceneChat.h"
#include "ui/scenechat/UISceneChatIntros.h"
#include "ui/schedule/UIMemoir.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/TipUiDialogs.h"

ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotDesktop);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotDesktop);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotInvestigation);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotInvestigation);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotMemory);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotMemory);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotCurrencySupport);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotCurrencySupport);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotDisableNewbieGuide);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotDisableNewbieGuide);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotHideDialog);
ENGINE_INJECTABLE(Brevant::EditorOnly::DebuggingUtils::AutoRunRobotHideDialog);

namespace Brevant::EditorOnly::DebuggingUtils {

namespace {

using BusinessLogic::Detective::ItemDetective;
using BusinessLogic::Detective::ItemLead;
using Defined::InvestigationRecordState;

// A story without one of the four contacts has no tab for its link: that tab is passed over (the
// memoir would report the link as an error).
bool HasTab(const UI::Schedule::UIMemoir& memoir, const std::string& host) {
    // A tab matches when its page equals the host part of the link; empty entries in the list are
    // passed over.
    for (const auto& ref : memoir.contactTabList) {
        const UI::Schedule::UIMemoirContactTab* tab = ref.Get();
        if (tab && tab->UrlPage() == host) return true;
    }
    return false;
}

}  // namespace

// ---- the desktop ----

bool AutoRunRobotDesktop::DesktopIsTopmost() {
    UI::App::Desktop* desktop = Find<UI::App::Desktop>();
    if (!desktop) return false;
    const Engine::GameObject& node = desktop->GetGameObject();
    const Engine::GameObject* parent = node.GetParent();
    // The last child lies on top of its siblings. With three children the desktop must be at index
    // 2; any later sibling means that something covers it.
    if (!parent || parent->ChildCount() == 0 || &parent->GetChild(parent->ChildCount() - 1) != &node) return false;
    // Dialogs of the other managers lie above the desktop without being its siblings: one of them
    // showing (tips aside) covers it as well.
    for (TK::GameBase::UiDialog* dialog : Engine::FindObjectsOfType<TK::GameBase::UiDialog>()) {
        // A dialog that exists but is not active covers nothing.
        if (dialog == desktop || !dialog->IsActiveAndEnabled()) continue;
        if (!dialog->GetType().IsA<UI::MessageBox::TipUi::TipUiDialog>()) return false;
    }
    return true;
}

void AutoRunRobotDesktop::TryGetBusy() {
    // The flag stays set: after this first look, shows and hides drive the robot, not the
    // per-frame question. Null stands for no particular dialog.
    isBusy = true;
    Restart(nullptr);
}

// Showing and hiding can both change what lies on top, so either one starts a new look at the
// desktop.
void AutoRunRobotDesktop::OnDialogDidShow(TK::GameBase::UiDialog& dialog) { Restart(&dialog); }
void AutoRunRobotDesktop::OnDialogDidHide(TK::GameBase::UiDialog& dialog) { Restart(&dialog); }

void AutoRunRobotDesktop::Restart(const TK::GameBase::UiDialog* dialog) {
    // Tips do not count as covering the desktop, so one that comes or goes must not restart the
    // search.
    if (dialog && dialog->GetType().IsA<UI::MessageBox::TipUi::TipUiDialog>()) return;
    // Replace drops a search begun under an earlier set of dialogs; only the latest state is
    // judged.
    StartKeyed(IDesktop(), Engine::SingleInstance::Replace);
}

// True only when the content is known, has ended and has all its clues. If the schedule, its
// content or the item cannot be found the answer is false, so such a row is still clicked.
bool AutoRunRobotDesktop::NothingLeftIn(const UI::Schedule::UIScheduleListItem& row) const {
    const BusinessLogic::Schedule::ItemSchedule* schedule = row.Schedule();
    const TK::GameBase::BaseConfig* content = schedule ? schedule->ItemAutoUnlocked() : nullptr;
    const auto* item = content && ItemUpdater ? ItemUpdater->GetItem<BusinessLogic::Schedule::IScheduleContent>(content->Id) : nullptr;
    return item && item->ContentEnded() && item->AllCluesFound();
}

// Opens one schedule and ends; the next is opened after a later show or hide signal. The topmost
// test is made once at the start, because any change of dialogs other than tips replaces this
// routine anyway.
Engine::Routine AutoRunRobotDesktop::IDesktop() {
    if (!DesktopIsTopmost()) co_return;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The first try is immediate, later ones follow 0.1 s apart, which gives rows that are not
        // there yet time to appear. If no row qualifies in any try, the robot waits for the next
        // signal.
        if (attempt > 0) co_await Engine::Wait::Seconds(0.1);
        // A schedule whose chat or post is read to its end (the final tip, which stays in
        // progress) is passed over: opening it again and again would never end.
        for (UI::Schedule::UIScheduleListItem* row : Engine::FindObjectsOfType<UI::Schedule::UIScheduleListItem>()) {
            if (NothingLeftIn(*row)) continue;
            row->OnClickJumpTo();
            co_return;
        }
    }
}

// ---- the investigation ----

void AutoRunRobotInvestigation::OnDialogDidShow(TK::GameBase::UiDialog& dialog) {
    // Two screens, two separate steps: the market only gets a click, and appointing starts when
    // its own dialog has shown.
    if (auto* market = dynamic_cast<UI::Investigation::UIDetectiveMarket*>(&dialog)) {
        PickDetective(*market);
        return;
    }
    if (auto* appoint = dynamic_cast<UI::Investigation::UIAppointDetective*>(&dialog)) {
        StartKeyed(IAppoint(Engine::Ref<UI::Investigation::UIAppointDetective>(appoint)), Engine::SingleInstance::Refuse);
    }
}

void AutoRunRobotInvestigation::PickDetective(UI::Investigation::UIDetectiveMarket& market) {
    // No wait: the rows stand when the market has shown.
    const std::vector<UI::Investigation::UIDetectiveMarketItem*> rows =
        market.GetGameObject().GetComponentsInChildren<UI::Investigation::UIDetectiveMarketItem>();
    // An empty market is an error that stops the robot, since there is nobody to send out.
    if (rows.empty()) {
        OnErrorHappened(kNoDetective);
        return;
    }
    rows.front()->OnClick();
}

// Chooses a target, pays, hurries every running investigation, closes the finished ones and leaves
// the market, in that order.
Engine::Routine AutoRunRobotInvestigation::IAppoint(Engine::Ref<UI::Investigation::UIAppointDetective> dialog) {
    bool selected = false;
    for (UI::Investigation::UIInvestigationTarget* target : Engine::FindObjectsOfType<UI::Investigation::UIInvestigationTarget>()) {
        // Only a target with a lead will do, and the first one found is enough.
        if (target && target->HasLead()) {
            target->OnValueChanged(true);
            selected = true;
            break;
        }
    }
    // The half second after paying lets the new investigation begin before the detectives are
    // asked whether they are investigating. With no target the dialog is closed unpaid, and the
    // steps below still serve investigations started earlier.
    if (selected) {
        if (UI::Investigation::UIAppointDetective* shown = dialog.Get()) shown->OnConfirmToPay();
        co_await Engine::Wait::Seconds(0.5);
    } else if (UI::Investigation::UIAppointDetective* shown = dialog.Get()) {
        HideShown(*shown);
    }
    if (detectiveGetter) {
        // A copy, because the loop waits a second after each detective and the getter's list may
        // change meanwhile.
        const std::vector<ItemDetective*> detectives = detectiveGetter->Get();
        for (ItemDetective* detective : detectives) {
            if (!detective || !detective->IsInvestigating()) continue;
            detective->AccelerateInvestigation(kAccelerationMinutes);
            co_await Engine::Wait::Seconds(1);
        }
    }
    // Comes after the hurrying, so that records which became committed through it are finished in
    // the same run.
    FinishCommittedRecords();
    // Closing the market raises the hide signal that lets the desktop robot go on.
    HideDialog<UI::Investigation::UIDetectiveMarket>();
}

// Brings each committed record to its end in three steps: its lead, its detective, then the record
// itself.
void AutoRunRobotInvestigation::FinishCommittedRecords() {
    if (!recordContainer || !ItemUpdater) return;
    auto* committed = recordContainer->GetRecordsByState(InvestigationRecordState::Committed);
    if (!committed) return;
    // A copy: each state change moves its record to another list.
    std::vector<BusinessLogic::Detective::InvestigationRecord*> records;
    for (const auto& record : *committed) records.push_back(record.get());
    for (BusinessLogic::Detective::InvestigationRecord* record : records) {
        // A record whose detective cannot be found skips the first two steps but is still marked
        // finished, so it does not turn up among the committed ones again.
        auto* detective = ItemUpdater->GetItem<ItemDetective>(record->DetectiveId);
        // An investigation that found nothing holds lead 0: there is no lead to finish.
        if (detective && detective->InvestigationResultId() != 0) {
            // The lead may not be among the player's items yet, so it is added when missing. The
            // result id is read before the detective is set to idle below.
            if (auto* lead = ItemUpdater->GetOrAddItem<ItemLead>(detective->InvestigationResultId()))
                lead->FinishInvestigation();
        }
        // Frees the detective for another investigation.
        if (detective) detective->SetDetectiveState(Defined::DetectiveState::Idle);
        record->SetRecordState(InvestigationRecordState::Finished);
    }
}

// ---- the memoir ----

const std::vector<std::string>& AutoRunRobotMemory::TabUrls() {
    // Built on first use and kept. A target without a link is left out, and the order here is the
    // order in which the tabs are visited.
    if (tabUrls.empty()) {
        using Defined::JumpTarget;
        for (JumpTarget target : {JumpTarget::MemoirXiaoman, JumpTarget::MemoirLiweiya, JumpTarget::MemoirSunruolan,
                                  JumpTarget::MemoirZhoumingxuan}) {
            if (std::optional<std::string> url = BusinessLogic::Schedule::JumpTargetToUrl::Convert(target))
                tabUrls.push_back(*url);
        }
    }
    return tabUrls;
}

void AutoRunRobotMemory::OnDialogDidShow(TK::GameBase::UiDialog& dialog) {
    // Refuse lets a reading already under way go on when the memoir shows again, for instance
    // after a memory's scene.
    if (auto* memoir = dynamic_cast<UI::Schedule::UIMemoir*>(&dialog))
        StartKeyed(IMemoir(Engine::Ref<UI::Schedule::UIMemoir>(memoir)), Engine::SingleInstance::Refuse);
}

// Visits the tabs one after another and hides the memoir at the end. If the memoir closes in
// between, the routine ends there.
Engine::Routine AutoRunRobotMemory::IMemoir(Engine::Ref<UI::Schedule::UIMemoir> memoir) {
    co_await Engine::Wait::Seconds(0.5);
    const std::vector<std::string> urls = TabUrls();
    for (const std::string& url : urls) {
        const std::optional<Defined::Uri> uri = Defined::Uri::Parse(url);
        UI::Schedule::UIMemoir* shown = memoir.Get();
        if (!shown) co_return;
        // A link that cannot be parsed is skipped like a missing tab; the remaining tabs are still
        // read.
        if (!uri || !HasTab(*shown, uri->host)) continue;
        shown->HandleUri(*uri);
        // Awaited, so the next tab is not opened while memories of this one are still playing.
        co_await IMemories(memoir);
    }
    if (UI::Schedule::UIMemoir* shown = memoir.Get()) HideShown(*shown);
}

// The pause gives the tab just opened time to fill before its entries are collected.
Engine::Routine AutoRunRobotMemory::IMemories(Engine::Ref<UI::Schedule::UIMemoir> memoir) {
    co_await Engine::Wait::Seconds(0.5);
    UI::Schedule::UIMemoir* shown = memoir.Get();
    if (!shown) co_return;
    // Kept as Refs because the scenes played below take time, and an entry may be destroyed before
    // its turn.
    std::vector<Engine::Ref<UI::Schedule::UIUnlockedMemoryItem>> widgets;
    for (auto* widget : shown->GetGameObject().GetComponentsInChildren<UI::Schedule::UIUnlockedMemoryItem>())
        widgets.emplace_back(widget);
    for (const auto& ref : widgets) {
        UI::Schedule::UIUnlockedMemoryItem* widget = ref.Get();
        // Whether a memory has been read is asked when its turn comes, not when the entries were
        // collected.
        if (!widget || !widget->Memory() || widget->Memory()->HasChecked()) continue;
        widget->Open();
        // The scene needs a moment to open. Without this second the loop below could find no scene
        // yet and go straight on to the next memory.
        co_await Engine::Wait::Seconds(1);
        while (Find<UI::SceneChat::UISceneChat>()) co_await Engine::Wait::Seconds(1);
    }
}

// ---- the currencies ----

void AutoRunRobotCurrencySupport::DescribeType(Engine::TypeBuilder<AutoRunRobotCurrencySupport>& t) {
    // Makes the interval, in seconds, an authored value of the scene. It is read on every round,
    // so a change counts from the next wait.
    t.Field("checkInterval", &AutoRunRobotCurrencySupport::checkInterval);
}

void AutoRunRobotCurrencySupport::TryGetBusy() {
    // Never cleared here, so the supply routine is started once per run rather than every frame.
    isBusy = true;
    StartKeyed(ISupply(), Engine::SingleInstance::Replace);
}

// The two limits differ at the edge: the first currency is filled only when below its floor, the
// coins also when exactly at theirs. Each call adds at most one portion of each; if that is not
// enough, the next round adds another.
void AutoRunRobotCurrencySupport::TopUp() {
    if (!ItemUpdater) return;
    if (ItemUpdater->ItemCount(Constants::HpId) < kHpFloor) {
        ItemUpdater->AddItem(Constants::HpId, kHpTopUp);
        TK::TKLog::LogInfo(" √ [{0}]小电池数量补充到:{1}", ClassName(), ItemUpdater->ItemCount(Constants::HpId));
    }
    if (ItemUpdater->ItemCount(Constants::GCoinId) <= kCoinFloor) {
        ItemUpdater->AddItem(Constants::GCoinId, kCoinTopUp);
        TK::TKLog::LogInfo(" √ [{0}]G元数量补充到:{1}", ClassName(), ItemUpdater->ItemCount(Constants::GCoinId));
    }
}

// Fills up once right at the start, then after every interval until the robot stops.
Engine::Routine AutoRunRobotCurrencySupport::ISupply() {
    while (IsRunning()) {
        TopUp();
        co_await Engine::Wait::Seconds(checkInterval);
    }
}

// ---- the newbie guides ----

void AutoRunRobotDisableNewbieGuide::TryGetBusy() {
    // Set whether or not the manager is found, so there is one attempt per run.
    isBusy = true;
    if (UI::Guide::NewbieGuideManager* manager = Find<UI::Guide::NewbieGuideManager>()) {
        manager->SetIsEnabled(false);
        LogSuccess("禁用新手引导成功");
    } else {
        // Logged as information and not through OnErrorHappened: that would stop the robot, which
        // would start again next frame and repeat the line for as long as the switch is on.
        TK::TKLog::LogInfo("{0}", " x [" + ClassName() + "]禁用新手引导失败：未能找到NewbieGuideManager");
    }
}

// ---- pop-ups ----

const std::vector<const Engine::TypeInfo*>& AutoRunRobotHideDialog::TypesToHide() {
    // Built once and shared; a new kind of pop-up is closed by adding its type here.
    static const std::vector<const Engine::TypeInfo*> types{
        &Engine::TypeOf<UI::Guide::UINewbieGiftPack>(),      &Engine::TypeOf<UI::MessageBox::TipUi::TipUiDialog>(),
        &Engine::TypeOf<UI::Clue::UIUnlockIllustration>(),   &Engine::TypeOf<UI::SceneChat::UIContactIntro>(),
        &Engine::TypeOf<UI::SceneChat::UIShowFileImage>(),   &Engine::TypeOf<UI::SceneChat::UIFileItemIntro>(),
        &Engine::TypeOf<UI::DressUp::UIUnlockDressUpItem>(),
    };
    return types;
}

void AutoRunRobotHideDialog::OnDialogDidShow(TK::GameBase::UiDialog& dialog) {
    const Engine::TypeInfo& type = dialog.GetType();
    for (const Engine::TypeInfo* hidden : TypesToHide()) {
        // Compares the type itself, so a dialog is hidden only if its own class is listed, not
        // because it derives from a listed one.
        if (&type == hidden) {
            HideShown(dialog);
            return;
        }
    }
}

// ---- the scene's robots ----

int ReportRobotsMissingFromScene() {
    // The types a complete scene must hold; a new robot has to be added here to be reported when
    // missing.
    static const std::vector<const Engine::TypeInfo*> robots{
        &Engine::TypeOf<AutoRunRobotVornChat>(),          &Engine::TypeOf<AutoRunRobotVornChatDialogue>(),
        &Engine::TypeOf<AutoRunRobotSceneChatDialogue>(), &Engine::TypeOf<AutoRunRobotTimeline>(),
        &Engine::TypeOf<AutoRunRobotDesktop>(),           &Engine::TypeOf<AutoRunRobotInvestigation>(),
        &Engine::TypeOf<AutoRunRobotMemory>(),            &Engine::TypeOf<AutoRunRobotCurrencySupport>(),
        &Engine::TypeOf<AutoRunRobotDisableNewbieGuide>(), &Engine::TypeOf<AutoRunRobotHideDialog>(),
    };
    const std::vector<AutoRunRobot*> present = Engine::FindObjectsOfType<AutoRunRobot>(true);
    int missing = 0;
    for (const Engine::TypeInfo* type : robots) {
        // Types are counted, not objects: with two desktop robots, no memory robot and all the
        // others present, the result is one error line and a return value of 1.
        const bool found = std::any_of(present.begin(), present.end(), [type](const AutoRunRobot* robot) { return &robot->GetType() == type; });
        if (found) continue;
        ++missing;
        TK::TKLog::LogError("{0}", " x [" + type->Name() + "]Error:游戏场景中没有这个机器人");
    }
    return missing;
}

}  // namespace Brevant::EditorOnly::DebuggingUtils
