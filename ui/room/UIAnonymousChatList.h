#pragma once

// A contact's anonymous chats. The entrance opens "UIAnonymousChatList" with the contact when the
// player owns one of the chats aimed at it ("仔细探索游戏内容，解锁匿聊话题" otherwise); its red
// dot shows while one of them is unread, and follows new chats while the room is open. The list
// puts ongoing chats first (newest pick first), then finished ones (latest finish first). An
// ongoing row's begin marks the chat read and opens its room; the list is rebuilt when that room
// closes. A finished row opens its room for reading and leaves the list as it is.
// "UIUnlockAnonymousChat" announces a topic: "【" + name + "】".
//
// - UIAnonymousChatInstaller: binds the dialog for its rows.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "ui/room/UIContactEntrances.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::BusinessLogic::VornChat::AnonymousChat {
class ItemAnonymousChat;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Room {

using AnonymousChatsGetter = TK::GameBase::ItemsGetter<BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat>;

// Whether an owned anonymous chat aimed at the contact is unread.
bool HasDirtyAnonymousChatOf(AnonymousChatsGetter& chats, const Config::ContactConfig* contact);

struct UIAnonymousChatBaseModel : TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIAnonymousChatBaseModel, TK::OsaExtensions::OsaBaseModel)
    std::int32_t ChatId = 0;  // looked up at each use
};
struct UIOngoingAnonymousChatModel final : UIAnonymousChatBaseModel {
    ENGINE_TYPE(UIOngoingAnonymousChatModel, UIAnonymousChatBaseModel)
};
struct UIFinishedAnonymousChatModel final : UIAnonymousChatBaseModel {
    ENGINE_TYPE(UIFinishedAnonymousChatModel, UIAnonymousChatBaseModel)
};

class UIAnonymousChatList;

// What both rows share: the name, the unlock description and the begin button.
class UIAnonymousChatRow : public Engine::Component {
    ENGINE_TYPE(UIAnonymousChatRow, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatRow>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, TK::GameBase::IItemGetter& items) {
        launcher_ = &launcher;
        items_ = &items;
    }

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Button> btnBeginChat;
    Engine::Ref<Engine::Text> txtUnlockDescription;
    std::string strUnlockDescriptionFormat = "{0}";

    virtual void Setup(BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat& chat);
    virtual void BeginChat() {}
    BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat* Chat() const;

protected:
    void Awake() override;
    void OnBeginClicked();

    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    std::int32_t chatId_ = 0;
};

class UIOnGoingAnonymousChat final : public UIAnonymousChatRow {
    ENGINE_TYPE(UIOnGoingAnonymousChat, UIAnonymousChatRow)
public:
    static void DescribeType(Engine::TypeBuilder<UIOnGoingAnonymousChat>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, TK::GameBase::IItemGetter& items,
                   UIAnonymousChatList* list);

    Engine::Color clrNameNew{1, 1, 1, 1};
    Engine::Color clrNameNormal{1, 1, 1, 1};
    Engine::Ref<Engine::GameObject> goNew;

    void Setup(BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat& chat) override;
    // Marks the chat read and opens its room; the list is rebuilt when the room closes.
    void BeginChat() override;
    void RefreshUI();

private:
    Engine::Ref<UIAnonymousChatList> list_;
};

class UIFinishedAnonymousChat final : public UIAnonymousChatRow {
    ENGINE_TYPE(UIFinishedAnonymousChat, UIAnonymousChatRow)
public:
    static void DescribeType(Engine::TypeBuilder<UIFinishedAnonymousChat>&) {}
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, TK::GameBase::IItemGetter& items) {
        UIAnonymousChatRow::Construct(launcher, items);
    }
    // Opens the room to read; the list stays as it is.
    void BeginChat() override;
};

class UIAnonymousChatBaseViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIAnonymousChatBaseViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return false; }

    Engine::Ref<UIAnonymousChatRow> row;
    TK::GameBase::IItemGetter* items = nullptr;
};
class UIOngoingAnonymousChatViewsHolder final : public UIAnonymousChatBaseViewsHolder {
    ENGINE_TYPE(UIOngoingAnonymousChatViewsHolder, UIAnonymousChatBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override {
        return type.IsA<UIOngoingAnonymousChatModel>();
    }
};
class UIFinishedAnonymousChatViewsHolder final : public UIAnonymousChatBaseViewsHolder {
    ENGINE_TYPE(UIFinishedAnonymousChatViewsHolder, UIAnonymousChatBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override {
        return type.IsA<UIFinishedAnonymousChatModel>();
    }
};

struct UIAnonymousChatParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIAnonymousChatParams, TK::OsaExtensions::OsaBaseListParams)
    Engine::Ref<Engine::GameObject> PfbOnGoingAnonymousChat, PfbFinishedAnonymousChat;
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatParams>& t) {
        t.Field("PfbOnGoingAnonymousChat", &UIAnonymousChatParams::PfbOnGoingAnonymousChat)
            .Field("PfbFinishedAnonymousChat", &UIAnonymousChatParams::PfbFinishedAnonymousChat);
    }
};

class UIAnonymousChatListView final
    : public TK::OsaExtensions::OsaBaseListView<UIAnonymousChatBaseModel, UIAnonymousChatParams,
                                                UIAnonymousChatBaseViewsHolder> {
    ENGINE_TYPE(UIAnonymousChatListView,
                TK::OsaExtensions::OsaBaseListView<UIAnonymousChatBaseModel, UIAnonymousChatParams,
                                                   UIAnonymousChatBaseViewsHolder>)
public:
    TK::GameBase::IItemGetter* items = nullptr;  // handed by the dialog
    // The row drawn at index, or null.
    UIAnonymousChatRow* VisibleRow(int index) const;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

class UIAnonymousChatList : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIAnonymousChatList, TK::GameBase::UiDialog)
public:
    using ModelList = std::vector<std::shared_ptr<UIAnonymousChatBaseModel>>;

    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatList>& t);
    void Construct(AnonymousChatsGetter& chats, TK::GameBase::IItemGetter& items);

    Engine::Ref<UIAnonymousChatListView> uiAnonymousChatListView;
    Engine::Ref<Engine::Button> btnHide;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void InitModels();
    void RefreshUI();
    // Negative when x goes first: ongoing before finished, ongoing by pick time and finished by
    // finish time, newest first.
    int SortAnonymousChatModel(const UIAnonymousChatBaseModel& x, const UIAnonymousChatBaseModel& y) const;

    const ModelList& Models() const { return models_; }

protected:
    void Awake() override;

private:
    AnonymousChatsGetter* chats_ = nullptr;
    TK::GameBase::IItemGetter* items_ = nullptr;
    const Config::ContactConfig* contact_ = nullptr;
    ModelList models_;
};

class UIAnonymousChatInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIAnonymousChatInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatInstaller>& t) {
        t.Field("uiAnonymousChatList", &UIAnonymousChatInstaller::uiAnonymousChatList);
    }
    Engine::Ref<UIAnonymousChatList> uiAnonymousChatList;
    void InstallBindings() override;
};

// The anonymous-chat entrance of the room's column.
class UIAnonymousChatEntrance final : public UIEntranceShowUI {
    ENGINE_TYPE(UIAnonymousChatEntrance, UIEntranceShowUI)
public:
    static void DescribeType(Engine::TypeBuilder<UIAnonymousChatEntrance>& t) {
        t.Field("goRedDot", &UIAnonymousChatEntrance::goRedDot);
    }
    void Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher, AnonymousChatsGetter& chats,
                   MessageBox::TipUi::ITipUi& tips);

    Engine::Ref<Engine::GameObject> goRedDot;

    void Setup(const Config::ContactConfig* contact) override;
    void RefreshRedDot();
    void OnClick() override;
    bool HasUnlockedAnonymousChat() const;
    bool HasDirtyAnonymousChat() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AnonymousChatsGetter* chats_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    Engine::SignalConnection picked_;
};

// The notice of a newly unlocked topic; its argument is the chat's record.
class UIUnlockAnonymousChat : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIUnlockAnonymousChat, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockAnonymousChat>& t) {
        t.Field("txtName", &UIUnlockAnonymousChat::txtName).Field("btnHide", &UIUnlockAnonymousChat::btnHide);
    }

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Button> btnHide;  // may be absent

    void OnWillShow(const std::any& param) override;

protected:
    void Awake() override;
};

}  // namespace Brevant::UI::Room
