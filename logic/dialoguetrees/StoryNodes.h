#pragma once

// The game's own dialogue-tree nodes (all but the choices, ChoiceNodes.h), registered with the
// tree loader under their class names. They draw nothing: each packs a request record and
// raises it on the injected DialogueRequestHub.
//
// Waiting nodes return Running and go on from the callback in their record; the callback is
// the runtime's guarded one (DialogueRun::Callback): it acts once, only while the node is the
// run's current node, so a second answer or an answer after the tree stopped does nothing
// (a stopped tree is never touched, which is also the background node's rule).
// Notice nodes raise first and continue along connection 0 after, so the screen has the
// notice before the next node executes.
//
// Authored references to records are ids (ConfigRef); they are resolved through the injected
// config getter when the node executes. ActorType on lines, clues and pictures must be Left
// (the contact) or Right (the player): the chat room and the message factory read any other
// value as one side or the other, so the loader refuses it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/Clues.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "framework/config/IConfigGetter.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/dialoguetrees/DialogueRequests.h"
#include "platform/dialogue/DialogueActor.h"
#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/StatementNode.h"
#include "platform/dialogue/Task.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemUpdater;
}

namespace Brevant::BusinessLogic::DialogueTrees {

using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::Status;

// Why a line, clue or picture node's ActorType is refused; empty when it is Left or Right.
std::string CheckActorType(Defined::VornChatActorType type);

// The finish operation of every node that waits for the screen (the slap node's OnFinish is
// the same): the node succeeds and the run goes on along connection 0. Waiting nodes put it
// into their request through the run's guarded callback, which calls it at most once and
// only while the node is the run's current node.
void OnStatementFinish(DialogueRun& run, const Engine::Dialogue::DialogueNode& node);

// What every node that raises its request on the hub keeps: the injected hub, and one way on
// (connection 0) once the screen has answered or the notice is raised.
class RequestNodeBase : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(RequestNodeBase, Engine::Dialogue::DialogueNode)
public:
    void Construct(DialogueRequestHub& hub) { hub_ = &hub; }
    int MaxOutConnections() const override { return 1; }
    static void DescribeType(Engine::TypeBuilder<RequestNodeBase>&) {}

protected:
    RequestNodeBase() = default;

    DialogueRequestHub* hub_ = nullptr;
};

// ---- nodes that wait for the screen --------------------------------------------------------

class SayNode : public Engine::Dialogue::StatementNode {
    ENGINE_TYPE(SayNode, Engine::Dialogue::StatementNode)
public:
    bool ShakeEnabled = false;  // stored, not read
    Defined::SayEffect Effect = Defined::SayEffect::Nothing;
    Defined::VornChatActorType ActorType = Defined::VornChatActorType::Left;

    void Construct(DialogueRequestHub& hub) { hub_ = &hub; }
    Status Execute(DialogueRun& run) override;
    std::string Validate() const override { return CheckActorType(ActorType); }

    static void DescribeType(Engine::TypeBuilder<SayNode>& t) {
        t.Field("ShakeEnabled", &SayNode::ShakeEnabled)
            .Field("Effect", &SayNode::Effect)
            .Field("ActorType", &SayNode::ActorType);
    }

private:
    DialogueRequestHub* hub_ = nullptr;
};

class Aside : public RequestNodeBase {
    ENGINE_TYPE(Aside, RequestNodeBase)
public:
    Statement statement{"This is a dialogue text..."};
    std::string audioClip;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<Aside>& t) {
        t.Field("statement", &Aside::statement).Field("audioClip", &Aside::audioClip);
    }
};

class ThinkNode : public RequestNodeBase {
    ENGINE_TYPE(ThinkNode, RequestNodeBase)
public:
    Statement statement{"This is a dialogue text"};

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<ThinkNode>& t) { t.Field("statement", &ThinkNode::statement); }
};

class ActionTextClue : public RequestNodeBase {
    ENGINE_TYPE(ActionTextClue, RequestNodeBase)
public:
    Config::TextClue TextClue;
    Defined::VornChatActorType ActorType = Defined::VornChatActorType::Left;

    Status Execute(DialogueRun& run) override;
    std::string Validate() const override { return CheckActorType(ActorType); }

    static void DescribeType(Engine::TypeBuilder<ActionTextClue>& t) {
        t.Field("TextClue", &ActionTextClue::TextClue).Field("ActorType", &ActionTextClue::ActorType);
    }
};

class ActionImageClue : public RequestNodeBase {
    ENGINE_TYPE(ActionImageClue, RequestNodeBase)
public:
    Config::ImageClue ImageClue;
    Defined::VornChatActorType ActorType = Defined::VornChatActorType::Left;

    Status Execute(DialogueRun& run) override;
    std::string Validate() const override { return CheckActorType(ActorType); }

    static void DescribeType(Engine::TypeBuilder<ActionImageClue>& t) {
        t.Field("ImageClue", &ActionImageClue::ImageClue).Field("ActorType", &ActionImageClue::ActorType);
    }
};

class ShowImage : public RequestNodeBase {
    ENGINE_TYPE(ShowImage, RequestNodeBase)
public:
    std::string Image;      // editor preview
    std::string ImageName;  // editor label
    std::string ImageRef;
    Defined::VornChatActorType ActorType = Defined::VornChatActorType::Left;

    Status Execute(DialogueRun& run) override;
    std::string Validate() const override { return CheckActorType(ActorType); }

    static void DescribeType(Engine::TypeBuilder<ShowImage>& t) {
        t.Field("Image", &ShowImage::Image)
            .Field("ImageName", &ShowImage::ImageName)
            .Field("ImageRef", &ShowImage::ImageRef)
            .Field("ActorType", &ShowImage::ActorType);
    }
};

class ChangeBackground : public RequestNodeBase {
    ENGINE_TYPE(ChangeBackground, RequestNodeBase)
public:
    std::string Background;      // editor preview
    std::string BackgroundName;  // editor label
    std::string BackgroundRef;
    Defined::ChangeBackgroundEffect Effect = Defined::ChangeBackgroundEffect::Fade;
    std::string Audio;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<ChangeBackground>& t) {
        t.Field("Background", &ChangeBackground::Background)
            .Field("BackgroundName", &ChangeBackground::BackgroundName)
            .Field("BackgroundRef", &ChangeBackground::BackgroundRef)
            .Field("Effect", &ChangeBackground::Effect)
            .Field("Audio", &ChangeBackground::Audio);
    }
};

class PlayBackgroundEffect : public RequestNodeBase {
    ENGINE_TYPE(PlayBackgroundEffect, RequestNodeBase)
public:
    Defined::ChangeBackgroundEffect Effect = Defined::ChangeBackgroundEffect::Fade;
    std::string Audio;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<PlayBackgroundEffect>& t) {
        t.Field("Effect", &PlayBackgroundEffect::Effect).Field("Audio", &PlayBackgroundEffect::Audio);
    }
};

class SlapNode : public RequestNodeBase {
    ENGINE_TYPE(SlapNode, RequestNodeBase)
public:
    Defined::ContactId TargetId = Defined::ContactId::Invalid;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<SlapNode>& t) { t.Field("TargetId", &SlapNode::TargetId); }
};

// ---- notices: raise, then go on ------------------------------------------------------------

class PlayAudio : public RequestNodeBase {
    ENGINE_TYPE(PlayAudio, RequestNodeBase)
public:
    DialogueTrees::AudioInfo AudioInfo;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<PlayAudio>& t) { t.Field("AudioInfo", &PlayAudio::AudioInfo); }
};

class StopAudio : public RequestNodeBase {
    ENGINE_TYPE(StopAudio, RequestNodeBase)
public:
    Defined::AudioMode Mode = Defined::AudioMode::Effect;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<StopAudio>& t) { t.Field("Mode", &StopAudio::Mode); }
};

class ShowEnd : public RequestNodeBase {
    ENGINE_TYPE(ShowEnd, RequestNodeBase)
public:
    Content::ConfigRef<Config::EndConfig> Config;

    void Construct(DialogueRequestHub& hub, TK::Interface::IConfigGetter& configs) {
        RequestNodeBase::Construct(hub);
        configs_ = &configs;
    }
    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<ShowEnd>& t) { t.Field("Config", &ShowEnd::Config); }

private:
    TK::Interface::IConfigGetter* configs_ = nullptr;
};

class BlockByEnd : public RequestNodeBase {
    ENGINE_TYPE(BlockByEnd, RequestNodeBase)
public:
    Content::ConfigRef<Config::EndConfig> Config;

    void Construct(DialogueRequestHub& hub, TK::Interface::IConfigGetter& configs) {
        RequestNodeBase::Construct(hub);
        configs_ = &configs;
    }
    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<BlockByEnd>& t) { t.Field("Config", &BlockByEnd::Config); }

private:
    TK::Interface::IConfigGetter* configs_ = nullptr;
};

class SetCurrentScheduleState : public RequestNodeBase {
    ENGINE_TYPE(SetCurrentScheduleState, RequestNodeBase)
public:
    Defined::ScheduleState State = Defined::ScheduleState::Invalid;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<SetCurrentScheduleState>& t) {
        t.Field("State", &SetCurrentScheduleState::State);
    }
};

class UpdateProperty : public RequestNodeBase {
    ENGINE_TYPE(UpdateProperty, RequestNodeBase)
public:
    Content::ConfigRef<Config::ContactConfig> ContactConfig;
    std::string ItemName;  // editor label
    Defined::ContactPropertyType PropertyType = Defined::ContactPropertyType::FavorToQNT;
    std::int32_t Num = 0;

    void Construct(DialogueRequestHub& hub, TK::Interface::IConfigGetter& configs) {
        RequestNodeBase::Construct(hub);
        configs_ = &configs;
    }
    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<UpdateProperty>& t) {
        t.Field("ContactConfig", &UpdateProperty::ContactConfig)
            .Field("ItemName", &UpdateProperty::ItemName)
            .Field("PropertyType", &UpdateProperty::PropertyType)
            .Field("Num", &UpdateProperty::Num);
    }

private:
    TK::Interface::IConfigGetter* configs_ = nullptr;
};

class AcquireItem : public RequestNodeBase {
    ENGINE_TYPE(AcquireItem, RequestNodeBase)
public:
    Content::ConfigRef<TK::GameBase::BaseConfig> ItemConfig;
    std::int32_t Num = 1;
    std::string ItemName;  // editor label

    void Construct(DialogueRequestHub& hub, TK::Interface::IConfigGetter& configs) {
        RequestNodeBase::Construct(hub);
        configs_ = &configs;
    }
    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<AcquireItem>& t) {
        t.Field("ItemConfig", &AcquireItem::ItemConfig)
            .Field("Num", &AcquireItem::Num)
            .Field("ItemName", &AcquireItem::ItemName);
    }

private:
    TK::Interface::IConfigGetter* configs_ = nullptr;
};

class ExecuteCommand : public RequestNodeBase {
    ENGINE_TYPE(ExecuteCommand, RequestNodeBase)
public:
    std::vector<Condition::UnionCommandConfig> Commands;

    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<ExecuteCommand>& t) {
        t.Field("Commands", &ExecuteCommand::Commands);
    }
};

// ---- nodes that act by themselves ----------------------------------------------------------

class StorylineMarker : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(StorylineMarker, Engine::Dialogue::DialogueNode)
public:
    Defined::StorylineMarkerType MarkerType = Defined::StorylineMarkerType::PeeperSecret;

    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }
    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(Engine::TypeBuilder<StorylineMarker>& t) {
        t.Field("MarkerType", &StorylineMarker::MarkerType);
    }

private:
    Engine::SignalBus* signalBus_ = nullptr;
};

class UnlockStory : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(UnlockStory, Engine::Dialogue::DialogueNode)
public:
    Content::ConfigRef<Config::StoryConfig> Story;

    void Construct(TK::GameBase::IItemUpdater& itemUpdater) { itemUpdater_ = &itemUpdater; }
    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(Engine::TypeBuilder<UnlockStory>& t) { t.Field("Story", &UnlockStory::Story); }

private:
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
};

class UserRateNode : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(UserRateNode, Engine::Dialogue::DialogueNode)
public:
    std::string Rating;

    void Construct(Engine::SignalBus& signalBus) { signalBus_ = &signalBus; }
    Status Execute(DialogueRun& run) override;
    int MaxOutConnections() const override { return 1; }

    static void DescribeType(Engine::TypeBuilder<UserRateNode>& t) { t.Field("Rating", &UserRateNode::Rating); }

private:
    Engine::SignalBus* signalBus_ = nullptr;
};

// ---- read, never executed ------------------------------------------------------------------

// A node of a timeline reply tree; the reply messenger walks these trees.
class TimelineReply : public Engine::Dialogue::DialogueNode {
    ENGINE_TYPE(TimelineReply, Engine::Dialogue::DialogueNode)
public:
    Content::ConfigRef<Config::ReplyConfig> ReplyConfig;
    std::string ItemName;  // editor label

    // Walked, not played: executing one is a content fault.
    Status Execute(DialogueRun& run) override;

    static void DescribeType(Engine::TypeBuilder<TimelineReply>& t) {
        t.Field("ReplyConfig", &TimelineReply::ReplyConfig).Field("ItemName", &TimelineReply::ItemName);
    }
};

// The speaker of a contact's (or the player's) lines.
class NpcDialogueActor : public Engine::Dialogue::DialogueActor {
    ENGINE_TYPE(NpcDialogueActor, Engine::Dialogue::DialogueActor)
public:
    Content::ConfigRef<Config::ContactConfig> ContactConfig;
    static void DescribeType(Engine::TypeBuilder<NpcDialogueActor>& t) {
        t.Field("ContactConfig", &NpcDialogueActor::ContactConfig);
    }
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
