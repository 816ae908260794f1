/*
 * Looks up, removes and parses the text variables of a dialogue run, with absence reported as a
 * result rather than an error.
 */
#include "platform/dialogue/Blackboard.h"

#include <charconv>

namespace Engine::Dialogue {

bool Blackboard::Remove(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

const std::string* Blackboard::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

std::optional<int> Blackboard::GetInt(std::string_view name) const {
    const std::string* text = Find(name);
    if (!text || text->empty()) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12a" stops at the
    // letter and gives nothing.
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

}  // namespace Engine::Dialogue
