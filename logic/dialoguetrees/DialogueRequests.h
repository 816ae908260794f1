#pragma once

// The records the game's dialogue nodes hand to the screen playing a tree, through the
// request hub (DialogueRequestHub). A node makes a fresh record for every execution; nothing
// keeps it after the raise. Records that wait carry a callback the screen calls once, when it
// is done (a second or late call does nothing, see DialogueRun::Callback); notices carry none.
// "Node" is the raising node; statements come with the tree's variables substituted.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/defined/Enums.h"
#include "framework/config/BaseConfig.h"
#include "platform/dialogue/DialogueActor.h"
#include "platform/dialogue/DialogueNode.h"
#include "platform/dialogue/Requests.h"
#include "platform/dialogue/Statement.h"

namespace Brevant::Config {
class ContactConfig;
class EndConfig;
class ImageClue;
class TextClue;
}  // namespace Brevant::Config

namespace Brevant::BusinessLogic::DialogueTrees {

using Engine::Dialogue::DialogueActor;
using Engine::Dialogue::DialogueNode;
using Engine::Dialogue::Statement;

// A play-audio node's setting, passed on unchanged.
struct AudioInfo {
    ENGINE_STRUCT(AudioInfo)
public:
    Defined::AudioMode Mode = Defined::AudioMode::Effect;
    std::string Clip;      // audio clip key
    std::string ClipName;  // editor label
    static void DescribeType(Engine::TypeBuilder<AudioInfo>& t) {
        t.Field("Mode", &AudioInfo::Mode).Field("Clip", &AudioInfo::Clip).Field("ClipName", &AudioInfo::ClipName);
    }
};

struct ActionTextClueRequest {
    const Config::TextClue* TextClue = nullptr;
    std::function<void()> Continue;
    DialogueNode* Node = nullptr;
};

struct ActionImageClueRequest {
    const Config::ImageClue* ImageClue = nullptr;
    std::function<void()> Continue;
    DialogueNode* Node = nullptr;
};

// `options`: statement -> the choice's index in the node's list, in list order. SelectOption
// takes that index (not the position on screen); -1 leaves a forced-all menu by its exit.
struct MultipleChoiceWithNodeRequest {
    DialogueActor* actor = nullptr;
    Engine::Dialogue::ChoiceOptions options;
    float availableTime = 0;
    bool showLastStatement = false;
    std::function<void(int)> SelectOption;
    DialogueNode* Node = nullptr;
    Engine::Dialogue::DialogueTree* Tree = nullptr;
};

struct QuizMultipleChoiceWithNodeRequest : MultipleChoiceWithNodeRequest {};

struct AsideRequestInfo {
    Statement statement;
    std::string AudioClip;
    std::function<void()> Continue;
};

struct ShowEndRequestInfo {
    DialogueNode* Node = nullptr;
    const Config::EndConfig* Config = nullptr;
};

struct BlockByEndRequestInfo {
    DialogueNode* Node = nullptr;
    const Config::EndConfig* Config = nullptr;
};

struct SetCurrentScheduleStateRequestInfo {
    DialogueNode* Node = nullptr;
    Defined::ScheduleState State = Defined::ScheduleState::Invalid;
};

struct ChangeBackgroundRequestInfo {
    std::function<void()> callback;
    std::string Audio;
    std::string BackgroundRef;
    Defined::ChangeBackgroundEffect Effect = Defined::ChangeBackgroundEffect::Fade;
    // Calls the callback when there is one.
    void Finish() const {
        if (callback) callback();
    }
};

struct PlayBackgroundEffectRequestInfo {
    std::function<void()> Callback;
    std::string Audio;
    Defined::ChangeBackgroundEffect Effect = Defined::ChangeBackgroundEffect::Fade;
};

struct ThinkRequestInfo {
    DialogueActor* actor = nullptr;
    Statement statement;
    std::function<void()> Continue;
};

struct PlayAudioRequestInfo {
    DialogueTrees::AudioInfo AudioInfo;
    DialogueNode* Node = nullptr;
    std::function<void()> Continue;  // always empty: nothing waits
};

struct StopAudioRequestInfo {
    Defined::AudioMode AudioMode = Defined::AudioMode::Effect;
    DialogueNode* Node = nullptr;
    std::function<void()> Continue;  // always empty
};

struct SlapNodeRequestInfo {
    Defined::ContactId ContactId = Defined::ContactId::Invalid;
    DialogueNode* Node = nullptr;
    std::function<void()> Continue;
};

// The runtime's line request with the game's shake effect and the node.
struct SayRequestInfo : Engine::Dialogue::SubtitlesRequestInfo {
    Defined::SayEffect Effect = Defined::SayEffect::Nothing;
    DialogueNode* Node = nullptr;
};

struct UpdatePropertyRequestInfo {
    const Config::ContactConfig* Contact = nullptr;
    Defined::ContactPropertyType PropertyType{};
    std::int32_t Num = 0;
    DialogueNode* Node = nullptr;
};

struct ExecuteCommandRequestInfo {
    const std::vector<Condition::UnionCommandConfig>* Commands = nullptr;  // never empty when raised
    DialogueNode* Node = nullptr;
};

struct AcquireItemRequestInfo {
    const TK::GameBase::BaseConfig* ItemConfig = nullptr;
    std::int32_t Num = 0;  // at least 1 when raised
    DialogueNode* Node = nullptr;
};

struct ShowImageRequest {
    std::string ImageRef;
    std::function<void()> Continue;
    DialogueNode* Node = nullptr;
};

}  // namespace Brevant::BusinessLogic::DialogueTrees
