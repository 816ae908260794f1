/*
 * Runs calls stored as data, each a target object, a method name and an argument, as real C++
 * calls. Callable members sit in one process-wide registry behind a mutex. InvokeEditorEvent walks
 * an event's calls and passes them to InvokePersistentCall, which settles the value, finds a
 * member by target class, name and value type, and calls it. Failures travel as a Status until
 * InvokeEditorEvent logs them.
 */
#include "platform/content/EditorEvent.h"

#include <memory>
#include <mutex>

#include "platform/content/ContentValueReader.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {

namespace {

struct Registry {
    std::mutex mutex;  // registration runs in static initialisers
    // Each member has its own allocation, so a pointer returned by Find stays valid when a later
    // registration makes the vector grow.
    std::vector<std::unique_ptr<InvokableRegistry::Member>> members;
};

// Built on first use, so a static initialiser in any source file can register without relying on
// initialisation order.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

const InvokableRegistry::Member* FindImpl(Object& target, std::string_view name,
                                          const PersistentArgumentMode* parameter) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    const InvokableRegistry::Member* best = nullptr;
    for (const auto& m : r.members) {
        if (m->name != name || (parameter && m->parameter != *parameter) || !m->cast(target)) continue;
        // The most derived owner wins in either registration order: if Component and a subclass
        // both register "SetEnabled", a target of the subclass gets the subclass's member.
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

// The case numbers are positions in InvokeValue, so reordering its alternatives would silently
// change the modes. An empty value is Void, and Dynamic is never returned.
PersistentArgumentMode ModeOf(const InvokeValue& value) {
    switch (value.index()) {
        case 1:
            return PersistentArgumentMode::Bool;
        case 2:
            return PersistentArgumentMode::Int;
        case 3:
            return PersistentArgumentMode::Float;
        case 4:
            return PersistentArgumentMode::String;
        default:
            return PersistentArgumentMode::Void;
    }
}

const char* PersistentArgumentModeName(PersistentArgumentMode mode) {
    switch (mode) {
        case PersistentArgumentMode::Void:
            return "nothing";
        case PersistentArgumentMode::Bool:
            return "bool";
        case PersistentArgumentMode::Int:
            return "int";
        case PersistentArgumentMode::Float:
            return "float";
        case PersistentArgumentMode::String:
            return "string";
        case PersistentArgumentMode::Dynamic:
            return "the event's value";
    }
    return "?";
}

InvokeValue PersistentArgument::Value() const {
    switch (mode) {
        case PersistentArgumentMode::Bool:
            return boolValue;
        case PersistentArgumentMode::Int:
            return intValue;
        case PersistentArgumentMode::Float:
            return floatValue;
        case PersistentArgumentMode::String:
            return stringValue;
        // Dynamic lands here too and gives an empty value; InvokePersistentCall swaps in the
        // event's value before it would ask.
        default:
            return std::monostate{};
    }
}

bool InvokableRegistry::Register(Member member) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& m : r.members) {
        // Overloads may share an owner and a name as long as their parameter modes differ; an
        // exact repeat is refused and the first entry stays.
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
                                                         PersistentArgumentMode parameter) {
    return FindImpl(target, name, &parameter);
}

Status InvokePersistentCall(const PersistentCall& call, const InvokeValue& dynamicArgument) {
    Object* target = call.target.Get();
    if (!target) return Error("call of \"" + call.method + "\" has no target (empty or destroyed)");
    const InvokeValue value =
        call.argument.mode == PersistentArgumentMode::Dynamic ? dynamicArgument : call.argument.Value();
    const PersistentArgumentMode mode = ModeOf(value);
    const InvokableRegistry::Member* member = InvokableRegistry::Find(*target, call.method, mode);
    if (!member) {
        // The second lookup ignores the parameter and only chooses the message: a known name with
        // the wrong argument type, or a name that is not registered for this target at all.
        if (InvokableRegistry::Find(*target, call.method)) {
            return Error(DescribeObject(*target) + " has no member \"" + call.method + "\" taking " +
                         PersistentArgumentModeName(mode));
        }
        return Error(DescribeObject(*target) + " has no member \"" + call.method +
                     "\" that editor events can call");
    }
    // Keep our own copy of the value: the member may change the event that holds it.
    member->call(member->cast(*target), value);
    return {};
}

void InvokeEditorEvent(const EditorEvent& event, const InvokeValue& dynamicArgument) {
    // Iterates over a copy, because a called member may add or remove calls on this very event.
    const std::vector<PersistentCall> calls = event.calls;
    for (const PersistentCall& call : calls) {
        // Checked just before each call, since an earlier call may have destroyed this target. A
        // missing target is skipped quietly here, while InvokePersistentCall reports it.
        if (!call.target.Get()) continue;
        if (Status s = InvokePersistentCall(call, dynamicArgument); !s)
            LogError("[EditorEvent]" + std::string(s.ErrorText()));
    }
}

}  // namespace Engine
