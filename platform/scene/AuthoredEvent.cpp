/*
 * Holds the process-wide list of members that can be called by name, and turns a target, a name
 * and a value into a member call. A call takes its mode from the value it is about to pass, looks
 * up an entry by target, name and mode, casts the target to the entry's owner class and runs the
 * stored function. The registry mutex is held while the list is read or extended but released
 * before a member runs, so that member may itself raise events or send messages.
 */
#include "platform/scene/AuthoredEvent.h"

#include <memory>
#include <mutex>

#include "platform/core/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

// Entries sit behind unique_ptr so that the Member pointers handed out by Find stay valid when the
// vector grows; nothing erases an entry.
struct Registry {
    std::mutex mutex;  // registration runs in static initialisers
    std::vector<std::unique_ptr<InvokableRegistry::Member>> members;
};

// A function-local static is built on first use, so registrations from static initialisers work
// whatever order the source files are initialised in.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

const InvokableRegistry::Member* FindImpl(Object& target, std::string_view name,
                                          const AuthoredArgumentMode* parameter) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    const InvokableRegistry::Member* best = nullptr;
    for (const auto& m : r.members) {
        // A null parameter accepts any mode; a null cast means the target is not of the owner
        // class.
        if (m->name != name || (parameter && m->parameter != *parameter) || !m->cast(target)) continue;
        // Registration order does not decide between a class and its base: the derived owner
        // replaces the base one and is not replaced by it.
        if (!best || m->owner->IsA(*best->owner)) best = m.get();
    }
    return best;
}

const bool engineInvokables = [] {
    RegisterInvokable<GameObject>("SetActive", &GameObject::SetActive);
    RegisterInvokable<Component>("SetEnabled", &Component::SetEnabled);
    return true;
}();

}  // namespace

AuthoredArgumentMode ModeOf(const InvokeValue& value) {
    // The cases are positions in InvokeValue, so reordering its alternatives must change them too:
    // 1 is bool, 4 is string.
    switch (value.index()) {
        case 1:
            return AuthoredArgumentMode::Bool;
        case 2:
            return AuthoredArgumentMode::Int;
        case 3:
            return AuthoredArgumentMode::Float;
        case 4:
            return AuthoredArgumentMode::String;
        default:
            return AuthoredArgumentMode::Void;
    }
}

const char* AuthoredArgumentModeName(AuthoredArgumentMode mode) {
    switch (mode) {
        case AuthoredArgumentMode::Void:
            return "nothing";
        case AuthoredArgumentMode::Bool:
            return "bool";
        case AuthoredArgumentMode::Int:
            return "int";
        case AuthoredArgumentMode::Float:
            return "float";
        case AuthoredArgumentMode::String:
            return "string";
        case AuthoredArgumentMode::Dynamic:
            return "the event's value";
    }
    return "?";
}

InvokeValue AuthoredArgument::Value() const {
    switch (mode) {
        case AuthoredArgumentMode::Bool:
            return boolValue;
        case AuthoredArgumentMode::Int:
            return intValue;
        case AuthoredArgumentMode::Float:
            return floatValue;
        case AuthoredArgumentMode::String:
            return stringValue;
        default:
            return std::monostate{};
    }
}

bool InvokableRegistry::Register(Member member) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& m : r.members) {
        // A duplicate leaves the first entry in place; the same name with another mode or owner is
        // accepted.
        if (m->owner == member.owner && m->name == member.name && m->parameter == member.parameter)
            return false;
    }
    r.members.push_back(std::make_unique<Member>(std::move(member)));
    return true;
}

const InvokableRegistry::Member* InvokableRegistry::Find(Object& target, std::string_view name) {
    return FindImpl(target, name, nullptr);
}

const InvokableRegistry::Member* InvokableRegistry::Find(Object& target, std::string_view name,
                                                         AuthoredArgumentMode parameter) {
    return FindImpl(target, name, &parameter);
}

Status InvokeAuthoredCall(const AuthoredCall& call, const InvokeValue& dynamicArgument) {
    Object* target = call.target.Get();
    if (!target) return Error("call of \"" + call.method + "\" has no target (empty or destroyed)");
    const InvokeValue value =
        call.argument.mode == AuthoredArgumentMode::Dynamic ? dynamicArgument : call.argument.Value();
    const AuthoredArgumentMode mode = ModeOf(value);
    const InvokableRegistry::Member* member = InvokableRegistry::Find(*target, call.method, mode);
    if (!member) {
        // This second lookup ignores the mode and only picks the message: SetActive given an int
        // reports the wrong argument, an unregistered name reports no callable member.
        if (InvokableRegistry::Find(*target, call.method)) {
            return Error(DescribeSceneObject(*target) + " has no member \"" + call.method + "\" taking " +
                         AuthoredArgumentModeName(mode));
        }
        return Error(DescribeSceneObject(*target) + " has no member \"" + call.method +
                     "\" that authored events can call");
    }
    // Keep our own copy of the value: the member may change the event that holds it.
    member->call(member->cast(*target), value);
    return {};
}

void InvokeAuthoredEvent(const AuthoredEvent& event, const InvokeValue& dynamicArgument) {
    const std::vector<AuthoredCall> calls = event.calls;
    for (const AuthoredCall& call : calls) {
        // Tested at each call's turn, so a target destroyed by an earlier call of the same event
        // is skipped too instead of logging an error.
        if (!call.target.Get()) continue;
        if (Status s = InvokeAuthoredCall(call, dynamicArgument); !s)
            LogError("[AuthoredEvent]" + std::string(s.ErrorText()));
    }
}

int SendMessageToComponents(GameObject& target, std::string_view name, const InvokeValue& value) {
    const AuthoredArgumentMode mode = ModeOf(value);
    // Refs are needed because a called member may destroy components further down the list;
    // components added meanwhile are not visited.
    std::vector<Ref<Component>> components;
    for (Component* c : target.GetComponents<Component>()) components.emplace_back(c);
    int called = 0;
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (!component) continue;
        const InvokableRegistry::Member* member = InvokableRegistry::Find(*component, name, mode);
        if (!member) continue;
        member->call(member->cast(*component), value);
        ++called;
    }
    return called;
}

}  // namespace Engine
