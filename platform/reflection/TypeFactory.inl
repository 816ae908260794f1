#pragma once

// Descriptor construction for each kind of type; included by Type.h only.

namespace Engine {
namespace Detail {

template <class T>
constexpr TypeKind PrimitiveKind() {
    if constexpr (std::is_same_v<T, bool>) return TypeKind::Bool;
    else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, char>) return TypeKind::Int8;
    else if constexpr (std::is_same_v<T, std::uint8_t>) return TypeKind::UInt8;
    else if constexpr (std::is_same_v<T, std::int16_t>) return TypeKind::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return TypeKind::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>) return TypeKind::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return TypeKind::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, long long>) return TypeKind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, unsigned long long>)
        return TypeKind::UInt64;
    else if constexpr (std::is_same_v<T, float>) return TypeKind::Float;
    else if constexpr (std::is_same_v<T, double>) return TypeKind::Double;
    else return TypeKind::String;
}

const char* PrimitiveName(TypeKind kind);

template <class T>
concept IsPrimitiveType =
    std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, char> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> ||
    (std::is_integral_v<T> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
     !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>);

template <class T>
concept IsDescribedClass = HasIntrusiveType<T> || HasDescription<T>;

template <class T, class... Bases>
void AddBases(std::vector<TypeInfo::BaseLink>& out, TypeList<Bases...>);

template <class T>
void* CreateOf() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return nullptr;
    } else {
        return new T();
    }
}

}  // namespace Detail

template <class T>
TypeInfo* TypeFactory<T>::Build() {
    auto* info = new TypeInfo();  // descriptors live for the whole run
    info->size_ = sizeof(T);
    if constexpr (Detail::IsPrimitiveType<T>) {
        info->kind_ = Detail::PrimitiveKind<T>();
        info->name_ = Detail::PrimitiveName(info->kind_);
        info->assign_ = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    } else if constexpr (std::is_enum_v<T>) {
        info->kind_ = TypeKind::Enum;
        using Under = std::underlying_type_t<T>;
        info->enumGet_ = [](const void* v) { return static_cast<std::int64_t>(*static_cast<const T*>(v)); };
        info->enumSet_ = [](void* v, std::int64_t x) { *static_cast<T*>(v) = static_cast<T>(static_cast<Under>(x)); };
        info->assign_ = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
        if constexpr (Detail::HasEnumDescription<T>) {
            info->name_ = Detail::StripNamespace(EnumDescription<T>::Name);
            info->enumEntries_ = EnumDescription<T>::Entries();
            info->enumFlags_ = EnumDescription<T>::Flags;
        } else {
            info->name_ = "enum";
        }
    } else if constexpr (Detail::IsVector<T>::value) {
        using E = typename Detail::IsVector<T>::Element;
        info->kind_ = TypeKind::List;
        info->name_ = "List<" + TypeOf<E>().Name() + ">";
        info->elementFn_ = &TypeOf<E>;
        info->listOps_.size = [](const void* l) { return static_cast<const T*>(l)->size(); };
        info->listOps_.resize = [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); };
        info->listOps_.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
    } else if constexpr (Detail::IsUniquePtr<T>::value) {
        using E = typename Detail::IsUniquePtr<T>::Element;
        info->kind_ = TypeKind::Pointer;
        info->name_ = TypeOf<E>().Name();
        info->elementFn_ = &TypeOf<E>;
        info->pointerOps_.dynamicType = [](const void* p) -> const TypeInfo* {
            const E* e = static_cast<const T*>(p)->get();
            if (!e) return nullptr;
            if constexpr (requires { e->GetType(); }) return &e->GetType();
            else return &TypeOf<E>();
        };
        info->pointerOps_.get = [](const void* p) -> void* {
            E* e = static_cast<const T*>(p)->get();
            if (!e) return nullptr;
            if constexpr (requires { e->GetType(); }) {
                // Walk down to the dynamic type: find the most derived object address.
                void* whole = dynamic_cast<void*>(e);
                // A subclass without its own ENGINE_TYPE reports its base's class; that
                // class's fields would be read at the wrong place in the whole object.
                if (e->GetType().Upcast(whole, TypeOf<E>()) != static_cast<void*>(e)) return nullptr;
                return whole;
            } else {
                return e;
            }
        };
        info->pointerOps_.reset = [](void* p, void* object, const TypeInfo& type) -> bool {
            void* base = type.Upcast(object, TypeOf<E>());
            if (!base) return false;
            static_cast<T*>(p)->reset(static_cast<E*>(base));
            return true;
        };
    } else if constexpr (Detail::IsRef<T>::value) {
        using E = typename Detail::IsRef<T>::Element;
        info->kind_ = TypeKind::ObjectRef;
        info->elementFn_ = &TypeOf<E>;
        info->name_ = TypeOf<E>().Name();
        info->refOps_.get = [](const void* r) -> Object* { return static_cast<const T*>(r)->Get(); };
        info->refOps_.set = [](void* r, Object* o) -> bool {
            E* e = o ? dynamic_cast<E*>(o) : nullptr;
            if (o && !e) return false;
            *static_cast<T*>(r) = Ref<E>(e);
            return true;
        };
    } else if constexpr (Detail::IsOrderedMap<T>::value) {
        using K = typename Detail::IsOrderedMap<T>::Key;
        using V = typename Detail::IsOrderedMap<T>::Value;
        info->kind_ = TypeKind::Map;
        info->name_ = "Dictionary<" + TypeOf<K>().Name() + ", " + TypeOf<V>().Name() + ">";
        info->keyFn_ = &TypeOf<K>;
        info->elementFn_ = &TypeOf<V>;
        info->mapOps_.size = [](const void* m) { return static_cast<const T*>(m)->Count(); };
        info->mapOps_.clear = [](void* m) { static_cast<T*>(m)->Clear(); };
        info->mapOps_.forEach = [](const void* m, const std::function<void(const void*, const void*)>& fn) {
            for (const auto& entry : *static_cast<const T*>(m)) fn(&entry.Key(), &entry.Value());
        };
        info->mapOps_.insert = [](void* m, const void* k) -> void* {
            return &(*static_cast<T*>(m))[*static_cast<const K*>(k)];
        };
    } else if constexpr (Detail::IsMapLike<T>) {
        using K = typename T::key_type;
        using V = typename T::mapped_type;
        info->kind_ = TypeKind::Map;
        info->name_ = "Dictionary<" + TypeOf<K>().Name() + ", " + TypeOf<V>().Name() + ">";
        info->keyFn_ = &TypeOf<K>;
        info->elementFn_ = &TypeOf<V>;
        info->mapOps_.size = [](const void* m) { return static_cast<std::size_t>(static_cast<const T*>(m)->size()); };
        info->mapOps_.clear = [](void* m) { static_cast<T*>(m)->clear(); };
        info->mapOps_.forEach = [](const void* m, const std::function<void(const void*, const void*)>& fn) {
            for (const auto& entry : *static_cast<const T*>(m)) fn(&entry.first, &entry.second);
        };
        info->mapOps_.insert = [](void* m, const void* k) -> void* {
            return &(*static_cast<T*>(m))[*static_cast<const K*>(k)];
        };
    } else {
        static_assert(Detail::IsDescribedClass<T>,
                      "describe the class with ENGINE_TYPE/ENGINE_STRUCT or Engine::TypeDescription<T>");
        info->kind_ = TypeKind::Class;
        info->declaresInjection_ = Detail::DeclaresOwnInjection<T>();
        if constexpr (Detail::HasIntrusiveType<T>) {
            info->name_ = Detail::StripNamespace(T::EngineTypeName);
            info->polymorphic_ = T::EngineHasVirtualType;
            Detail::AddBases<T>(info->baseLinks_, typename T::EngineBases{});
            if constexpr (requires(TypeBuilder<T>& b) { T::DescribeType(b); }) {
                info->describe_ = [](TypeInfo& self) {
                    TypeBuilder<T> b(self);
                    T::DescribeType(b);
                };
            }
        } else {
            info->name_ = std::string(TypeDescription<T>::Name);
            Detail::AddBases<T>(info->baseLinks_, typename TypeDescription<T>::Bases{});
            info->describe_ = [](TypeInfo& self) {
                TypeBuilder<T> b(self);
                TypeDescription<T>::Describe(b);
            };
        }
        if constexpr (Detail::IsTemplateInstance<T>::value) {
            info->name_ += Detail::IsTemplateInstance<T>::ArgumentNames();
        }
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->create_ = &Detail::CreateOf<T>;
        }
        info->destroy_ = [](void* o) { delete static_cast<T*>(o); };
    }
    return info;
}

namespace Detail {
template <class T, class... Bases>
void AddBases(std::vector<TypeInfo::BaseLink>& out, TypeList<Bases...>) {
    (out.push_back(TypeInfo::BaseLink{&TypeOf<Bases>,
                                      [](void* p) -> void* { return static_cast<Bases*>(static_cast<T*>(p)); }}),
     ...);
}
}  // namespace Detail

}  // namespace Engine
