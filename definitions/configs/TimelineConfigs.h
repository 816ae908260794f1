/*
 * Declares the authored records for timeline posts and the replies under them. A post names its
 * reply tree and owns its clues, and a channel set picks among posts by channel with a fallback
 * kept beside the list. Replies share one base and differ in their payload: options, text or
 * image. They are grouped either in a flat pack or in a forest whose leaves name each other by
 * position, and a forest can point at a pack for its auto replies.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "definitions/channel/ChannelId.h"
#include "definitions/condition/TkCommand.h"
#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/collections/Collections.h"
#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Config {

using CommandList = std::vector<BusinessLogic::Condition::UnionCommandConfig>;

// A timeline post.
class TimelineConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(TimelineConfig, TK::GameBase::BaseConfig)
    ConfigRef<ContactConfig> Publisher;
    TextClue Text;
    ImageClue Pic;
    ConfigRef<LocationConfig> Location;
    // Names the tree by text and not by record id. An empty name means no tree, and the content
    // check reports a name that no dialogue file defines.
    Content::DialogueTreeRef ReplyTree;
    // The content check warns about an UpdateNpcProperty command here, and about an AcquireItem
    // command with Num above 0, because their effect repeats at each run.
    CommandList CommandsOnSessionFinished;
    CommandList CommandsOnAllCluesFound;
    std::string PriorClueTip;
    std::string PostClueTip;
    // The post owns its clues, so it can be moved but not copied. Entries may be null and are
    // skipped by the code that walks them. Clue ids must be unique across posts and chats, since
    // the id keys the found flag.
    std::vector<std::unique_ptr<ClueBase>> Clues;

    // The authoring tool's validation: clues get their creation ids.
    void OnValidate();

    static void DescribeType(Engine::TypeBuilder<TimelineConfig>& t) {
        t.Field("Publisher", &TimelineConfig::Publisher)
            .Field("Text", &TimelineConfig::Text)
            .Field("Pic", &TimelineConfig::Pic)
            .Field("Location", &TimelineConfig::Location)
            .Field("ReplyTree", &TimelineConfig::ReplyTree)
            .Field("CommandsOnSessionFinished", &TimelineConfig::CommandsOnSessionFinished)
            .Field("CommandsOnAllCluesFound", &TimelineConfig::CommandsOnAllCluesFound)
            .Field("PriorClueTip", &TimelineConfig::PriorClueTip)
            .Field("PostClueTip", &TimelineConfig::PostClueTip)
            .Field("Clues", &TimelineConfig::Clues);
    }
};

// A post that differs by distribution channel.
class TimelineChannelSetConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(TimelineChannelSetConfig, TK::GameBase::BaseConfig)
    struct ChannelSet {
        ENGINE_STRUCT(ChannelSet)
        Defined::ChannelId ChannelId = Defined::ChannelId::Default;
        // The type is qualified because the member takes the same name.
        ConfigRef<Config::TimelineConfig> TimelineConfig;
        static void DescribeType(Engine::TypeBuilder<ChannelSet>& t) {
            t.Field("ChannelId", &ChannelSet::ChannelId).Field("TimelineConfig", &ChannelSet::TimelineConfig);
        }
    };
    std::vector<ChannelSet> TimelineConfigs;
    // Stands outside the list, so code that goes through GetEnumerator does not meet it and has to
    // read it separately.
    ConfigRef<Config::TimelineConfig> FallbackConfig;

    TK::GameBase::ListFastEnumerator<ChannelSet> GetEnumerator() const {
        return TK::GameBase::ListFastEnumerator<ChannelSet>(TimelineConfigs);
    }
    static void DescribeType(Engine::TypeBuilder<TimelineChannelSetConfig>& t) {
        t.Field("TimelineConfigs", &TimelineChannelSetConfig::TimelineConfigs)
            .Field("FallbackConfig", &TimelineChannelSetConfig::FallbackConfig);
    }
};

// A reply under a post.
class ReplyConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ReplyConfig, TK::GameBase::BaseConfig)
    ConfigRef<ContactConfig> Sender;
    ConfigRef<ContactConfig> Receiver;
    CommandList CommandsOnPublish;
    // Virtual so that a reply held by its base type prints its own payload. ReplyChoiceConfig has
    // no override and prints the base text without its options.
    virtual std::string ToString() const;
    static void DescribeType(Engine::TypeBuilder<ReplyConfig>& t) {
        t.Field("Sender", &ReplyConfig::Sender)
            .Field("Receiver", &ReplyConfig::Receiver)
            .Field("CommandsOnPublish", &ReplyConfig::CommandsOnPublish);
    }
};

// The content check requires this class for a reply node whose sender is the player, because the
// screen takes its options from here.
class ReplyChoiceConfig : public ReplyConfig {
    ENGINE_TYPE(ReplyChoiceConfig, ReplyConfig)
    std::vector<std::string> Options;
    static void DescribeType(Engine::TypeBuilder<ReplyChoiceConfig>& t) { t.Field("Options", &ReplyChoiceConfig::Options); }
};

class ReplyTextConfig : public ReplyConfig {
    ENGINE_TYPE(ReplyTextConfig, ReplyConfig)
    TextClue Comment;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ReplyTextConfig>& t) { t.Field("Comment", &ReplyTextConfig::Comment); }
};

class ReplyImageConfig : public ReplyConfig {
    ENGINE_TYPE(ReplyImageConfig, ReplyConfig)
    ImageClue Pic;
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ReplyImageConfig>& t) { t.Field("Pic", &ReplyImageConfig::Pic); }
};

// A flat list of replies. As a forest's AutoReplies it is visited in list order before the roots.
class ReplyPackConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ReplyPackConfig, TK::GameBase::BaseConfig)
    std::vector<ConfigRef<ReplyConfig>> Replies;
    TK::GameBase::ListFastEnumerator<ConfigRef<ReplyConfig>> GetEnumerator() const {
        return TK::GameBase::ListFastEnumerator<ConfigRef<ReplyConfig>>(Replies);
    }
    static void DescribeType(Engine::TypeBuilder<ReplyPackConfig>& t) { t.Field("Replies", &ReplyPackConfig::Replies); }
};

// Replies arranged as a forest of leaves that name their children by index.
class ReplyForestConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(ReplyForestConfig, TK::GameBase::BaseConfig)
    struct ReplyLeaf {
        ENGINE_STRUCT(ReplyLeaf)
        ConfigRef<ReplyConfig> Config;
        // Positions in ReplyLeaves, not record ids. 0 is therefore a real child, the first leaf,
        // and a leaf without children has an empty list.
        std::vector<std::int32_t> ChildIndices;
        static void DescribeType(Engine::TypeBuilder<ReplyLeaf>& t) {
            t.Field("Config", &ReplyLeaf::Config).Field("ChildIndices", &ReplyLeaf::ChildIndices);
        }
    };
    using Visitor = std::function<bool(const ReplyConfig*)>;

    // Order matters: ChildIndices and RootIndices count from the start of this list. Removing leaf
    // 1 of five turns the old leaf 2 into leaf 1, and the indices that named it must be changed
    // too.
    std::vector<ReplyLeaf> ReplyLeaves;
    // Walked in this order by TraverseForest. A leaf that is neither listed here nor reached
    // through a child is not visited.
    std::vector<std::int32_t> RootIndices;
    // Starts at -1, which is outside the valid indices. TraverseForest does not read it, so a
    // player root is walked there only if RootIndices lists it as well.
    std::int32_t PlayerRoot = -1;
    ConfigRef<ReplyPackConfig> AutoReplies;

    // The auto replies (a true result ends everything), then each root's tree (a true result
    // prunes that leaf's children only).
    void TraverseForest(const Visitor& visit) const;
    // Pre-order from one leaf. An index outside the leaves, or a child chain that comes back
    // to a leaf on the path, is a content error: logged and not walked.
    void TraverseTree(std::int32_t index, const Visitor& visit) const;

    // The names given here are the authored member names, so renaming one breaks content that uses
    // it.
    static void DescribeType(Engine::TypeBuilder<ReplyForestConfig>& t) {
        t.Field("ReplyLeaves", &ReplyForestConfig::ReplyLeaves)
            .Field("RootIndices", &ReplyForestConfig::RootIndices)
            .Field("PlayerRoot", &ReplyForestConfig::PlayerRoot)
            .Field("AutoReplies", &ReplyForestConfig::AutoReplies);
    }
};

}  // namespace Brevant::Config
