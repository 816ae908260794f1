#pragma once

// The room's view of one contact: its title ("<name>的虚拟空间"), one relationship value, the
// entrance column and the dressed figure, plus an object shown only for one chosen contact.
// Closing a sub-screen of the shown contact rebuilds the column and the figure; one of another
// contact changes nothing. Disabled, the view gives its figure and buttons back.
//
// - InteractionPointUpdatedEffectPlayer: a floating number for every change of the watched
//   contact's interaction points, the change as asked (also at the value's ceiling).
// - UIInteractionPointDesc: the default settings' "InteractionPointDesc" text, once.

#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::UI {
class UIContactPropertyDynamic;
class UIFloatingTextGenerator;
}  // namespace Brevant::UI

namespace Brevant::UI::Room {

class ContactRelatedPrefabFactory;
class UIContactEntrances;
class UIDressUp;

class InteractionPointUpdatedEffectPlayer : public Engine::Component {
    ENGINE_TYPE(InteractionPointUpdatedEffectPlayer, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<InteractionPointUpdatedEffectPlayer>& t);
    void Construct(Engine::SignalBus& bus) { bus_ = &bus; }

    Engine::Ref<UIFloatingTextGenerator> uiFloatingTextGenerator;
    const Config::ContactConfig* contact = nullptr;

    void Setup(const Config::ContactConfig* watched) { contact = watched; }

protected:
    void OnEnable() override;
    void OnDisable() override { listening_ = {}; }

private:
    Engine::SignalBus* bus_ = nullptr;
    Engine::SignalConnection listening_;
};

class UIInteractionPointDesc : public Engine::Component {
    ENGINE_TYPE(UIInteractionPointDesc, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIInteractionPointDesc>& t) {
        t.Field("txtDesc", &UIInteractionPointDesc::txtDesc);
    }
    void Construct(Engine::Id<std::string, "InteractionPointDesc"> desc) { desc_ = desc.Get(); }

    Engine::Ref<Engine::Text> txtDesc;

protected:
    void Awake() override;

private:
    std::string desc_;
};

class UIInteractionRoomContact : public Engine::Component {
    ENGINE_TYPE(UIInteractionRoomContact, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIInteractionRoomContact>& t);
    void Construct(TK::GameBase::IItemGetter& items, Engine::SignalBus& bus,
                   Engine::Id<ContactRelatedPrefabFactory&, "ContactRelatedDressUpSpawnPool"> figures);

    Engine::Ref<UIContactEntrances> uiContactEntrances;
    Engine::Ref<UIContactPropertyDynamic> uiContactProperty;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::GameObject> dressUpRoot;
    Content::ConfigRef<Config::ContactConfig> targetContact;
    Engine::Ref<Engine::GameObject> goShowOnTargetContact;
    Engine::Ref<InteractionPointUpdatedEffectPlayer> interactionPointUpdatedEffectPlayer;

    void Setup(const Config::ContactConfig* shown);
    void Refresh();

    const Config::ContactConfig* Contact() const { return contact_; }
    // The figure now shown, or null.
    UIDressUp* Figure() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GiveFigureBack();

    TK::GameBase::IItemGetter* items_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    Engine::Ref<ContactRelatedPrefabFactory> figures_;
    const Config::ContactConfig* contact_ = nullptr;
    Engine::Ref<Engine::GameObject> figure_;
    Engine::SignalConnection listening_;
};

}  // namespace Brevant::UI::Room
