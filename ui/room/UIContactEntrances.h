#pragma once

// The column of a contact's entrance buttons in the interaction room, one per entry of the
// contact's EntranceTypes, each after a small separator, in that order (a type listed twice
// gives two). A type without a template gives neither separator nor button (after the
// factory's error). Each Setup rebuilds the column unfolded; the entrances are pooled copies
// and take everything they show from their latest Setup.
//
// - EntrancePrefabFactory: the first template listed for a type.
// - UIEntranceBase: an entrance; the base itself is a button without action.
// - UIEntranceShowUI: opens `dialogType` with the contact; when it closes, announces
//   OnHideInteractionContactSubUISignal with the contact (the room then rebuilds its view).

#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/defined/Enums.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class SpawnPool;
}  // namespace Engine
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
}

namespace Brevant::UI::Room {

class EntrancePrefabFactory : public Engine::Component {
    ENGINE_TYPE(EntrancePrefabFactory, Engine::Component)
public:
    struct EntrancePrefab {
        ENGINE_STRUCT(EntrancePrefab)
        Defined::ContactEntranceType ContactEntranceType = Defined::ContactEntranceType::ComingSoon;
        Engine::Ref<Engine::GameObject> Prefab;
        static void DescribeType(Engine::TypeBuilder<EntrancePrefab>& t) {
            t.Field("ContactEntranceType", &EntrancePrefab::ContactEntranceType).Field("Prefab", &EntrancePrefab::Prefab);
        }
    };
    static void DescribeType(Engine::TypeBuilder<EntrancePrefabFactory>& t) {
        t.Field("entrancePrefabs", &EntrancePrefabFactory::entrancePrefabs);
    }

    std::vector<EntrancePrefab> entrancePrefabs;

    // None: the error "[EntrancePrefabFactory] 没有配置<type>类型对应的预制体".
    Engine::GameObject* Get(Defined::ContactEntranceType type) const;
};

class UIEntranceBase : public Engine::Component {
    ENGINE_TYPE(UIEntranceBase, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIEntranceBase>&) {}
    virtual void Setup(const Config::ContactConfig* contact) { (void)contact; }
};

class UIEntranceShowUI : public UIEntranceBase {
    ENGINE_TYPE(UIEntranceShowUI, UIEntranceBase)
public:
    static void DescribeType(Engine::TypeBuilder<UIEntranceShowUI>& t) {
        t.Field("btn", &UIEntranceShowUI::btn).Field("dialogType", &UIEntranceShowUI::dialogType);
    }
    void Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher) {
        bus_ = &bus;
        launcher_ = &launcher;
    }

    Engine::Ref<Engine::Button> btn;
    std::string dialogType;

    void Setup(const Config::ContactConfig* contact) override { contactConfig_ = contact; }
    virtual void OnClick();
    void OnHideSubUI(const Config::ContactConfig* contact);

    const Config::ContactConfig* ContactConfig() const { return contactConfig_; }

protected:
    void Awake() override;

    Engine::SignalBus* bus_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
};

class UIContactEntrances : public Engine::Component {
    ENGINE_TYPE(UIContactEntrances, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIContactEntrances>& t) {
        t.Field("pfbPoint", &UIContactEntrances::pfbPoint)
            .Field("root", &UIContactEntrances::root)
            .Field("btnShow", &UIContactEntrances::btnShow);
    }
    void Construct(BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   EntrancePrefabFactory& factory, Engine::Id<Engine::SpawnPool&, "InteractionEntrancePool"> pool);

    Engine::Ref<Engine::GameObject> pfbPoint;
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Button> btnShow;

    void Setup(const Config::ContactConfig* contact);
    void CleanUp();
    void ToggleShow();

    // What the column holds, in order.
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnObjects() const { return spawnObjects_; }

protected:
    void Awake() override;
    void OnDisable() override { CleanUp(); }

private:
    Engine::GameObject* SpawnLast(const Engine::GameObject& prefab);

    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    EntrancePrefabFactory* factory_ = nullptr;
    Engine::Ref<Engine::SpawnPool> pool_;  // a scene object: it may go first
    std::vector<Engine::Ref<Engine::GameObject>> spawnObjects_;
};

}  // namespace Brevant::UI::Room
