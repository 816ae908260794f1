#pragma once

// A contact's figure in its saved dress-up: the outfit, the expression over it, the background
// behind it and the line in a speech box. Each contact has a figure template of its own, spawned
// from a pool by ContactRelatedPrefabFactory.
//
// - UIDressUp: Setup shows what ContactsDressUp has saved for the contact (its defaults on the
//   first look); showExpression / showLine false leave the template's expression and speech box.
// - UIDressUpDynamic: the dress-up screen's live preview. While enabled it follows the four
//   selectors of that screen; Save writes the items chosen since its last Setup. Setup clears
//   them, so a preview dropped in an earlier opening never reaches a later save.
// - ContactRelatedPrefabFactory: the first template listed for a contact.

#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class SpawnPool;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {
class ContactsDressUp;
}
namespace Brevant::UI::Shop {
template <class T>
class ListSelector;
}

namespace Brevant::UI::Room {

class UILine : public Engine::Component {
    ENGINE_TYPE(UILine, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UILine>& t) { t.Field("txtContent", &UILine::txtContent); }

    Engine::Ref<Engine::Text> txtContent;

    // Null leaves the text as it is.
    void Setup(const Config::LineConfig* line);
};

class UIDressUp : public Engine::Component {
    ENGINE_TYPE(UIDressUp, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUp>& t);
    void Construct(BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp) { dressUp_ = &dressUp; }

    bool showLine = true;
    bool showExpression = true;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgCloth;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgExpression;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgBg;
    Engine::Ref<UILine> uiLine;

    virtual void Setup(const Config::ContactConfig* contact);
    // Each shows one picture; null shows nothing new.
    void LoadCloth(const Config::ClothConfig* cloth);
    void LoadExpression(const Config::ExpressionConfig* expression);
    void LoadBg(const Config::ContactBackgroundConfig* background);

    const Config::ContactConfig* ContactConfig() const { return contactConfig_; }

protected:
    BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp* dressUp_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
};

class UIDressUpDynamic : public UIDressUp {
    ENGINE_TYPE(UIDressUpDynamic, UIDressUp)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpDynamic>&) {}
    void Construct(BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& dressUp,
                   Shop::ListSelector<Config::ClothConfig>& clothSelector,
                   Shop::ListSelector<Config::ContactBackgroundConfig>& backgroundSelector,
                   Shop::ListSelector<Config::ExpressionConfig>& expressionSelector,
                   Shop::ListSelector<Config::LineConfig>& lineSelector);

    void Setup(const Config::ContactConfig* contact) override;
    void Save();

    void OnSelectCloth(const Config::ClothConfig* item);
    void OnSelectBg(const Config::ContactBackgroundConfig* item);
    void OnSelectExpression(const Config::ExpressionConfig* item);
    void OnSelectLine(const Config::LineConfig* item);

    const Config::ClothConfig* curCloth = nullptr;
    const Config::ExpressionConfig* curExpression = nullptr;
    const Config::ContactBackgroundConfig* curBackground = nullptr;
    const Config::LineConfig* curLine = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Shop::ListSelector<Config::ClothConfig>* clothSelector_ = nullptr;
    Shop::ListSelector<Config::ContactBackgroundConfig>* backgroundSelector_ = nullptr;
    Shop::ListSelector<Config::ExpressionConfig>* expressionSelector_ = nullptr;
    Shop::ListSelector<Config::LineConfig>* lineSelector_ = nullptr;
};

class ContactRelatedPrefabFactory : public Engine::Component {
    ENGINE_TYPE(ContactRelatedPrefabFactory, Engine::Component)
public:
    struct ContactDressUpPrefab {
        ENGINE_STRUCT(ContactDressUpPrefab)
        Content::ConfigRef<Config::ContactConfig> Contact;
        Engine::Ref<Engine::GameObject> Prefab;
        static void DescribeType(Engine::TypeBuilder<ContactDressUpPrefab>& t) {
            t.Field("Contact", &ContactDressUpPrefab::Contact).Field("Prefab", &ContactDressUpPrefab::Prefab);
        }
    };
    static void DescribeType(Engine::TypeBuilder<ContactRelatedPrefabFactory>& t) {
        t.Field("spawnPool", &ContactRelatedPrefabFactory::spawnPool)
            .Field("contactDressUpPrefabs", &ContactRelatedPrefabFactory::contactDressUpPrefabs);
    }

    Engine::Ref<Engine::SpawnPool> spawnPool;
    std::vector<ContactDressUpPrefab> contactDressUpPrefabs;

    // The first entry's template; none: the error "[UIDressUpSpawnPool]未配置<name>的Prefab".
    Engine::GameObject* GetPrefab(const Config::ContactConfig* contact) const;
    // The contact's figure under parent; null without template or pool.
    Engine::GameObject* Spawn(const Config::ContactConfig* contact, Engine::GameObject* parent);
    void Despawn(Engine::GameObject& figure);
    void DespawnAll();
};

}  // namespace Brevant::UI::Room
