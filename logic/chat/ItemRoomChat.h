#pragma once

// ItemSpecialChat, a room chat (SpecialChatConfig, 107002nnn): a conversation a schedule plays
// in a room of its own. The walk, stored choices, history replay and clues are those of every chat
// (ChatSessionBase.h); unlike a one-to-one chat it has no background delivery, is never the
// contact's latest chat and leaves the contact's preview line alone. Its messages and its
// end are told by signals: OnNewSpecialChatMessageArrivedSignal for every message appended
// (the end mark too), OnSpecialChatNoMoreProcessingRequiredSignal once it has finished with
// every clue found (after the clue commands when the last clue is found later).
//
// With an Instigator the right-hand lines and the choices are that contact's, else the
// player's. Pick gets-or-adds the contact and the instigator; the chat keeps their ids and
// looks them up at each use. A saved node that names no node warns at load and changes
// nothing when walked from. Nothing sets hasChecked: the schedule takes the entry price.

#include <string>

#include "definitions/configs/ChatConfigs.h"
#include "framework/items/ItemBase.h"
#include "logic/chat/ChatSessionBase.h"
#include "logic/schedule/IScheduleContent.h"

namespace Brevant::BusinessLogic::VornChat::SpecialChat {

class ItemSpecialChat : public TK::GameBase::ItemBaseOf<Config::SpecialChatConfig>,
                        public Chat::ChatSessionBase,
                        public Schedule::IScheduleContent {
    ENGINE_TYPE(ItemSpecialChat, TK::GameBase::ItemBaseOf<Config::SpecialChatConfig>, Chat::ChatSessionBase,
                Schedule::IScheduleContent)
public:
    void Construct(TK::GameBase::IItemUpdater* updater, Chat::ChatMessageFactory* factory,
                   Chat::ChatEnvironment* environment, UnionCommands::IUnionCommandExecutorFactory* commandFactory,
                   Engine::Container& container);

    Config::PriceInfo Price() const override;
    const Config::ContactConfig* NoteChatTarget() const override;
    // The instigator's record, or the player's when none is set.
    const Config::ContactConfig* NoteChatInstigator() const override;

    // --- the schedule's view ---
    bool ContentChecked() const override { return hasChecked; }
    bool ContentEnded() const override { return HasFinished(); }
    bool AllCluesFound() const override { return AllCluesAreFound(); }

    void OnPicked() override;
    void OnLoaded() override;
    void OnRemoved() override;
    // "[ItemSpecialChat <item>|currentMessageId=<id>|contact=<contact>]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemSpecialChat>&) {}

protected:
    const TK::GameBase::ItemBase& SessionItem() const override { return *this; }
    std::string TreeName() const override;
    const char* LogTag() const override { return "[ItemSpecialChat]"; }
    void Announce(Chat::ChatMessage& message) override;
    void FireNoMoreProcessing() override;
    const Config::ChatConfig* ClueSource() const override { return Config(); }
};

}  // namespace Brevant::BusinessLogic::VornChat::SpecialChat
