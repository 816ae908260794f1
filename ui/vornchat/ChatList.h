#pragma once

// The messenger's chat list: one row per contact who has chatted with the player, newest
// latest message first, each with avatar, name, preview, an unread mark and a red dot. A row
// tap enters the contact's room, paying first for a chat the player has not seen yet.
//
// A row asks the list before anything else: while a room opened from the list still shows, or
// when the room cannot open (no room template, a contact without record, a chat whose tree is
// not loaded; one error naming it), nothing is spent and no mark changes. A chat that finished
// in the background before its room was ever opened is marked checked once paid for, so each
// chat is paid at most once. While a room is open the list stops listening and refreshes when
// it closes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/PopUi.h"
#include "logic/notificationagents/NotificationAgents.h"

namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}

namespace Brevant::UI::VornChat::Chat {

using ContactItem = BusinessLogic::VornChat::Contact::ItemContact;

class UIChatHistoryModel final : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIChatHistoryModel, TK::OsaExtensions::OsaBaseModel)
public:
    std::int32_t ContactId = 0;
    std::function<void(ContactItem&)> ActShowChatRoom;
    // Whether a tap may enter the room now (asked before any spend).
    std::function<bool(ContactItem&)> ActCanShowChatRoom;
};

class UIChatHistoryListItem : public Engine::Component {
    ENGINE_TYPE(UIChatHistoryListItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatHistoryListItem>& t) {
        t.Field("addressableImage", &UIChatHistoryListItem::addressableImage)
            .Field("imgRedDot", &UIChatHistoryListItem::imgRedDot)
            .Field("goUnread", &UIChatHistoryListItem::goUnread)
            .Field("txtName", &UIChatHistoryListItem::txtName)
            .Field("txtLatestChatPreview", &UIChatHistoryListItem::txtLatestChatPreview);
    }
    void Construct(Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001009> unread,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001008> unreplied,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001012> hasCluesToFind,
                   BusinessLogic::Currency::ICurrencyConsumer& consumer, TK::GameBase::IItemGetter& items);

    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Image> imgRedDot;
    Engine::Ref<Engine::GameObject> goUnread;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtLatestChatPreview;

    void Setup(const UIChatHistoryModel& model);
    void Cleanup();
    // Wired to the row's button.
    void OnEnterChatRoom();
    bool GetUnreadState() const;
    bool GetRedDotState() const;
    std::int32_t ContactId() const { return contactId; }

protected:
    void OnEnable() override;
    void OnDisable() override { Cleanup(); }

private:
    void RefreshRedDot();
    void RefreshUnreadUI();
    void Subscribe();
    void Unsubscribe();

    BusinessLogic::RedDot::IRedDotNode* unreadMessageState = nullptr;
    BusinessLogic::RedDot::IRedDotNode* unrepliedMessageState = nullptr;
    BusinessLogic::RedDot::IRedDotNode* hasCluesToFindState = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* currencyConsumer = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t contactId = 0;
    std::function<void(ContactItem&)> actShowChatRoom;
    std::function<bool(ContactItem&)> actCanShowChatRoom;
    Engine::EventHandlerId hasClues_{};
};

class UIChatHistoryViewsHolder final : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIChatHistoryViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return true; }
    void OnBeforeRecycleOrDisable(int newItemIndex) override;
    UIChatHistoryListItem* Row() const { return ui.Get(); }

private:
    Engine::Ref<UIChatHistoryListItem> ui;
};

class UIChatHistoryListView final
    : public TK::OsaExtensions::OsaSimpleListView<UIChatHistoryModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UIChatHistoryViewsHolder> {
    ENGINE_TYPE(UIChatHistoryListView,
                TK::OsaExtensions::OsaSimpleListView<UIChatHistoryModel, TK::OsaExtensions::OsaSimpleListParams,
                                                     UIChatHistoryViewsHolder>)
};

class UIChatHistoryList : public Engine::Component {
    ENGINE_TYPE(UIChatHistoryList, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatHistoryList>& t) {
        t.Field("listView", &UIChatHistoryList::listView)
            .Field("receiver", &UIChatHistoryList::receiver)
            .Field("uiChat", &UIChatHistoryList::uiChat)
            .Field("goEmpty", &UIChatHistoryList::goEmpty);
    }
    void Construct(TK::GameBase::ItemsGetter<ContactItem>& contacts);

    Engine::Ref<UIChatHistoryListView> listView;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    Engine::Ref<MessageBox::PopUi> uiChat;
    Engine::Ref<Engine::GameObject> goEmpty;  // "暂无消息", shown without rows

    // Robots reach these by name.
    bool isChatRoomDisplaying = false;
    void ShowChatRoom(ContactItem& contact);
    bool CanShowChatRoom(ContactItem& contact) const;

    const std::vector<std::shared_ptr<UIChatHistoryModel>>& Models() const { return models; }

protected:
    void Awake() override { Subscribe(); }
    void OnEnable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnNewMessageArrived(const TK::Notification::Notification& notification);
    void OnBeginChat(const TK::Notification::Notification& notification);
    void RefreshContactModels();
    void RefreshUi();
    void OnChatRoomHidden();

    TK::GameBase::ItemsGetter<ContactItem>* contactsGetter = nullptr;
    std::vector<std::shared_ptr<UIChatHistoryModel>> models;
};

}  // namespace Brevant::UI::VornChat::Chat
