#pragma once

// What every chat kind shares as a session (IChatSession.h): the saved position and stored
// choices, the walk, the record of delivered messages, the finish and the history replay, the
// finish callbacks and the clue pack. The one-to-one chat, the special chat and the anonymous
// chat derive from it beside their item base and say where a message is announced (a
// notification or a signal), what a recorded message does besides (the contact's preview line)
// and what the finish tells (a no-more-processing signal, or the finish time).
//
// Saved (described here, after the item base's fields): currentNodeId (-1 once finished),
// options (node id -> option index), latestMessageTimestamp (game-clock ticks of the newest
// recorded message), hasChecked.
//
// Walk: from a node along the stored option's connection when it is within range (else the
// first); a node without connections or a FinishNode finishes. A node id that names no node
// changes nothing. The history of an unfinished chat is rebuilt at load by replaying the played
// path from the start node to the saved node, each node at most once (a loop stops with a
// warning); a finished chat's history is built when first asked for.
//
// Items are looked up by id at each use, never kept: a contact removed meanwhile is not found.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/chat/ChatMessage.h"
#include "logic/chat/IChatSession.h"

namespace Engine {
class Container;
}
namespace Engine::Dialogue {
class DialogueTreeLibrary;
}
namespace Brevant::Config {
class ChatConfig;
class PlayerConfig;
}
namespace TK::GameBase {
class ConfigContainer;
class IItemUpdater;
class ItemBase;
}  // namespace TK::GameBase
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::VornChat::Chat {

// What every chat reads of the run: the loaded trees and the player's record.
class ChatEnvironment {
    ENGINE_TYPE(ChatEnvironment)
    virtual ~ChatEnvironment() = default;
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

class ChatSessionBase : public IChatSession, public IChatSessionNote {
    ENGINE_TYPE(ChatSessionBase, IChatSession, IChatSessionNote)
public:
    using Messages = std::vector<std::shared_ptr<ChatMessage>>;

    ChatSessionBase();
    ~ChatSessionBase() override;
    ChatSessionBase(const ChatSessionBase&) = delete;
    ChatSessionBase& operator=(const ChatSessionBase&) = delete;

    // --- IChatSession ---
    std::int32_t ChatId() const override;
    // The owned contact of NoteChatTarget(); null (an error unless the kind allows it) when not owned.
    Contact::ItemContact* ChatTarget() const override;
    // The owned contact (or player) item of NoteChatInstigator(); null with an error when not owned.
    Contact::ItemContact* ChatInstigator() const override;
    std::shared_ptr<Engine::Dialogue::DialogueTree> GetDialogue() const override;
    std::int32_t CurrentMessageId() const override { return currentNodeId; }
    void OnMessageSentToPlayer(std::int32_t messageId) override;
    bool HasFinished() const override { return currentNodeId == -1; }
    void OnMessageSentToContact(std::int32_t messageId, std::int32_t optionMade) override;
    void OnMessageSentToContact(std::int32_t messageId) override;
    void OnNeedToReply() override {}
    // Skipped when the target contact is not owned.
    void SetContactChatState(Contact::ContactChatState state) override;
    int SubscribeSessionFinishedEvent(FinishedCallback callback) override;
    void UnsubscribeSessionFinishedEvent(int subscription) override;
    Clue::CluePack* GetCluePack() const override { return cluePack.get(); }
    bool HasChecked() const override { return hasChecked; }
    Engine::Dialogue::DialogueNode* NodeById(std::int32_t messageId) const override;
    std::int64_t GetLatestMessageTimestamp() const override { return latestMessageTimestamp; }
    bool AnyProcessingRequired() const override;
    void OnMessageDead(std::int32_t messageId) override;
    void BeginBackgroundSession() override {}
    void StopBackgroundSession() override {}
    bool AllCluesAreFound() const override;

    // --- IChatSessionNote ---
    const Config::ContactConfig* Owner() const override { return NoteChatTarget(); }
    std::int32_t OptionMadeForMessage(std::int32_t messageId) const override;
    std::int32_t SessionId() const override { return ChatId(); }

    // A finished chat builds its history on the first call.
    const Messages& GetHistoryMessages();
    // The history as it stands, without that first build (empty for a finished chat not yet asked).
    const Messages& HistoryMessages() const { return historyMessages; }
    const std::map<std::int32_t, std::int32_t>& Options() const { return options; }

    static void DescribeType(Engine::TypeBuilder<ChatSessionBase>& t) {
        t.Field("currentNodeId", &ChatSessionBase::currentNodeId)
            .Field("options", &ChatSessionBase::options)
            .Field("latestMessageTimestamp", &ChatSessionBase::latestMessageTimestamp)
            .Field("hasChecked", &ChatSessionBase::hasChecked);
    }

protected:
    // The item this session is (the derived class's item base).
    virtual const TK::GameBase::ItemBase& SessionItem() const = 0;
    // The tree's name in the loaded trees.
    virtual std::string TreeName() const = 0;
    // "[ItemChat]" and the like, for log lines.
    virtual const char* LogTag() const = 0;
    // Tells the screens of a message appended to the history (the end mark too).
    virtual void Announce(ChatMessage& message) = 0;
    // A delivered message was recorded (not the end mark); the timestamp is already set.
    virtual void OnRecorded(const ChatMessage&) {}
    // After the finish callbacks: by default the no-more-processing signal when no clue is left.
    virtual void AfterFinish();
    virtual void FireNoMoreProcessing() {}
    // The record whose clues and clue commands the chat has; null: none.
    virtual const Config::ChatConfig* ClueSource() const { return nullptr; }
    // Whether a missing target contact is expected (no error then).
    virtual bool TargetMayBeMissing() const { return false; }

    void BindSession(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory, ChatEnvironment* environment,
                     UnionCommands::IUnionCommandExecutorFactory* commandFactory, Engine::Container* container);
    // currentNodeId = the tree's start node; a chat without a tree is finished at once, with an error.
    void StartAtTreeStart();
    // At load: replays the history of an unfinished chat; with warnOffTree a saved node that
    // names no node warns (the one-to-one chat's messenger warns of it instead).
    void RestoreHistory(bool warnOffTree);
    void BuildCluePack();
    // Drops the pack (and with it its subscription), the choices and the history.
    void ReleaseSession();
    std::int64_t NowTicks() const;
    std::int32_t ItemIdOf() const;
    TK::GameBase::IItemUpdater* Items() const { return itemUpdater; }
    ChatEnvironment* Environment() const { return environment; }
    Engine::Container* InjectingContainer() const { return container; }

    std::int32_t currentNodeId = 0;
    std::map<std::int32_t, std::int32_t> options;
    std::int64_t latestMessageTimestamp = 0;
    bool hasChecked = false;

private:
    void Record(std::int32_t messageId);
    void Append(std::shared_ptr<ChatMessage> message, bool recorded);
    void WalkOn(std::int32_t messageId);
    void Finish();
    void GenerateHistoryMessages();
    Engine::Dialogue::DialogueNode* NextInReplay(const Engine::Dialogue::DialogueNode& node) const;
    void OnAllCluesFound();
    void DisposeMessages();

    Messages historyMessages;
    bool historyBuilt = false;
    struct FinishedSubscriber {
        int id = 0;
        FinishedCallback callback;
    };
    std::vector<FinishedSubscriber> finishedSubscribers;
    int nextSubscriber = 1;
    std::unique_ptr<Clue::CluePack> cluePack;

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    ChatMessageFactory* messageFactory = nullptr;
    ChatEnvironment* environment = nullptr;
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
    Engine::Container* container = nullptr;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
