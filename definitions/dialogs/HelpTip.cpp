/*
 * Loads a help tip in three steps: the type's name is looked up among the known types, the file is
 * read whole, and its JSON is parsed into title and content. The first failing step ends the load
 * with an Error.
 */
#include "definitions/dialogs/HelpTip.h"

#include <fstream>
#include <sstream>

#include "platform/app/DataFolders.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Defined {

Engine::Result<HelpTip> HelpTip::Parse(std::string_view json) {
    ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(json));
    HelpTip tip;
    ENGINE_TRY(tip.Title, root.GetString("Title"));
    ENGINE_TRY(tip.Content, root.GetString("Content"));
    return tip;
}

Engine::Result<std::filesystem::path> HelpTip::FilePath(const UIStringType& type) {
    // The path is built from the table's own entry, never from the caller's text.
    const UIHelpTipType* known = UIHelpTipType::FindKnown(type.Name);
    if (!known) return Engine::Error("help tip: \"" + type.Name + "\" is not a help-tip type");
    return Engine::DataFolders::DataPath() / "HelpTips" / (known->Name + ".json");
}

Engine::Result<HelpTip> HelpTip::Load(const UIStringType& type) {
    ENGINE_TRY(std::filesystem::path path, FilePath(type));
    std::ifstream in(path, std::ios::binary);
    if (!in) return Engine::Error("help tip: cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    auto tip = Parse(text.str());
    // Parse knows only the text, so the path is added here.
    if (!tip) return tip.GetError().WithContext("help tip " + path.string());
    return tip;
}

}  // namespace Brevant::Defined
