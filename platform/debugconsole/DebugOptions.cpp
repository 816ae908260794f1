/*
 * Keeps the options in one flat vector and tags each with the owner number of the Add call that
 * made it. A Builder method wraps the typed getter and setter in closures that speak text, so the
 * lookup and edit methods need not know a value's type. The registration that Add returns removes
 * the entries with its owner number when it is released or destroyed. Adding and removing raise
 * Changed once the vector has been updated, and registrations reach the registry through a weak
 * handle so that either may go first.
 */
#include "platform/debugconsole/DebugOptions.h"

#if GAME_DEVELOPER_BUILD

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace Engine {

// The move constructor also comes through here. Options held so far are removed first; the source
// is left with an empty handle and owner 0, so its destructor removes nothing.
DebugOptionsRegistration& DebugOptionsRegistration::operator=(DebugOptionsRegistration&& o) noexcept {
    if (this != &o) {
        Release();
        registry_ = std::move(o.registry_);
        owner_ = std::exchange(o.owner_, 0);
    }
    return *this;
}

void DebugOptionsRegistration::Release() {
    // Owner numbers start at 1, so 0 marks a registration that holds nothing.
    if (auto registry = registry_.lock(); registry && owner_ != 0) (*registry)->RemoveOwner(owner_);
    registry_.reset();
    owner_ = 0;
}

// self_ is declared last and so destroyed first: the handles have expired before the options and
// their closures go.
DebugOptionsRegistry::DebugOptionsRegistry() : self_(std::make_shared<DebugOptionsRegistry*>(this)) {}
DebugOptionsRegistry::~DebugOptionsRegistry() = default;

DebugOptionsRegistration DebugOptionsRegistry::Add(const std::function<void(Builder&)>& add) {
    const std::uint64_t owner = nextOwner_++;
    Builder builder(*this, owner);
    const std::size_t before = options_.size();
    if (add) add(builder);
    DebugOptionsRegistration registration(self_, owner);
    if (options_.size() != before) Changed();  // last: a listener may read the options
    return registration;
}

void DebugOptionsRegistry::RemoveOwner(std::uint64_t owner) {
    if (std::erase_if(options_, [&](const DebugOption& o) { return o.owner == owner; }) > 0) Changed();
}

using Builder = DebugOptionsRegistry::Builder;

Builder& Builder::Action(std::string category, std::string label, std::function<void()> action) {
    DebugOption o{std::move(category), std::move(label), DebugOptionKind::Action, std::move(action), {}, {}, {}, owner_};
    registry_.options_.push_back(std::move(o));
    return *this;
}

Builder& Builder::Number(std::string category, std::string label, std::function<double()> get,
                         std::function<void(double)> set) {
    DebugOption o{std::move(category), std::move(label), DebugOptionKind::Number, {}, {}, {}, {}, owner_};
    o.get = [get] { return fmt::format("{}", get()); };
    o.set = [set](const std::string& text) {
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text has to be a finite number: "1.5" passes, while "1.5x" stops at the x, ""
        // fails to parse and "inf" parses but is refused.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
        set(v);
        return true;
    };
    registry_.options_.push_back(std::move(o));
    return *this;
}

Builder& Builder::Toggle(std::string category, std::string label, std::function<bool()> get,
                         std::function<void(bool)> set) {
    DebugOption o{std::move(category), std::move(label), DebugOptionKind::Toggle, {}, {}, {}, {}, owner_};
    o.get = [get] { return std::string(get() ? "True" : "False"); };
    o.set = [set](const std::string& text) {
        if (text != "True" && text != "False") return false;
        set(text == "True");
        return true;
    };
    registry_.options_.push_back(std::move(o));
    return *this;
}

Builder& Builder::Text(std::string category, std::string label, std::function<std::string()> get,
                       std::function<void(const std::string&)> set) {
    DebugOption o{std::move(category), std::move(label), DebugOptionKind::Text, {}, std::move(get), {}, {}, owner_};
    o.set = [set](const std::string& text) {
        set(text);
        return true;
    };
    registry_.options_.push_back(std::move(o));
    return *this;
}

Builder& Builder::Enumeration(std::string category, std::string label, std::vector<std::string> members,
                              std::function<int()> get, std::function<void(int)> set) {
    DebugOption o{std::move(category), std::move(label), DebugOptionKind::Enumeration, {}, {}, {}, members, owner_};
    // A value outside the members reads as its number.
    o.get = [get, members] {
        const int v = get();
        return v >= 0 && v < int(members.size()) ? members[std::size_t(v)] : std::to_string(v);
    };
    o.set = [set, members](const std::string& text) {
        // The first match wins, so of two equal names only the lower position can be set.
        auto it = std::find(members.begin(), members.end(), text);
        if (it == members.end()) return false;
        set(static_cast<int>(it - members.begin()));
        return true;
    };
    registry_.options_.push_back(std::move(o));
    return *this;
}

std::vector<std::string> DebugOptionsRegistry::Categories() const {
    std::vector<std::string> out;
    // Categories come out in order of first appearance: options in A, B, A give A, B.
    for (const DebugOption& o : options_) {
        if (std::find(out.begin(), out.end(), o.category) == out.end()) out.push_back(o.category);
    }
    return out;
}

// The pointers aim into options_ and hold only until options are next added or removed.
std::vector<const DebugOption*> DebugOptionsRegistry::OptionsIn(const std::string& category) const {
    std::vector<const DebugOption*> out;
    for (const DebugOption& o : options_) {
        if (o.category == category) out.push_back(&o);
    }
    return out;
}

// With a repeated category and label, the one added first is found, and the later one stays out of
// reach of Press, GetValue and SetValue until the first goes.
const DebugOption* DebugOptionsRegistry::Find(const std::string& category, const std::string& label) const {
    for (const DebugOption& o : options_) {
        if (o.category == category && o.label == label) return &o;
    }
    return nullptr;
}

bool DebugOptionsRegistry::Press(const std::string& category, const std::string& label) {
    const DebugOption* o = Find(category, label);
    if (!o || o->kind != DebugOptionKind::Action || !o->action) return false;
    auto action = o->action;  // the action may remove options
    action();
    return true;
}

std::string DebugOptionsRegistry::GetValue(const std::string& category, const std::string& label) const {
    const DebugOption* o = Find(category, label);
    return o && o->get ? o->get() : std::string();
}

bool DebugOptionsRegistry::SetValue(const std::string& category, const std::string& label, const std::string& value) {
    const DebugOption* o = Find(category, label);
    if (!o || !o->set) return false;
    // Run from a copy, as in Press: a setter that adds or removes options could otherwise destroy
    // the function it is running in.
    auto set = o->set;
    return set(value);
}

}  // namespace Engine

#endif  // GAME_DEVELOPER_BUILD
