#include "platform/di/SignalBus.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>

#include "platform/core/EngineLog.h"

namespace Engine {

namespace detail {

namespace {

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Removes the trailing group that ends in `close` (brackets nested), returns false if unbalanced.
bool EraseTrailingGroup(std::string& text, char open, char close) {
    int depth = 0;
    for (std::size_t i = text.size(); i > 0; --i) {
        char c = text[i - 1];
        if (c == close) ++depth;
        if (c == open && --depth == 0) {
            text.erase(i - 1);
            return true;
        }
    }
    return false;
}

// Drops the qualifier just written before a "::" (an identifier, a template-id or
// "(anonymous namespace)").
void EraseQualifier(std::string& text) {
    if (!text.empty() && text.back() == ')') {
        EraseTrailingGroup(text, '(', ')');
        return;
    }
    if (!text.empty() && text.back() == '>' && !EraseTrailingGroup(text, '<', '>')) return;
    while (!text.empty() && IsIdentifierChar(text.back())) text.pop_back();
}

std::string StripNamespaces(const std::string& full) {
    std::string out;
    out.reserve(full.size());
    for (std::size_t i = 0; i < full.size();) {
        if (full.compare(i, 2, "::") == 0) {
            EraseQualifier(out);
            i += 2;
            continue;
        }
        out += full[i++];
    }
    return out;
}

SignalTypeState* FindState(SignalBusState& bus, std::size_t typeId) {
    return typeId < bus.types.size() ? bus.types[typeId].get() : nullptr;
}

const std::string& NameOf(SignalTypeState& type) {
    if (type.name.empty()) type.name = type.nameOf();
    return type.name;
}

std::string NameOf(const SignalTypeState& type) {
    return type.name.empty() ? type.nameOf() : type.name;
}

// Removes entry i. While the type is firing the entry becomes a tombstone so that indices
// stay valid; otherwise it goes at once. The handler object is destroyed last, after the
// list is consistent again, because its destructor may run user code.
void RemoveAt(SignalTypeState& type, std::size_t index) {
    SignalEntry& entry = type.entries[index];
    --type.live;
    if (type.firing > 0) {
        entry.removed = true;
        type.hasTombstones = true;
        return;
    }
    std::unique_ptr<SignalHandler> doomed = std::move(entry.functor);
    type.entries.erase(type.entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void Prune(SignalTypeState& type) {
    std::vector<std::unique_ptr<SignalHandler>> doomed;
    for (SignalEntry& entry : type.entries) {
        if (entry.removed && entry.functor) doomed.push_back(std::move(entry.functor));
    }
    std::erase_if(type.entries, [](const SignalEntry& entry) { return entry.removed; });
    type.hasTombstones = false;
}

bool IsDeadReceiver(const SignalEntry& entry) {
    return entry.guarded && !entry.guard.Get();
}

std::size_t FindMember(const SignalTypeState& type, const SignalKey& key) {
    for (std::size_t i = 0; i < type.entries.size(); ++i) {
        const SignalEntry& entry = type.entries[i];
        if (!entry.removed && !entry.functor && entry.key == key) return i;
    }
    return type.entries.size();
}

std::size_t FindToken(const SignalTypeState& type, std::uint64_t token) {
    for (std::size_t i = 0; i < type.entries.size(); ++i) {
        const SignalEntry& entry = type.entries[i];
        if (!entry.removed && entry.functor && entry.token == token) return i;
    }
    return type.entries.size();
}

}  // namespace

std::size_t NextSignalTypeId() {
    static std::atomic<std::size_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return StripNamespaces(full);
}

void CallFunctor(const SignalEntry& entry, const void* signal) {
    entry.functor->Invoke(signal);
}

SignalTypeState& DeclareType(SignalBusState& bus, std::size_t typeId, SignalNameFn nameOf,
                             MissingSubscriber missing) {
    if (typeId >= bus.types.size()) bus.types.resize(typeId + 1);
    std::unique_ptr<SignalTypeState>& slot = bus.types[typeId];
    if (!slot) {
        slot = std::make_unique<SignalTypeState>();
        slot->nameOf = nameOf;
    }
    slot->declared = true;
    slot->missing = missing;
    return *slot;
}

const SignalTypeState* FindDeclared(const SignalBusState& bus, std::size_t typeId) {
    if (typeId >= bus.types.size()) return nullptr;
    const SignalTypeState* type = bus.types[typeId].get();
    return type && type->declared ? type : nullptr;
}

SignalTypeState& RequireDeclared(SignalBusState& bus, std::size_t typeId, SignalNameFn nameOf,
                                 const char* operation) {
    SignalTypeState* state = FindState(bus, typeId);
    if (state && state->declared) return *state;
    const std::string name = nameOf();
    throw std::logic_error(
        "[SignalBus]" + std::string(operation) + " of " + name +
        ", which is not declared on this bus; declare it in an installer with DeclareSignal<" + name + ">()");
}

void Deliver(const std::shared_ptr<SignalBusState>& bus, SignalTypeState& type, const void* signal) {
    // Handlers may drop the last owner of the bus (a container torn down from a handler).
    std::shared_ptr<SignalBusState> keepAlive = bus;

    // Only entries present now take part; later ones are appended after `count`.
    const std::size_t count = type.entries.size();
    std::size_t delivered = 0;
    struct FiringScope {
        SignalTypeState& type;
        explicit FiringScope(SignalTypeState& t) : type(t) { ++type.firing; }
        ~FiringScope() {
            if (--type.firing == 0 && type.hasTombstones) Prune(type);
        }
    } scope(type);

    for (std::size_t i = 0; i < count; ++i) {
        SignalEntry& entry = type.entries[i];
        if (entry.removed) continue;
        if (IsDeadReceiver(entry)) {
            RemoveAt(type, i);
            continue;
        }
        ++delivered;
        entry.call(entry, signal);  // `entry` may be moved by now: not touched again
    }

    if (delivered == 0 && type.missing == MissingSubscriber::Warn) {
        LogWarning("[SignalBus]" + NameOf(type) + " was fired with no subscriber; nothing was delivered.");
    }
}

bool AddMember(SignalTypeState& type, SignalEntry entry, AddMode mode) {
    // An engine object that died without unsubscribing may have left entries at the address
    // a new object now uses; drop them so the new object's identity is unambiguous.
    if (entry.guarded) {
        for (std::size_t i = type.entries.size(); i > 0; --i) {
            const SignalEntry& old = type.entries[i - 1];
            if (!old.removed && old.key.receiver == entry.key.receiver && IsDeadReceiver(old))
                RemoveAt(type, i - 1);
        }
    }
    if (FindMember(type, entry.key) != type.entries.size()) {
        if (mode == AddMode::RefuseDuplicate) {
            LogError("[SignalBus]Subscribe: this handler is already subscribed to " + NameOf(type) +
                     "; the second subscription is ignored (use SubscribeUnique where that is expected).");
        }
        return false;
    }
    type.entries.push_back(std::move(entry));
    ++type.live;
    return true;
}

SignalToken AddFunctor(SignalBusState& bus, SignalTypeState& type, std::size_t typeId,
                       std::unique_ptr<SignalHandler> handler) {
    SignalEntry entry;
    entry.call = &CallFunctor;
    entry.functor = std::move(handler);
    entry.token = bus.nextToken++;
    type.entries.push_back(std::move(entry));
    ++type.live;
    return SignalToken{typeId, type.entries.back().token};
}

bool HasMember(const SignalTypeState& type, const SignalKey& key) {
    std::size_t index = FindMember(type, key);
    return index != type.entries.size() && !IsDeadReceiver(type.entries[index]);
}

bool RemoveMember(SignalTypeState& type, const SignalKey& key) {
    std::size_t index = FindMember(type, key);
    if (index == type.entries.size()) return false;
    RemoveAt(type, index);
    return true;
}

bool RemoveToken(SignalBusState& bus, SignalToken token) {
    if (!token) return false;
    SignalTypeState* type = FindState(bus, token.typeId);
    if (!type) return false;
    std::size_t index = FindToken(*type, token.id);
    if (index == type->entries.size()) return false;
    RemoveAt(*type, index);
    return true;
}

bool HasToken(const SignalBusState& bus, SignalToken token) {
    if (!token || token.typeId >= bus.types.size() || !bus.types[token.typeId]) return false;
    const SignalTypeState& type = *bus.types[token.typeId];
    return FindToken(type, token.id) != type.entries.size();
}

void ReportMissingMember(const SignalTypeState& type) {
    LogError("[SignalBus]Unsubscribe: this handler is not subscribed to " + NameOf(type) +
             "; nothing removed (use TryUnsubscribe where it may be missing).");
}

void ReportMissingToken() {
    LogError(
        "[SignalBus]Unsubscribe: the token names no subscription; nothing removed "
        "(use TryUnsubscribe where it may be missing).");
}

void ReportDestroyedReceiver(const SignalTypeState& type) {
    LogError("[SignalBus]Subscribe: the receiver is a destroyed object; not subscribed to " + NameOf(type) +
             ".");
}

}  // namespace detail

SignalDeclaration& SignalDeclaration::OptionalSubscriber() {
    if (auto bus = bus_.lock()) {
        if (typeId_ < bus->types.size() && bus->types[typeId_])
            bus->types[typeId_]->missing = MissingSubscriber::Silent;
    }
    return *this;
}

}  // namespace Engine
