/*
 * Drives an unattended run of the game in developer builds and ends it with a printed pass or
 * fail. Frame, meant to be called once per frame, taps through the start menu until OnLogin moves
 * the phase on; after that the robots play while Frame closes acquisition dialogs and compares
 * inventory fingerprints to tell progress from a standstill. If the story has already ended at
 * login, the run instead checks that nothing changes. A log sink held for the object's lifetime
 * feeds error lines into the verdict and robot lines into the failure report.
 */
#include "startup/PlayThrough.h"

#if GAME_DEVELOPER_BUILD

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "debug/AutoRunRobot.h"
#include "debug/AutoRunRobotsStory.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Constants.h"
#include "definitions/unlockgraph/UnlockScheduleNodeGraph.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiManager.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/Inventory.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/ItemDetective.h"
#include "logic/memory/ItemMemory.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/timeline/ItemTimeline.h"
#include "logic/unlockgraph/UnlockGraphNodes.h"
#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/di/Container.h"
#include "platform/graph/NodeGraph.h"
#include "platform/io/FieldPolicy.h"
#include "platform/io/FieldWriter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/events/Input.h"
#include "startup/GameStartup.h"
#include "ui/shell/Desktop.h"
#include "ui/widgets/ItemWidgets.h"

namespace Brevant::Installers {

namespace {

using Robot = EditorOnly::DebuggingUtils::AutoRunRobot;
namespace Graph = BusinessLogic::UnlockScheduleGraph;

constexpr const char* kMainGraph = "main";
constexpr std::size_t kRobotLinesKept = 20;
// The start menu's buttons, in the order a new player meets them; each is tapped once it has
// shown for a moment (the splash fades off the first).
struct StartButton {
    const char* path;
    // Used in the log line of the tap; the lookup goes by path alone.
    const char* label;
    // Number of StartMenuStep calls that must see the button before it is tapped.
    int settleFrames;
};
// The order is also the priority: StartMenuStep handles the first entry that is shown, so a
// dialog's button listed earlier is tapped before the menu button beneath it.
constexpr StartButton kStartButtons[] = {
    {"SceneContext/Canvas/UiManagerDefault/DialogRoot/UIUserAgreementHalvorn/Buttons/Confirm", "同意", 30},
    {"SceneContext/Canvas/UiManagerDefault/DialogRoot/UINotice/Confirm", "公告", 30},
    {"SceneContext/Canvas/StartMenu/StartButton", "进入游戏", 30},
    {"SceneContext/Canvas/StartMenu/Login/LoginButton", "登录", 120},
};

// Guards firstError_ and robotLines_, which OnLog writes and Frame and Fail read. It is not
// recursive, so nothing may log while holding it: the message would come back through OnLog and
// lock it again.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

// A button that exists under a hidden parent counts as not shown, hence the check on the whole
// hierarchy and not just the object's own flag.
Engine::GameObject* Shown(const char* path) {
    Engine::GameObject* object = Engine::GameObject::Find(path);
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

// An object's centre in screen pixels, as the input takes them.
Engine::Vector2 ScreenCentreOf(const Engine::GameObject& go) {
    const Engine::RectTransform* rt = go.GetRectTransform();
    if (!rt) return {};
    const auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even of a rotated
    // rectangle: (100, 200) and (300, 260) give (200, 230).
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Canvas* canvas = rt->GetCanvas();
    return Engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->RootCanvas().EventCamera() : nullptr, centre);
}

// Collects the schedule nodes of the graphs named "main"; null graphs and nodes of other kinds are
// passed over. The pointers are borrowed from the graphs, so the result must not outlive them.
std::vector<const Graph::ScheduleNode*> MainScheduleNodes(Engine::Container& project) {
    std::vector<const Graph::ScheduleNode*> nodes;
    using Graphs = std::vector<Config::UnlockScheduleGraph::UnlockScheduleNodeGraph*>;
    const Graphs* graphs = project.TryResolve<Graphs>("UnlockScheduleGraphs");
    if (!graphs) return nodes;
    for (const auto* graph : *graphs) {
        if (!graph || graph->Name() != kMainGraph) continue;
        for (const auto& node : graph->Nodes())
            if (const auto* schedule = dynamic_cast<const Graph::ScheduleNode*>(node.get())) nodes.push_back(schedule);
    }
    return nodes;
}

std::string Describe(const TK::GameBase::UiDialog& dialog) { return dialog.GetGameObject().GetName(); }

}  // namespace

PlayThrough::PlayThrough(Engine::Application& app, GameStartup& game) : app_(app), game_(game) {
    // The sink captures this, so the object must stay at its address while installed. The sink it
    // replaces is kept for forwarding and for the destructor to put back.
    previousSink_ = Engine::SetLogSink([this](Engine::LogLevel level, std::string_view message) { OnLog(level, message); });
    sinkSet_ = true;
}

PlayThrough::~PlayThrough() {
    if (sinkSet_) Engine::SetLogSink(std::move(previousSink_));
}

void PlayThrough::SwitchTheRobotsOn() {
    Engine::Prefs& prefs = Engine::Prefs::Shared();
    // Already switched on: the preferences are neither changed nor saved again.
    if (prefs.GetInt(Robot::kSwitchKey, 0) == 1) return;
    TK::TKLog::LogInfo("play-through: the preferences' \"{0}\" set to 1", Robot::kSwitchKey);
    prefs.SetInt(Robot::kSwitchKey, 1);
    // A failed save is logged as a warning, not an error, so by itself it does not fail the run.
    if (Engine::Status saved = prefs.Save(); !saved) TK::TKLog::LogWarning("play-through: {0}", std::string(saved.ErrorText()));
}

void PlayThrough::OnLog(Engine::LogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (previousSink_) {
        // Runs with the lock held, so the previous sink must not log back into this one on the
        // same thread.
        previousSink_(level, message);
    } else {
        const std::string text = Engine::ConsoleText(message, false);
        std::fprintf(stderr, "[%s] %s\n", Engine::LogLevelName(level), text.c_str());
    }
    // The counter goes up for error lines alone, and the text is copied just for the first, which
    // is the one Frame reports. The copy is needed because message is only a view.
    if (level == Engine::LogLevel::Error && errors_++ == 0) firstError_ = std::string(message);
    // The bracket is left open on purpose of matching: "[AutoRunRobotDesktop" is caught as well as
    // "[AutoRunRobot]". Once a 21st line arrives the oldest is dropped.
    if (message.find(" [AutoRunRobot") != std::string_view::npos) {
        robotLines_.emplace_back(message);
        if (robotLines_.size() > kRobotLinesKept) robotLines_.pop_front();
    }
}

double PlayThrough::Now() const { return app_.GetTime().UnscaledTime(); }

// Only presses the pointer. The next Frame call releases it at the same position, and the 30 calls
// after that are spent on the cooldown, so a tap in frame 100 lets the next step run in frame 132.
void PlayThrough::TapAt(Engine::Vector2 position, std::string_view what) {
    TK::TKLog::LogInfo("play-through: the harness taps {0}", what);
    Engine::Input::InjectPointerDown(0, position);
    releasePending_ = true;
    releaseAt_ = position;
    cooldown_ = 30;
}

void PlayThrough::OnLogin() {
    // A login reported in any later phase is ignored, so the timestamps below are set once per
    // run.
    if (phase_ != Phase::StartMenu) return;
    loginAt_ = lastChange_ = lastCheck_ = Now();
    // A robot missing from the scene is an error line of its own: the run fails on it.
    EditorOnly::DebuggingUtils::ReportRobotsMissingFromScene();
    std::string missing;
    if (StoryEnded(&missing)) {
        // Started again over an ended story: the robots must find nothing left.
        phase_ = Phase::Settling;
        // Taken at once so that the first check compares with the state at login; against an empty
        // print, that check would count as a change and fail the run.
        lastPrint_ = Fingerprint();
        std::printf("play-through: the story has ended already; watching for %.0f s of game time\n", kSettledSeconds);
    } else {
        phase_ = Phase::Playing;
        std::printf("play-through: logged in; the robots play from here\n");
    }
    std::fflush(stdout);
}

void PlayThrough::Frame() {
    if (Finished()) return;
    // Comes before the checks that can end the run, so a pressed pointer is lifted first.
    // Returning here gives the release a frame of its own.
    if (releasePending_) {
        Engine::Input::InjectPointerUp(0, releaseAt_);
        releasePending_ = false;
        return;
    }
    if (errors_ > 0) {
        std::string first;
        {
            // The text is copied out and the lock dropped before Fail, which takes the same mutex
            // to print the robot lines.
            std::lock_guard lock(LogMutex());
            first = firstError_;
        }
        Fail("a line at error level: " + first);
        return;
    }
    // Measured on the application's clock rather than from login, so time spent in the start menu
    // counts too.
    if (Now() > kMaxSeconds) {
        Fail("two hours of game time without the story's end");
        return;
    }
    // Placed after the error and time checks, so those still end the run while a tap is settling.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // Until OnLogin changes the phase, no story progress is checked; a menu that never gets
    // through is ended by the time limit or an error line.
    if (phase_ == Phase::StartMenu) {
        StartMenuStep();
        return;
    }
    CloseAcquisitions();
    // A close button was just tapped: the release has to come in the next frame before anything
    // else is judged.
    if (releasePending_) return;
    // Once a second of game time: the story's progress.
    if (Now() - lastCheck_ < 1) return;
    lastCheck_ = Now();
    const std::string print = Fingerprint();
    if (print != lastPrint_) {
        lastPrint_ = print;
        lastChange_ = Now();
    }
    if (phase_ == Phase::Settling) {
        // Both times are equal at login, and a check comes at least a second later. With a login
        // at 50 s, a changed print at 51 s moves lastChange_ past loginAt_ and fails the run.
        if (lastChange_ > loginAt_) {
            Fail("the robots found something left in an ended story");
        } else if (Now() - loginAt_ >= kSettledSeconds) {
            PrintRedDots();
            Pass("nothing left for the robots after the story's end");
        }
        return;
    }
    std::string missing;
    if (StoryEnded(&missing)) {
        // Zero means the end has not been seen yet. Only the first sighting is recorded, so the
        // wait for the desktop below is measured from there and not from the last inventory
        // change.
        if (endedAt_ == 0) endedAt_ = Now();
        // The robots close what they opened: the run ends on the desktop.
        if (!EditorOnly::DebuggingUtils::AutoRunRobotDesktop::DesktopIsTopmost()) {
            if (Now() - endedAt_ >= kStuckSeconds) Fail("stuck: the story has ended but the desktop stays covered");
            return;
        }
        PrintRedDots();
        Pass("the story has ended after " + std::to_string(static_cast<long long>(StorySeconds())) + " s of game time");
        return;
    }
    // StoryEnded stopped at the first unmet condition, so missing names that one thing and not
    // everything still open.
    if (Now() - lastChange_ >= kStuckSeconds) Fail("stuck: nothing changed for 120 s of game time; waiting for " + missing);
}

void PlayThrough::StartMenuStep() {
    for (const StartButton& button : kStartButtons) {
        Engine::GameObject* object = Shown(button.path);
        if (!object) continue;
        // A different button has come up, so its frame count starts from nothing.
        if (waitingFor_ != button.path) {
            waitingFor_ = button.path;
            shownFrames_ = 0;
        }
        // With settleFrames at 30, the first 29 calls return here and the 30th taps.
        if (++shownFrames_ < button.settleFrames) return;
        // Forgetting the button makes it wait its full count again if it is still shown after the
        // tap.
        waitingFor_.clear();
        TapAt(ScreenCentreOf(*object), button.label);
        return;
    }
}

void PlayThrough::CloseAcquisitions() {
    for (auto* dialog : Engine::FindObjectsOfType<UI::UICommonAcquireItem>()) {
        Engine::Button* close = dialog->IsActiveAndEnabled() ? dialog->btnHideDefault.Get() : nullptr;
        if (!close) continue;
        TapAt(ScreenCentreOf(close->GetGameObject()), "the close button of UICommonAcquireItem");
        // One tap per call, since there is room for a single pending release; further dialogs are
        // closed in later frames.
        return;
    }
}

// Checks the conditions in a fixed order and stops at the first that is unmet, describing it in
// missing, which may be null.
bool PlayThrough::StoryEnded(std::string* missing) {
    Engine::Container& project = game_.Project();
    auto& items = project.Resolve<TK::GameBase::Inventory>();
    const auto note = [&](const std::string& what) {
        if (missing) *missing = what;
        return false;
    };
    const auto finished = [&](const Config::ScheduleConfig* config) {
        // A node without a config, or a schedule the inventory does not hold, counts as
        // unfinished; the former is reported as schedule 0.
        auto* schedule = config ? items.GetItem<BusinessLogic::Schedule::ItemSchedule>(config->Id) : nullptr;
        return schedule && schedule->ScheduleState() == Defined::ScheduleState::Finished;
    };
    for (const Graph::ScheduleNode* node : MainScheduleNodes(project)) {
        const Config::ScheduleConfig* config = node->GetScheduleConfig();
        if (!finished(config)) return note("schedule " + std::to_string(config ? config->Id : 0));
        // The lead and the post are optional extra conditions: a node that names neither is done
        // once its schedule is finished.
        if (const auto* lead = node->finishCondition.LeadConfig.Get()) {
            auto* item = items.GetItem<BusinessLogic::Detective::ItemLead>(lead->Id);
            if (!item || item->LeadType() != Defined::LeadType::Investigated) return note("lead " + std::to_string(lead->Id));
        }
        if (const auto* post = node->finishCondition.TimelineConfig.Get()) {
            auto* item = items.GetItem<BusinessLogic::VornChat::Timeline::ItemTimeline>(post->Id);
            if (!item || !item->RepliesFinished()) return note("post " + std::to_string(post->Id));
        }
    }
    // The final tip stays in progress (it goes when new schedules come): owned, its chat read.
    const auto* finalSchedule = project.TryResolve<Config::ScheduleConfig>("FinalSchedule");
    if (finalSchedule && !items.HasItem(finalSchedule->Id)) return note("the final tip");
    auto& list = project.Resolve<TK::GameBase::IItemListGetter>();
    std::vector<BusinessLogic::VornChat::Contact::ItemContact*> contacts;
    list.GetItems(contacts);
    for (auto* contact : contacts)
        if (contact->TryGetUnfinishedSession()) return note("a chat of contact " + std::to_string(contact->ItemId()));
    std::vector<BusinessLogic::Memory::ItemMemory*> memories;
    list.GetItems(memories);
    for (auto* memory : memories)
        if (!memory->HasChecked()) return note("memory " + std::to_string(memory->ItemId()));
    return true;
}

// Every item as its save writes it, but the currencies the supply robot tops up.
std::string PlayThrough::Fingerprint() {
    auto& items = game_.Project().Resolve<TK::GameBase::Inventory>();
    const Engine::FieldPolicy policy = Engine::FieldPolicy::Save();
    std::string print;
    items.TraverseItems([&](TK::GameBase::ItemBase& item, std::int32_t id) {
        // Top-ups of these would read as progress, which would keep renewing the stuck timer and
        // would fail a settling run.
        if (id == Constants::HpId || id == Constants::GCoinId) return;
        std::string text;
        Engine::FieldWriter writer(policy);
        // The cast yields the address of the complete object, which may differ from that of its
        // ItemBase part. If writing fails, ToString stands in so that the item still takes part in
        // the comparison.
        if (!writer.WriteText(item.GetType(), dynamic_cast<const void*>(&item), text)) text = item.ToString();
        print += std::to_string(id) + "=" + text + "\n";
    });
    return print;
}

void PlayThrough::Pass(const std::string& what) {
    phase_ = Phase::Passed;
    std::printf("play-through: passed: %s\n", what.c_str());
    std::fflush(stdout);
    app_.RequestQuit();
}

void PlayThrough::Fail(const std::string& why) {
    phase_ = Phase::Failed;
    // An end already recorded by Frame is kept, as when the run fails because the desktop stays
    // covered.
    if (endedAt_ == 0) endedAt_ = Now();
    std::printf("play-through: FAILED after %.0f s of game time: %s\n", Now(), why.c_str());
    std::printf("play-through: open dialogs, bottom to top:\n");
    for (auto* manager : Engine::FindObjectsOfType<TK::GameBase::UiManager>()) {
        std::vector<TK::GameBase::UiDialog*> open;
        for (auto* dialog : manager->GetGameObject().GetComponentsInChildren<TK::GameBase::UiDialog>())
            if (dialog->IsActiveAndEnabled()) open.push_back(dialog);
        if (open.empty()) continue;
        std::string line = "  " + manager->GetGameObject().GetName() + ":";
        for (auto* dialog : open) line += " " + Describe(*dialog);
        std::printf("%s\n", line.c_str());
    }
    std::printf("play-through: robots:\n");
    for (Robot* robot : Engine::FindObjectsOfType<Robot>(true)) {
        std::printf("  %s: %s, %s%s\n", robot->ClassName().c_str(), robot->IsRunning() ? "running" : "stopped",
                    robot->IsBusy() ? "busy" : "idle", robot->KeyedRoutineRunning() ? ", its routine running" : "");
    }
    std::printf("play-through: the last robot lines:\n");
    {
        // Printed straight to stdout, not through the log, because OnLog would need the lock held
        // here.
        std::lock_guard lock(LogMutex());
        for (const std::string& line : robotLines_) std::printf("  %s\n", line.c_str());
    }
    // Flushed before the quit request, so the report does not depend on how the process shuts
    // down.
    std::fflush(stdout);
    app_.RequestQuit();
}

// Reporting only: nothing here changes the verdict. Without a desktop it stops after the first
// line.
void PlayThrough::PrintRedDots() {
    auto* desktop = Engine::FindObjectOfType<UI::App::Desktop>();
    std::printf("play-through: the desktop is %s\n",
                EditorOnly::DebuggingUtils::AutoRunRobotDesktop::DesktopIsTopmost() ? "topmost" : "covered");
    if (!desktop) return;
    const float height = static_cast<float>(app_.GetScreen().Height());
    for (UI::App::UIAppIcon* icon : desktop->Icons()) {
        Engine::GameObject* dot = icon->redDot.Get();
        if (!dot) continue;
        const Engine::Vector2 at = ScreenCentreOf(*dot);
        // The y axis is flipped to count from the opposite edge: at height 1080, a y of 1000
        // prints as 80. A dot is lit only if it is active in the hierarchy and its first child is
        // switched on too.
        std::printf("play-through: red dot of %s at %.0f,%.0f %s\n", icon->GetGameObject().GetName().c_str(), at.x,
                    height - at.y, dot->ActiveInHierarchy() && dot->GetChild(0).ActiveSelf() ? "lit" : "off");
    }
}

}  // namespace Brevant::Installers

#endif  // GAME_DEVELOPER_BUILD
