#pragma once

// The grid of every contact the room can show ("UIAllStaff", opened by the room's all-staff
// button): one cell per entry of the room's contact settings, in their order, the cat only within
// its date window. A contact not owned shows locked and cannot be chosen; an owned one shows its
// icon, figure, name + "的虚拟空间" and a red dot while one of its stories has an owned schedule
// not finished or one of the chats aimed at it is unread. Choosing a cell fires
// OnAllStaffSelectContactSignal with the contact (the room then shows it) and closes the grid.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "ui/room/UIAnonymousChatList.h"
#include "ui/room/UIStoryList.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Sprite;
class Text;
}  // namespace Engine
namespace Brevant::BusinessLogic::InteractiveRoom {
class StrokeCatStateGetter;
}

namespace Brevant::UI::Room {

struct ContactIconModel final : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(ContactIconModel, TK::OsaExtensions::OsaBaseModel)
    const Config::ContactConfig* ContactConfig = nullptr;
    std::string SpIcon, SpContact;  // pictures by asset key
    std::function<void(const Config::ContactConfig*)> ActOnSelectContact;
};

class UIContactsInteractionRoomEntrance final : public Engine::Component {
    ENGINE_TYPE(UIContactsInteractionRoomEntrance, Engine::Component)
public:
    using SelectCallback = std::function<void(const Config::ContactConfig*)>;
    static void DescribeType(Engine::TypeBuilder<UIContactsInteractionRoomEntrance>& t);
    void Construct(TK::GameBase::IItemGetter& items, StoriesGetter& stories, AnonymousChatsGetter& chats);

    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::GameObject> goLocked;
    Engine::Ref<Engine::GameObject> goUnlocked;
    Engine::Ref<Engine::GameObject> goRedDot;
    Engine::Ref<Engine::Image> imgQContact;

    void Setup(const Config::ContactConfig* contact, const std::string& spIcon, const std::string& spContact,
               SelectCallback onSelect);
    void RefreshRedDot();
    void OnClick();
    const Config::ContactConfig* Contact() const { return contactConfig_; }
    bool Locked() const { return !contactConfig_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& key);

    TK::GameBase::IItemGetter* items_ = nullptr;
    StoriesGetter* stories_ = nullptr;
    AnonymousChatsGetter* chats_ = nullptr;
    const Config::ContactConfig* contactConfig_ = nullptr;
    SelectCallback actOnClick_;
    std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> sprites_;
};

class UIAllStaffViewsHolder final : public TK::OsaExtensions::OsaBaseCellViewsHolder {
    ENGINE_TYPE(UIAllStaffViewsHolder, TK::OsaExtensions::OsaBaseCellViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    void OnBeforeRecycledOrDisabled() override {}

    Engine::Ref<UIContactsInteractionRoomEntrance> ui;
};

class UIAllStaffGrid final : public TK::OsaExtensions::OsaBaseGridAdapter<ContactIconModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                          UIAllStaffViewsHolder> {
    ENGINE_TYPE(UIAllStaffGrid, TK::OsaExtensions::OsaBaseGridAdapter<ContactIconModel, TK::OsaExtensions::OsaBaseGridParams,
                                                                      UIAllStaffViewsHolder>)
public:
    // The cell drawn for the model at index, or null.
    UIContactsInteractionRoomEntrance* VisibleCell(int index) const;
};

class UIAllStaff : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIAllStaff, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<ContactIconModel>>;
    static void DescribeType(Engine::TypeBuilder<UIAllStaff>& t) {
        t.Field("uiAllStaffGrid", &UIAllStaff::uiAllStaffGrid).Field("btnHide", &UIAllStaff::btnHide);
    }
    void Construct(BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings, Engine::SignalBus& bus,
                   BusinessLogic::InteractiveRoom::StrokeCatStateGetter& cat);

    Engine::Ref<UIAllStaffGrid> uiAllStaffGrid;
    Engine::Ref<Engine::Button> btnHide;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void OnSelectContact(const Config::ContactConfig* contact);
    const ModelList& Models() const { return models_; }

protected:
    void Awake() override;

private:
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::InteractiveRoom::StrokeCatStateGetter* cat_ = nullptr;
    ModelList models_;
};

}  // namespace Brevant::UI::Room
