#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "definitions/dialogs/UIStringType.h"
#include "platform/core/Result.h"

namespace Brevant::Defined {

// The text of one help tip: {"Title": ..., "Content": ...} in HelpTips/<type>.json of the
// read-only data folder.
struct HelpTip {
    std::string Title;
    std::string Content;

    static Engine::Result<HelpTip> Parse(std::string_view json);
    // The file of a help-tip type. Only the known types have a file, so a name from
    // anywhere else never becomes a path.
    static Engine::Result<std::filesystem::path> FilePath(const UIStringType& type);
    static Engine::Result<HelpTip> Load(const UIStringType& type);
};

}  // namespace Brevant::Defined
