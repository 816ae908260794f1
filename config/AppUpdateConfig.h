#pragma once

#include <string>

#include "platform/reflection/Type.h"

namespace Brevant::Config {

// An offered update of the application, built from the "AppUpdate" section only when that
// section is enabled and names a newer version than the running game.
struct AppUpdateConfig {
    ENGINE_STRUCT(AppUpdateConfig)
    std::string Title;
    std::string Content;
    // Handed to the platform's URL opener only, never opened any other way.
    std::string Url;
    bool ForceUpdate = false;

    // "[AppUpdateConfig force / title / content / link]".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<AppUpdateConfig>& t) {
        t.Field("Title", &AppUpdateConfig::Title)
            .Field("Content", &AppUpdateConfig::Content)
            .Field("Url", &AppUpdateConfig::Url)
            .Field("ForceUpdate", &AppUpdateConfig::ForceUpdate);
    }
};

}  // namespace Brevant::Config
