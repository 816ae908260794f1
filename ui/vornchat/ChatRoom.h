#pragma once

// A contact's chat room and the session bridge that plays the chat's tree in the foreground
// (the calling order the chat session relies on is in logic/chat/IChatSession.h).
//
// The bridge answers the dialogue request hub only while it is enabled, and treats every
// request as its session's: at most one hub screen is enabled at a time. It keeps the session
// and the contact by id and looks them up at each use. A chat whose tree is missing, or whose
// saved node names no node of its tree, is not started (one warning naming chat and node); the
// room then shows the history only. Contact lines wait their delay on scaled game time with
// the contact shown typing; leaving the room drops the delay, sets the contact idle and pauses
// the tree, and the chat's saved node keeps the undelivered line for background delivery.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "logic/dialoguetrees/DialogueRequests.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"
#include "ui/animation/UiDialogWithCustomAnimation.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/vornchat/ChatChoice.h"
#include "ui/vornchat/ChatWindow.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Notification {
class ISendNotification;
class Notification;
}  // namespace TK::Notification
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}
namespace Brevant::BusinessLogic::DialogueTrees {
class DialogueRequestHub;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class IChatSession;
class NodeDelayCalculator;
}  // namespace Brevant::BusinessLogic::VornChat::Chat

namespace Brevant::UI::VornChat::Chat {

class UIChatSession : public Engine::Component {
    ENGINE_TYPE(UIChatSession, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatSession>& t) { t.Field("uiChatChoice", &UIChatSession::uiChatChoice); }
    void Construct(BusinessLogic::VornChat::Chat::NodeDelayCalculator& delays,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001008> unreplied,
                   TK::GameBase::IItemUpdater& items, TK::Notification::ISendNotification& sender, Engine::SignalBus& bus,
                   BusinessLogic::UnionCommands::IUnionCommandExecutorFactory& commands,
                   BusinessLogic::DialogueTrees::DialogueRequestHub& hub, Engine::Container& container);

    Engine::Ref<Choice::UIChatChoice> uiChatChoice;

    // Does nothing for a finished session; false when its tree cannot start (the warning said why).
    bool BeginSession(BusinessLogic::VornChat::Chat::IChatSession& session);
    // Drops the delay, sets the contact idle and pauses the tree (leaving the room).
    void EndSession();
    // The session being played, or null.
    BusinessLogic::VornChat::Chat::IChatSession* ChatSession() const;
    bool Playing() const { return run && run->IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    virtual void OnPlayerMadeHisChoice(const Choice::Request& request, int option);
    // Stores the option for the node, says the player's line and lets the tree go on.
    void SendChoice(const Choice::Request& request, int option);

private:
    void Deliver(const Engine::Dialogue::DialogueNode* node, std::function<void()> next, bool playerSide);
    Engine::Routine IDelayedSendMessage(std::int32_t nodeId, std::function<void()> next);
    Engine::Routine IDelayedSendPlayerMessage(std::int32_t nodeId, std::function<void()> next);
    void OnUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request);
    void OnExecuteCommand(const BusinessLogic::DialogueTrees::ExecuteCommandRequestInfo& request);
    void OnAcquireItem(const BusinessLogic::DialogueTrees::AcquireItemRequestInfo& request);
    void OnDialogueFinished();

protected:
    BusinessLogic::RedDot::IRedDotNode* unrepliedChatState = nullptr;

private:
    BusinessLogic::VornChat::Chat::NodeDelayCalculator* delayCalculator = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    BusinessLogic::UnionCommands::IUnionCommandExecutorFactory* factory = nullptr;
    BusinessLogic::DialogueTrees::DialogueRequestHub* hub = nullptr;
    Engine::Container* container = nullptr;

    std::int32_t sessionId = 0;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run;
    Engine::RoutineHandle handle;
    std::vector<Engine::EventConnection> requests;
};

// The anonymous room's bridge: a choice leaves the unreplied mark alone.
class UIChatSessionNotRedDot final : public UIChatSession {
    ENGINE_TYPE(UIChatSessionNotRedDot, UIChatSession)
protected:
    void OnPlayerMadeHisChoice(const Choice::Request& request, int option) override;
};

class UIChatRoom : public Animation::UiDialogWithCustomAnimation {
    ENGINE_TYPE(UIChatRoom, Animation::UiDialogWithCustomAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIChatRoom>& t) {
        t.Field("uiChatSession", &UIChatRoom::uiChatSession)
            .Field("uiChatWindow", &UIChatRoom::uiChatWindow)
            .Field("txtContactName", &UIChatRoom::txtContactName)
            .Field("goInputting", &UIChatRoom::goInputting)
            .Field("uiClueDirector", &UIChatRoom::uiClueDirector)
            .Field("notificationAgent", &UIChatRoom::notificationAgent);
    }
    void Construct(Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001012> hasCluesToFind, TK::GameBase::IItemGetter& items);

    Engine::Ref<UIChatSession> uiChatSession;
    Engine::Ref<UIChatWindow> uiChatWindow;
    Engine::Ref<Engine::Text> txtContactName;
    Engine::Ref<Engine::GameObject> goInputting;
    Engine::Ref<Clue::UIClueDirector> uiClueDirector;
    Engine::Ref<Support::Notification::NotificationAgent> notificationAgent;

    void OnWillShow(const std::any& param) override;
    void OnDidShow(const std::any& param) override;
    void OnDidHide() override;

    // The contact shown (robots read it by this name); null when none or no longer owned.
    BusinessLogic::VornChat::Contact::ItemContact* contact() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Setup(BusinessLogic::VornChat::Contact::ItemContact& shown);
    void CheckClues();
    void BeginChatSession(BusinessLogic::VornChat::Chat::IChatSession& session);
    void OnSessionFinished(BusinessLogic::VornChat::Chat::IChatSession& session);
    void CheckHasCluesToFind(BusinessLogic::VornChat::Chat::IChatSession& session);
    void OnAllCluesFound();
    void OnBeginNewChat(const TK::Notification::Notification& notification);
    void UpdateChatStateUi(bool inputting);
    void DropFinishedSubscription();

    BusinessLogic::RedDot::IRedDotNode* redDotHasCluesToFind = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    std::int32_t contactId = 0;
    std::int32_t finishedSessionId = 0;
    int finishedSubscription = 0;
    Engine::EventConnection chatState;
    Engine::EventConnection allFound;
};

}  // namespace Brevant::UI::VornChat::Chat
