#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Dialogue {

// The variables of one run of a tree: the tree's own, then those the starter gives. Values are
// text; conditions read numbers from them.
class Blackboard {
public:
    void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
    bool Remove(std::string_view name);
    void Clear() { values_.clear(); }

    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // Null when the variable is not set.
    const std::string* Find(std::string_view name) const;
    // The value as a whole decimal integer; empty when unset or not a number.
    std::optional<int> GetInt(std::string_view name) const;

    bool Empty() const { return values_.empty(); }
    std::size_t Count() const { return values_.size(); }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Engine::Dialogue
