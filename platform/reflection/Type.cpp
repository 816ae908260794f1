/*
 * Resolves type descriptors on demand, walks and copies objects through them, and finds classes by
 * name. Bases and fields are filled in on first use under one shared lock; ForEachField, FindField
 * and CopyFields then read those lists, and CopyValue recurses through elements, owned objects and
 * nested classes. The name registry and the table of whole-copy functions are separate, each with
 * its own mutex, and are created on first call so that they don't depend on the order of static
 * initialisation.
 */
#include "platform/reflection/Type.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <unordered_map>

#include "platform/core/EngineLog.h"
#include "platform/reflection/WholeCopy.h"

namespace Engine {

namespace {

// Keyed by descriptor address, which works because TypeOf keeps a single TypeInfo per type.
struct WholeCopies {
    std::mutex mutex;
    std::unordered_map<const TypeInfo*, WholeCopy> byType;
};

WholeCopies& TheWholeCopies() {
    static WholeCopies copies;
    return copies;
}

}  // namespace

void RegisterWholeCopy(const TypeInfo& type, WholeCopy copy) {
    WholeCopies& copies = TheWholeCopies();
    std::lock_guard lock(copies.mutex);
    // A second registration for the same type replaces the first.
    copies.byType[&type] = copy;
}

// Null means the type has no such function and CopyValue goes field by field. The function is
// returned by value, so the caller runs it after the lock is released.
WholeCopy FindWholeCopy(const TypeInfo& type) {
    WholeCopies& copies = TheWholeCopies();
    std::lock_guard lock(copies.mutex);
    const auto it = copies.byType.find(&type);
    return it == copies.byType.end() ? nullptr : it->second;
}

namespace Detail {

const char* PrimitiveName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Bool: return "bool";
        case TypeKind::Int8: return "sbyte";
        case TypeKind::UInt8: return "byte";
        case TypeKind::Int16: return "short";
        case TypeKind::UInt16: return "ushort";
        case TypeKind::Int32: return "int";
        case TypeKind::UInt32: return "uint";
        case TypeKind::Int64: return "long";
        case TypeKind::UInt64: return "ulong";
        case TypeKind::Float: return "float";
        case TypeKind::Double: return "double";
        case TypeKind::String: return "string";
        default: return "?";
    }
}

// The ", " separator ends up inside generic type names: int and bool give "int, bool", and an
// empty list gives an empty string.
std::string JoinTypeNames(std::initializer_list<const TypeInfo*> types) {
    std::string out;
    for (const TypeInfo* t : types) {
        if (!out.empty()) out += ", ";
        out += t->Name();
    }
    return out;
}

std::string StripNamespace(std::string_view qualified) {
    // "A::B::C" -> "C"; a template argument list was never part of the macro name.
    auto pos = qualified.rfind("::");
    // For "A::B::C" rfind gives 4, and skipping the two colons starts the result at 6, "C". A name
    // without "::" is returned whole.
    return std::string(pos == std::string_view::npos ? qualified : qualified.substr(pos + 2));
}

}  // namespace Detail

namespace {

// Types resolve their bases and fields on first use, from whichever thread comes first (the
// service's workers walk wire types at once): one lock for all, taken only until resolved.
std::recursive_mutex& ResolveMutex() {
    // Recursive, because code run while one type is being resolved may need another type, or the
    // same one, on the same thread.
    static std::recursive_mutex mutex;
    return mutex;
}

// The types this thread is describing: a description that reaches its own type again (a
// recursive field) sees the fields so far, as it always has.
thread_local std::vector<const TypeInfo*> t_describing;

}  // namespace

const std::vector<const TypeInfo*>& TypeInfo::Bases() const {
    // Double-checked: the acquire load pairs with the release store below, so a thread that sees
    // true also sees the finished vector. The second check can be relaxed because the mutex
    // already orders it.
    std::atomic_ref<bool> resolved(basesResolved_);
    if (resolved.load(std::memory_order_acquire)) return bases_;
    std::lock_guard lock(ResolveMutex());
    if (!resolved.load(std::memory_order_relaxed)) {
        for (const auto& link : baseLinks_) bases_.push_back(&link.typeFn());
        resolved.store(true, std::memory_order_release);
    }
    return bases_;
}

// Compares descriptor addresses, depth first through the bases; a type counts as derived from
// itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const TypeInfo* b : Bases()) {
        if (b->IsA(other)) return true;
    }
    return false;
}

void* TypeInfo::Upcast(void* object, const TypeInfo& base) const {
    if (!object) return nullptr;
    if (this == &base) return object;
    for (const auto& link : baseLinks_) {
        // Each link shifts the pointer by one inheritance level, so offsets add up along the path.
        // If a base sits 16 bytes into the object, address 1000 becomes 1016 before the search
        // goes on from there.
        if (void* p = link.typeFn().Upcast(link.upcast(object), base)) return p;
    }
    return nullptr;
}

void TypeInfo::EnsureFields() const {
    std::atomic_ref<bool> resolved(fieldsResolved_);
    if (resolved.load(std::memory_order_acquire)) return;
    std::lock_guard lock(ResolveMutex());
    if (resolved.load(std::memory_order_relaxed)) return;
    // Only the describing thread can get here mid-description, since it holds the recursive lock.
    // Returning leaves the flag unset, and the outer call finishes the list; describing again
    // would add the fields twice.
    if (std::find(t_describing.begin(), t_describing.end(), this) != t_describing.end()) return;
    t_describing.push_back(this);
    if (describe_) describe_(const_cast<TypeInfo&>(*this));
    t_describing.pop_back();
    // Published only once the description is complete; until then other threads wait on the lock.
    resolved.store(true, std::memory_order_release);
}

const std::vector<FieldInfo>& TypeInfo::OwnFields() const {
    EnsureFields();
    return fields_;
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& fn) const {
    if (!object) return;
    // Bases come first, each with an adjusted pointer, because FieldInfo::Address expects the
    // class that declared the field.
    for (const auto& link : baseLinks_) link.typeFn().ForEachField(link.upcast(object), fn);
    for (const FieldInfo& f : OwnFields()) fn(f, f.Address(object));
}

void TypeInfo::ForEachField(const void* object,
                            const std::function<void(const FieldInfo&, const void*)>& fn) const {
    ForEachField(const_cast<void*>(object), [&](const FieldInfo& f, void* addr) { fn(f, addr); });
}

// Own fields are searched before the bases, so a field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : OwnFields()) {
        if (f.Name() == name) return &f;
    }
    for (const TypeInfo* b : Bases()) {
        if (const FieldInfo* f = b->FindField(name)) return f;
    }
    return nullptr;
}

void TypeInfo::CopyFields(const void* src, void* dst, const ObjectRemap& remap) const {
    // Walk both objects in step: same type, so the field order is identical.
    std::vector<void*> targets;
    // Unsaved fields are collected too, which keeps the index in step. With fields a, b (NotSaved)
    // and c, b is not copied but still moves i from 1 to 2, so c gets targets[2].
    ForEachField(dst, [&](const FieldInfo&, void* addr) { targets.push_back(addr); });
    std::size_t i = 0;
    ForEachField(src, [&](const FieldInfo& f, const void* addr) {
        void* target = targets[i++];
        if (f.IsSaved()) f.Type().CopyValue(addr, target, remap);
    });
}

void TypeInfo::CopyValue(const void* src, void* dst, const ObjectRemap& remap) const {
    // Without this check, copying a list onto itself would empty it at the resize to 0.
    if (src == dst) return;
    switch (kind_) {
        case TypeKind::List: {
            const std::size_t n = listOps_.size(src);
            listOps_.resize(dst, 0);  // fresh elements, not assigned over old ones
            listOps_.resize(dst, n);
            const TypeInfo& e = ElementType();
            for (std::size_t i = 0; i < n; ++i) {
                e.CopyValue(listOps_.at(const_cast<void*>(src), i), listOps_.at(dst, i), remap);
            }
            return;
        }
        case TypeKind::Map: {
            // Copy out first: src and dst may share entries through aliasing.
            std::vector<std::pair<const void*, const void*>> entries;
            mapOps_.forEach(src, [&](const void* k, const void* v) { entries.emplace_back(k, v); });
            mapOps_.clear(dst);
            const TypeInfo& v = ElementType();
            // insert returns the value slot for the key, and CopyValue then fills it; keys don't
            // go through remap.
            for (const auto& [k, val] : entries) v.CopyValue(val, mapOps_.insert(dst, k), remap);
            return;
        }
        case TypeKind::Class:
            if (const WholeCopy whole = FindWholeCopy(*this)) {
                // Takes the destination first and is not given remap.
                whole(dst, src);
                return;
            }
            CopyFields(src, dst, remap);
            return;
        case TypeKind::Pointer: {
            // The dynamic type, not the declared pointee, decides what is created, so a derived
            // object keeps its own class and fields.
            const TypeInfo* type = pointerOps_.dynamicType(src);
            if (!type) {
                pointerOps_.reset(dst, nullptr, ElementType());
                return;
            }
            void* copy = type->CreateRaw();
            if (!copy) return;  // abstract or not default-constructible: nothing sensible to copy
            type->CopyFields(pointerOps_.get(src), copy, remap);
            // reset takes ownership only when it returns true; otherwise the copy still belongs to
            // this function and has to be destroyed here.
            if (!pointerOps_.reset(dst, copy, *type)) type->DestroyRaw(copy);
            return;
        }
        case TypeKind::ObjectRef: {
            Object* o = refOps_.get(src);
            // An empty remap or a null reference is passed on unchanged; the referenced object
            // itself is never copied here.
            if (o && remap) o = remap(o);
            refOps_.set(dst, o);
            return;
        }
        // Primitives and enums end up here.
        default:
            assign_(dst, src);
            return;
    }
}

namespace {

struct Registry {
    std::mutex mutex;  // registration runs in static initialisers
    // Sorted, which gives DerivedFrom its name order; std::less<> lets Find search with a
    // string_view without building a string.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

bool TypeRegistry::Register(const TypeInfo& type) {
    Registry& r = GetRegistry();
    {
        std::lock_guard lock(r.mutex);
        // emplace never overwrites, so the first class keeps the name. Registering the same
        // descriptor again still returns true.
        auto [it, inserted] = r.byName.emplace(type.Name(), &type);
        if (inserted || it->second == &type) return true;
    }
    // Outside the lock, since a sink may look classes up. The engine log may be used from
    // static initialisers: its sink slot is made on first use and lines go to stderr
    // until the game sets a sink.
    LogError("[TypeRegistry]two classes share the readable name " + type.Name() + "; the second is refused");
    // With NDEBUG the assert disappears, and the false result is what tells the caller.
    assert(false && "two registered classes share one readable name");
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : r.byName) {
        // IsA may take the resolve lock while the registry lock is held. A type description must
        // therefore not call the registry, or two threads could each wait for the other's lock.
        if (type->IsA(base)) out.push_back(type);
    }
    return out;
}

}  // namespace Engine
