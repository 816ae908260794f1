#pragma once

// The debug console's options (developer builds): testers' shortcuts into the game's
// services: time scale, the save file, items and currencies, app unlocks, the cloud archive
// and remote configuration, notices and mails, the statistics dialog, contact properties,
// quizzes, the play-through robots' switch and two event resets. Made once by the console
// through the project container's factory; its options stay in the console's registry while
// it lives.
//
// The options check nothing themselves: ids and counts go to the item services as typed, and
// an online call pressed twice is two requests (their failures are the client's to report).
// A contact is looked up by `Nick`: a fixed id per member, or, for the three members whose id
// this game's data decides, the contact record of that name; an id whose record is missing or
// no contact record is no contact (the warning "未找到联系人={0}", nothing added).

#include <cstdint>
#include <string>

#include "definitions/defined/Enums.h"
#include "platform/debugconsole/DebugOptions.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Prefs;
class SignalBus;
template <class C>
class FieldInjection;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
class IItemRemover;
class ConfigContainer;
}  // namespace TK::GameBase
namespace TK::Interface {
class IArchive;
}
namespace Brevant::BusinessLogic::Storage {
template <class T>
class IGetValue;
template <class T>
class ISetValue;
}  // namespace Brevant::BusinessLogic::Storage
namespace Brevant::BusinessLogic::Chunjie {
class ChunjieEvent;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::Config {
class QuizSet;
}
namespace Brevant::Content {
class SettingsStore;
}
namespace Brevant::Support::RemoteRequest {
class ICloudArchiveApi;
}
namespace Brevant::Defined::Interfaces {
class IQueryNoticeApi;
class IMailApi;
}  // namespace Brevant::Defined::Interfaces
namespace Brevant::UI::DialogueTreeUi {
class DialogueTreeSkipper;
}

namespace Brevant::UI::Debugging {

class DebugConsoleOptions final : public Engine::IDebugOptionsSource {
    ENGINE_TYPE(DebugConsoleOptions)
public:
    static void InjectFields(Engine::FieldInjection<DebugConsoleOptions>& f);

    // ---- injected ----
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::GameBase::IItemRemover* itemRemover = nullptr;
    BusinessLogic::Storage::IGetValue<bool>* canSaveGetter = nullptr;
    BusinessLogic::Storage::ISetValue<bool>* canSaveSetter = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    DialogueTreeUi::DialogueTreeSkipper* dialogueTreeSkipper = nullptr;
    TK::Interface::IArchive* archive = nullptr;
    Config::QuizSet* quizSet = nullptr;                   // else the settings asset
    Content::SettingsStore* settingsStore = nullptr;
    Engine::Prefs* prefs = nullptr;                       // else the shared preferences
    BusinessLogic::Chunjie::ChunjieEvent* chunjieEvent = nullptr;
    Support::RemoteRequest::ICloudArchiveApi* cloudArchiveApi = nullptr;
    Defined::Interfaces::IQueryNoticeApi* noticeApi = nullptr;
    Defined::Interfaces::IMailApi* mailApi = nullptr;
    TK::GameBase::ConfigContainer* configs = nullptr;

    // ---- edit values (memory only, 0 at start) ----
    std::int32_t ItemId = 0;
    std::int32_t ItemNum = 0;
    Defined::ContactEnum Nick{};
    Defined::ContactPropertyType Property{};
    std::int32_t Num = 0;

    bool CanSave() const;
    void SetCanSave(bool value);
    bool AllowEndlessFire() const;
    void SetAllowEndlessFire(bool value);

    // ---- buttons ----
    void TimeScaleX10();
    void ResetTimeScale();
    void ShareArchive();
    void AcquireItem();
    void ConsumeItem();
    void SkipDialogueTree();
    void FillHp();
    void AddGCoins();
    void UnlockDetectiveMarket();
    void UnlockInteractionRoom();
    void UnlockMemory();
    void UnlockShop();
    void UnlockTreasure();
    void DownloadArchive();
    void UploadArchive();
    void DownloadConfig();
    void QueryNotice();
    void QueryAllMails();
    void QueryNewMails();
    void OpenGameStatUi();
    void QuerySelfPropertyRelative();
    void PlusSelfPropertyRelative();
    void MinusSelfPropertyRelative();
    void ResetAllQuiz();
    void EnableLazyManMode();
    void DisableLazyManMode();
    void ResetHideAndSeekEvent();

    // The contact item of `nick`, added (count 1) when not owned yet; null when the member has no
    // contact record.
    BusinessLogic::VornChat::Contact::ItemContact* FindContactByNick(Defined::ContactEnum nick);
    // The contact id the member names (0: none), before the record is checked.
    std::int32_t ContactIdOf(Defined::ContactEnum nick) const;

    // Adds the 34 options, in categories, in this order.
    void AddDebugOptions(Engine::DebugOptionsRegistry& registry) override;

private:
    void Add(std::int32_t itemId, std::int32_t num);
    void UpdateSelfProperty(std::int32_t delta);
    void SetLazyManMode(int value);
    const Config::QuizSet* Quizzes() const;

    Engine::DebugOptionsRegistration registration_;
};

}  // namespace Brevant::UI::Debugging
