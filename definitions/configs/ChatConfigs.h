/*
 * Declares the messenger chat records and the place tag of a post as reflected config data. A
 * record refers to contacts and dialogue trees by reference and owns its clues and its unlock
 * condition directly. Each class describes just the fields it adds, and a special chat extends the
 * ordinary one.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/condition/Interfaces.h"
#include "definitions/condition/TkCommand.h"
#include "definitions/condition/TkCondition.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/payment/PriceInfo.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A one-to-one messenger chat.
class ChatConfig : public TK::GameBase::BaseConfig {
    // Clues are held by unique_ptr to their base class, so one list can mix kinds of clue. The
    // chat is their sole owner and therefore cannot be copied.
    ENGINE_TYPE(ChatConfig, TK::GameBase::BaseConfig)
    PriceInfo Hp;  // asked when opened from a schedule or memory
    ConfigRef<ContactConfig> Contact;
    Content::DialogueTreeRef Dialogue;
    std::vector<BusinessLogic::Condition::UnionCommandConfig> CommandsOnAllCluesFound;
    std::string PriorClueTip;
    std::string PostClueTip;
    std::vector<std::unique_ptr<ClueBase>> Clues;

    // The authoring tool's validation: clues get their creation ids.
    void OnValidate();

    static void DescribeType(Engine::TypeBuilder<ChatConfig>& t) {
        t.Field("Hp", &ChatConfig::Hp)
            .Field("Contact", &ChatConfig::Contact)
            .Field("Dialogue", &ChatConfig::Dialogue)
            .Field("CommandsOnAllCluesFound", &ChatConfig::CommandsOnAllCluesFound)
            .Field("PriorClueTip", &ChatConfig::PriorClueTip)
            .Field("PostClueTip", &ChatConfig::PostClueTip)
            .Field("Clues", &ChatConfig::Clues);
    }
};

// A special chat, started by its instigator.
class SpecialChatConfig : public ChatConfig {
    ENGINE_TYPE(SpecialChatConfig, ChatConfig)
    ConfigRef<ContactConfig> Instigator;
    static void DescribeType(Engine::TypeBuilder<SpecialChatConfig>& t) {
        // The fields of ChatConfig are described by that class and are not repeated here.
        t.Field("Instigator", &SpecialChatConfig::Instigator);
    }
};

// A chat started anonymously, unlocked by its condition.
class AnonymousChatConfig : public TK::GameBase::BaseConfig, public Defined::Interfaces::ITkConditional {
    // The second base lets code that knows nothing of chats read the unlock condition.
    ENGINE_TYPE(AnonymousChatConfig, TK::GameBase::BaseConfig, Defined::Interfaces::ITkConditional)
    ConfigRef<ContactConfig> Instigator;
    ConfigRef<ContactConfig> Contact;
    Content::DialogueTreeRef Dialogue;
    Defined::Condition::TkConditionPack UnlockCondition;
    std::string UnlockDescription;

    // Points to a member, so it is never null and is valid only as long as the record. With no
    // condition authored it returns an empty pack, so test for that with
    // TkConditionPackExtensions::IsNullOrEmpty and not by comparing with null.
    const Defined::Condition::TkConditionPack* GetTkCondition() const override { return &UnlockCondition; }

    static void DescribeType(Engine::TypeBuilder<AnonymousChatConfig>& t) {
        t.Field("Instigator", &AnonymousChatConfig::Instigator)
            .Field("Contact", &AnonymousChatConfig::Contact)
            .Field("Dialogue", &AnonymousChatConfig::Dialogue)
            .Field("UnlockCondition", &AnonymousChatConfig::UnlockCondition)
            .Field("UnlockDescription", &AnonymousChatConfig::UnlockDescription);
    }
};

// The place tag of a timeline post.
class LocationConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(LocationConfig, TK::GameBase::BaseConfig)
    std::string MapRef;
    static void DescribeType(Engine::TypeBuilder<LocationConfig>& t) { t.Field("MapRef", &LocationConfig::MapRef); }
};

}  // namespace Brevant::Config
