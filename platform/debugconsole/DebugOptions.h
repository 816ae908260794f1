#pragma once

// The debug console's options exist in developer builds only; shipped builds carry none of it.
#if GAME_DEVELOPER_BUILD

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {

enum class DebugOptionKind { Action, Number, Toggle, Text, Enumeration };

// One entry of the options panel: a button, or a field read and written through the source's
// getter and setter. Values cross the panel as text (numbers in decimal, toggles "True"/"False",
// enumerations by member name).
struct DebugOption {
    std::string category;
    std::string label;
    DebugOptionKind kind = DebugOptionKind::Action;
    std::function<void()> action;
    std::function<std::string()> get;
    std::function<bool(const std::string&)> set;  // false: the text is not a valid value
    std::vector<std::string> members;             // enumerations
    std::uint64_t owner = 0;
};

class DebugOptionsRegistry;

// Removes the options a source added when the source goes away.
class [[nodiscard]] DebugOptionsRegistration {
public:
    DebugOptionsRegistration() = default;
    DebugOptionsRegistration(std::weak_ptr<DebugOptionsRegistry*> registry, std::uint64_t owner)
        : registry_(std::move(registry)), owner_(owner) {}
    DebugOptionsRegistration(DebugOptionsRegistration&& o) noexcept { *this = std::move(o); }
    DebugOptionsRegistration& operator=(DebugOptionsRegistration&& o) noexcept;
    DebugOptionsRegistration(const DebugOptionsRegistration&) = delete;
    DebugOptionsRegistration& operator=(const DebugOptionsRegistration&) = delete;
    ~DebugOptionsRegistration() { Release(); }
    void Release();

private:
    std::weak_ptr<DebugOptionsRegistry*> registry_;
    std::uint64_t owner_ = 0;
};

// The options panel's model: services add options (in categories, in the order added) and the panel,
// or a test, lists, presses and edits them.
class DebugOptionsRegistry {
public:
    DebugOptionsRegistry();
    ~DebugOptionsRegistry();
    DebugOptionsRegistry(const DebugOptionsRegistry&) = delete;
    DebugOptionsRegistry& operator=(const DebugOptionsRegistry&) = delete;

    // Adding is done through a builder bound to one registration.
    class Builder {
    public:
        Builder& Action(std::string category, std::string label, std::function<void()> action);
        Builder& Number(std::string category, std::string label, std::function<double()> get,
                        std::function<void(double)> set);
        Builder& Toggle(std::string category, std::string label, std::function<bool()> get,
                        std::function<void(bool)> set);
        Builder& Text(std::string category, std::string label, std::function<std::string()> get,
                      std::function<void(const std::string&)> set);
        // Members in value order 0, 1, ...; get and set take the member's position.
        Builder& Enumeration(std::string category, std::string label, std::vector<std::string> members,
                             std::function<int()> get, std::function<void(int)> set);

    private:
        friend class DebugOptionsRegistry;
        Builder(DebugOptionsRegistry& registry, std::uint64_t owner) : registry_(registry), owner_(owner) {}
        DebugOptionsRegistry& registry_;
        std::uint64_t owner_;
    };

    // Calls `add` with a builder; the options stay until the returned registration is dropped.
    DebugOptionsRegistration Add(const std::function<void(Builder&)>& add);

    std::vector<std::string> Categories() const;
    std::vector<const DebugOption*> OptionsIn(const std::string& category) const;
    const DebugOption* Find(const std::string& category, const std::string& label) const;
    std::size_t Count() const { return options_.size(); }

    // Raised after options were added or removed (not when values change).
    Event<> Changed;
    // Reads empty once the registry is gone: for views that may outlive it.
    std::weak_ptr<DebugOptionsRegistry*> Handle() const { return self_; }

    // False when there is no such action.
    bool Press(const std::string& category, const std::string& label);
    // Empty when there is no such field.
    std::string GetValue(const std::string& category, const std::string& label) const;
    // False when there is no such field or the text is not a valid value for it.
    bool SetValue(const std::string& category, const std::string& label, const std::string& value);

private:
    friend class DebugOptionsRegistration;
    void RemoveOwner(std::uint64_t owner);

    std::vector<DebugOption> options_;
    std::uint64_t nextOwner_ = 1;
    std::shared_ptr<DebugOptionsRegistry*> self_;
};

// Implemented by services that contribute options; the container's creation hook hands each one
// made the registry.
class IDebugOptionsSource {
public:
    virtual ~IDebugOptionsSource() = default;
    virtual void AddDebugOptions(DebugOptionsRegistry& registry) = 0;
};

}  // namespace Engine

#endif  // GAME_DEVELOPER_BUILD
