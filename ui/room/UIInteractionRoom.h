#pragma once

// The interaction room app: one owned contact at a time (the cat only inside its season), in
// the room settings' order, stepped through in a ring by previous and next, or picked from the
// all-staff grid. The list is built once per show. An argument naming a listed contact shows it
// first; anything else shows the first. An empty list shows no contact (one error) and the
// buttons do nothing; a pick naming a contact missing from this visit's list is ignored with a
// warning. Showing clears the app's unread mark.
//
// Each show also holds, in the asset database, the pictures of every figure the room may show
// (each setting's cloths and expressions, every contact background) so that switching contact
// draws at once; hiding gives back exactly those holds, so figures on other screens keep theirs.
//
// UIInteractionRoomInstaller binds, for the room's template, the entrance pool
// ("InteractionEntrancePool"), the EntrancePrefabFactory and the figure factory
// ("ContactRelatedDressUpSpawnPool").

#include <any>
#include <cstdint>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "platform/assets/AssetHandle.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Button;
class SignalBus;
class SpawnPool;
}  // namespace Engine
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
class StrokeCatStateGetter;
}  // namespace Brevant::BusinessLogic::InteractiveRoom

namespace Brevant::UI::Room {

class ContactRelatedPrefabFactory;
class EntrancePrefabFactory;
class UIInteractionRoomContact;

inline constexpr std::int32_t kCatContactId = 102001008;

class UIInteractionRoom : public App::UIApp {
    ENGINE_TYPE(UIInteractionRoom, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIInteractionRoom>& t);
    void Construct(TK::GameBase::IItemUpdater& items, BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   Engine::SignalBus& bus, BusinessLogic::InteractiveRoom::StrokeCatStateGetter& cat,
                   Config::Helper::ConfigCollectionFactory& records);

    Engine::Ref<Engine::Button> btnPre;
    Engine::Ref<Engine::Button> btnNext;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<UIInteractionRoomContact> uiInteractionRoomContact;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void ShowNext();
    void ShowPre();
    void OnAllStaffSelectContact(const Config::ContactConfig* contact);

    const std::vector<const Config::ContactConfig*>& UnlockedContacts() const { return unlockedContacts_; }
    std::size_t CurIndex() const { return curIndex_; }
    // The picture loads this show holds.
    std::size_t PreloadCount() const { return preloads_.size(); }

protected:
    void Awake() override;

private:
    void ShowCurrent();
    void Preload();
    void ReleasePreloads();

    TK::GameBase::IItemUpdater* items_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::InteractiveRoom::StrokeCatStateGetter* cat_ = nullptr;
    Config::Helper::ConfigCollectionFactory* records_ = nullptr;
    std::vector<Engine::AssetHandle> preloads_;
    std::vector<const Config::ContactConfig*> unlockedContacts_;
    std::size_t curIndex_ = 0;
    Engine::SignalConnection allStaff_;
};

// The room's button to the grid of every contact ("UIAllStaff", no argument).
class UIAllStaffEntrance : public Engine::Component {
    ENGINE_TYPE(UIAllStaffEntrance, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIAllStaffEntrance>& t) { t.Field("btn", &UIAllStaffEntrance::btn); }
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher) { launcher_ = &launcher; }

    Engine::Ref<Engine::Button> btn;
    void OnClick();

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
};

class UIInteractionRoomInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIInteractionRoomInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIInteractionRoomInstaller>& t);
    Engine::Ref<Engine::SpawnPool> entrancePool;
    Engine::Ref<EntrancePrefabFactory> entrancePrefabFactory;
    Engine::Ref<ContactRelatedPrefabFactory> contactRelatedPrefabFactory;
    void InstallBindings() override;
};

}  // namespace Brevant::UI::Room
