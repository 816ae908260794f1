#pragma once

// The start menu's pieces: a loader that loads a scene alone behind a counting percentage,
// the label that shows the percentage, and the version label.

#include <string>

#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/text/Text.h"

namespace Brevant::Config {
class BuildInfo;
class ChannelSettings;
}  // namespace Brevant::Config

namespace Brevant::UI::StartMenu {

// LoadScene(name): the percentage counts from 0 up to the engine's progress while it is below
// 0.9 (one per frame), then on to 100 (by 1 to 3 a frame below 90, by 1 from 90 on), and
// only then is the scene, loaded alone, allowed to activate. The count never goes down and
// ends at exactly 100. OnProgressChanged hears every value.
class SceneLoader : public Engine::Component {
    ENGINE_TYPE(SceneLoader, Engine::Component)
public:
    // Raised with the percentage, a float argument.
    Engine::AuthoredEvent OnProgressChanged;
    static void DescribeType(Engine::TypeBuilder<SceneLoader>& t) {
        t.Field("OnProgressChanged", &SceneLoader::OnProgressChanged);
    }

    void LoadScene(std::string sceneName);
    void UpdateLoadingProgress(int value);

private:
    static Engine::Routine Loading(Engine::Ref<SceneLoader> self, std::string sceneName);
};

// Shows a value truncated toward zero, as a decimal integer, inside `format` ("{0}").
class UIIntProgressText : public Engine::Component {
    ENGINE_TYPE(UIIntProgressText, Engine::Component)
public:
    Engine::Ref<Engine::Text> txtProgress;
    std::string format = "{0}";
    static void DescribeType(Engine::TypeBuilder<UIIntProgressText>& t) {
        t.Field("txtProgress", &UIIntProgressText::txtProgress).Field("format", &UIIntProgressText::format);
    }
    void SetValue(float value);
};

}  // namespace Brevant::UI::StartMenu

namespace Brevant::UI::Version {

// The build's version and build time, and the channel's name followed by "(正式包)".
class UIVersionInfo : public Engine::Component {
    ENGINE_TYPE(UIVersionInfo, Engine::Component)
public:
    Engine::Ref<Engine::Text> txtBuildVersion;
    Engine::Ref<Engine::Text> txtBuildTime;
    Engine::Ref<Engine::Text> txtChannelInfo;
    static void DescribeType(Engine::TypeBuilder<UIVersionInfo>& t) {
        t.Field("txtBuildVersion", &UIVersionInfo::txtBuildVersion)
            .Field("txtBuildTime", &UIVersionInfo::txtBuildTime)
            .Field("txtChannelInfo", &UIVersionInfo::txtChannelInfo);
    }
    // The build information is the project's (the same asset the project installer binds).
    void Construct(const Config::BuildInfo* buildInfo, Config::ChannelSettings& channelSettings) {
        buildInfo_ = buildInfo;
        channelSettings_ = &channelSettings;
    }

protected:
    void Start() override;

private:
    const Config::BuildInfo* buildInfo_ = nullptr;
    Config::ChannelSettings* channelSettings_ = nullptr;
};

}  // namespace Brevant::UI::Version
