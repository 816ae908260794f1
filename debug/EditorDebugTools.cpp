/*
 * Puts testers' operations into the debug console as buttons, one component per tool. The base
 * class waits in Update until the console is on, then registers what the tool's Buttons returns
 * under the tool's Category, and gives the registration back in OnDestroy. Each button runs a
 * method of its tool, which reads the tool's described fields at the moment of the press and
 * passes them to injected services. Services may be absent, so operations test for them first;
 * some then do nothing, while those that need the dialog launcher log an error.
 */
#include "debug/EditorDebugTools.h"

#include <algorithm>
#include <any>
#include <utility>

#include "debug/DebugConsole.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemParams.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/params/Params.h"
#include "framework/persistence/IRequest.h"
#include "framework/pools/Pools.h"
#include "logic/contact/ItemContact.h"
#include "logic/detective/ItemDetective.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/timer/ITimer.h"
#include "logic/unioncommands/IUnionCommandExecutor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TransitionPlayer.h"
#include "platform/ui/UiTweens.h"
#include "ui/audio/AudioInterfaces.h"

// Each concrete tool has the same pair of lines here; the abstract part they share,
// EditorDebugTool, has none.
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::AddColorTransitionTool);
ENGINE_INJECTABLE(Brevant::EditorOnly::AddColorTransitionTool);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::AudioSwitchDebugger);
ENGINE_INJECTABLE(Brevant::EditorOnly::AudioSwitchDebugger);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::ContactPropertyDebugger);
ENGINE_INJECTABLE(Brevant::EditorOnly::ContactPropertyDebugger);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::TweenTest);
ENGINE_INJECTABLE(Brevant::EditorOnly::TweenTest);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::ItemManager);
ENGINE_INJECTABLE(Brevant::EditorOnly::ItemManager);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::PlayDialogueTreeAtEditor);
ENGINE_INJECTABLE(Brevant::EditorOnly::PlayDialogueTreeAtEditor);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::RedDotControlPanel);
ENGINE_INJECTABLE(Brevant::EditorOnly::RedDotControlPanel);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::RedDotDebugger);
ENGINE_INJECTABLE(Brevant::EditorOnly::RedDotDebugger);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::RunCommandInEditor);
ENGINE_INJECTABLE(Brevant::EditorOnly::RunCommandInEditor);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::TestNewbieGuide);
ENGINE_INJECTABLE(Brevant::EditorOnly::TestNewbieGuide);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::UiDialogDebugger);
ENGINE_INJECTABLE(Brevant::EditorOnly::UiDialogDebugger);
ENGINE_REGISTER_TYPE(Brevant::EditorOnly::UserSessionDebugger);
ENGINE_INJECTABLE(Brevant::EditorOnly::UserSessionDebugger);

namespace Brevant::EditorOnly {

using TK::TKLog;
using ButtonList = std::vector<std::pair<std::string, std::function<void()>>>;

namespace {
// A scene without a dialog launcher still starts; a button that needs one says so once a press.
Defined::Interfaces::IUIDialogLauncher* LauncherOf(Defined::Interfaces::IUIDialogLauncher* launcher, std::string_view tool) {
    // The pointer comes back unchanged, so a caller can test it and have the error logged in one
    // expression.
    if (!launcher) TKLog::LogError("[{0}]no IUIDialogLauncher in this scene; nothing is shown", tool);
    return launcher;
}
}  // namespace

// ---- base ----

void EditorDebugTool::InjectFields(Engine::FieldInjection<EditorDebugTool>& f) { f.Optional(&EditorDebugTool::console); }

void EditorDebugTool::Update() {
    // The console's options exist only once it is switched on; the buttons join them then.
    if (registered_ || !console || !console->IsOn()) return;
    // Makes the registration a one-time step; later frames leave at the first test above.
    registered_ = true;
    const std::string category(Category());
    ButtonList buttons = Buttons();
    // The lambda refers to locals and moves the operations out of them, so it has to run inside
    // Add and only once: a second run would register labels with emptied operations.
    registration_ = console->Registry().Add([&](Engine::DebugOptionsRegistry::Builder& b) {
        for (auto& [label, operation] : buttons) b.Action(category, label, std::move(operation));
    });
}

// The buttons act on this object, so their registration must not outlast it. Clearing the flag as
// well keeps the two members in step: registered_ is true only while a registration is held.
void EditorDebugTool::OnDestroy() {
    registration_.Release();
    registered_ = false;
}

// ---- AddColorTransitionTool ----

void AddColorTransitionTool::DescribeType(Engine::TypeBuilder<AddColorTransitionTool>& t) {
    t.Field("ratioOfColor", &AddColorTransitionTool::ratioOfColor)
        .Field("goGraphicRoot", &AddColorTransitionTool::goGraphicRoot)
        .Field("duration", &AddColorTransitionTool::duration)
        .Field("ease", &AddColorTransitionTool::ease);
}

// Starts one colour tween for each enabled graphic found under goGraphicRoot. The players are
// added to this tool's own object and not to the graphics, which is how ClearTransitions finds
// them again. A second press adds a second set, starting from the colours the graphics have at
// that moment.
void AddColorTransitionTool::AddColorTransitions() {
    Engine::GameObject* root = goGraphicRoot.Get();
    if (!root) {
        TKLog::LogError("[AddColorTransitionTool]goGraphicRoot未设置");
        return;
    }
    for (Engine::Graphic* graphic : root->GetComponentsInChildren<Engine::Graphic>()) {
        if (!graphic->IsEnabled()) continue;
        const Engine::Color c = graphic->GetColor();
        Engine::TransitionPlayer& player = GetGameObject().AddComponent<Engine::TransitionPlayer>();
        Engine::TweenTrack track;
        track.target = Engine::Ref<Engine::Object>(graphic);
        track.property = Engine::TweenTrack::Property::Color;
        track.from = {c.r, c.g, c.b, c.a};
        // The ratio scales red, green and blue only, while alpha always ends at 1. With a ratio of
        // 0.5, (0.8, 0.6, 1, 0.5) goes to (0.4, 0.3, 0.5, 1). Nothing is clamped here, so a ratio
        // above 1 can give components above 1.
        track.to = {c.r * ratioOfColor, c.g * ratioOfColor, c.b * ratioOfColor, 1};
        track.ease = ease;
        player.tracks.push_back(track);
        // The track and the duration are set before Play, so the player starts with complete data.
        player.SetDuration(duration);
        player.Play();
    }
}

// Removes every TransitionPlayer on this object, including one that was not added by this tool. No
// colour is put back here.
void AddColorTransitionTool::ClearTransitions() {
    for (Engine::TransitionPlayer* player : GetGameObject().GetComponents<Engine::TransitionPlayer>())
        Engine::DestroyImmediate(*player);
}

// Destroys the tool from within its own button, so nothing may touch a member after this call.
// Players it added stay on the object; press ClearTransitions first if they should go too.
void AddColorTransitionTool::RemoveSelf() { Engine::DestroyImmediate(*this); }

// Labels repeat the method names, and Update adds them to the console in the order of this list.
ButtonList AddColorTransitionTool::Buttons() {
    return {{"AddColorTransitions", Call(*this, &AddColorTransitionTool::AddColorTransitions)},
            {"ClearTransitions", Call(*this, &AddColorTransitionTool::ClearTransitions)},
            {"RemoveSelf", Call(*this, &AddColorTransitionTool::RemoveSelf)}};
}

// ---- AudioSwitchDebugger ----

void AudioSwitchDebugger::MuteMusic() {
    // Without a controller in the scene the press does nothing and logs nothing; the other three
    // switches behave the same way.
    if (audioController) audioController->MuteMusic();
}
void AudioSwitchDebugger::UnmuteMusic() {
    if (audioController) audioController->UnmuteMusic();
}
void AudioSwitchDebugger::MuteEffect() {
    if (audioController) audioController->MuteEffect();
}
void AudioSwitchDebugger::UnmuteEffect() {
    if (audioController) audioController->UnmuteEffect();
}

ButtonList AudioSwitchDebugger::Buttons() {
    return {{"MuteMusic", Call(*this, &AudioSwitchDebugger::MuteMusic)},
            {"UnmuteMusic", Call(*this, &AudioSwitchDebugger::UnmuteMusic)},
            {"MuteEffect", Call(*this, &AudioSwitchDebugger::MuteEffect)},
            {"UnmuteEffect", Call(*this, &AudioSwitchDebugger::UnmuteEffect)}};
}

// ---- ContactPropertyDebugger ----

void ContactPropertyDebugger::DescribeType(Engine::TypeBuilder<ContactPropertyDebugger>& t) {
    t.Field("contactConfig", &ContactPropertyDebugger::contactConfig)
        .Field("contactPropertyType", &ContactPropertyDebugger::contactPropertyType)
        .Field("num", &ContactPropertyDebugger::num);
}

// Changes one property of one contact by the typed amount, then announces it. The config is
// checked first, so an unknown id is logged even when no item updater is present.
void ContactPropertyDebugger::UpdateProperty() {
    const Config::ContactConfig* config = contactConfig.Get();
    if (!config) {
        TKLog::LogError("[ContactPropertyDebugger]未找到联系人配置 id={0}", contactConfig.Id);
        return;
    }
    if (!itemUpdater) return;
    using Contact = BusinessLogic::VornChat::Contact::ItemContact;
    // A contact the player does not own yet is added by this call, so the button can change the
    // inventory as well as the property.
    Contact* contact = itemUpdater->GetOrAddItem<Contact>(config->Id);
    if (!contact) return;
    contact->UpdateProperty(contactPropertyType, num);
    // The property has already changed at this point; only the tip is left out, for interaction
    // points or when there is no notification service.
    if (contactPropertyType == Defined::ContactPropertyType::InteractionPoint || !sendNotification) return;
    // The tip carries config, property type and amount in that order. The scoped holder keeps the
    // parameters until the method ends, so they are still held while Publish runs.
    TK::GameBase::ScopedParams tip(TK::GameBase::ParamsFactory::Create(config, contactPropertyType, num));
    sendNotification->Publish(Defined::BrevantNotifyKeys::EvtOnContactPropertyChangedTip, tip.get());
}

ButtonList ContactPropertyDebugger::Buttons() {
    return {{"UpdateProperty", Call(*this, &ContactPropertyDebugger::UpdateProperty)}};
}

// ---- TweenTest ----

void TweenTest::DescribeType(Engine::TypeBuilder<TweenTest>& t) {
    t.Field("ease", &TweenTest::ease)
        .Field("duration", &TweenTest::duration)
        .Field("isRelative", &TweenTest::isRelative)
        .Field("imgDoFade", &TweenTest::imgDoFade)
        .Field("fromAlpha", &TweenTest::fromAlpha)
        .Field("toAlpha", &TweenTest::toAlpha)
        .Field("transDoShake", &TweenTest::transDoShake)
        .Field("strength", &TweenTest::strength)
        .Field("vibrato", &TweenTest::vibrato)
        .Field("randomness", &TweenTest::randomness);
}

void TweenTest::DoFade() {
    Engine::Graphic* graphic = imgDoFade.Get();
    if (!graphic) return;
    // Only the upper end is limited: a fromAlpha of 1.5 starts at 1, while a negative one is
    // passed on as it is. The end value toAlpha is not limited here.
    graphic->SetAlpha(std::min(fromAlpha, 1.0f));
    Engine::UiTween::Fade(*graphic, toAlpha, duration).SetEase(ease).SetLink(*graphic);
}

void TweenTest::DoShake() {
    Engine::Transform* transform = transDoShake.Get();
    if (!transform) return;
    // The tween calls its getter and setter on later frames, when the transform may be gone. Both
    // ask this reference each time: the getter then answers a zero vector and the setter writes
    // nothing, where a plain pointer would dangle.
    const Engine::Ref<Engine::Transform> target(transform);
    Engine::TweenManager::Default()
        .Shake([target] { return target.Get() ? target.Get()->LocalPosition() : Engine::Vector3{}; },
               [target](Engine::Vector3 p) {
                   if (Engine::Transform* t = target.Get()) t->SetLocalPosition(p);
               },
               duration, {strength.x, strength.y, 0}, vibrato, randomness, true)
        .SetEase(ease)
        .SetRelative(isRelative)
        .SetTarget(transform)
        .SetLink(*transform);
}

ButtonList TweenTest::Buttons() {
    return {{"DoFade", Call(*this, &TweenTest::DoFade)}, {"DoShake", Call(*this, &TweenTest::DoShake)}};
}

// ---- ItemManager ----

void ItemManager::DescribeType(Engine::TypeBuilder<ItemManager>& t) {
    t.Field("itemIds", &ItemManager::itemIds).Field("configs", &ItemManager::configs);
}

// Gathers the plain ids first, then those of the config references. It is all or nothing for the
// callers: the first unknown entry is logged and ends the call with false, and they drop the
// partly filled list. Duplicates are kept, so itemIds {101, 102} with a reference to 101 gives
// 101, 102, 101.
bool ItemManager::CollectIds(std::vector<std::int32_t>& ids) const {
    for (const std::int32_t id : itemIds) {
        // Without a config getter the typed ids pass unchecked; the references below are checked
        // in any case.
        if (configs_ && !configs_->GetConfig<TK::GameBase::BaseConfig>(id)) {
            TKLog::LogError("[ItemManager]未找到物品配置 id={0}", id);
            return false;
        }
        ids.push_back(id);
    }
    for (const auto& config : configs) {
        if (!config.Get()) {
            TKLog::LogError("[ItemManager]未找到物品配置 id={0}", config.Id);
            return false;
        }
        ids.push_back(config.Get()->Id);
    }
    return true;
}

void ItemManager::AcquireItems() {
    std::vector<std::int32_t> ids;
    // Both early exits lie before Create, so a list that was made is also disposed. Two empty
    // fields pass CollectIds, and the request then goes out with an empty list.
    if (!request || !CollectIds(ids)) return;
    TK::GameBase::ItemParams* list = TK::GameBase::ItemParams::Create();
    for (const std::int32_t id : ids) list->Add(id, 1, TK::GameBase::ItemState::Default);
    request->AcquireItems(*list);
    list->Dispose();
}

// Looks the items up without adding any; an item that is not owned gets a line of its own instead.
void ItemManager::PrintItems() {
    std::vector<std::int32_t> ids;
    if (!itemGetter || !CollectIds(ids)) return;
    TK::GameBase::ItemParams* list = TK::GameBase::ItemParams::Create();
    for (const std::int32_t id : ids) list->Add(id, 1, TK::GameBase::ItemState::Default);
    // Counts every entry, found or not, so the printed number is the entry's place in the list. If
    // the second of three items is missing, the lines still run 0, 1, 2.
    int n = 0;
    for (const TK::GameBase::ItemData& entry : *list) {
        if (const TK::GameBase::ItemBase* item = itemGetter->GetItem<TK::GameBase::ItemBase>(entry.ItemId)) {
            TKLog::LogInfo("{0}:{1}", n, item->ToString());
        } else {
            TKLog::LogInfo("{0}:item not exists for id={1}", n, entry.ItemId);
        }
        ++n;
    }
    list->Dispose();
}

ButtonList ItemManager::Buttons() {
    return {{"AcquireItems", Call(*this, &ItemManager::AcquireItems)}, {"PrintItems", Call(*this, &ItemManager::PrintItems)}};
}

// ---- PlayDialogueTreeAtEditor ----

void PlayDialogueTreeAtEditor::DescribeType(Engine::TypeBuilder<PlayDialogueTreeAtEditor>& t) {
    t.Field("tree", &PlayDialogueTreeAtEditor::tree);
}

void PlayDialogueTreeAtEditor::Play(const char* dialog) {
    if (!LauncherOf(dialogLauncher, Category())) return;
    // The dialog receives a copy of the tree field wrapped in std::any, so it has to cast to
    // exactly that field's type. An unset tree is not caught here and goes to the dialog as it
    // stands.
    dialogLauncher->Prepare(Defined::UiDialogType(dialog)).SetArguments({std::any(tree)}).Launch();
}

// The two buttons play the same tree and differ only in the dialog that shows it.
void PlayDialogueTreeAtEditor::PlayAsMemory() { Play("UIMemorySceneChat"); }
void PlayDialogueTreeAtEditor::PlayAsSchedule() { Play("UIScheduleSceneChat"); }

ButtonList PlayDialogueTreeAtEditor::Buttons() {
    return {{"PlayAsMemory", Call(*this, &PlayDialogueTreeAtEditor::PlayAsMemory)},
            {"PlayAsSchedule", Call(*this, &PlayDialogueTreeAtEditor::PlayAsSchedule)}};
}

// ---- RedDotControlPanel ----

void RedDotControlPanel::DescribeType(Engine::TypeBuilder<RedDotControlPanel>& t) {
    t.Field("contactConfigsMessages", &RedDotControlPanel::contactConfigsMessages)
        .Field("messageRead", &RedDotControlPanel::messageRead)
        .Field("timelineConfigs", &RedDotControlPanel::timelineConfigs)
        .Field("timelineRead", &RedDotControlPanel::timelineRead)
        .Field("contactConfigsDetail", &RedDotControlPanel::contactConfigsDetail)
        .Field("contactRead", &RedDotControlPanel::contactRead)
        .Field("investConfigs", &RedDotControlPanel::investConfigs)
        .Field("investRead", &RedDotControlPanel::investRead)
        .Field("scheduleConfigs", &RedDotControlPanel::scheduleConfigs)
        .Field("scheduleRead", &RedDotControlPanel::scheduleRead)
        .Field("memoryConfigs", &RedDotControlPanel::memoryConfigs)
        .Field("memoryRead", &RedDotControlPanel::memoryRead);
}

// Seven nodes of one type are told apart by the number in their Id alone. All of them convert to
// the same pointer type, so two assignments swapped in this body would still compile and the
// buttons would mark the wrong node.
void RedDotControlPanel::Construct(Engine::Id<Node*, 902001001> message, Engine::Id<Node*, 902001002> timeline,
                                   Engine::Id<Node*, 902001003> contact, Engine::Id<Node*, 902001004> vornChat,
                                   Engine::Id<Node*, 902001005> investigation, Engine::Id<Node*, 902001006> schedule,
                                   Engine::Id<Node*, 902001007> memory) {
    rdMessage = message;
    rdTimeline = timeline;
    rdContact = contact;
    rdVornChat = vornChat;
    rdInvestigation = investigation;
    rdSchedule = schedule;
    rdMemory = memory;
}

// Sets one flag for a whole list of configs on one node. Unlike ItemManager::CollectIds it carries
// on after an unresolved entry: with 11, 12 and 13 where 12 is missing, 11 and 13 are set and one
// error names 12. A node that was not bound makes the call do nothing.
template <class C>
void RedDotControlPanel::Mark(Node* node, const std::vector<Content::ConfigRef<C>>& list, bool flag) {
    if (!node) return;
    for (const auto& config : list) {
        if (!config.Get()) {
            TKLog::LogError("[RedDotControlPanel]未找到配置 id={0}", config.Id);
            continue;
        }
        node->Set(config.Get()->Id, flag);
    }
}

void RedDotControlPanel::MarkTimelineRead() { Mark(rdTimeline, timelineConfigs, timelineRead); }
// Contacts have two separate lists and flags: the detail list goes to the contact node here, the
// messages list to the message node below.
void RedDotControlPanel::MarkContactRead() { Mark(rdContact, contactConfigsDetail, contactRead); }
void RedDotControlPanel::MarkMessageRead() { Mark(rdMessage, contactConfigsMessages, messageRead); }
void RedDotControlPanel::MarkScheduleRead() { Mark(rdSchedule, scheduleConfigs, scheduleRead); }
void RedDotControlPanel::MarkMemoryRead() { Mark(rdMemory, memoryConfigs, memoryRead); }
// The button says detective, but the node and the list are those of the investigation fields.
void RedDotControlPanel::MarkDetectiveRead() { Mark(rdInvestigation, investConfigs, investRead); }

ButtonList RedDotControlPanel::Buttons() {
    return {{"MarkTimelineRead", Call(*this, &RedDotControlPanel::MarkTimelineRead)},
            {"MarkContactRead", Call(*this, &RedDotControlPanel::MarkContactRead)},
            {"MarkMessageRead", Call(*this, &RedDotControlPanel::MarkMessageRead)},
            {"MarkScheduleRead", Call(*this, &RedDotControlPanel::MarkScheduleRead)},
            {"MarkMemoryRead", Call(*this, &RedDotControlPanel::MarkMemoryRead)},
            {"MarkDetectiveRead", Call(*this, &RedDotControlPanel::MarkDetectiveRead)},
            {"PrintState", Call(*this, &RedDotControlPanel::PrintState)}};
}

// ---- RedDotDebugger ----

void RedDotDebugger::DescribeType(Engine::TypeBuilder<RedDotDebugger>& t) { t.Field("redDotId", &RedDotDebugger::redDotId); }

ButtonList RedDotDebugger::Buttons() {
    return {{"Query", Call(*this, &RedDotDebugger::Query)}, {"QueryAll", Call(*this, &RedDotDebugger::QueryAll)}};
}

// ---- RunCommandInEditor ----

void RunCommandInEditor::DescribeType(Engine::TypeBuilder<RunCommandInEditor>& t) {
    t.Field("UnionCommands", &RunCommandInEditor::UnionCommands);
}

// True only while this component is active and enabled and its loaded scene is the active one,
// compared by address. A tool in a scene loaded beside the active one therefore gets false, and
// Execute does nothing.
bool RunCommandInEditor::GameIsRunning() const {
    const Engine::Scene& scene = GetGameObject().GetScene();
    return IsActiveAndEnabled() && scene.IsLoaded() && &Engine::SceneManager::Current().GetActiveScene() == &scene;
}

void RunCommandInEditor::Execute() {
    if (!GameIsRunning() || UnionCommands.empty() || !executorFactory) return;
    // A new executor is made for each press, and this method, which asked for it, also disposes
    // it. The commands stay in the field for the next press.
    BusinessLogic::UnionCommands::IUnionCommandExecutor* executor = executorFactory->Create(UnionCommands);
    if (!executor) return;
    executor->Execute();
    executor->Dispose();
}

ButtonList RunCommandInEditor::Buttons() { return {{"Execute", Call(*this, &RunCommandInEditor::Execute)}}; }

// ---- TestNewbieGuide ----

void TestNewbieGuide::DescribeType(Engine::TypeBuilder<TestNewbieGuide>& t) {
    t.Field("timelineFirst", &TestNewbieGuide::timelineFirst)
        .Field("timelineAnonymously", &TestNewbieGuide::timelineAnonymously)
        .Field("InvestigationApp", &TestNewbieGuide::InvestigationApp)
        .Field("LeadConfig", &TestNewbieGuide::LeadConfig);
}

// Takes the base reference type, so one helper serves config fields of different classes; the
// field name is used only in the log line. Every press asks for one more of the item, whether or
// not it is owned.
void TestNewbieGuide::AddOne(const Content::ConfigRefBase& config, const char* field) {
    if (!config.Target()) {
        TKLog::LogError("[TestNewbieGuide]{0}未找到配置 id={1}", field, config.Id);
        return;
    }
    if (itemUpdater) itemUpdater->AddItem(config.Target()->Id, 1);
}

void TestNewbieGuide::TestTimelineReply() { AddOne(timelineFirst, "timelineFirst"); }
void TestNewbieGuide::TestFollowAnonymously() { AddOne(timelineAnonymously, "timelineAnonymously"); }

// The two additions are independent: if the app's config is missing, that is logged and the lead
// is still added.
void TestNewbieGuide::TestAppointDetective() {
    AddOne(InvestigationApp, "InvestigationApp");
    AddOne(LeadConfig, "LeadConfig");
}

// Uses up the remaining time of every detective who is investigating. With 90 left on a timer,
// AddTime receives -90, which brings the remainder to 0.
void TestNewbieGuide::TestInvestigationProgress() {
    if (!itemListGetter || !timer) return;
    using Detective = BusinessLogic::Detective::ItemDetective;
    TK::GameBase::PooledList<Detective*> investigating = TK::GameBase::ListPool<Detective*>::Claim();
    // The matches are collected before any timer is touched, so a detective whose state changes
    // through its timer cannot disturb the search.
    itemListGetter->FilterItems<Detective>([](const Detective& d) { return d.IsInvestigating(); }, *investigating);
    for (Detective* detective : *investigating) timer->AddTime(detective->TimerId(), -timer->RemainTime(detective->TimerId()));
}

ButtonList TestNewbieGuide::Buttons() {
    return {{"TestTimelineReply", Call(*this, &TestNewbieGuide::TestTimelineReply)},
            {"TestFollowAnonymously", Call(*this, &TestNewbieGuide::TestFollowAnonymously)},
            {"TestAppointDetective", Call(*this, &TestNewbieGuide::TestAppointDetective)},
            {"TestInvestigationProgress", Call(*this, &TestNewbieGuide::TestInvestigationProgress)}};
}

// ---- UiDialogDebugger ----

void UiDialogDebugger::DescribeType(Engine::TypeBuilder<UiDialogDebugger>& t) {
    t.Field("dialogType", &UiDialogDebugger::dialogType);
}

void UiDialogDebugger::Launch() {
    // The typed dialog name is passed on unchecked, here and in Hide.
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch(dialogType);
}

void UiDialogDebugger::Hide() {
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Hide(Defined::UiDialogType(dialogType));
}

ButtonList UiDialogDebugger::Buttons() {
    return {{"Launch", Call(*this, &UiDialogDebugger::Launch)}, {"Hide", Call(*this, &UiDialogDebugger::Hide)}};
}

// ---- UserSessionDebugger ----

void UserSessionDebugger::ShowUserAgreement() {
    // Both answers are only logged by this tool; neither callback stores the choice. They capture
    // nothing, so they stay valid if the dialog outlives the tool.
    if (!LauncherOf(dialogLauncher, Category())) return;
    dialogLauncher->PrepareMessageBox(Defined::UiDialogType("UIUserAgreementHalvorn"))
        .SetConfirmCallback([] { TKLog::LogInfo("已同意用户协议"); })
        .SetCancelCallback([] { TKLog::LogInfo("不同意用户协议"); })
        .Launch();
}

void UserSessionDebugger::ShowLoginByPhone() {
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch("UILoginByPhone");
}
void UserSessionDebugger::ShowRegisterByPhone() {
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch("UIRegisterByPhone");
}
void UserSessionDebugger::ResetPassword() {
    // Only opens the dialog under that name; no password is changed by the press itself.
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch("UIResetPassword");
}
void UserSessionDebugger::UnderageTip() {
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch("UIUnderageTip");
}
void UserSessionDebugger::DebugRealNameAuth() {
    // As with the other account buttons, the dialog is launched without arguments, so it opens
    // without any data from this tool.
    if (LauncherOf(dialogLauncher, Category())) dialogLauncher->Launch("UIRealNameAuth");
}

ButtonList UserSessionDebugger::Buttons() {
    return {{"ShowUserAgreement", Call(*this, &UserSessionDebugger::ShowUserAgreement)},
            {"ShowLoginByPhone", Call(*this, &UserSessionDebugger::ShowLoginByPhone)},
            {"ShowRegisterByPhone", Call(*this, &UserSessionDebugger::ShowRegisterByPhone)},
            {"ResetPassword", Call(*this, &UserSessionDebugger::ResetPassword)},
            {"UnderageTip", Call(*this, &UserSessionDebugger::UnderageTip)},
            {"DebugRealNameAuth", Call(*this, &UserSessionDebugger::DebugRealNameAuth)}};
}

}  // namespace Brevant::EditorOnly
