#pragma once

// The message window of a chat room: a recycling list of message cells, the newest chat of one
// contact at once and older chats on each pull, each delivered message appended and scrolled to.
// The same list view, models, model factory and cells serve the special and anonymous rooms.
//
// Models: one class per (message kind, side); the class alone picks the cell template among
// the nine of the parameters. A message stands on the player's side when its speaker is the
// session's instigator config. An image clue that is not marked as a clue shows as a plain
// picture. Models are plain owned objects (shared with the list view, which keeps a copy of the
// list); the window owns its history and drops it when it cleans up. It never owns a message:
// the chats do.
//
// Locate (the clue locator's scroll): a message the window does not hold logs a warning and
// neither scrolls nor calls back. Otherwise it scrolls smoothly (2 s, the item's middle at the
// viewport's middle), once more 2 s later, and calls back once, after the first scroll.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/images/UIAddressableImage.h"
#include "framework/lists/OsaBaseCell.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "logic/chat/ChatHistory.h"
#include "logic/chat/ChatMessage.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/lists/PullToRefresh.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/clue/ClueWidgets.h"
#include "ui/shell/PopUi.h"
#include "ui/shop/UIJumpToRealShop.h"

namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class IChatSession;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::VornChat::Chat {

using BusinessLogic::VornChat::Chat::ChatMessage;
using MessageList = std::vector<std::shared_ptr<ChatMessage>>;

// ---- models ----

class UIChatModel : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIChatModel, TK::OsaExtensions::OsaBaseModel)
public:
    const ChatMessage* Message() const { return message_.get(); }
    void SetMessage(std::shared_ptr<ChatMessage> message) {
        message_ = std::move(message);
        IsDirty = true;
    }
    std::function<void(int)> OnHeightChanged;

private:
    std::shared_ptr<ChatMessage> message_;
};

#define BREVANT_CHAT_MODEL(Name)                  \
    class Name final : public UIChatModel {       \
        ENGINE_TYPE(Name, UIChatModel)            \
    };
BREVANT_CHAT_MODEL(UIChatEndModel)
BREVANT_CHAT_MODEL(UIChatImageClueNpcModel)
BREVANT_CHAT_MODEL(UIChatImageNpcModel)
BREVANT_CHAT_MODEL(UIChatTextClueNpcModel)
BREVANT_CHAT_MODEL(UIChatTextNpcModel)
BREVANT_CHAT_MODEL(UIChatImageCluePlayerModel)
BREVANT_CHAT_MODEL(UIChatImagePlayerModel)
BREVANT_CHAT_MODEL(UIChatTextCluePlayerModel)
BREVANT_CHAT_MODEL(UIChatTextPlayerModel)
#undef BREVANT_CHAT_MODEL

class UIChatModelFactory {
    ENGINE_TYPE(UIChatModelFactory)
    virtual ~UIChatModelFactory() = default;
public:
    // Null for no message or a kind without a cell.
    std::shared_ptr<UIChatModel> CreateModel(const std::shared_ptr<ChatMessage>& message,
                                             const Config::ContactConfig* instigator) const;
};

// ---- cells ----

class UIChatMessageAvatar : public Engine::Component {
    ENGINE_TYPE(UIChatMessageAvatar, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatMessageAvatar>& t) {
        t.Field("imgAvatar", &UIChatMessageAvatar::imgAvatar).Field("uiContactDetail", &UIChatMessageAvatar::uiContactDetail);
    }
    void Construct(TK::GameBase::IItemGetter& getter) { itemGetter = &getter; }

    Engine::Ref<TK::Addressable::UIAddressableImage> imgAvatar;
    Engine::Ref<MessageBox::PopUi> uiContactDetail;  // may be unset

    // The owned contact of that id and its avatar; without one a warning and no picture.
    void Setup(std::int32_t contactId);
    void OnShowDetail();
    std::int32_t ContactId() const { return contactId_; }

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t contactId_ = 0;
};

class UIChatMessage : public TK::OsaExtensions::OsaBaseCell {
    ENGINE_TYPE(UIChatMessage, TK::OsaExtensions::OsaBaseCell)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatMessage>& t) { t.Field("avatar", &UIChatMessage::avatar); }

    Engine::Ref<UIChatMessageAvatar> avatar;  // none on the end cell

    virtual void Setup(const ChatMessage* message, std::function<void(int)> onHeightChanged);
    void RequestSizeChange();
    const ChatMessage* GetMessage() const { return message; }

protected:
    const ChatMessage* message = nullptr;
    std::function<void(int)> onHeightChanged;
};

// A text in a bubble that grows with it up to maxBubbleWidth.
class UIChatTextMessage final : public UIChatMessage {
    ENGINE_TYPE(UIChatTextMessage, UIChatMessage)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatTextMessage>& t) {
        t.Field("txtContent", &UIChatTextMessage::txtContent)
            .Field("bubble", &UIChatTextMessage::bubble)
            .Field("maxBubbleWidth", &UIChatTextMessage::maxBubbleWidth)
            .Field("bubblePadding", &UIChatTextMessage::bubblePadding);
    }
    Engine::Ref<Engine::Text> txtContent;
    Engine::Ref<Engine::RectTransform> bubble;
    float maxBubbleWidth = 720;
    float bubblePadding = 72;
    void Setup(const ChatMessage* message, std::function<void(int)> onHeightChanged) override;
};

class UIChatTextClueMessage final : public UIChatMessage {
    ENGINE_TYPE(UIChatTextClueMessage, UIChatMessage)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatTextClueMessage>& t) {
        t.Field("textClueContent", &UIChatTextClueMessage::textClueContent)
            .Field("bubble", &UIChatTextClueMessage::bubble)
            .Field("txtMeasure", &UIChatTextClueMessage::txtMeasure)
            .Field("maxBubbleWidth", &UIChatTextClueMessage::maxBubbleWidth)
            .Field("bubblePadding", &UIChatTextClueMessage::bubblePadding);
    }
    Engine::Ref<Clue::UITextClue> textClueContent;
    Engine::Ref<Engine::RectTransform> bubble;
    Engine::Ref<Engine::Text> txtMeasure;  // the clue's text element, to size the bubble
    float maxBubbleWidth = 720;
    float bubblePadding = 72;
    void Setup(const ChatMessage* message, std::function<void(int)> onHeightChanged) override;
};

class UIChatImageMessage final : public UIChatMessage {
    ENGINE_TYPE(UIChatImageMessage, UIChatMessage)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatImageMessage>& t) {
        t.Field("addressableImage", &UIChatImageMessage::addressableImage)
            .Field("uiJumpToRealShop", &UIChatImageMessage::uiJumpToRealShop)
            .Field("onImageLoaded", &UIChatImageMessage::onImageLoaded);
    }
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Shop::UIJumpToRealShop> uiJumpToRealShop;
    Engine::AuthoredEvent onImageLoaded;
    void Setup(const ChatMessage* message, std::function<void(int)> onHeightChanged) override;
    void OnImageLoaded(bool fromCache);
};

class UIChatImageClueMessage final : public UIChatMessage {
    ENGINE_TYPE(UIChatImageClueMessage, UIChatMessage)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatImageClueMessage>& t) {
        t.Field("imgContent", &UIChatImageClueMessage::imgContent).Field("onImageLoaded", &UIChatImageClueMessage::onImageLoaded);
    }
    Engine::Ref<Clue::UIImageClue> imgContent;
    Engine::AuthoredEvent onImageLoaded;
    void Setup(const ChatMessage* message, std::function<void(int)> onHeightChanged) override;
    void OnImageLoaded(bool loaded, bool fromCache);
};

class UIChatEndMessage final : public UIChatMessage {
    ENGINE_TYPE(UIChatEndMessage, UIChatMessage)
};

// ---- the list ----

struct UIChatParams : TK::OsaExtensions::OsaBaseListParams {
    ENGINE_STRUCT(UIChatParams, TK::OsaExtensions::OsaBaseListParams)
    Engine::Ref<Engine::GameObject> PfbEnd, PfbImageClueNpc, PfbImageNpc, PfbTextClueNpc, PfbTextNpc, PfbImageCluePlayer,
        PfbImagePlayer, PfbTextCluePlayer, PfbTextPlayer;
    static void DescribeType(Engine::TypeBuilder<UIChatParams>& t) {
        t.Field("PfbEnd", &UIChatParams::PfbEnd)
            .Field("PfbImageClueNpc", &UIChatParams::PfbImageClueNpc)
            .Field("PfbImageNpc", &UIChatParams::PfbImageNpc)
            .Field("PfbTextClueNpc", &UIChatParams::PfbTextClueNpc)
            .Field("PfbTextNpc", &UIChatParams::PfbTextNpc)
            .Field("PfbImageCluePlayer", &UIChatParams::PfbImageCluePlayer)
            .Field("PfbImagePlayer", &UIChatParams::PfbImagePlayer)
            .Field("PfbTextCluePlayer", &UIChatParams::PfbTextCluePlayer)
            .Field("PfbTextPlayer", &UIChatParams::PfbTextPlayer);
    }
};

class UIChatViewsHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIChatViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    explicit UIChatViewsHolder(const Engine::TypeInfo& model) : model_(model) {}
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return &type == &model_; }
    UIChatMessage* Cell() const { return ui.Get(); }

private:
    const Engine::TypeInfo& model_;
    Engine::Ref<UIChatMessage> ui;
};

class UIChatListView final : public TK::OsaExtensions::OsaBaseListView<UIChatModel, UIChatParams, UIChatViewsHolder> {
    ENGINE_TYPE(UIChatListView, TK::OsaExtensions::OsaBaseListView<UIChatModel, UIChatParams, UIChatViewsHolder>)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatListView>& t) {
        t.Field("OnItemsUpdated", &UIChatListView::OnItemsUpdated);
    }
    // Raised after every change of the item count and when a pull finds nothing older.
    Engine::AuthoredEvent OnItemsUpdated;
    Engine::Event<> ItemsUpdated;

    void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void AppendMessage(std::shared_ptr<UIChatModel> model);
    void InsertMessages(const std::vector<std::shared_ptr<UIChatModel>>& models, int index);
    void OnNoMoreItemsLoaded();
    void OnItemHeightChanged(int itemIndex);
    // The template of a model class; null for any other class.
    const Engine::GameObject* TemplateFor(const Engine::TypeInfo& model) const;

protected:
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(Engine::ViewsHolder& vh) override;
    void RebuildLayoutDueToScrollViewSizeChange() override;

private:
    void RaiseItemsUpdated();
};

// ---- the window ----

class UIChatWindow : public Engine::Component, public Clue::IChatMessageLocatorDelegate {
    ENGINE_TYPE(UIChatWindow, Engine::Component)
public:
    enum class RefreshScenario : std::int16_t { Initialize = 0, NewMessageArrived = 1, PullToRefresh = 2 };

    static void DescribeType(Engine::TypeBuilder<UIChatWindow>& t) {
        t.Field("listView", &UIChatWindow::listView)
            .Field("notificationAgent", &UIChatWindow::notificationAgent)
            .Field("OnContactMessageArrived", &UIChatWindow::OnContactMessageArrived)
            .Field("refreshCount", &UIChatWindow::refreshCount)
            .Field("pullToRefresh", &UIChatWindow::pullToRefresh);
    }
    void Construct(const BusinessLogic::VornChat::Chat::ChatHistory::Factory& historyFactory,
                   const UIChatModelFactory& modelFactory, MessageBox::TipUi::ITipUi& tipUi);

    Engine::Ref<UIChatListView> listView;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;
    Engine::AuthoredEvent OnContactMessageArrived;
    int refreshCount = 15;
    Engine::Ref<Engine::PullToRefresh> pullToRefresh;  // its pull asks for older chats

    void Show(BusinessLogic::VornChat::Contact::ItemContact& contact);
    void Cleanup();
    // Wired to the list's pull-to-refresh control.
    void OnWillLoadMoreMessages();

    const Messages& GetChatMessages() const override { return messages; }
    void Locate(const ChatMessage* message, std::function<void()> onLocated) override;

    std::int32_t ContactId() const { return contactId; }
    RefreshScenario Scenario() const { return scenario; }
    bool Loading() const { return loadRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshUi();
    void OnUiRefreshed(int previous, int count);
    void OnNotificationArrived(const TK::Notification::Notification& notification);
    BusinessLogic::VornChat::Chat::ChatHistory* History();
    Engine::Routine IDelayedShow();
    Engine::Routine ILoadMore();
    // The second pass ends the locate too: it replaces the first pass, whose end would be lost
    // when that pass has not quite finished.
    Engine::Routine ILocateAgain(int index, std::function<void()> onDone);

    const BusinessLogic::VornChat::Chat::ChatHistory::Factory* chatHistoryFactory = nullptr;
    const UIChatModelFactory* modelFactory = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;

    std::int32_t contactId = 0;
    std::int32_t chatSessionId = 0;
    const Config::ContactConfig* instigatorConfig = nullptr;
    std::unique_ptr<BusinessLogic::VornChat::Chat::ChatHistory> chatHistory;
    MessageList messages;
    std::vector<std::shared_ptr<UIChatModel>> models;
    RefreshScenario scenario = RefreshScenario::Initialize;
    Engine::EventConnection refreshed;
    Engine::RoutineHandle loadRoutine;
    Engine::RoutineHandle locateRoutine;
    // The callers of the locate under way (empty once it ended) and its row.
    std::shared_ptr<std::vector<std::function<void()>>> locating;
    int locatingIndex = -1;
    Engine::EventConnection pulled;
};

// One frame, then the list fades in over 0.5 s (both windows).
Engine::Routine FadeInList(Engine::Ref<Engine::Component> list);
// The list fully transparent (its canvas group, added when missing).
void HideList(Engine::Component* list);

}  // namespace Brevant::UI::VornChat::Chat
