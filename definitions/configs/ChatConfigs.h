#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

// A one-to-one messenger chat.
class ChatConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ChatConfig, TK::GameBase::BaseConfig)
    ConfigRef<ContactConfig> Contact;
    Content::DialogueTreeRef Dialogue;
    std::string PriorClueTip;
    std::string PostClueTip;
    std::vector<std::unique_ptr<ClueBase>> Clues;

    // The authoring tool's validation: clues get their creation ids.
    void OnValidate();

    static void DescribeType(Engine::TypeBuilder<ChatConfig>& t) {
        t.Field("Contact", &ChatConfig::Contact)
            .Field("Dialogue", &ChatConfig::Dialogue)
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
        t.Field("Instigator", &SpecialChatConfig::Instigator);
    }
};

// The place tag of a timeline post.
class LocationConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(LocationConfig, TK::GameBase::BaseConfig)
    std::string MapRef;
    static void DescribeType(Engine::TypeBuilder<LocationConfig>& t) { t.Field("MapRef", &LocationConfig::MapRef); }
};

}  // namespace Brevant::Config
