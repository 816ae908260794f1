/*
 * Looks a key up among the held assets first; otherwise acquires it, checks that it is a game
 * object and only then stores the hold.
 */
#include "ui/shell/UiTemplates.h"

#include "platform/assets/AssetDatabase.h"

namespace Brevant::UI::Shell {

Engine::Result<Engine::GameObject*> UiTemplates::Get(std::string_view key) {
    if (key.empty()) return Engine::Error("no template named");
    const std::string name(key);
    if (auto it = holds_.find(name); it != holds_.end()) {
        if (auto* root = dynamic_cast<Engine::GameObject*>(it->second.Get())) return root;
        // The stale entry has to go, because emplace below leaves an existing key untouched and
        // the fresh hold would be lost.
        holds_.erase(it);
    }
    Engine::AssetDatabase* database = Engine::AssetDatabase::TryCurrent();
    if (!database) return Engine::Error("template \"" + name + "\": no asset database");
    auto hold = database->Acquire(name, Engine::TypeOf<Engine::GameObject>());
    if (!hold) return Engine::Error("template \"" + name + "\": " + std::string(hold.ErrorText()));
    auto* root = dynamic_cast<Engine::GameObject*>(hold->Get());
    if (!root) return Engine::Error("template \"" + name + "\" is no object");
    holds_.emplace(name, std::move(*hold));
    return root;
}

}  // namespace Brevant::UI::Shell
