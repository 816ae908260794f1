/*
 * Turns the buttons, toggles and fields of the debug panel into calls on game services such as the
 * inventory, archive, cloud, mail and preferences. InjectFields supplies those services, and
 * AddDebugOptions registers lambdas that work on this object. The number and choice entries write
 * fields such as ItemId, Nick and Num, and the action entries read them when pressed. A method
 * whose optional service is absent usually returns without doing anything.
 */
#include "debug/DebugConsoleOptions.h"

#include <exception>
#include <string>
#include <vector>

#include "debug/AutoRunRobot.h"
#include "debug/DialogueTreeSkipper.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/content/ContentLoader.h"
#include "definitions/defined/Constants.h"
#include "definitions/defined/EnumName.h"
#include "definitions/interfaces/IMailApi.h"
#include "definitions/interfaces/IQueryNoticeApi.h"
#include "framework/config/ConfigContainer.h"
#include "framework/inventory/IItemRemover.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "logic/chunjie/ChunjieEvent.h"
#include "logic/contact/ItemContact.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/signals/EventSignals.h"
#include "logic/signals/ShellSignals.h"
#include "online/remoterequest/ICloudArchiveApi.h"
#include "platform/app/Prefs.h"
#include "platform/core/Time.h"
#include "platform/device/ShareSheet.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"


namespace Brevant::UI::Debugging {

namespace {

using TK::TKLog;
using Defined::ContactEnum;
using Defined::ContactPropertyType;
using BusinessLogic::VornChat::Contact::ItemContact;

constexpr std::int32_t kDetectiveMarketApp = 101001003;
constexpr std::int32_t kMemoryApp = 101001004;
constexpr std::int32_t kShopApp = 101001014;
constexpr std::int32_t kTreasureApp = 101001015;
constexpr std::int32_t kInteractionRoomApp = 101001016;
constexpr std::int32_t kMailLimit = 100;

// Members in value order from 0; a value without a member shows as its number.
template <class E>
std::vector<std::string> MembersUpTo(int last) {
    // The position in the list has to equal the enum value, because the panel's choice is cast
    // straight back to the enum. The end is inclusive: a last value of 12 gives 13 names, 0 to 12.
    // An enum that grows needs a higher last value at the call, or its new members cannot be
    // picked.
    std::vector<std::string> members;
    for (int v = 0; v <= last; ++v) members.push_back(Defined::EnumName(static_cast<E>(v)));
    return members;
}

// Failure handler for requests whose errors are dropped here without a log line.
void Ignore(const std::exception_ptr&) {}

}  // namespace

void DebugConsoleOptions::InjectFields(Engine::FieldInjection<DebugConsoleOptions>& f) {
    // Only the item updater is a required binding. The methods test the optional ones for null
    // before use, and two have a substitute: the quiz set can come from the settings store, and
    // the preferences from the shared instance.
    f.Field(&DebugConsoleOptions::itemUpdater)
        .Optional(&DebugConsoleOptions::itemRemover)
        .Optional(&DebugConsoleOptions::canSaveGetter, Engine::BindingId("QueryRequestLocalWithOptionalSaveState"))
        .Optional(&DebugConsoleOptions::canSaveSetter, Engine::BindingId("SetRequestLocalWithOptionalSaveState"))
        .Optional(&DebugConsoleOptions::signalBus)
        .Optional(&DebugConsoleOptions::dialogueTreeSkipper)
        .Optional(&DebugConsoleOptions::archive)
        .Optional(&DebugConsoleOptions::quizSet)
        .Optional(&DebugConsoleOptions::chunjieEvent)
        .Optional(&DebugConsoleOptions::cloudArchiveApi)
        .Optional(&DebugConsoleOptions::noticeApi)
        .Optional(&DebugConsoleOptions::mailApi)
        .Optional(&DebugConsoleOptions::configs)
        .Optional(&DebugConsoleOptions::settingsStore)
        .Optional(&DebugConsoleOptions::prefs);
}

// Without a getter the state reads as true, and without a setter a change is dropped.
bool DebugConsoleOptions::CanSave() const { return canSaveGetter ? canSaveGetter->Get() : true; }
void DebugConsoleOptions::SetCanSave(bool value) {
    if (canSaveSetter) canSaveSetter->Set(value);
}
bool DebugConsoleOptions::AllowEndlessFire() const { return chunjieEvent && chunjieEvent->DebugMode(); }
void DebugConsoleOptions::SetAllowEndlessFire(bool value) {
    if (chunjieEvent) chunjieEvent->SetDebugMode(value);
}

void DebugConsoleOptions::TimeScaleX10() { Engine::Time::Current().SetTimeScale(10); }
void DebugConsoleOptions::ResetTimeScale() { Engine::Time::Current().SetTimeScale(1); }

void DebugConsoleOptions::ShareArchive() {
    if (!archive) return;
    const std::string path = archive->CurrentArchivePath();
    if (auto shared = Engine::ShareSheet::Shared().ShareFile(path); !shared)
        TKLog::LogError("[DebugConsoleOptions]分享存档失败: {0}", shared.ErrorText());
}

// Hands the pair on without a record check. AcquireItem does that check itself, because its id
// comes from a panel field while the other callers pass constants.
void DebugConsoleOptions::Add(std::int32_t itemId, std::int32_t num) {
    if (itemUpdater) itemUpdater->AddItem(itemId, num);
}

void DebugConsoleOptions::AcquireItem() {
    // The inventory would keep an item of an id without a record, and save it.
    if (configs && !configs->GetBaseConfig(ItemId)) {
        TKLog::LogError("[DebugConsoleOptions]没有物品记录={0}", ItemId);
        return;
    }
    Add(ItemId, ItemNum);
}
void DebugConsoleOptions::ConsumeItem() {
    if (itemUpdater) itemUpdater->ConsumeItem(ItemId, ItemNum);
}

void DebugConsoleOptions::SkipDialogueTree() {
    if (dialogueTreeSkipper) dialogueTreeSkipper->SkipCurrentDialogueTree();
}

void DebugConsoleOptions::FillHp() { Add(Constants::HpId, 10); }
void DebugConsoleOptions::AddGCoins() { Add(Constants::GCoinId, 50000); }
void DebugConsoleOptions::UnlockDetectiveMarket() { Add(kDetectiveMarketApp, 1); }
void DebugConsoleOptions::UnlockInteractionRoom() { Add(kInteractionRoomApp, 1); }
void DebugConsoleOptions::UnlockMemory() { Add(kMemoryApp, 1); }
void DebugConsoleOptions::UnlockShop() { Add(kShopApp, 1); }
void DebugConsoleOptions::UnlockTreasure() { Add(kTreasureApp, 1); }

// The downloaded text is only logged; nothing here writes it to the local archive. The handler
// captures nothing, so the reply may arrive after this object is gone.
void DebugConsoleOptions::DownloadArchive() {
    if (!cloudArchiveApi) return;
    cloudArchiveApi->DownloadArchive().Done(
        [](const std::string& text) { TKLog::LogInfo("下载云存档结果: 云存档内容={0}", text); }, Ignore);
}

void DebugConsoleOptions::UploadArchive() {
    if (signalBus) signalBus->Fire(BusinessLogic::Signals::OnJumpToUploadArchiveSignal(std::string()));
}

void DebugConsoleOptions::DownloadConfig() {
    // A local copy lets the second step capture the service pointer rather than this object, so
    // only the service has to outlive the first reply.
    Support::RemoteRequest::ICloudArchiveApi* api = cloudArchiveApi;
    if (!api) return;
    // The common configuration only after the first download succeeded.
    api->DownloadConfiguration().Then([api] { return api->DownloadCommonConfiguration(); }).Done([] {}, Ignore);
}

void DebugConsoleOptions::QueryNotice() {
    if (noticeApi) noticeApi->QueryNotices().Done([](const auto&) {}, Ignore);
}
void DebugConsoleOptions::QueryAllMails() {
    if (mailApi) mailApi->QueryAllMails(kMailLimit).Done([](const auto&) {}, Ignore);
}
void DebugConsoleOptions::QueryNewMails() {
    if (mailApi) mailApi->QueryNewMails().Done([](const auto&) {}, Ignore);
}

void DebugConsoleOptions::OpenGameStatUi() {
    if (signalBus) signalBus->Fire(BusinessLogic::Signals::OnShowGameStatUiSignal());
}

// Maps a nick to a contact id, with 0 meaning none. Nine nicks have fixed ids and three are looked
// up by name in the contact records. A value without a case reaches the last return and also gives
// 0.
std::int32_t DebugConsoleOptions::ContactIdOf(ContactEnum nick) const {
    switch (nick) {
        case ContactEnum::周明轩: return 102001001;
        case ContactEnum::秦念棠: return 102003001;
        case ContactEnum::乐乐: return 102001006;
        case ContactEnum::朵朵: return 102001007;
        case ContactEnum::多米: return 102001008;
        case ContactEnum::妈妈: return 102001009;
        case ContactEnum::岚音: return 102001010;
        case ContactEnum::蔻妮: return 102001037;
        case ContactEnum::小霁: return 102001012;
        case ContactEnum::孙若岚:
        case ContactEnum::小满:
        case ContactEnum::莉薇娅: {
            // This game's data decides these three: the contact record of that name.
            if (!configs) return 0;
            std::vector<const Config::ContactConfig*> contacts;
            configs->GetConfigs(contacts);
            const std::string name = Defined::EnumName(nick);
            std::int32_t found = 0;
            for (const Config::ContactConfig* contact : contacts) {
                // Several records can share the name, and the lowest id wins so that the answer
                // does not depend on their order. For matching ids 7, 3 and 5, found goes from 0
                // to 7, then to 3, and stays there.
                if (contact && contact->Name == name && (found == 0 || contact->Id < found)) found = contact->Id;
            }
            return found;
        }
    }
    return 0;
}

ItemContact* DebugConsoleOptions::FindContactByNick(ContactEnum nick) {
    const std::int32_t id = ContactIdOf(nick);
    if (id == 0 || !configs || !itemUpdater) return nullptr;
    // Only a contact record makes a contact: a missing one would leave an item without a record.
    if (!configs->GetConfig<Config::ContactConfig>(id)) return nullptr;
    // The contact is created when the inventory does not hold it yet, so even a property query can
    // add one.
    return itemUpdater->GetOrAddItem<ItemContact>(id);
}

void DebugConsoleOptions::QuerySelfPropertyRelative() {
    ItemContact* contact = FindContactByNick(Nick);
    if (!contact) {
        TKLog::LogWarning("未找到联系人={0}", Defined::EnumName(Nick));
        return;
    }
    TKLog::LogInfo("联系人[{0} / {1}]属性[{2}] = {3}", Defined::EnumName(Nick), contact->ShortDesc(),
                   Defined::EnumName(Property), contact->QueryPropertyValue(Property));
}

// Shared by the plus and minus buttons, which differ only in the sign of the delta. With Num at 5
// they pass 5 and -5; a negative Num swaps their effect.
void DebugConsoleOptions::UpdateSelfProperty(std::int32_t delta) {
    ItemContact* contact = FindContactByNick(Nick);
    if (!contact) {
        TKLog::LogWarning("未找到联系人={0}", Defined::EnumName(Nick));
        return;
    }
    contact->UpdateProperty(Property, delta);
}

void DebugConsoleOptions::PlusSelfPropertyRelative() { UpdateSelfProperty(Num); }
void DebugConsoleOptions::MinusSelfPropertyRelative() { UpdateSelfProperty(-Num); }

// A quiz set bound directly takes priority over the one in the settings store. When neither exists
// the result is null, and ResetAllQuiz then does nothing.
const Config::QuizSet* DebugConsoleOptions::Quizzes() const {
    if (quizSet) return quizSet;
    return settingsStore ? settingsStore->Get<Config::QuizSet>() : nullptr;
}

// Removes the held quizzes, then adds the first one back with a count of 0. With three quizzes and
// the first two held, both are removed and the first returns. The order matters: adding first
// would let the loop remove it again. Without a remover the loop changes nothing and only the add
// runs.
void DebugConsoleOptions::ResetAllQuiz() {
    const Config::QuizSet* quizzes = Quizzes();
    if (!quizzes || !itemUpdater) return;
    for (const auto& quiz : quizzes->AllQuiz) {
        if (itemRemover && itemUpdater->HasItem(quiz.Id)) itemRemover->RemoveItem(quiz.Id);
    }
    // The first lesson unlocked again, unfinished.
    if (!quizzes->AllQuiz.empty()) itemUpdater->AddItem(quizzes->AllQuiz.front().Id, 0);
}

// Stores 1 for on and 0 for off, in the injected store if there is one, else in the shared one. It
// is saved at once, so the setting does not wait for some later save.
void DebugConsoleOptions::SetLazyManMode(int value) {
    Engine::Prefs& store = prefs ? *prefs : Engine::Prefs::Shared();
    // The robots read this switch each frame: the console is the one place that sets it.
    store.SetInt(EditorOnly::DebuggingUtils::AutoRunRobot::kSwitchKey, value);
    (void)store.Save();  // a failure is logged by the store
}

void DebugConsoleOptions::EnableLazyManMode() { SetLazyManMode(1); }
void DebugConsoleOptions::DisableLazyManMode() { SetLazyManMode(0); }

void DebugConsoleOptions::ResetHideAndSeekEvent() {
    if (signalBus) signalBus->Fire(BusinessLogic::HideAndSeek::OnResetHideAndSeekStatSignal());
}

// The entries call back into this object, so they must not be used after it is destroyed.
// registration_ keeps what Add returns, and the console declares its registry before its options
// so that the options are destroyed first.
void DebugConsoleOptions::AddDebugOptions(Engine::DebugOptionsRegistry& registry) {
    using Builder = Engine::DebugOptionsRegistry::Builder;
    // Ties a panel number to one int32 field through a member pointer. The panel works in double,
    // so the setter cuts off the fraction: 3.7 is stored as 3.
    auto number = [this](Builder& b, const char* category, const char* label, std::int32_t DebugConsoleOptions::*field) {
        b.Number(
            category, label, [this, field] { return static_cast<double>(this->*field); },
            [this, field](double v) { this->*field = static_cast<std::int32_t>(v); });
    };
    // This outer lambda captures by reference, including the local helper above, so it must finish
    // before AddDebugOptions returns. The entry lambdas live on after that and therefore capture
    // this and the field pointer by value.
    registration_ = registry.Add([&](Builder& b) {
        b.Action("Game", "10倍速", [this] { TimeScaleX10(); })
            .Action("Game", "恢复一倍速", [this] { ResetTimeScale(); })
            .Action("Game", "分享存档", [this] { ShareArchive(); });
        number(b, "Inventory", "物品Id", &DebugConsoleOptions::ItemId);
        number(b, "Inventory", "物品数量", &DebugConsoleOptions::ItemNum);
        b.Action("Inventory", "增加物品", [this] { AcquireItem(); })
            .Action("Inventory", "消耗物品", [this] { ConsumeItem(); })
            .Toggle(
                "Mode", "退出可以保存", [this] { return CanSave(); }, [this](bool v) { SetCanSave(v); })
            .Action("对话树", "跳过当前对话", [this] { SkipDialogueTree(); })
            .Action("资源", "加满体力", [this] { FillHp(); })
            .Action("资源", "加5万G元", [this] { AddGCoins(); })
            .Action("资源", "解锁万事通", [this] { UnlockDetectiveMarket(); })
            .Action("资源", "解锁虚拟空间", [this] { UnlockInteractionRoom(); })
            .Action("资源", "解锁回忆录", [this] { UnlockMemory(); })
            .Action("资源", "解锁奇迹小铺", [this] { UnlockShop(); })
            .Action("资源", "解锁奇迹珍藏", [this] { UnlockTreasure(); })
            .Action("云存档", "下载", [this] { DownloadArchive(); })
            .Action("云存档", "上传", [this] { UploadArchive(); })
            .Action("云存档", "下载配置", [this] { DownloadConfig(); })
            .Action("公告", "查询公告", [this] { QueryNotice(); })
            .Action("邮件", "查询全部邮件", [this] { QueryAllMails(); })
            .Action("邮件", "查询新邮件", [this] { QueryNewMails(); })
            .Action("统计", "打开统计UI", [this] { OpenGameStatUi(); })
            .Enumeration(
                "属性", "联系人", MembersUpTo<ContactEnum>(12), [this] { return static_cast<int>(Nick); },
                [this](int v) { Nick = static_cast<ContactEnum>(v); })
            .Enumeration(
                "属性", "类型", MembersUpTo<ContactPropertyType>(10), [this] { return static_cast<int>(Property); },
                [this](int v) { Property = static_cast<ContactPropertyType>(v); });
        number(b, "属性", "数值", &DebugConsoleOptions::Num);
        b.Action("属性", "查询", [this] { QuerySelfPropertyRelative(); })
            .Action("属性", "增加", [this] { PlusSelfPropertyRelative(); })
            .Action("属性", "减少", [this] { MinusSelfPropertyRelative(); })
            .Action("反渣卫士", "重置所有课程", [this] { ResetAllQuiz(); })
            .Action("雀信场景对话懒人模式", "开启", [this] { EnableLazyManMode(); })
            .Action("雀信场景对话懒人模式", "关闭", [this] { DisableLazyManMode(); })
            .Action("寻找制作雀", "重置活动", [this] { ResetHideAndSeekEvent(); })
            .Toggle(
                "春节活动", "允许重复点鞭炮", [this] { return AllowEndlessFire(); },
                [this](bool v) { SetAllowEndlessFire(v); });
    });
}

}  // namespace Brevant::UI::Debugging
