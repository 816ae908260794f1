/*
 * Keeps sealed trees in a name-keyed table held by shared pointer. LoadFolder feeds files through
 * the loader into Add, which guards the table, and Find and Resolver read from it.
 */
#include "platform/dialogue/DialogueTreeLibrary.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/dialogue/DialogueTreeLoader.h"

namespace Engine::Dialogue {

DialogueTreeLibrary::DialogueTreeLibrary() : trees_(std::make_shared<Table>()) {}

std::vector<std::string> DialogueTreeLibrary::LoadFolder(const std::string& folder) {
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) errors.push_back(folder + ": cannot list the folder: " + ec.message());
    // Directory order is unspecified, so sorting makes name clashes predictable: if a.json and
    // b.json both hold a tree named "Intro", a.json is kept and b.json is reported.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto result = DialogueTreeLoader::LoadFile(file.string());
        if (!result) {
            errors.emplace_back(result.ErrorText());
        } else if (std::string e = Add(result.Value()); !e.empty()) {
            // Add knows nothing of files, so the path is put in front here; loader errors already
            // carry it.
            errors.push_back(file.string() + ": " + e);
        }
    }
    return errors;
}

std::string DialogueTreeLibrary::Add(std::shared_ptr<DialogueTree> tree) {
    if (!tree || !tree->IsSealed()) return "only loaded (sealed) trees can be added";
    // emplace leaves an existing entry untouched, so the first tree keeps the name.
    auto [it, inserted] = trees_->emplace(tree->Name(), tree);
    if (!inserted) return "a tree named \"" + tree->Name() + "\" is already loaded";
    return {};
}

std::shared_ptr<DialogueTree> DialogueTreeLibrary::Find(std::string_view name) const {
    auto it = trees_->find(name);
    return it == trees_->end() ? nullptr : it->second;
}

TreeResolver DialogueTreeLibrary::Resolver() const {
    // Captures the shared pointer, not a copy of the table, so trees added later are found too.
    return [trees = trees_](std::string_view name) -> std::shared_ptr<DialogueTree> {
        auto it = trees->find(name);
        return it == trees->end() ? nullptr : it->second;
    };
}

}  // namespace Engine::Dialogue
