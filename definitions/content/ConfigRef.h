#pragma once

// A direct reference from one authored record to another, written in content as the
// other record's id (0 or null = none). The loader resolves every reference once all
// records are read and refuses a record whose reference names no record, or a record
// of a class the field does not allow.
//
//   ConfigRef<ContactConfig> Contact;            // "Contact": 102001001
//   std::vector<ConfigRef<ScheduleConfig>> S;    // "S": [109001001, 109001002]
//   if (const ContactConfig* c = chat.Contact.Get()) ...

#include <cstdint>

#include "framework/config/BaseConfig.h"
#include "platform/reflection/Type.h"

namespace Brevant::Content {

class ConfigRefBase {
    ENGINE_STRUCT(ConfigRefBase)
public:
    std::int32_t Id = 0;

    bool IsSet() const { return Id != 0; }
    const TK::GameBase::BaseConfig* Target() const { return target_; }
    // Points the reference at a record (tests, code-made records).
    void SetTarget(const TK::GameBase::BaseConfig* config) {
        target_ = config;
        Id = config ? config->Id : 0;
    }
    // For the loader once the record has been found.
    void Bind(const TK::GameBase::BaseConfig* config) { target_ = config; }

    static void DescribeType(Engine::TypeBuilder<ConfigRefBase>& t) { t.Field("Id", &ConfigRefBase::Id); }

private:
    const TK::GameBase::BaseConfig* target_ = nullptr;
};

// The classes that reference fields allow, by reference type, and the content reader of
// references (an id). Registered once per ConfigRef<T>.
struct ConfigRefTypes {
    static bool Register(const Engine::TypeInfo& refType, const Engine::TypeInfo& allowed);
    // The allowed class when `type` is a ConfigRef, else null.
    static const Engine::TypeInfo* AllowedClass(const Engine::TypeInfo& type);
};

template <class T = TK::GameBase::BaseConfig>
class ConfigRef : public ConfigRefBase {
    ENGINE_STRUCT(ConfigRef, ConfigRefBase)
public:
    ConfigRef() { (void)kRegistered; }
    explicit ConfigRef(const T* config) : ConfigRef() { SetTarget(config); }

    const T* Get() const { return static_cast<const T*>(Target()); }
    explicit operator bool() const { return Target() != nullptr; }

    static void DescribeType(Engine::TypeBuilder<ConfigRef>&) {}

private:
    inline static const bool kRegistered = ConfigRefTypes::Register(Engine::TypeOf<ConfigRef>(), Engine::TypeOf<T>());
};

// A dialogue tree of content/dialogue/, by its name. Authored as the name (a string).
class DialogueTreeRef {
    ENGINE_STRUCT(DialogueTreeRef)
public:
    std::string Name;
    bool IsSet() const { return !Name.empty(); }
    static void DescribeType(Engine::TypeBuilder<DialogueTreeRef>& t) { t.Field("Name", &DialogueTreeRef::Name); }
};

// Installs the content readers of references, holders and dialogue trees (idempotent).
void EnsureContentReaders();

}  // namespace Brevant::Content
