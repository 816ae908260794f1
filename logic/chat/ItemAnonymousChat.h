#pragma once

// An anonymous chat (AnonymousChatConfig, 107003nnn): the player, as its Instigator, talks to
// its Contact in a room of its own. The walk, stored choices and history replay are those of
// every chat (ChatSessionBase.h); it has no clues, no price and no background delivery, and
// leaves the contact's preview line alone. Every message appended (the end mark too) is told
// by OnNewAnonymousChatMessageArrivedSignal; the finish records its time and fires nothing.
//
// Pick gets-or-adds only the instigator, so the target contact may not be owned: then the
// chat-state steps are skipped, quietly, wherever they come (the room's typing state and the
// finish). Its dirty flag is mirrored by the AnonymousChat red dot under the chat's id, lit at
// pick. A saved node that names no node warns at load and changes nothing when walked from.

#include <cstdint>
#include <string>

#include "definitions/configs/ChatConfigs.h"
#include "framework/items/ItemBase.h"
#include "logic/chat/ChatSessionBase.h"
#include "platform/di/BindingId.h"

namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::VornChat::AnonymousChat {

class ItemAnonymousChat : public TK::GameBase::ItemBaseOf<Config::AnonymousChatConfig>, public Chat::ChatSessionBase {
    ENGINE_TYPE(ItemAnonymousChat, TK::GameBase::ItemBaseOf<Config::AnonymousChatConfig>, Chat::ChatSessionBase)
public:
    void Construct(TK::GameBase::IItemUpdater* updater, Chat::ChatMessageFactory* factory,
                   Chat::ChatEnvironment* environment, Engine::Id<RedDot::IRedDotNode*, 902001025> redDotNode);

    // No price and no clues.
    Config::PriceInfo Price() const override { return {}; }
    // Logs "[ItemAnonymousChat] 匿名聊天雀信不该走到这里" and answers whether it is unfinished.
    bool AnyProcessingRequired() const override;
    const Config::ContactConfig* NoteChatTarget() const override;
    const Config::ContactConfig* NoteChatInstigator() const override;

    // Sets the AnonymousChat red dot of this chat to the same value.
    void SetIsDirty(bool value) override;
    // Game-clock ticks of the finish; 0 while unfinished.
    std::int64_t FinishedTimeTimeStamp() const { return finishedTimeStamp; }

    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemAnonymousChat <item>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemAnonymousChat>& t) {
        t.Field("finishedTimeStamp", &ItemAnonymousChat::finishedTimeStamp);
    }

protected:
    const TK::GameBase::ItemBase& SessionItem() const override { return *this; }
    std::string TreeName() const override;
    const char* LogTag() const override { return "[ItemAnonymousChat]"; }
    void Announce(Chat::ChatMessage& message) override;
    void AfterFinish() override;
    bool TargetMayBeMissing() const override { return true; }

private:
    std::int64_t finishedTimeStamp = 0;
    RedDot::IRedDotNode* redDot = nullptr;
};

}  // namespace Brevant::BusinessLogic::VornChat::AnonymousChat
