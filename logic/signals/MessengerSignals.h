/*
 * Defines the messages that report progress in chats, contact properties and timeline posts. The
 * chat signals point to non-const logic objects, while the contact and timeline signals point to
 * const configs. No signal owns its target: copying a signal copies the pointer, so a listener
 * that keeps the copy depends on the object staying alive. Several signals share a payload type,
 * which leaves the signal type as the only mark of what happened.
 */
#pragma once

// Signals of the rules, story and shell: messenger, contacts and timeline.
// One class per event, its members the payload in order, given to the constructor. The bus
// hands every listener the same const instance, so listeners never change a payload; one
// that keeps a payload copies it.

#include <cstdint>

#include "definitions/defined/Enums.h"
#include "logic/Forward.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {
class ContactConfig;
class ReplyConfig;
class TimelineConfig;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::Signals {

struct OnChatCheckedSignal {
    ENGINE_STRUCT(OnChatCheckedSignal)
    explicit OnChatCheckedSignal(Brevant::BusinessLogic::VornChat::Chat::ItemChat* itemChat = {})
        : ItemChat(itemChat) {}
    // Const on the signal stops a listener from repointing this member, but not from calling
    // methods that change the chat itself; listeners that run later see such a change.
    Brevant::BusinessLogic::VornChat::Chat::ItemChat* ItemChat = nullptr;
};

struct OnChatNoMoreProcessingRequiredSignal {
    ENGINE_STRUCT(OnChatNoMoreProcessingRequiredSignal)
    explicit OnChatNoMoreProcessingRequiredSignal(
        Brevant::BusinessLogic::VornChat::Chat::ItemChat* itemChat = {})
        : ItemChat(itemChat) {}
    Brevant::BusinessLogic::VornChat::Chat::ItemChat* ItemChat = nullptr;
};

// Special chats have their own item type and their own signal, so a listener on
// OnChatNoMoreProcessingRequiredSignal does not hear about them and needs a second subscription.
struct OnSpecialChatNoMoreProcessingRequiredSignal {
    ENGINE_STRUCT(OnSpecialChatNoMoreProcessingRequiredSignal)
    explicit OnSpecialChatNoMoreProcessingRequiredSignal(
        Brevant::BusinessLogic::VornChat::SpecialChat::ItemSpecialChat* itemSpecialChat = {})
        : ItemSpecialChat(itemSpecialChat) {}
    Brevant::BusinessLogic::VornChat::SpecialChat::ItemSpecialChat* ItemSpecialChat = nullptr;
};

// Carries the message alone; the chat it belongs to is not part of the payload.
struct OnNewSpecialChatMessageArrivedSignal {
    ENGINE_STRUCT(OnNewSpecialChatMessageArrivedSignal)
    explicit OnNewSpecialChatMessageArrivedSignal(
        Brevant::BusinessLogic::VornChat::Chat::ChatMessage* chatMessage = {})
        : ChatMessage(chatMessage) {}
    Brevant::BusinessLogic::VornChat::Chat::ChatMessage* ChatMessage = nullptr;
};

struct OnAnonymousChatPickedSignal {
    ENGINE_STRUCT(OnAnonymousChatPickedSignal)
    explicit OnAnonymousChatPickedSignal(
        Brevant::BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat* itemAnonymousChat = {})
        : ItemAnonymousChat(itemAnonymousChat) {}
    Brevant::BusinessLogic::VornChat::AnonymousChat::ItemAnonymousChat* ItemAnonymousChat = nullptr;
};

struct OnNewAnonymousChatMessageArrivedSignal {
    ENGINE_STRUCT(OnNewAnonymousChatMessageArrivedSignal)
    explicit OnNewAnonymousChatMessageArrivedSignal(
        Brevant::BusinessLogic::VornChat::Chat::ChatMessage* chatMessage = {})
        : ChatMessage(chatMessage) {}
    // Same type as in OnNewSpecialChatMessageArrivedSignal, so a handler shared by both has no
    // field in the signal that says which kind of chat it came from.
    Brevant::BusinessLogic::VornChat::Chat::ChatMessage* ChatMessage = nullptr;
};

// Describes one property at a time: PropertyType says what Delta applies to, so a change to two
// properties takes two signals.
struct OnContactPropertyUpdatedSignal {
    ENGINE_STRUCT(OnContactPropertyUpdatedSignal)
    explicit OnContactPropertyUpdatedSignal(const Brevant::Config::ContactConfig* contactConfig = {},
                                            Brevant::Defined::ContactPropertyType propertyType = {},
                                            std::int32_t delta = {})
        : ContactConfig(contactConfig), PropertyType(propertyType), Delta(delta) {}
    const Brevant::Config::ContactConfig* ContactConfig = nullptr;
    // The constructor's initializer replaces this default, so a signal built without a property
    // type holds the enum's zero value.
    Brevant::Defined::ContactPropertyType PropertyType = Brevant::Defined::ContactPropertyType::FavorToQNT;
    // Signed, so it can carry a decrease: passing -3 stores -3, and leaving the argument out gives
    // 0.
    std::int32_t Delta = 0;
};

// Each argument has its own default, so passing only the timeline leaves ReplyConfig null.
struct OnTimelineNewReplyArrivedSignal {
    ENGINE_STRUCT(OnTimelineNewReplyArrivedSignal)
    explicit OnTimelineNewReplyArrivedSignal(const Brevant::Config::TimelineConfig* timelineConfig = {},
                                             const Brevant::Config::ReplyConfig* replyConfig = {})
        : TimelineConfig(timelineConfig), ReplyConfig(replyConfig) {}
    const Brevant::Config::TimelineConfig* TimelineConfig = nullptr;
    const Brevant::Config::ReplyConfig* ReplyConfig = nullptr;
};

struct OnTimelineReplyFinishedSignal {
    ENGINE_STRUCT(OnTimelineReplyFinishedSignal)
    explicit OnTimelineReplyFinishedSignal(const Brevant::Config::TimelineConfig* config = {})
        : Config(config) {}
    const Brevant::Config::TimelineConfig* Config = nullptr;
};

// Names the timeline only; the clues themselves are not in the payload.
struct OnTimelineAllCluesAreFoundSignal {
    ENGINE_STRUCT(OnTimelineAllCluesAreFoundSignal)
    explicit OnTimelineAllCluesAreFoundSignal(const Brevant::Config::TimelineConfig* config = {})
        : Config(config) {}
    const Brevant::Config::TimelineConfig* Config = nullptr;
};

struct OnTimelineFinishedSignal {
    ENGINE_STRUCT(OnTimelineFinishedSignal)
    explicit OnTimelineFinishedSignal(const Brevant::Config::TimelineConfig* config = {}) : Config(config) {}
    const Brevant::Config::TimelineConfig* Config = nullptr;
};

// The liked-count condition listens to it; the post's like toggle is where it is to be fired.
struct OnTimelineLikeToggledSignal {
    ENGINE_STRUCT(OnTimelineLikeToggledSignal)
    explicit OnTimelineLikeToggledSignal(const Brevant::Config::TimelineConfig* config = {})
        : Config(config) {}
    // Carries no liked flag, so a listener learns which post was toggled but has to read the new
    // state elsewhere.
    const Brevant::Config::TimelineConfig* Config = nullptr;
};

}  // namespace Brevant::BusinessLogic::Signals
