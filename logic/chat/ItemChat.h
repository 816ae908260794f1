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
#include "logic/chat/ChatSessionBase.h"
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

class ItemChat : public TK::GameBase::ItemBaseOf<Config::ChatConfig>,
                 public ChatSessionBase,
                 public Schedule::IScheduleContent {
    ENGINE_TYPE(ItemChat, TK::GameBase::ItemBaseOf<Config::ChatConfig>, ChatSessionBase, Schedule::IScheduleContent)
public:
    ItemChat();
    ~ItemChat() override;

    void Construct(TK::GameBase::IItemUpdater* updater, ChatMessageFactory* factory, ChatEnvironment* environment,
                   UnionCommands::IUnionCommandExecutorFactory* commandFactory, Engine::Container& container);

    // --- IChatSession, where the one-to-one chat differs ---
    void OnNeedToReply() override;
    Config::PriceInfo Price() const override;
    void BeginBackgroundSession() override;
    void StopBackgroundSession() override;
    // Paid for (or seen): entering again costs nothing. Fires OnChatCheckedSignal.
    void MarkChecked();

    // --- IChatSessionNote ---
    const Config::ContactConfig* NoteChatTarget() const override;
    const Config::ContactConfig* NoteChatInstigator() const override;

    // --- the schedule's view ---
    bool ContentChecked() const override { return hasChecked; }
    bool ContentEnded() const override { return HasFinished(); }
    bool AllCluesFound() const override { return AllCluesAreFound(); }

    // The messenger, made on first use.
    ChatMessenger& Messenger();

    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemChat <item>|currentMessageId=<id>|contact=<contact>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemChat>&) {}

protected:
    const TK::GameBase::ItemBase& SessionItem() const override { return *this; }
    std::string TreeName() const override;
    const char* LogTag() const override { return "[ItemChat]"; }
    void Announce(ChatMessage& message) override;
    void OnRecorded(const ChatMessage& message) override;
    void FireNoMoreProcessing() override;
    const Config::ChatConfig* ClueSource() const override { return Config(); }

private:
    std::unique_ptr<ChatMessenger> messenger;
};

}  // namespace Brevant::BusinessLogic::VornChat::Chat
