#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueRun.h"
#include "platform/dialogue/DialogueTree.h"

namespace Engine::Dialogue {

// The loaded trees by asset name; names are unique. Resolver() finds sub-trees for runs.
class DialogueTreeLibrary {
public:
    DialogueTreeLibrary();

    // Loads every "*.json" directly in `folder`, in file-name order. A tree that fails to load, or
    // whose name is taken, is left out and its error returned; the others are kept.
    std::vector<std::string> LoadFolder(const std::string& folder);
    // An error when the tree is unsealed or its name is already taken.
    std::string Add(std::shared_ptr<DialogueTree> tree);
    std::shared_ptr<DialogueTree> Find(std::string_view name) const;
    std::size_t Count() const { return trees_->size(); }
    // Stays valid after the library is gone (it shares the table).
    TreeResolver Resolver() const;

private:
    using Table = std::map<std::string, std::shared_ptr<DialogueTree>, std::less<>>;
    std::shared_ptr<Table> trees_;
};

}  // namespace Engine::Dialogue
