#pragma once

// Developer tools over files of the project folder (developer builds): the remote configuration
// encryptor and the config-attribute generator. The encryptor's work is shared by its component's
// two buttons and by the developer command (tools/config_tools), so that both write exactly what
// the configuration download reads back: the game's own cipher with the build's pass phrase and
// salt (the cipher settings installed in the process).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/EditorDebugTools.h"

namespace Brevant::EditorOnly {

// The files of `folder` whose extension is `extension` exactly (leading dot, case-sensitive):
// first the folder's own files in the order the file system lists them, then each sub-folder in
// listing order, the same way. Nothing when the folder does not exist.
std::optional<std::vector<std::filesystem::path>> GetFiles(const std::filesystem::path& folder,
                                                           std::string_view extension);

class RemoteConfigEncryption {
public:
    // The project folder: the data folder joined with "..".
    static std::filesystem::path DefaultAppRoot();

    // Every file of <appRoot>/<srcFolder> with the extension, enciphered to
    // <appRoot>/<dstFolder>/<name of the file's own folder>/<file name>. Gives the targets
    // written; nothing (one error naming the folder) when the source folder is missing. Two
    // sources with the same target: the later overwrites, with a warning naming both.
    static std::optional<std::vector<std::filesystem::path>> Encrypt(const std::filesystem::path& appRoot,
                                                                     const std::string& srcFolder,
                                                                     const std::string& dstFolder,
                                                                     const std::string& fileExtension);
    // Every file of <appRoot>/<dstFolder> with the extension, deciphered and logged; gives
    // (file, text) pairs, nothing when the folder is missing.
    static std::optional<std::vector<std::pair<std::filesystem::path, std::string>>> Decrypt(
        const std::filesystem::path& appRoot, const std::string& dstFolder, const std::string& fileExtension);
};

class RemoteConfigEncryptor final : public EditorDebugTool {
    ENGINE_TYPE(RemoteConfigEncryptor, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<RemoteConfigEncryptor>& t);

    std::string srcFolder;
    std::string dstFolder;
    std::string fileExtension = ".json";
    // Empty: the default project folder.
    std::string appRoot;

    void Encrypt();
    void Decrypt();
    std::filesystem::path AppRoot() const;

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
};

}  // namespace Brevant::EditorOnly

namespace Brevant::Editor {

// Makes, from two text templates, the source files of a configuration-picker attribute and of its
// drawer for one configuration class.
class GenerateXyzConfigAttribute {
public:
    static constexpr const char* kHint = "示例：如果为GuestConfig生成，只需填写Guest";
    static constexpr const char* kSourceExtension = ".h";

    std::string ConfigName;
    std::filesystem::path attributeTemplatePath = "tools/config_tools/templates/XyzConfigAttributeTemplate.txt";
    std::filesystem::path attributeDrawerTemplatePath = "tools/config_tools/templates/XyzConfigAttributeDrawerTemplate.txt";
    std::filesystem::path attributeDir = "build/generated/CustomAttributes";
    std::filesystem::path attributeDrawerDir = "build/generated/Editor/CustomAttributes";

    // "GuestConfig" and "Guest" give "Guest": every "Config" taken out.
    static std::string NameOf(std::string_view configName);

    // GenerateAttribute, then GenerateAttributeDrawer; false when either wrote nothing.
    bool Generate();
    // The written file; nothing (one error) when the name is not a plain identifier or the
    // template cannot be read, and then an existing output stays.
    std::optional<std::filesystem::path> GenerateAttribute();
    std::optional<std::filesystem::path> GenerateAttributeDrawer();

private:
    std::optional<std::filesystem::path> GenerateFrom(const std::filesystem::path& templatePath,
                                                      const std::filesystem::path& dir, const char* suffix,
                                                      const char* logText);
};

}  // namespace Brevant::Editor
