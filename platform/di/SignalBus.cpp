/*
 * Runs the part of the signal bus that does not depend on the signal's type. The templates in the
 * header turn a type into an index, a name function and an entry with an erased call; the
 * functions here keep those entries in one list per type inside SignalBusState. A type has to be
 * declared before it can be fired or subscribed to, and RequireDeclared guards that step. Deliver
 * then hands the signal's address to the live entries, whose call casts it back to the type.
 */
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
    // The cast matters: isalnum is undefined for most negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Removes the trailing group that ends in `close` (brackets nested), returns false if unbalanced.
bool EraseTrailingGroup(std::string& text, char open, char close) {
    // Scanning from the end, the opener that brings depth back to zero matches the last bracket.
    // In "Map<A<int>>" depth goes 1, 2, 1, 0 and the text is cut to "Map".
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
    // A template-id loses its arguments first, then its identifier below; with unbalanced brackets
    // the text stays as it is.
    if (!text.empty() && text.back() == '>' && !EraseTrailingGroup(text, '<', '>')) return;
    while (!text.empty() && IsIdentifierChar(text.back())) text.pop_back();
}

// Copies the text and, at each "::", takes back the qualifier already copied.
// "Engine::Box<Game::Hit>" first loses "Engine", then "Box<Game" shrinks to "Box<", giving
// "Box<Hit>".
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

// Type ids are shared by every bus while this vector grows as types are declared here, so an id
// past the end, or an empty slot, is an ordinary case and answers null.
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

bool IsDeadReceiver(const SignalEntry& entry) {
    return entry.guarded && !entry.guard.Get();
}

// The predicate keeps a reference to the key, so the key must stay in place during the search;
// AddMember moves its entry into the list only afterwards.
auto MemberMatch(const SignalKey& key) {
    return [&key](const SignalEntry& entry) { return !entry.functor && entry.key == key; };
}

auto TokenMatch(std::uint64_t token) {
    return [token](const SignalEntry& entry) { return entry.functor && entry.token == token; };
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
    // The demangled buffer comes from malloc and is already copied into full; after a failure it
    // is null, which free accepts.
    std::free(demangled);
    return StripNamespaces(full);
}

void CallFunctor(const SignalEntry& entry, const void* signal) {
    entry.functor->Invoke(signal);
}

SignalTypeState& DeclareType(SignalBusState& bus, std::size_t typeId, SignalNameFn nameOf,
                             MissingSubscriber missing) {
    // Declaring id 7 on an empty bus makes eight slots, seven of them null. The states sit behind
    // pointers, so a handler that declares a new type during a fire does not move the one being
    // delivered.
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

void Deliver(SignalTypeState& type, const void* signal) {
    // A handler may destroy the bus (a container torn down from a handler): its state then lives
    // until this fire ends, and is not touched after it unless no handler ran.
    std::size_t delivered = 0;
    type.entries.Deliver([&](SignalEntry& entry) {
        if (IsDeadReceiver(entry)) return false;
        // Counted before the call, so a handler that destroys the bus leaves a nonzero count and
        // the test below stops before it reads type.
        ++delivered;
        entry.call(entry, signal);
        return true;
    });
    if (delivered == 0 && type.missing == MissingSubscriber::Warn) {
        LogWarning("[SignalBus]" + NameOf(type) + " was fired with no subscriber; nothing was delivered.");
    }
}

bool AddMember(SignalTypeState& type, SignalEntry entry, AddMode mode) {
    // An engine object that died without unsubscribing may have left entries at the address
    // a new object now uses; drop them so the new object's identity is unambiguous.
    if (entry.guarded) {
        const void* receiver = entry.key.receiver;
        type.entries.RemoveIf([receiver](const SignalEntry& old) {
            return old.key.receiver == receiver && IsDeadReceiver(old);
        });
    }
    if (type.entries.FindFirst(MemberMatch(entry.key))) {
        if (mode == AddMode::RefuseDuplicate) {
            LogError("[SignalBus]Subscribe: this handler is already subscribed to " + NameOf(type) +
                     "; the second subscription is ignored (use SubscribeUnique where that is expected).");
        }
        return false;
    }
    type.entries.Add(std::move(entry));
    return true;
}

SignalToken AddFunctor(SignalBusState& bus, SignalTypeState& type, std::size_t typeId,
                       std::unique_ptr<SignalHandler> handler) {
    SignalEntry entry;
    entry.call = &CallFunctor;
    entry.functor = std::move(handler);
    // Tokens count up per bus, so the token of a removed subscription does not match a later one.
    entry.token = bus.nextToken++;
    return SignalToken{typeId, type.entries.Add(std::move(entry)).token};
}

bool HasMember(const SignalTypeState& type, const SignalKey& key) {
    const SignalEntry* entry = type.entries.FindFirst(MemberMatch(key));
    // An entry whose receiver has died may still be in the list, but does not count as subscribed.
    return entry && !IsDeadReceiver(*entry);
}

bool RemoveMember(SignalTypeState& type, const SignalKey& key) {
    return type.entries.RemoveFirst(MemberMatch(key));
}

bool RemoveToken(SignalBusState& bus, SignalToken token) {
    if (!token) return false;
    SignalTypeState* type = FindState(bus, token.typeId);
    return type && type->entries.RemoveFirst(TokenMatch(token.id));
}

bool HasToken(const SignalBusState& bus, SignalToken token) {
    if (!token || token.typeId >= bus.types.size() || !bus.types[token.typeId]) return false;
    return bus.types[token.typeId]->entries.FindFirst(TokenMatch(token.id)) != nullptr;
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

// Nested fires can have several types delivering at once, so the loop goes through every list and
// hands the shared state to those in progress.
SignalBus::~SignalBus() {
    // A fire in progress keeps the state alive, but goes on to nobody: the later subscribers may be
    // services torn down with the bus.
    for (const auto& type : state_->types)
        if (type && type->entries.Delivering()) type->entries.StopAndRelease(state_);
}

SignalDeclaration& SignalDeclaration::OptionalSubscriber() {
    // A declaration kept past the end of its bus finds the weak pointer expired and does nothing.
    if (auto bus = bus_.lock()) {
        if (typeId_ < bus->types.size() && bus->types[typeId_])
            bus->types[typeId_]->missing = MissingSubscriber::Silent;
    }
    return *this;
}

}  // namespace Engine
