#pragma once

// The replies under a timeline post, each an owned item: a text (104003nnn), a picture
// (104004nnn) or the player's choice (104002nnn, saving the index of the option picked; -1
// until then). Picking a reply runs its publish commands. ItemReplyForest (104006nnn) is a
// retired kind: the factory never makes one, and its self check fails so a load drops it.

#include <cstdint>
#include <string>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}

namespace Brevant::BusinessLogic::VornChat::Timeline::Reply {

class ItemReply : public TK::GameBase::ItemBase {
    ENGINE_TYPE(ItemReply, TK::GameBase::ItemBase)
public:
    // The reply's config as its base class.
    virtual const Config::ReplyConfig* ReplyConfig() const = 0;
    static void DescribeType(Engine::TypeBuilder<ItemReply>&) {}
};

// ItemReply<T> of the design.
template <class T>
class ItemReplyOf : public ItemReply {
    ENGINE_TYPE(ItemReplyOf, ItemReply)
public:
    void Construct(UnionCommands::IUnionCommandExecutorFactory* factory) { commandFactory = factory; }
    virtual const T* Config() const { return GetConfig<T>(); }
    const Config::ReplyConfig* ReplyConfig() const override { return Config(); }
    // The base's pick, then the publish commands (executor disposed also when one throws).
    void OnPicked() override;
    // "[ItemReply <item>]".
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemReplyOf>&) {}

protected:
    UnionCommands::IUnionCommandExecutorFactory* commandFactory = nullptr;
};

class ItemReplyChoice : public ItemReplyOf<Config::ReplyChoiceConfig> {
    ENGINE_TYPE(ItemReplyChoice, ItemReplyOf<Config::ReplyChoiceConfig>)
public:
    std::int32_t ChoiceMade() const { return choiceMade; }
    void SetChoiceMade(std::int32_t value) { choiceMade = value; }
    // "[ItemReplyChoice <generic text>|choice=<choiceMade>" (no closing bracket, as logged).
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemReplyChoice>& t) {
        t.Field("choiceMade", &ItemReplyChoice::choiceMade);
    }

private:
    std::int32_t choiceMade = -1;
};

class ItemReplyText : public ItemReplyOf<Config::ReplyTextConfig> {
    ENGINE_TYPE(ItemReplyText, ItemReplyOf<Config::ReplyTextConfig>)
public:
    // "[ItemReplyText <generic text>|text=<comment>]".
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemReplyText>&) {}
};

class ItemReplyImage : public ItemReplyOf<Config::ReplyImageConfig> {
    ENGINE_TYPE(ItemReplyImage, ItemReplyOf<Config::ReplyImageConfig>)
public:
    // "[ItemReplyImage <generic text>|image=<asset id>]".
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemReplyImage>&) {}
};

}  // namespace Brevant::BusinessLogic::VornChat::Timeline::Reply

namespace Brevant::BusinessLogic::VornChat::Timeline::ReplyForest {
class ItemReplyForest : public TK::GameBase::ItemBase {
    ENGINE_TYPE(ItemReplyForest, TK::GameBase::ItemBase)
public:
    bool SelfCheck() const override { return false; }
    static void DescribeType(Engine::TypeBuilder<ItemReplyForest>&) {}
};
}  // namespace Brevant::BusinessLogic::VornChat::Timeline::ReplyForest
