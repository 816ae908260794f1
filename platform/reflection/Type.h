#pragma once

// The one reflection scheme of the game: every class that is saved, authored in
// content, instantiated from a template or bound in the container states its
// readable name, its bases and its fields once, here. The save-data library, the
// content records, the UI templates and Instantiate all walk these descriptors.
//
//   class Inventory : public PersistableObject, public IItemGetter {
//       ENGINE_TYPE(Inventory, PersistableObject, IItemGetter)
//   public:
//       static void DescribeType(Engine::TypeBuilder<Inventory>& t) { t.Field("dictItems", &Inventory::dictItems); }
//       ...
//   };
//   ENGINE_REGISTER_TYPE(Inventory)   // in Inventory.cpp: makes the class findable by name
//
// Readable names are the persistence keys of saves and content: renaming a described
// class changes the stored data. The container's "all its interfaces" reads the bases.

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Macros.h"

namespace Engine {

template <class... Ts>
struct TypeList {};

class TypeInfo;

template <class T>
const TypeInfo& TypeOf();

enum class TypeKind : std::uint8_t {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    Enum,
    List,     // std::vector<T>
    Map,      // std::map, std::unordered_map or any type with MapAdapter
    Class,    // a described class or struct, held by value
    Pointer,  // std::unique_ptr<Base>: owned, polymorphic
    ObjectRef,  // Engine::Ref<T>: a scene-graph object elsewhere
};

enum class FieldFlags : std::uint32_t {
    None = 0,
    // Declared for completeness but never written to saves or content, never copied.
    NotSaved = 1u << 0,
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
    return FieldFlags(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasFlag(FieldFlags set, FieldFlags f) { return (std::uint32_t(set) & std::uint32_t(f)) != 0; }

// Maps a referenced object of a copied tree to its counterpart in the copy;
// returning the argument keeps the reference as it is.
using ObjectRemap = std::function<Object*(Object*)>;

class FieldInfo {
public:
    const std::string& Name() const { return name_; }
    const TypeInfo& Type() const { return typeFn_(); }
    FieldFlags Flags() const { return flags_; }
    bool IsSaved() const { return !HasFlag(flags_, FieldFlags::NotSaved); }
    // `object` points at the class that declared the field.
    void* Address(void* object) const { return access_(object, member_); }
    const void* Address(const void* object) const { return access_(const_cast<void*>(object), member_); }

private:
    template <class T>
    friend class TypeBuilder;
    std::string name_;
    const TypeInfo& (*typeFn_)() = nullptr;
    void* (*access_)(void* object, const unsigned char* member) = nullptr;
    alignas(8) unsigned char member_[16] = {};
    FieldFlags flags_ = FieldFlags::None;
};

struct EnumEntry {
    std::string_view name;
    std::int64_t value;
};

struct ListOps {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t n);
    void* (*at)(void* list, std::size_t i);
};

struct MapOps {
    std::size_t (*size)(const void* map);
    void (*clear)(void* map);
    // Visits entries in the map's own order.
    void (*forEach)(const void* map, const std::function<void(const void* key, const void* value)>& fn);
    // Finds or default-inserts the key's value and returns it.
    void* (*insert)(void* map, const void* key);
};

struct PointerOps {
    // The object's dynamic type, or null when the pointer is empty.
    const TypeInfo* (*dynamicType)(const void* ptr);
    // The held object as a pointer to its dynamic type (for field walking), or null.
    void* (*get)(const void* ptr);
    // Takes ownership of `object`, which points at an instance of `type` (a
    // subclass of the pointee). Returns false, deleting nothing, when `type` is
    // not a pointee subclass.
    bool (*reset)(void* ptr, void* object, const TypeInfo& type);
};

struct RefOps {
    Object* (*get)(const void* ref);
    // False when the object is not of the referenced class.
    bool (*set)(void* ref, Object* object);
};

class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // Readable name: class name without namespace, generics as "KeyValueMap<int, bool>",
    // built-in types by their short names ("int", "long", "string", "List<int>").
    const std::string& Name() const { return name_; }
    TypeKind Kind() const { return kind_; }
    std::size_t Size() const { return size_; }

    bool IsPrimitive() const { return kind_ <= TypeKind::String; }
    // The class itself (not a base) declares a Construct member.
    bool DeclaresInjection() const { return declaresInjection_; }
    bool IsPolymorphic() const { return polymorphic_; }

    // Class hierarchy (classes only; other kinds have no bases).
    const std::vector<const TypeInfo*>& Bases() const;
    bool IsA(const TypeInfo& other) const;
    template <class B>
    bool IsA() const { return IsA(TypeOf<B>()); }
    // Adjusts a pointer to an instance of this type to one of its bases; null if `base` is none.
    void* Upcast(void* object, const TypeInfo& base) const;

    // Construction: default-constructs an instance of exactly this type.
    bool CanCreate() const { return create_ != nullptr; }
    void* CreateRaw() const { return create_ ? create_() : nullptr; }
    void DestroyRaw(void* object) const { if (object && destroy_) destroy_(object); }
    template <class B>
    std::unique_ptr<B> Create() const {
        void* raw = CreateRaw();
        if (!raw) return nullptr;
        void* base = Upcast(raw, TypeOf<B>());
        if (!base) {
            DestroyRaw(raw);
            return nullptr;
        }
        return std::unique_ptr<B>(static_cast<B*>(base));
    }

    // Fields declared by this class only, in declaration order.
    const std::vector<FieldInfo>& OwnFields() const;
    // All fields, bases' first. `fn(field, address)`; `object` points at this type.
    void ForEachField(void* object, const std::function<void(const FieldInfo&, void*)>& fn) const;
    void ForEachField(const void* object, const std::function<void(const FieldInfo&, const void*)>& fn) const;
    const FieldInfo* FindField(std::string_view name) const;

    // Copies every saved field value (deeply: lists, maps, owned pointers) from
    // `src` to `dst`, both of this type. References to scene objects go through `remap`.
    void CopyFields(const void* src, void* dst, const ObjectRemap& remap = {}) const;
    // Copies one value of this type (any kind).
    void CopyValue(const void* src, void* dst, const ObjectRemap& remap = {}) const;

    // Kind-specific views; null when the kind differs.
    const std::vector<EnumEntry>* EnumEntries() const { return kind_ == TypeKind::Enum ? &enumEntries_ : nullptr; }
    bool EnumIsFlags() const { return enumFlags_; }
    std::int64_t EnumGet(const void* value) const { return enumGet_(value); }
    void EnumSet(void* value, std::int64_t v) const { enumSet_(value, v); }
    const TypeInfo& ElementType() const { return elementFn_(); }  // list element, map value, pointee, ref target
    const TypeInfo& KeyType() const { return keyFn_(); }          // map key
    const ListOps& List() const { return listOps_; }
    const MapOps& Map() const { return mapOps_; }
    const PointerOps& Pointer() const { return pointerOps_; }
    const RefOps& ObjectRef() const { return refOps_; }

    // Primitive access (kind <= String).
    void Assign(void* dst, const void* src) const { assign_(dst, src); }

private:
    template <class T>
    friend struct TypeFactory;
    TypeInfo() = default;
    void EnsureFields() const;

    std::string name_;
    TypeKind kind_ = TypeKind::Class;
    std::size_t size_ = 0;
    bool polymorphic_ = false;
    bool declaresInjection_ = false;

    void* (*create_)() = nullptr;
    void (*destroy_)(void*) = nullptr;
    void (*assign_)(void*, const void*) = nullptr;

public:
    struct BaseLink {
        const TypeInfo& (*typeFn)();
        void* (*upcast)(void*);
    };

private:
    std::vector<BaseLink> baseLinks_;
    mutable std::vector<const TypeInfo*> bases_;
    mutable bool basesResolved_ = false;

    void (*describe_)(TypeInfo&) = nullptr;
    mutable std::vector<FieldInfo> fields_;
    mutable bool fieldsResolved_ = false;

    std::vector<EnumEntry> enumEntries_;
    bool enumFlags_ = false;
    std::int64_t (*enumGet_)(const void*) = nullptr;
    void (*enumSet_)(void*, std::int64_t) = nullptr;

    const TypeInfo& (*elementFn_)() = nullptr;
    const TypeInfo& (*keyFn_)() = nullptr;
    ListOps listOps_{};
    MapOps mapOps_{};
    PointerOps pointerOps_{};
    RefOps refOps_{};

    template <class T>
    friend class TypeBuilder;
};

// The closed registry of classes that may be created by name (saves, content,
// templates). Nothing outside it is ever instantiated from data, and only where the
// class derives from the field's declared base. Registrations are static initialisers:
// executables link every object file of our libraries (game_link_whole in
// cmake/GameModule.cmake), or a class nothing else references would never register.
class TypeRegistry {
public:
    // Registers a class under its readable name; a second, different class with the
    // same name is a programming error (assert) and is refused.
    static bool Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    // Every registered class that is `base` or derives from it, sorted by name.
    static std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base);
};

// --- field descriptions ---------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member, FieldFlags flags = FieldFlags::None) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        static_assert(sizeof(M C::*) <= 16);
        // Members of a base are described by the base itself.
        static_assert(std::is_same_v<C, T>, "describe a field in the class that declares it");
        FieldInfo f;
        f.name_ = std::move(name);
        f.typeFn_ = &TypeOf<M>;
        f.flags_ = flags;
        std::memcpy(f.member_, &member, sizeof(member));
        f.access_ = [](void* object, const unsigned char* storage) -> void* {
            M C::*mp;
            std::memcpy(&mp, storage, sizeof(mp));
            return &(static_cast<C*>(object)->*mp);
        };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Non-intrusive description, for types that cannot carry ENGINE_TYPE:
//   template <> struct Engine::TypeDescription<Vector2> {
//       static constexpr std::string_view Name = "Vector2";
//       using Bases = Engine::TypeList<>;
//       static void Describe(TypeBuilder<Vector2>& t) { ... }
//   };
template <class T>
struct TypeDescription;

// Enumerations: ENGINE_ENUM(UiDialogType, None, Login, ...) at namespace scope of the enum
// gives names for content and templates; stored values are the numbers.
template <class E>
struct EnumDescription;

// Implementation detail: picks the kind and builds the descriptor.
namespace Detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedMap<OrderedMap<K, V, H, E>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class T>
concept HasIntrusiveType = requires {
    T::EngineTypeName;
    typename T::EngineBases;
} && std::is_same_v<typename T::EngineSelf, T>;  // an undescribed subclass does not borrow its base's
template <class T>
concept HasDescription = requires { TypeDescription<T>::Name; };
template <class T>
concept HasEnumDescription = requires { EnumDescription<T>::Entries(); };

template <class T>
concept IsMapLike = requires(T m, const typename T::key_type& k) {
    typename T::key_type;
    typename T::mapped_type;
    m[k];
    m.clear();
    m.size();
    m.begin();
};

template <class T>
struct IsTemplateInstance : std::false_type {};
template <template <class...> class TT, class... Args>
struct IsTemplateInstance<TT<Args...>> : std::true_type {
    static std::string ArgumentNames();
};

std::string JoinTypeNames(std::initializer_list<const TypeInfo*> types);

template <template <class...> class TT, class... Args>
std::string IsTemplateInstance<TT<Args...>>::ArgumentNames() {
    std::string name = "<";
    name += JoinTypeNames({&TypeOf<Args>()...});
    name += '>';
    return name;
}

std::string StripNamespace(std::string_view qualified);

template <class M>
struct MemberClass;
template <class R, class C>
struct MemberClass<R C::*> {
    using Type = C;
};
template <class T>
constexpr bool DeclaresOwnInjection() {
    if constexpr (requires { &T::Construct; }) {
        if constexpr (std::is_same_v<typename MemberClass<decltype(&T::Construct)>::Type, T>) return true;
    }
    return false;
}

}  // namespace Detail

template <class T>
struct TypeFactory {
    static TypeInfo* Build();
};

template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cv_t<T>;
    static const TypeInfo* info = TypeFactory<U>::Build();
    return *info;
}

// Readable name of any described type.
template <class T>
const std::string& TypeName() {
    return TypeOf<T>().Name();
}

// --- the intrusive macro ----------------------------------------------------------

namespace Detail {
template <class Self, class... Bases>
struct BaseLinks;
}

// Inside a class body; leaves the access at `public:`. For a class template, give the
// bare template name: ENGINE_TYPE(KeyValueMap, PersistableObject) names itself
// "KeyValueMap<int, bool>" for KeyValueMap<int, bool>.
#define ENGINE_TYPE(Class, ...)                                                      \
public:                                                                              \
    using EngineSelf = Class;                                                        \
    using EngineBases = ::Engine::TypeList<__VA_ARGS__>;                             \
    static constexpr std::string_view EngineTypeName = #Class;                       \
    static constexpr bool EngineHasVirtualType = true;                               \
    static const ::Engine::TypeInfo& StaticType() { return ::Engine::TypeOf<Class>(); } \
    virtual const ::Engine::TypeInfo& GetType() const { return ::Engine::TypeOf<Class>(); }

// The same for plain value types (records held by value): no virtual member.
#define ENGINE_STRUCT(Class, ...)                                                    \
public:                                                                              \
    using EngineSelf = Class;                                                        \
    using EngineBases = ::Engine::TypeList<__VA_ARGS__>;                             \
    static constexpr std::string_view EngineTypeName = #Class;                       \
    static constexpr bool EngineHasVirtualType = false;                              \
    static const ::Engine::TypeInfo& StaticType() { return ::Engine::TypeOf<Class>(); }

// In the class's .cpp, at namespace scope: makes the class creatable by name.
#define ENGINE_REGISTER_TYPE(...) \
    [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) = \
        ::Engine::TypeRegistry::Register(::Engine::TypeOf<__VA_ARGS__>())
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

#define ENGINE_ENUM_ENTRY(name) ::Engine::EnumEntry{#name, static_cast<std::int64_t>(EngineEnum::name)},
#define ENGINE_ENUM_IMPL(Enum, isFlags, ...)                                     \
    template <>                                                                  \
    struct Engine::EnumDescription<Enum> {                                       \
        using EngineEnum = Enum;                                                 \
        static constexpr bool Flags = isFlags;                                   \
        static constexpr std::string_view Name = #Enum;                          \
        static std::vector<::Engine::EnumEntry> Entries() {                      \
            return {ENGINE_FOR_EACH(ENGINE_ENUM_ENTRY, __VA_ARGS__)};            \
        }                                                                        \
    }
// At global namespace scope, with the enum's qualified name.
#define ENGINE_ENUM(Enum, ...) ENGINE_ENUM_IMPL(Enum, false, __VA_ARGS__)
#define ENGINE_FLAGS_ENUM(Enum, ...) ENGINE_ENUM_IMPL(Enum, true, __VA_ARGS__)

}  // namespace Engine

#include "platform/reflection/TypeFactory.inl"
