#pragma once

// A one-to-one chat (ChatConfig, 107001nnn) as an owned item and as the chat session the
// background messenger and the chat room move forward (IChatSession.h). Saved: the id of the
// next node to deliver (-1 once finished), the option chosen per choice node, the time of the
// newest message and whether the player has opened it unfinished.
//
// Walk: from a node, along the stored option's connection when it is within range (else the
// first); reaching a node without connections or a FinishNode finishes the chat: end message,
// Idle, the finish callbacks, and OnChatNoMoreProcessingRequiredSignal when no clue is left to
// find. Finding the last clue later runs CommandsOnAllCluesFound and fires the same signal.
// The history of an unfinished chat is rebuilt at load by replaying the played path from the
// start node up to the saved node (each node at most once: a loop stops with a warning); a
// finished chat's history is built when first asked for.
//
// Outside input: a saved node id that names no node changes nothing when walked from and makes
// the messenger warn. The contact is got-or-added at pick (a chat added alone, as the unlock
// command does, still has its contact); afterwards a missing contact or player item is an error
// log and the step that needed it is skipped. Contact and player are looked up by id each time.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ChatConfigs.h"
#include "framework/config/ConfigContainer.h"
#include "framework/items/ItemBase.h"
#include "logic/chat/ChatMessage.h"
#include "logic/chat/IChatSession.h"
#include "logic/schedule/IScheduleContent.h"

namespace Engine {
class Container;
}
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::VornChat::Chat {

class ChatMessenger;

// What every chat reads of the run: the loaded trees and the player's record.
class ChatEnvironment {
    ENGINE_TYPE(ChatEnvironment)
public:
    void Construct(TK::GameBase::ConfigContainer& configs, Engine::Dialogue::DialogueTreeLibrary* trees) {
        configs_ = &configs;
        trees_ = trees;
    }
    std::shared_ptr<Engine::Dialogue::DialogueTree> Tree(const std::string& name) const;
    // The first PlayerConfig record by id; null (with an error) when there is none.
    const Config::PlayerConfig* Player() const;

private:
    TK::GameBase::ConfigContainer* configs_ = nullptr;
    Engine::Dialogue::DialogueTreeLibrary* trees_ = nullptr;
};

class ItemChat : public TK::GameBase::ItemBaseOf<Config::ChatConfig>,
                 public IChatSession,
                 public IChatSessionNote,
                 public Schedule::IScheduleContent {
    ENGINE_TYPE(ItemChat, TK::GameBase::ItemBaseOf<Config::ChatConfig>, IChatSession, IChatSessionNote,
                Schedule::IScheduleContent)
public:
    using Messages = std::vector<std::shared_ptr<ChatMessage>>;

    ItemChat();
    ~ItemChat() override;

    void Construct(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory, ChatEnvironment* environment,
                   UnionCommands::IUnionCommandExecutorFactory* commandFactory, Engine::Container& container);

    // --- IChatSession ---
    std::int32_t ChatId() const override { return ItemId(); }
    Contact::ItemContact* ChatTarget() const override;
    Contact::ItemContact* ChatInstigator() const override;
    std::shared_ptr<Engine::Dialogue::DialogueTree> GetDialogue() const override;
    std::int32_t CurrentMessageId() const override { return currentNodeId; }
    void OnMessageSentToPlayer(std::int32_t messageId) override;
    bool HasFinished() const override { return currentNodeId == -1; }
    void OnMessageSentToContact(std::int32_t messageId, std::int32_t optionMade) override;
    void OnMessageSentToContact(std::int32_t messageId) override;
    void OnNeedToReply() override;
    void SetContactChatState(Contact::ContactChatState state) override;
    int SubscribeSessionFinishedEvent(FinishedCallback callback) override;
    void UnsubscribeSessionFinishedEvent(int subscription) override;
    Clue::CluePack* GetCluePack() const override { return cluePack.get(); }
    bool HasChecked() const override { return hasChecked; }
    Config::PriceInfo Price() const override;
    Engine::Dialogue::DialogueNode* NodeById(std::int32_t messageId) const override;
    std::int64_t GetLatestMessageTimestamp() const override { return latestMessageTimestamp; }
    bool AnyProcessingRequired() const override;
    void OnMessageDead(std::int32_t messageId) override;
    void BeginBackgroundSession() override;
    void StopBackgroundSession() override;
    bool AllCluesAreFound() const override;

    // --- IChatSessionNote ---
    const Config::ContactConfig* Owner() const override;
    const Config::ContactConfig* NoteChatTarget() const override;
    const Config::ContactConfig* NoteChatInstigator() const override;
    std::int32_t OptionMadeForMessage(std::int32_t messageId) const override;
    std::int32_t SessionId() const override { return ItemId(); }

    // --- the schedule's view ---
    bool ContentChecked() const override { return hasChecked; }
    bool ContentEnded() const override { return HasFinished(); }
    bool AllCluesFound() const override { return AllCluesAreFound(); }

    // A finished chat builds its history on the first call.
    const Messages& GetHistoryMessages();
    const std::map<std::int32_t, std::int32_t>& Options() const { return options; }
    // The messenger, made on first use.
    ChatMessenger& Messenger();

    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemChat <item>|currentMessageId=<id>|contact=<contact>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemChat>& t) {
        t.Field("currentNodeId", &ItemChat::currentNodeId)
            .Field("options", &ItemChat::options)
            .Field("latestMessageTimestamp", &ItemChat::latestMessageTimestamp)
            .Field("hasChecked", &ItemChat::hasChecked);
    }

private:
    void Record(std::int32_t messageId);
    void Append(std::shared_ptr<ChatMessage> message, bool preview);
    void WalkOn(std::int32_t messageId);
    void Finish();
    void GenerateHistoryMessages();
    Engine::Dialogue::DialogueNode* NextInReplay(const Engine::Dialogue::DialogueNode& node) const;
    void BuildCluePack();
    void OnAllCluesFound();
    void DisposeMessages();
    std::int64_t NowTicks() const;

    std::int32_t currentNodeId = 0;
    std::map<std::int32_t, std::int32_t> options;
    std::int64_t latestMessageTimestamp = 0;
    bool hasChecked = false;

    Messages historyMessages;
    bool historyBuilt = false;
    struct FinishedSubscriber {
        int id = 0;
        FinishedCallback callback;
    };
    std::vector<FinishedSubscriber> finishedSubscribers;
    int nextSubscriber = 1;
    std::unique_ptr<Clue::CluePack> cluePack;
    std::unique_ptr<ChatMessenger> messenger;

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    ChatMessageFactory* messageFactory = nullptr;
    ChatEnvironment* environment = nullptr;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
