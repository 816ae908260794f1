// Developer tools over configuration files (developer builds only).
//   config_tools encrypt [--src DIR] [--dst DIR] [--ext .json] [--project DIR] [--cipher-settings FILE]
//   config_tools decrypt [--dst DIR] [--ext .json] [--project DIR] [--cipher-settings FILE]
//   config_tools generate-attribute --name Guest [--attribute-template FILE] [--drawer-template FILE]
//                                   [--attribute-dir DIR] [--drawer-dir DIR]
// Folders are relative to the project folder (default: the content folder joined with ".."). The
// cipher is the game's, with the build's settings (default: the content folder's cipher settings).
// Exit status: 0 done, 1 the work failed, 2 a wrong call.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "debug/ConfigFileTools.h"
#include "logic/cipher/CipherSettings.h"
#include "platform/app/DataFolders.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: config_tools encrypt|decrypt [--src DIR] [--dst DIR] [--ext .json] [--project DIR] "
                 "[--cipher-settings FILE]\n"
                 "       config_tools generate-attribute --name NAME [--attribute-template FILE] "
                 "[--drawer-template FILE] [--attribute-dir DIR] [--drawer-dir DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using Brevant::EditorOnly::RemoteConfigEncryption;
    namespace fs = std::filesystem;
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    const fs::path dataPath = Engine::DataFolders::DataPath();
    const bool ciphered = command == "encrypt" || command == "decrypt";
    if (ciphered && !Brevant::Business::Safety::CipherSettings::ApplyCommandLine(
                        args, dataPath / Brevant::Business::Safety::CipherSettings::kDefaultFile)) {
        std::fprintf(stderr, "config_tools: no usable cipher settings\n");
        return 1;
    }

    std::map<std::string, std::string> options = {{"--src", "content/testdata/remote"},
                                                  {"--dst", "build/remote-enciphered"},
                                                  {"--ext", ".json"},
                                                  {"--project", ""}};
    Brevant::Editor::GenerateXyzConfigAttribute generator;
    const fs::path projectDefault = RemoteConfigEncryption::DefaultAppRoot();
    std::map<std::string, fs::path*> paths = {{"--attribute-template", &generator.attributeTemplatePath},
                                              {"--drawer-template", &generator.attributeDrawerTemplatePath},
                                              {"--attribute-dir", &generator.attributeDir},
                                              {"--drawer-dir", &generator.attributeDrawerDir}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& key = args[i];
        const std::string& value = args[++i];
        if (key == "--name") {
            generator.ConfigName = value;
        } else if (auto option = options.find(key); option != options.end()) {
            option->second = value;
        } else if (auto path = paths.find(key); path != paths.end()) {
            *path->second = value;
        } else {
            return Usage();
        }
    }
    const fs::path project = options["--project"].empty() ? projectDefault : fs::path(options["--project"]);

    if (command == "encrypt") {
        return RemoteConfigEncryption::Encrypt(project, options["--src"], options["--dst"], options["--ext"]) ? 0 : 1;
    }
    if (command == "decrypt") {
        return RemoteConfigEncryption::Decrypt(project, options["--dst"], options["--ext"]) ? 0 : 1;
    }
    if (command == "generate-attribute") {
        // The generator's default paths are the project's own.
        for (auto& [key, path] : paths) {
            if (path->is_relative()) *path = project / *path;
        }
        return generator.Generate() ? 0 : 1;
    }
    return Usage();
}
